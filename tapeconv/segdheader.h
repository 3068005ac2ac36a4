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

    // Reads the general, channel set descriptor, extended and external blocks. Every count is
    // checked against the bytes left in the file before anything is allocated; skew blocks and
    // an escaped general block count are refused.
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

private:
    int revisionByte(QIODevice *device, int offset) const;
    // A count decoded by id, or -1 when it does not fit into the bytes left.
    qint64 blockCount(const QString &id, qint64 bytesLeft) const;
    static bool readInto(QIODevice *device, CharBuff &buffer);

    CharBuff m_generalBlocks;
    ScanBuff m_scanTypeHeaders;
    CharBuff m_extendedBlocks;
    CharBuff m_externalBlocks;
};

} // namespace tapeconv

#endif // TAPECONV_SEGDHEADER_H
