#ifndef SEGYFILEHEADER_H
#define SEGYFILEHEADER_H

// The SEG-Y file header as every reader of trace files judges it: the textual header's code,
// where the first trace starts, and why a binary header cannot be read. Header-only so that the
// trace reader and the import refuse the same files in the same words.

#include "ibmconversion.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileDevice>
#include <QString>
#include <QtEndian>

namespace SegyFileHeader {

constexpr qint64 textHeaderBytes = 3200;
constexpr qint64 binaryHeaderBytes = 400;
constexpr qint64 fileHeaderBytes = textHeaderBytes + binaryHeaderBytes;
constexpr qint64 traceHeaderBytes = 240;

// Big-endian 16-bit fields, as offsets within the 400-byte binary header.
constexpr int sampleIntervalField = 16;
constexpr int sampleCountField = 20;
constexpr int formatField = 24;
constexpr int revisionField = 300;
constexpr int extendedHeadersField = 304;

inline int field(const char *binaryHeader, int offset)
{
    return qFromBigEndian<qint16>(binaryHeader + offset);
}

// A byte that reads as text in an ASCII textual header: printable, a line end or padding.
inline bool isAsciiTextByte(uchar c)
{
    return (c >= 0x20 && c <= 0x7E) || c == '\r' || c == '\n' || c == '\t' || c == '\0';
}

// A byte that reads as text in an EBCDIC textual header: one the conversion table gives a
// character for (it reads control and unassigned codes as a space), the EBCDIC blank or padding.
inline bool isEbcdicTextByte(uchar c)
{
    return IbmConversion::ebcdicToAsciiTable[c] != 0x20 || c == 0x40 || c == 0;
}

// Revision 1 allows an ASCII textual header. Writers pad it with NULs or blanks before the
// first card, so the first byte tells nothing: the whole header decides. It is ASCII when more of
// its bytes read as ASCII text than as EBCDIC text and those are most of it; a header that reads
// as neither stays EBCDIC. EBCDIC letters and digits lie above 0x7F, the ASCII blank and digits
// are EBCDIC controls, so either text reads mostly as itself only.
inline bool isAsciiText(const char *text, int count)
{
    int ascii = 0;
    int ebcdic = 0;
    for (int i = 0; i < count; ++i) {
        const uchar c = uchar(text[i]);
        ascii += isAsciiTextByte(c);
        ebcdic += isEbcdicTextByte(c);
    }
    return ascii > ebcdic && 2 * ascii > count;
}

// The textual header as code page 866 text, byte for byte: an ASCII header as it stands (line
// ends and padding as blanks, so the cards keep their columns), an EBCDIC one through the table.
// TO may be FROM.
inline void toText(char *to, const char *from, int count, bool ascii)
{
    for (int i = 0; i < count; ++i) {
        const uchar c = uchar(from[i]);
        to[i] = char(ascii ? (c < 0x20 ? ' ' : c) : IbmConversion::ebcdicToAsciiTable[c]);
    }
}

inline void toText(char *to, const char *from, int count)
{
    toText(to, from, count, isAsciiText(from, count));
}

// The extended textual headers that the binary header of a revision 1 or later file counts.
// Revision 0 left that field unassigned, so it is not read there.
inline int extendedHeaders(const char *binaryHeader)
{
    return field(binaryHeader, revisionField) == 0 ? 0 : field(binaryHeader, extendedHeadersField);
}

// Byte offset of the first trace, after the extended textual headers; -1 when their count cannot
// be honoured (see extendedHeadersRefusal).
inline qint64 firstTraceOffset(const char *binaryHeader)
{
    const int extended = extendedHeaders(binaryHeader);
    return extended < 0 ? -1 : fileHeaderBytes + textHeaderBytes * extended;
}

// The extended textual headers a revision 0 binary header counts although that revision
// defines none (some writers fill the field anyway); 0 in any other header.
inline int undefinedExtendedHeaders(const char *binaryHeader)
{
    const int count = field(binaryHeader, extendedHeadersField);
    return field(binaryHeader, revisionField) == 0 && count > 0 ? count : 0;
}

// Whether the bytes of a file of FILESIZE bytes from OFFSET on are one or more whole traces.
inline bool holdsWholeTraces(qint64 fileSize, qint64 offset, qint64 traceLength)
{
    const qint64 payload = fileSize - offset;
    return traceLength > 0 && payload >= traceLength && payload % traceLength == 0;
}

// Byte offset of the first trace in a file of FILESIZE bytes whose traces are TRACELENGTH bytes
// long; -1 as firstTraceOffset(binaryHeader). The extended textual headers a revision 0 header
// counts are skipped only where the file's length fits them and does not fit without them.
inline qint64 firstTraceOffset(const char *binaryHeader, qint64 fileSize, qint64 traceLength)
{
    const qint64 offset = firstTraceOffset(binaryHeader);
    const qint64 counted = offset + textHeaderBytes * undefinedExtendedHeaders(binaryHeader);
    if (counted != offset && !holdsWholeTraces(fileSize, offset, traceLength)
        && holdsWholeTraces(fileSize, counted, traceLength))
        return counted;
    return offset;
}

inline QString extendedHeadersRefusal(const char *binaryHeader)
{
    const int extended = extendedHeaders(binaryHeader);
    if (extended == -1)
        return QCoreApplication::translate(
            "SegyFileHeader",
            "A variable number of extended textual headers (count -1) is not "
            "supported");
    if (extended < 0)
        return QCoreApplication::translate("SegyFileHeader",
                                           "Wrong number of extended textual headers: %1")
            .arg(extended);
    return QString();
}

// Why a file with this format code cannot be opened; empty when it can. Code 4 opens, although
// its samples have no conversion (see conversionRefusal).
inline QString formatRefusal(int code)
{
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
        return QString();
    case 6:
        return QCoreApplication::translate(
            "SegyFileHeader",
            "Unsupported format 6: 8-byte IEEE float samples (SEG-Y rev 2) "
            "are not supported");
    default:
        break;
    }
    // A code that only makes sense with its bytes swapped comes from a little-endian file.
    const int swapped = qbswap(quint16(code));
    if (swapped >= 1 && swapped <= 16)
        return QCoreApplication::translate(
                   "SegyFileHeader",
                   "Unsupported format code %1: the file looks little-endian "
                   "(format %2 byte-swapped), which is not supported")
            .arg(code)
            .arg(swapped);
    return QCoreApplication::translate("SegyFileHeader", "Unknown format code %1").arg(code);
}

// Why samples of this format code cannot be read as floats; empty when they can.
inline QString conversionRefusal(int code)
{
    if (code == 4)
        return QCoreApplication::translate(
            "SegyFileHeader",
            "Samples of format 4 (4-byte fixed-point with gain) cannot be "
            "converted to floats");
    return formatRefusal(code);
}

// A binary header without samples per trace describes traces that hold nothing to read.
inline QString sampleCountRefusal(int count)
{
    return count == 0 ? QCoreApplication::translate("SegyFileHeader",
                                                    "The binary header gives 0 samples per trace")
                      : QString();
}

// Why the trace reader refuses a file with this binary header whatever its length: the format
// code first (a little-endian file shows there), then the extended textual headers, then the
// samples per trace. Empty when it does not.
inline QString readerRefusal(const char *binaryHeader)
{
    QString refusal = formatRefusal(field(binaryHeader, formatField));
    if (refusal.isEmpty())
        refusal = extendedHeadersRefusal(binaryHeader);
    if (refusal.isEmpty())
        refusal = sampleCountRefusal(field(binaryHeader, sampleCountField));
    return refusal;
}

inline QString tooShort()
{
    return QCoreApplication::translate("SegyFileHeader",
                                       "The size of file is less than 3600 bytes.");
}

inline QString wrongLength()
{
    return QCoreApplication::translate("SegyFileHeader", "Wrong file length");
}

// The same for a file with this binary header, saying why when the header counts extended
// textual headers that its revision does not define: neither length was found to fit.
inline QString wrongLength(const char *binaryHeader)
{
    const int undefined = undefinedExtendedHeaders(binaryHeader);
    if (undefined == 0)
        return wrongLength();
    return QCoreApplication::translate(
        "SegyFileHeader",
        "Wrong file length: the binary header counts %n extended text headers, which "
        "revision 0 does not define; the file's length fits neither",
        nullptr, undefined);
}

// TEXT followed by the device's reason for a failed read when it has one: a device without an
// error still says "Unknown error" (as a fresh buffer does), which tells the reader nothing.
inline QString withDeviceReason(const QString &text, const QIODevice *device)
{
    const auto *file = qobject_cast<const QFileDevice *>(device);
    const QString reason = device ? device->errorString() : QString();
    if ((file && file->error() == QFileDevice::NoError) || reason.isEmpty()
        || reason == QBuffer().errorString())
        return text;
    return text + QLatin1Char(' ') + reason;
}

} // namespace SegyFileHeader

#endif // SEGYFILEHEADER_H
