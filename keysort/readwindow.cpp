#include "readwindow.h"

#include <filesystemnamespace.h>

#include <cerrno>
#include <cstring>

namespace {

// Reads up to BYTES at POSITION; the count read, short only at the end of the file; -1 on error.
qint64 preadAll(int fd, char *to, qint64 bytes, qint64 position)
{
    bool failed = false;
    const qint64 done = FileSystemNameSpace::readAt(fd, to, bytes, position, &failed);
    return failed ? -1 : done;
}

} // namespace

qint64 ReadWindow::track(qint64 position, qint64 bytes)
{
    // A walk that takes up where the last ended reads that last record again.
    const bool forward = isForward(position, bytes);
    m_last = position;
    m_next = position + bytes;
    if (!forward) {
        m_ahead = 0;
        m_runStart = position;
        m_expectedEnd = -1;
    }
    if (holds(position, bytes))
        return 0;
    // Doubled at each fill, not at each read: a short run (the index records and headers of one
    // seismogram) reads at most about twice what it uses.
    m_ahead = forward ? qMin(qMax(2 * m_ahead, minimumAhead), maximumAhead) : 0;
    // Within a run as long as the last one, up to where it would end.
    if (position < m_expectedEnd)
        return qMax(bytes, qMin(m_expectedEnd - position, maximumAhead));
    return qMax(m_ahead, bytes);
}

const char *ReadWindow::held(qint64 position, qint64 bytes) const
{
    if (!holds(position, bytes)) {
        errno = 0;
        return nullptr;
    }
    return m_buffer.get() + (position - m_start);
}

bool ReadWindow::readElsewhere(int fd, qint64 position, void *to, qint64 bytes)
{
    if (fd < 0 || position < 0 || bytes < 0) {
        errno = EBADF;
        return false;
    }
    const qint64 fillBytes = track(position, bytes);
    if (bytes == 0)
        return true;
    if (fillBytes == bytes) {
        // Nothing to read ahead: straight into TO.
        const qint64 n = preadAll(fd, static_cast<char *>(to), bytes, position);
        if (n >= 0 && n < bytes)
            errno = 0;
        return n == bytes;
    }
    if (fillBytes > 0 && !fill(fd, position, fillBytes))
        return false;
    const char *from = held(position, bytes);
    if (!from)
        return false;
    std::memcpy(to, from, size_t(bytes));
    return true;
}

const char *ReadWindow::viewElsewhere(int fd, qint64 position, qint64 bytes)
{
    if (fd < 0 || position < 0 || bytes <= 0) {
        errno = EBADF;
        return nullptr;
    }
    const qint64 fillBytes = track(position, bytes);
    if (fillBytes > 0 && !fill(fd, position, fillBytes))
        return nullptr;
    return held(position, bytes);
}

bool ReadWindow::fill(int fd, qint64 position, qint64 bytes)
{
    if (m_capacity < bytes) {
        m_buffer.reset(new char[size_t(bytes)]);
        m_capacity = bytes;
    }
    const qint64 n = preadAll(fd, m_buffer.get(), bytes, position);
    m_start = position;
    m_size = qMax<qint64>(n, 0);
    return n >= 0;
}

void ReadWindow::drop()
{
    m_start = 0;
    m_size = 0;
    const qint64 run = m_next - m_runStart;
    // The next fill doubles this.
    m_ahead = qMin(m_ahead, run / 2);
    m_runStart = m_next;
    m_expectedEnd = m_next >= 0 ? m_next + run : -1;
}

void ReadWindow::clear()
{
    m_start = 0;
    m_size = 0;
    m_next = -1;
    m_last = -1;
    m_ahead = 0;
    m_expectedEnd = -1;
}
