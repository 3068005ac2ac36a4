#include "geobindata.h"

#include <QLocale>
#include <QVector>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace GeoBinData {

namespace {

const char RecordSeparator = ';';
const char FieldSeparator = ',';

template<typename Integer> void appendInteger(QByteArray *out, Integer value)
{
    char buffer[24];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out->append(buffer, int(result.ptr - buffer));
}

// The shortest digits that read back as the value, the way QString::number(value, 'g',
// QLocale::FloatingPointShortest) lays them out: plain from 0.0001 up to five zeros past the
// digits, otherwise with an exponent of at least two digits. A row holds thousands of numbers,
// and formatting them through QString was most of the time spent on it.
void appendNumber(QByteArray *out, double value)
{
    if (!std::isfinite(value)) {
        out->append(QString::number(value, 'g', QLocale::FloatingPointShortest).toLatin1());
        return;
    }
    if (value == 0.0) {
        out->append('0');
        return;
    }
    // A whole number, as most coordinates and numbers of a survey are, has exactly its integer's
    // digits as its shortest form below 2^53 (neighbouring doubles lie 1 or less apart), which
    // Qt writes plain unless more than five zeros end them.
    if (std::fabs(value) < 0x1p53 && value == std::trunc(value)) {
        const auto whole = qint64(value);
        if (whole % 1000000 != 0) {
            appendInteger(out, whole);
            return;
        }
    }
    char scientific[32];
    const std::to_chars_result result =
        std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                      std::chars_format::scientific);
    // "d[.ddd]e[+-]xx": the digits without the point, and the place of the point after the
    // first digit.
    const char *e =
        static_cast<const char *>(std::memchr(scientific, 'e', size_t(result.ptr - scientific)));
    char digits[20];
    int count = 0;
    for (const char *c = scientific; c < e; ++c) {
        if (*c != '.')
            digits[count++] = *c;
    }
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), result.ptr, exponent);
    const int point = exponent + 1;
    if (value < 0)
        out->append('-');
    if (point < -3 || point > count + 5) {
        out->append(digits[0]);
        if (count > 1) {
            out->append('.');
            out->append(digits + 1, count - 1);
        }
        out->append(exponent < 0 ? "e-" : "e+");
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            out->append('0');
        appendInteger(out, magnitude);
    } else if (point <= 0) {
        out->append("0.");
        out->append(QByteArray(-point, '0'));
        out->append(digits, count);
    } else if (point < count) {
        out->append(digits, point);
        out->append('.');
        out->append(digits + point, count - point);
    } else {
        out->append(digits, count);
        out->append(QByteArray(point - count, '0'));
    }
}

bool needsEscape(QChar c)
{
    return c == QLatin1Char('%') || c == QLatin1Char(FieldSeparator)
        || c == QLatin1Char(RecordSeparator);
}

QString escape(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), needsEscape))
        return text;
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('%'))
            escaped += QLatin1String("%25");
        else if (c == QLatin1Char(FieldSeparator))
            escaped += QLatin1String("%2C");
        else if (c == QLatin1Char(RecordSeparator))
            escaped += QLatin1String("%3B");
        else
            escaped += c;
    }
    return escaped;
}

QString unescape(const QString &field)
{
    if (!field.contains(QLatin1Char('%')))
        return field;
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field.toUtf8()));
}

// Whole numbers first, so that 64-bit values keep every digit; the rebuilder writes offsets
// and coordinates in fixed notation, which the fallback reads. A number the word's integer type
// cannot hold (1e200, inf, nan) comes only from a damaged record: it reads as a missing value.
QVariant integer(const QString &field, int dataCoding)
{
    bool ok = false;
    qlonglong whole = field.toLongLong(&ok);
    if (!ok) {
        const double real = field.toDouble(&ok);
        // 2^63 is exact as a double; every double below it rounds without overflow.
        if (!ok || !(real >= -0x1p63 && real < 0x1p63))
            return QVariant();
        whole = qRound64(real);
    }
    if (dataCoding == GeoNameSpace::Int32Coding
        && (whole < std::numeric_limits<qint32>::min()
            || whole > std::numeric_limits<qint32>::max()))
        return QVariant();
    return GeoNameSpace::toCoding(whole, dataCoding);
}

bool isSeparator(const char *c, const char *end)
{
    return c == end || *c == FieldSeparator || *c == RecordSeparator;
}

// Where the field starting at BEGIN ends: its separator, or END.
const char *nextSeparator(const char *begin, const char *end)
{
    while (!isSeparator(begin, end))
        ++begin;
    return begin;
}

// The number from the field starting at BEGIN up to the next field or record separator, and
// where that separator (or END) lies. Plain decimals ("-123.45") of at most 15 digits, the usual
// coordinates, are read in the same pass that finds the separator: the digits as a whole number
// and the power of ten are both exact doubles, so their quotient is the correctly rounded value,
// as a full parse gives it. Anything else gets the full parse.
const char *numberField(const char *begin, const char *end, double *value)
{
    static const double powers[] = { 1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    const bool negative = begin != end && *begin == '-';
    const char *c = negative ? begin + 1 : begin;
    qint64 digits = 0;
    int count = 0;
    int decimals = -1;
    for (; c != end; ++c) {
        if (*c >= '0' && *c <= '9') {
            if (++count <= 15)
                digits = digits * 10 + (*c - '0');
            if (decimals >= 0)
                ++decimals;
        } else if (*c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    if (isSeparator(c, end) && count > 0 && count <= 15) {
        const double magnitude = double(digits) / powers[qMax(decimals, 0)];
        *value = negative ? -magnitude : magnitude;
        return c;
    }
    while (!isSeparator(c, end))
        ++c;
    const std::from_chars_result read = std::from_chars(begin, c, *value);
    if (read.ec != std::errc() || read.ptr != c)
        *value = 0.0;
    return c;
}

// Appends the value's text as UTF-8.
void appendValue(QByteArray *out, const QVariant &value, int dataCoding)
{
    if (value.isNull())
        return;
    switch (dataCoding) {
    case GeoNameSpace::Int32Coding:
        appendInteger(out, value.toInt());
        break;
    case GeoNameSpace::Int64Coding:
        appendInteger(out, value.toLongLong());
        break;
    case GeoNameSpace::FloatCoding:
        appendNumber(out, double(value.toFloat()));
        break;
    case GeoNameSpace::DoubleCoding:
        appendNumber(out, value.toDouble());
        break;
    default:
        out->append(escape(value.toString()).toUtf8());
        break;
    }
}

} // namespace

QString encodeValue(const QVariant &value, int dataCoding)
{
    QByteArray text;
    appendValue(&text, value, dataCoding);
    return QString::fromUtf8(text);
}

QString encode(const QList<GeoPoint> &points, const GeoFormat &format)
{
    return QString::fromUtf8(encodeUtf8(points, format));
}

QByteArray encodeUtf8(const QList<GeoPoint> &points, const GeoFormat &format,
                      std::vector<int> *recordStarts)
{
    // One buffer grown in place: a row may hold thousands of points.
    QByteArray text;
    if (points.isEmpty())
        return text;
    text.reserve(points.size() * (format.size() + 2) * 10);
    for (int p = 0; p < points.size(); ++p) {
        const GeoPoint &point = points.at(p);
        if (p > 0)
            text += RecordSeparator;
        if (recordStarts)
            recordStarts->push_back(text.size());
        appendNumber(&text, point.coordinate().x());
        text += FieldSeparator;
        appendNumber(&text, point.coordinate().y());
        for (int i = 0; i < format.size(); ++i) {
            text += FieldSeparator;
            appendValue(&text, point.wordValue(i), format.at(i).dataCoding());
        }
    }
    return text;
}

void appendRecord(QByteArray *text, const char *record, int size)
{
    // A record is never empty (it holds at least the coordinates' separator), so an empty text
    // has no record yet.
    if (!text->isEmpty())
        *text += RecordSeparator;
    text->append(record, size);
}

QVariant decodeValue(const QString &field, int dataCoding)
{
    switch (dataCoding) {
    case GeoNameSpace::Int32Coding:
    case GeoNameSpace::Int64Coding:
        return field.isEmpty() ? QVariant() : integer(field, dataCoding);
    case GeoNameSpace::FloatCoding:
    case GeoNameSpace::DoubleCoding: {
        bool ok = false;
        const double value = field.toDouble(&ok);
        return ok ? GeoNameSpace::toCoding(value, dataCoding) : QVariant();
    }
    default:
        return unescape(field);
    }
}

namespace {

bool decodeRecords(const QString &text, const GeoFormat &format, QList<GeoPoint> *points,
                   bool complete)
{
    if (text.isEmpty())
        return true;
    const QVector<QStringRef> records = text.splitRef(QLatin1Char(RecordSeparator));
    for (const QStringRef &record : records) {
        const QVector<QStringRef> fields = record.split(QLatin1Char(FieldSeparator));
        if (complete && fields.size() < format.size() + 2)
            return false;
        GeoPoint point(QPointF(fields.value(0).toDouble(), fields.value(1).toDouble()));
        point.setWordCount(format.size());
        for (int i = 0; i < format.size() && i + 2 < fields.size(); ++i)
            point.setWordValue(i,
                               decodeValue(fields.at(i + 2).toString(), format.at(i).dataCoding()));
        points->append(point);
    }
    return true;
}

} // namespace

void decode(const QString &text, const GeoFormat &format, QList<GeoPoint> *points)
{
    decodeRecords(text, format, points, false);
}

bool decodeComplete(const QString &text, const GeoFormat &format, QList<GeoPoint> *points)
{
    return decodeRecords(text, format, points, true);
}

void decodeCoordinatesAndValues(const char *text, int size, int word,
                                QVector<QPointF> *coordinates, QVector<double> *values)
{
    if (size <= 0)
        return;
    const char *end = text + size;
    const char *record = text;
    for (;;) {
        double x = 0.0, y = 0.0;
        const char *next = numberField(record, end, &x);
        if (next != end && *next == FieldSeparator)
            next = numberField(next + 1, end, &y);
        coordinates->append(QPointF(x, y));
        if (values) {
            // Fields before the word are skipped unread; a record that ends first has no value.
            for (int field = 0; field < word && next != end && *next == FieldSeparator; ++field)
                next = nextSeparator(next + 1, end);
            double value = 0.0;
            if (word >= 0 && next != end && *next == FieldSeparator)
                next = numberField(next + 1, end, &value);
            values->append(value);
        }
        // Words cannot hold a separator of their own (text escapes it), so the record ends at
        // the next ';'.
        next = static_cast<const char *>(std::memchr(next, RecordSeparator, size_t(end - next)));
        if (!next)
            return;
        record = next + 1;
    }
}

void decodeCoordinates(const char *text, int size, QVector<QPointF> *coordinates)
{
    decodeCoordinatesAndValues(text, size, -1, coordinates, nullptr);
}

} // namespace GeoBinData
