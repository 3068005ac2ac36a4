#ifndef READWINDOW_H
#define READWINDOW_H

#include "keysort_global.h"

#include <QtGlobal>
#include <cstring>
#include <memory>

// Positioned reads of one file through a reused buffer. Reads that move forward through the file
// (small gaps allowed, as between the samples of consecutive traces, or the last read read again)
// fill the buffer with one pread of a run that doubles at each fill up to maximumAhead, so that a
// run of consecutive traces costs a system call per run instead of one per trace and a short run
// reads little beyond its end; a jump reads only what it asks for, so that scattered reads read no
// more than before. What the buffer holds is dropped by clear() and by drop().
class KEYSORT_EXPORT ReadWindow
{
public:
    // Reads BYTES at POSITION of FD into TO; false on a short read or an error (errno set, 0
    // for the end of the file).
    bool read(int fd, qint64 position, void *to, qint64 bytes)
    {
        if (const char *from = following(fd, position, bytes)) {
            std::memcpy(to, from, size_t(bytes));
            return true;
        }
        return readElsewhere(fd, position, to, bytes);
    }
    // The same BYTES (more than 0) held in the buffer, valid until the next call; null as read()
    // gives false. Spares the copy to a reader that transforms the bytes anyway.
    const char *view(int fd, qint64 position, qint64 bytes)
    {
        const char *from = bytes > 0 ? following(fd, position, bytes) : nullptr;
        return from ? from : viewElsewhere(fd, position, bytes);
    }
    void clear();
    // Drops what the buffer holds but keeps the pace: a read that goes on where the last one
    // ended (a walk taking up the traces after those of the walk before) reads ahead at once
    // about as far as the run that ended there went, up to maximumAhead, and the fills of the run
    // it starts stop where a run of that length ends (seismograms of one dataset tend to be of
    // one size), so that the last one does not read far into the next seismogram to be read again.
    void drop();
    // Where the last read ended; -1 before the first read or after clear().
    qint64 next() const { return m_next; }

    static constexpr qint64 minimumAhead = 4 << 10;
    static constexpr qint64 maximumAhead = 1 << 20;

private:
    // A walk's every step: BYTES that go on at or a little after where the last read ended (the
    // samples of the next trace past its header), already in the buffer; null when the read needs
    // more than that.
    const char *following(int fd, qint64 position, qint64 bytes)
    {
        if (fd < 0 || bytes < 0 || (position != m_next && !isForward(position, bytes))
            || !holds(position, bytes))
            return nullptr;
        m_last = position;
        m_next = position + bytes;
        return m_buffer.get() + (position - m_start);
    }
    bool readElsewhere(int fd, qint64 position, void *to, qint64 bytes);
    const char *viewElsewhere(int fd, qint64 position, qint64 bytes);
    // A read of BYTES at POSITION goes on forward from the last (a record read again included).
    bool isForward(qint64 position, qint64 bytes) const
    {
        return m_next >= 0 && position >= m_last && position - m_next <= qMax(bytes, minimumAhead);
    }
    bool holds(qint64 position, qint64 bytes) const
    {
        return position >= m_start && position + bytes <= m_start + m_size;
    }
    // Notes a read of BYTES at POSITION: 0 when the buffer holds it, else how many bytes a fill
    // reads there (BYTES alone when there is nothing to read ahead).
    qint64 track(qint64 position, qint64 bytes);
    // Where the buffer holds BYTES at POSITION; null (errno 0: the end of the file) when not.
    const char *held(qint64 position, qint64 bytes) const;
    // Reads up to BYTES at POSITION into the buffer; false on an error.
    bool fill(int fd, qint64 position, qint64 bytes);

    // Left uninitialised, and not copied when it grows: a fill writes all the buffer holds.
    std::unique_ptr<char[]> m_buffer;
    qint64 m_capacity = 0;
    qint64 m_start = 0;
    qint64 m_size = 0;
    qint64 m_next = -1;
    qint64 m_ahead = 0;
    qint64 m_runStart = 0; // where the current run of forward reads began
    qint64 m_last = -1; // where the last read began
    qint64 m_expectedEnd = -1; // after drop(): where a run as long as the last one ends
};

#endif // READWINDOW_H
