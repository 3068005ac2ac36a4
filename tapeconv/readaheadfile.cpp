#include "readaheadfile.h"

#include <filesystemnamespace.h>

#include <cstring>

namespace tapeconv {

namespace {

const qint64 FirstBlockBytes = qint64(1) << 16;
const qint64 LargestBlockBytes = qint64(1) << 20;

} // namespace

ReadAheadFile::ReadAheadFile() = default;

ReadAheadFile::~ReadAheadFile()
{
    // QFile's destructor would close without reaching this class's close().
    close();
}

bool ReadAheadFile::open(OpenMode mode)
{
    m_blockBytes = 0;
    return QFile::open(mode | QIODevice::Unbuffered);
}

void ReadAheadFile::close()
{
    m_block = QByteArray();
    m_blockBytes = 0;
    QFile::close();
}

qint64 ReadAheadFile::readData(char *data, qint64 maxSize)
{
    // QIODevice takes a short read for the end of the file, so the request is filled whole.
    const qint64 start = pos();
    qint64 done = 0;
    while (done < maxSize) {
        const qint64 at = start + done;
        if (at < m_blockStart || at >= m_blockStart + m_blockBytes) {
            if (maxSize - done >= LargestBlockBytes) {
                bool failed = false;
                done +=
                    FileSystemNameSpace::readAt(handle(), data + done, maxSize - done, at, &failed);
                return failed && done == 0 ? -1 : done;
            }
            if (!fill(at))
                return done > 0 ? done : -1;
            if (m_blockBytes == 0)
                break;
        }
        const qint64 count = qMin(maxSize - done, m_blockStart + m_blockBytes - at);
        std::memcpy(data + done, m_block.constData() + (at - m_blockStart), size_t(count));
        done += count;
    }
    return done;
}

qint64 ReadAheadFile::readLineData(char *data, qint64 maxSize)
{
    // QFile's own reads its lines at the file's offset, which the blocks leave behind.
    return QIODevice::readLineData(data, maxSize);
}

bool ReadAheadFile::fill(qint64 offset)
{
    // Reading on from the end of the last block is reading in sequence.
    const bool onwards = m_blockBytes > 0 && offset == m_blockStart + m_blockBytes;
    const qint64 size =
        onwards ? qMin(LargestBlockBytes, qint64(m_block.size()) * 2) : FirstBlockBytes;
    if (m_block.size() < size)
        m_block.resize(int(size));
    bool failed = false;
    m_blockBytes = FileSystemNameSpace::readAt(handle(), m_block.data(), size, offset, &failed);
    m_blockStart = offset;
    return m_blockBytes > 0 || !failed;
}

} // namespace tapeconv
