#include "readaheadfile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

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
                const qint64 read = readAt(data + done, maxSize - done, at);
                return read < 0 ? (done > 0 ? done : -1) : done + read;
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
    const qint64 read = readAt(m_block.data(), size, offset);
    m_blockStart = offset;
    m_blockBytes = qMax<qint64>(read, 0);
    return read >= 0;
}

qint64 ReadAheadFile::readAt(char *data, qint64 count, qint64 offset)
{
    qint64 done = 0;
    while (done < count) {
        const ssize_t read = ::pread(handle(), data + done, size_t(count - done), offset + done);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return done > 0 ? done : -1;
        if (read == 0)
            break;
        done += read;
    }
    return done;
}

} // namespace tapeconv
