#ifndef TAPECONV_SEGDHEADER_H
#define TAPECONV_SEGDHEADER_H

#include "abstractheader.h"
#include "charbuff.h"
#include "scanbuff.h"

namespace tapeconv {

// The file-level header blocks of a demultiplexed SEG-D file.
class SegDHeader : public AbstractHeader
{
public:
    static const int BlockSize = 32;
    // The revision bytes of a record: bytes 11 and 12 of general header 2.
    static const int MajorRevisionOffset = 42;
    static const int MinorRevisionOffset = 43;

    // Reads the general, channel set descriptor, extended and external blocks of the record at
    // recordOffset(); the offset of its first trace, or -1. Every count is checked against the
    // bytes left in the file before anything is allocated; skew blocks and an escaped general
    // block count are refused.
    qint64 readHeaders(QIODevice *device) override;
    int headerLength() const override;
    int majorRevision(QIODevice *device) const override;
    int minorRevision(QIODevice *device) const override;
    int formatCode() const override;
    const uchar *block(int kind, int number, int *available = nullptr) const override;

    // Channel set descriptors per scan type, as held.
    int channelSetsPerScanType() const;
    int scanTypes() const { return m_scanTypeHeaders.scanTypes(); }
    int channelSetDescriptors() const { return m_scanTypeHeaders.size() / BlockSize; }
    // Where the record read from a device begins: 0 but for the further records of a file that
    // holds several one after another.
    qint64 recordOffset() const { return m_recordOffset; }
    void setRecordOffset(qint64 offset) { m_recordOffset = offset; }

private:
    int revisionByte(QIODevice *device, int offset) const;
    // A count decoded by id, or -1 when it does not fit into the bytes left.
    qint64 blockCount(const QString &id, qint64 bytesLeft) const;
    static bool readInto(QIODevice *device, CharBuff &buffer);

    CharBuff m_generalBlocks;
    ScanBuff m_scanTypeHeaders;
    CharBuff m_extendedBlocks;
    CharBuff m_externalBlocks;
    qint64 m_recordOffset = 0;
};

} // namespace tapeconv

#endif // TAPECONV_SEGDHEADER_H
