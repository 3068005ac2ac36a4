#ifndef TRACEFIXTURES_H
#define TRACEFIXTURES_H

// Writers of small trace-file fixtures (SEG-Y, trace-header "mhd" and mono files) and readers of
// reference data, independent of the code under test.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace TraceFixtures {

// IBM hexadecimal float of VALUE, truncated toward zero, found with exact double arithmetic.
quint32 ibmEncode(double value);
// Exact value of an IBM word.
double ibmDecode(quint32 word);
// What an IBM word must become as IEEE single bits: exact when representable, +0.0 below the
// normal range (and for words without fraction), the largest float of the sign above it.
quint32 expectedIeeeBits(quint32 word);

struct SegyTrace
{
    QMap<int, qint32> words4; // byte position in the 240-byte header -> 32-bit value
    QMap<int, qint16> words2; // byte position -> 16-bit value
    QVector<double> samples;
};

// A SEG-Y file: EBCDIC (or ASCII) text header, binary header (interval, sample count, format
// code, revision, extended text header count), extended text headers and traces. Samples are
// written in the format's coding (1 IBM, 2 int32, 3 int16, 4 int32 raw, 5 IEEE, 8 int8); any
// other code writes 4-byte zeros.
struct SegyFixture
{
    int formatCode = 1;
    int sampleCount = 0;
    int sampleInterval = 2000;
    bool littleEndian = false;
    QString text = QStringLiteral("C 1 VELMORA TEST FIXTURE");
    bool asciiText = false; // the text header in ASCII, blank-padded, instead of EBCDIC
    int revision = 0; // binary-header bytes 300-301: 0x0100 for revision 1
    QStringList extendedTexts; // 3200-byte EBCDIC blocks after the binary header
    // Binary-header bytes 304-305; the number of extended texts unless set.
    std::optional<int> declaredExtendedHeaders;
    QVector<SegyTrace> traces;

    static int sampleBytes(int formatCode);
    QByteArray bytes() const;
    bool write(const QString &path) const;
};

// Code page 866 / ASCII letters, digits and blanks to EBCDIC.
QByteArray toEbcdic(const QString &text);

// A trace-header file: one record per trace, 32-bit little-endian slots.
QByteArray mhdBytes(const QVector<QVector<qint32>> &records);

// A mono file: SAMPLESIZE-byte host-order samples (4: IEEE float, 2: int16, 1: int8).
QByteArray monoBytes(const QVector<QVector<double>> &traces, int sampleSize);

bool writeFile(const QString &path, const QByteArray &bytes);

// A NumPy .npy array of f4, f8, i4 or i2 in either byte order, flattened.
bool readNpy(const QString &path, QVector<double> *values, QString *error);

} // namespace TraceFixtures

#endif // TRACEFIXTURES_H
