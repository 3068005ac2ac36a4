/*
 * Builds SEG-Y, trace-header and mono files as byte arrays and reads reference arrays back from
 * npy files. A SEG-Y file goes from SegyFixture::write through bytes(), which puts header fields
 * at fixed offsets and appends each sample through appendSample, to writeFile. The IBM float
 * functions work in doubles, where each step on a 24-bit fraction is exact, so their results can
 * serve as expected values. Byte order is an argument all the way down, and no state is kept
 * between calls.
 */
#include "tracefixtures.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace TraceFixtures {

quint32 ibmEncode(double value)
{
    // Without this exit zero would get exponent 0 and come out as 0x40000000. Negative zero also
    // compares equal here and loses its sign.
    if (value == 0.0)
        return 0;
    const quint32 sign = value < 0 ? 0x80000000u : 0;
    int e2 = 0;
    std::frexp(std::fabs(value), &e2); // |value| = m * 2^e2, m in [0.5, 1)
    // Hexadecimal exponent h with |value| / 16^h in [1/16, 1).
    const int h = e2 > 0 ? (e2 + 3) / 4 : -((-e2) / 4);
    // h is e2 / 4 rounded up, so the scaled value lies in [2^20, 2^24): it fits 24 bits and its
    // top hexadecimal digit is not zero. For 118.625, e2 = 7 and h = 2, so the fraction is 118.625
    // * 2^16 = 0x76A000 and the word 0x4276A000.
    const double fraction = std::ldexp(std::fabs(value), 24 - 4 * h);
    const quint32 f = quint32(std::trunc(fraction));
    // The exponent is stored with a bias of 64 in seven bits, so h must lie between -64 and 63.
    return sign | (quint32(h + 64) << 24) | (f & 0xFFFFFFu);
}

double ibmDecode(quint32 word)
{
    const double f = double(word & 0xFFFFFFu);
    const int e = int((word >> 24) & 0x7F) - 64;
    // The word means f / 2^24 * 16^e, here done as one power of two. 0xC276A000 has f = 0x76A000
    // and e = 2, which gives f * 2^-16 = 118.625, then the sign. A double holds every such value
    // exactly.
    const double magnitude = std::ldexp(f, 4 * e - 24);
    return (word & 0x80000000u) ? -magnitude : magnitude;
}

quint32 expectedIeeeBits(quint32 word)
{
    const double d = ibmDecode(word);
    const double magnitude = std::fabs(d);
    // Catches zero and small values of either sign, so the result has no sign bit even for
    // 0x80000000.
    if (magnitude < double(FLT_MIN))
        return 0;
    const quint32 sign = d < 0 ? 0x80000000u : 0;
    // The largest 24-bit value below 2^128 is FLT_MAX itself, so nothing falls between the two.
    // 0x61100000 is exactly 2^128 and is the first to be clamped.
    if (magnitude >= std::ldexp(1.0, 128))
        return sign | 0x7F7FFFFFu;
    const float f = float(d); // exact: an IBM fraction has at most 24 significant bits
    quint32 bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

QByteArray toEbcdic(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char ch = c.toLatin1();
        // 0x40 is the EBCDIC blank. It stands for any character outside the ranges below, so the
        // output has one byte per input character. The letters need three ranges per case because
        // their codes are not contiguous: R is 0xD9 but S is 0xE2.
        uchar code = 0x40;
        if (ch >= '0' && ch <= '9')
            code = uchar(0xF0 + (ch - '0'));
        else if (ch >= 'A' && ch <= 'I')
            code = uchar(0xC1 + (ch - 'A'));
        else if (ch >= 'J' && ch <= 'R')
            code = uchar(0xD1 + (ch - 'J'));
        else if (ch >= 'S' && ch <= 'Z')
            code = uchar(0xE2 + (ch - 'S'));
        else if (ch >= 'a' && ch <= 'i')
            code = uchar(0x81 + (ch - 'a'));
        else if (ch >= 'j' && ch <= 'r')
            code = uchar(0x91 + (ch - 'j'));
        else if (ch >= 's' && ch <= 'z')
            code = uchar(0xA2 + (ch - 's'));
        out.append(char(code));
    }
    return out;
}

namespace {

// Overwrites bytes in place; the caller must make sure that offset + sizeof(T) lies within the
// array.
template<typename T> void put(QByteArray &out, int offset, T value, bool little)
{
    if (little)
        qToLittleEndian(value, out.data() + offset);
    else
        qToBigEndian(value, out.data() + offset);
}

template<typename T> void append(QByteArray &out, T value, bool little)
{
    const int offset = out.size();
    // Grow first, since put() does not extend the array.
    out.resize(offset + int(sizeof(T)));
    put(out, offset, value, little);
}

void appendSample(QByteArray &out, double v, int code, bool little)
{
    switch (code) {
    case 1:
        append<quint32>(out, ibmEncode(v), little);
        break;
    case 2:
    case 4:
        append<qint32>(out, qint32(v), little);
        break;
    case 3:
        append<qint16>(out, qint16(v), little);
        break;
    case 5: {
        const float f = float(v);
        // The bits go through an integer so that the byte order can be applied to them; a float
        // must not be swapped as a float.
        quint32 bits;
        std::memcpy(&bits, &f, 4);
        append<quint32>(out, bits, little);
        break;
    }
    case 8:
        out.append(char(qint8(v)));
        break;
    default:
        // Four bytes, to match what sampleBytes() gives for unknown codes.
        append<quint32>(out, 0, little);
        break;
    }
}

} // namespace

int SegyFixture::sampleBytes(int formatCode)
{
    // Must stay in step with the widths appendSample() writes.
    return formatCode == 3 ? 2 : formatCode == 8 ? 1 : 4;
}

// The size is 3200 + 400 + 3200 per extended text + (240 + samples) per trace. With format 1, 8
// samples and 18 traces that is 3600 + 18 * 272 = 8496 bytes. Texts longer than 3200 characters
// are cut, so the later offsets hold.
QByteArray SegyFixture::bytes() const
{
    QByteArray out = asciiText ? text.toLatin1().leftJustified(3200, ' ', true)
                               : toEbcdic(text).leftJustified(3200, char(0x40), true);
    QByteArray binary(400, '\0');
    put<qint16>(binary, 16, qint16(sampleInterval), littleEndian);
    put<qint16>(binary, 20, qint16(sampleCount), littleEndian);
    put<qint16>(binary, 24, qint16(formatCode), littleEndian);
    put<quint16>(binary, 300, quint16(revision), littleEndian);
    // The declared count can differ from the blocks written below, which lets a fixture hold a
    // header that disagrees with its file.
    put<qint16>(binary, 304, qint16(declaredExtendedHeaders.value_or(extendedTexts.size())),
                littleEndian);
    out += binary;
    for (const QString &extended : extendedTexts)
        out += toEbcdic(extended).leftJustified(3200, char(0x40), true);
    for (const SegyTrace &trace : traces) {
        // Keys are zero-based offsets into this block, and unset bytes stay zero. The 16-bit words
        // go in last and win where they overlap a 32-bit one.
        QByteArray header(240, '\0');
        for (auto it = trace.words4.constBegin(); it != trace.words4.constEnd(); ++it)
            put<qint32>(header, it.key(), it.value(), littleEndian);
        for (auto it = trace.words2.constBegin(); it != trace.words2.constEnd(); ++it)
            put<qint16>(header, it.key(), it.value(), littleEndian);
        out += header;
        // sampleCount decides the length, not the trace: missing samples become 0 and surplus ones
        // are dropped.
        for (int k = 0; k < sampleCount; ++k)
            appendSample(out, k < trace.samples.count() ? trace.samples.at(k) : 0.0, formatCode,
                         littleEndian);
    }
    return out;
}

bool SegyFixture::write(const QString &path) const
{
    return writeFile(path, bytes());
}

QByteArray mhdBytes(const QVector<QVector<qint32>> &records)
{
    QByteArray out;
    for (const QVector<qint32> &record : records) {
        for (const qint32 value : record)
            append<qint32>(out, value, true);
    }
    return out;
}

QByteArray monoBytes(const QVector<QVector<double>> &traces, int sampleSize)
{
    const bool little = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    QByteArray out;
    for (const QVector<double> &trace : traces) {
        for (const double v : trace) {
            if (sampleSize == 4)
                appendSample(out, v, 5, little);
            else if (sampleSize == 2)
                append<qint16>(out, qint16(v), little);
            else
                out.append(char(qint8(v)));
        }
    }
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short or failed write returns another count and gives false. An empty array succeeds and
    // leaves an empty file.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

namespace {

template<typename T> double load(const char *p, bool little)
{
    T value = little ? qFromLittleEndian<T>(p) : qFromBigEndian<T>(p);
    return double(value);
}

double loadFloat(const char *p, bool little, int width)
{
    if (width == 4) {
        const quint32 bits = little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    const quint64 bits = little ? qFromLittleEndian<quint64>(p) : qFromBigEndian<quint64>(p);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

} // namespace

// The error text is set only on failure, and the values are left untouched until all header checks
// have passed.
bool readNpy(const QString &path, QVector<double> *values, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray all = file.readAll();
    if (!all.startsWith("\x93NUMPY") || all.size() < 10) {
        *error = QStringLiteral("not an npy file");
        return false;
    }
    const int major = uchar(all.at(6));
    // Version 1 stores the header length in two bytes, later versions in four, so the header
    // starts at 10 or 12. A version 1 header of 118 bytes puts the data at 128.
    const int headerLength = major == 1 ? qFromLittleEndian<quint16>(all.constData() + 8)
                                        : int(qFromLittleEndian<quint32>(all.constData() + 8));
    const int dataStart = (major == 1 ? 10 : 12) + headerLength;
    const QString header = QString::fromLatin1(all.mid(major == 1 ? 10 : 12, headerLength));
    const QRegularExpressionMatch descr =
        QRegularExpression(QStringLiteral("'descr':\\s*'([<>|=])([fi])(\\d)'")).match(header);
    // Values are returned in file order, so a column-major array would come out transposed.
    if (!descr.hasMatch() || header.contains(QLatin1String("'fortran_order': True"))) {
        *error = QStringLiteral("unsupported npy header: ") + header;
        return false;
    }
    const bool little = descr.captured(1) != QLatin1String(">");
    const bool isFloat = descr.captured(2) == QLatin1String("f");
    const int width = descr.captured(3).toInt();
    if ((isFloat && width != 4 && width != 8) || (!isFloat && width != 4 && width != 2)) {
        *error = QStringLiteral("unsupported npy type: ") + descr.captured(0);
        return false;
    }
    values->clear();
    // The shape is not read: elements are taken to the end of the file, and an incomplete last one
    // is dropped.
    for (int offset = dataStart; offset + width <= all.size(); offset += width) {
        const char *p = all.constData() + offset;
        if (isFloat)
            values->append(loadFloat(p, little, width));
        else
            values->append(width == 4 ? load<qint32>(p, little) : load<qint16>(p, little));
    }
    return true;
}

} // namespace TraceFixtures
