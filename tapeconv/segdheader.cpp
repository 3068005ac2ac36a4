#include "segdheader.h"

#include "dataformats.h"
#include "headerdecoding.h"

#include <QIODevice>

#include <cmath>

namespace tapeconv {

namespace {

const int GeneralCountOffset = 11;

const uchar *bytesOf(const CharBuff &buffer, qint64 offset, int blockSize, int *available)
{
    if (offset < 0 || offset >= buffer.size())
        return nullptr;
    if (available)
        *available = int(qMin<qint64>(blockSize, buffer.size() - offset));
    return reinterpret_cast<const uchar *>(buffer.data()) + offset;
}

} // namespace

qint64 SegDHeader::readHeaders(QIODevice *device)
{
    const qint64 fileSize = device->size() - m_recordOffset;
    char countByte = 0;
    if (fileSize <= 0 || !device->seek(m_recordOffset + GeneralCountOffset)
        || device->read(&countByte, 1) != 1)
        return -1;
    // A count nibble of 15 escapes to a count that this reader does not take.
    const int countNibble = uchar(countByte) >> 4;
    const int generalBlocks = countNibble + 1;
    if (countNibble == 15 || qint64(generalBlocks) * BlockSize > fileSize)
        return -1;
    if (!device->seek(m_recordOffset) || !m_generalBlocks.resize(generalBlocks, BlockSize)
        || !readInto(device, m_generalBlocks))
        return -1;

    // Skew blocks would lie between the descriptors and the extended header.
    const QVariant skew = value(QStringLiteral("D_G1_SK"), 0, true);
    if (skew.type() == QVariant::Double && skew.toDouble() != 0.0)
        return -1;

    qint64 left = fileSize - m_generalBlocks.size();
    const qint64 scanTypes = blockCount(QStringLiteral("D_G1_STR"), left);
    const qint64 channelSets = blockCount(QStringLiteral("D_G1_CS"), left);
    if (scanTypes < 0 || channelSets < 0 || scanTypes * channelSets * BlockSize > left
        || !m_scanTypeHeaders.resize(int(scanTypes), int(channelSets), BlockSize)
        || !readInto(device, m_scanTypeHeaders))
        return -1;
    left -= m_scanTypeHeaders.size();
    const qint64 extended = blockCount(QStringLiteral("D_G1_EC"), left);
    if (extended < 0 || !m_extendedBlocks.resize(int(extended), BlockSize)
        || !readInto(device, m_extendedBlocks))
        return -1;
    left -= m_extendedBlocks.size();
    const qint64 external = blockCount(QStringLiteral("D_G1_EX"), left);
    if (external < 0 || !m_externalBlocks.resize(int(external), BlockSize)
        || !readInto(device, m_externalBlocks))
        return -1;

    const qint64 position = device->pos();
    device->seek(m_recordOffset);
    return position - m_recordOffset == headerLength() ? position : -1;
}

qint64 SegDHeader::blockCount(const QString &id, qint64 bytesLeft) const
{
    const double count = value(id, 0, true).toDouble();
    if (!std::isfinite(count) || count < 0 || count * BlockSize > double(bytesLeft))
        return -1;
    return qint64(count);
}

bool SegDHeader::readInto(QIODevice *device, CharBuff &buffer)
{
    return buffer.size() == 0 || device->read(buffer.data(), buffer.size()) == buffer.size();
}

int SegDHeader::headerLength() const
{
    return m_generalBlocks.size() + m_scanTypeHeaders.size() + m_extendedBlocks.size()
        + m_externalBlocks.size();
}

int SegDHeader::revisionByte(QIODevice *device, int offset) const
{
    if (device) {
        char byte = 0;
        if (!device->seek(m_recordOffset + offset) || device->read(&byte, 1) != 1)
            return -1;
        return uchar(byte);
    }
    if (m_generalBlocks.size() <= offset)
        return -1;
    return uchar(m_generalBlocks.data()[offset]);
}

int SegDHeader::majorRevision(QIODevice *device) const
{
    return revisionByte(device, MajorRevisionOffset);
}

int SegDHeader::minorRevision(QIODevice *device) const
{
    return revisionByte(device, MinorRevisionOffset);
}

int SegDHeader::formatCode() const
{
    if (m_generalBlocks.size() < BlockSize)
        return -1;
    return int(decodeBcd(reinterpret_cast<const uchar *>(m_generalBlocks.data()) + 2, true, 4,
                         bigEndian()));
}

const uchar *SegDHeader::block(int kind, int number, int *available) const
{
    if (number < 0)
        return nullptr;
    const qint64 n = number;
    switch (kind) {
    case GeneralHeader1:
        return bytesOf(m_generalBlocks, 0, BlockSize, available);
    case GeneralHeader2:
        return bytesOf(m_generalBlocks, BlockSize, BlockSize, available);
    case GeneralHeaderN:
        return bytesOf(m_generalBlocks, (2 + n) * BlockSize, BlockSize, available);
    case ScanTypeHeader:
        return bytesOf(m_scanTypeHeaders, n * BlockSize, BlockSize, available);
    case ExtendedHeader:
        return bytesOf(m_extendedBlocks, n * BlockSize, BlockSize, available);
    case ExternalHeader:
        return bytesOf(m_externalBlocks, n * BlockSize, BlockSize, available);
    default:
        return nullptr;
    }
}

int SegDHeader::channelSetsPerScanType() const
{
    const int types = m_scanTypeHeaders.scanTypes();
    return types > 0 ? m_scanTypeHeaders.size() / (BlockSize * types) : 0;
}

} // namespace tapeconv
