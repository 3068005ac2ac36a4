#include "hubspslinereader.h"

#include <QIODevice>

#include <cstring>

namespace {

const char ByteOrderMark[] = "\xef\xbb\xbf";
const int ByteOrderMarkSize = 3;

const char *findLineEnd(const char *begin, const char *end)
{
    for (const char *p = begin; p != end; ++p) {
        if (*p == '\n' || *p == '\r')
            return p;
    }
    return nullptr;
}

} // namespace

HubSpsLineReader::HubSpsLineReader(QIODevice *device, int maximumLineLength, int chunk)
    : m_device(device)
    , m_maximumLineLength(maximumLineLength)
    , m_chunk(chunk)
    // A kept part of a line (at most the bound, and a CR) always leaves room for a chunk.
    , m_buffer(size_t(maximumLineLength) + size_t(chunk) + 1)
{ }

bool HubSpsLineReader::atEnd()
{
    // A file may hold nothing but the mark.
    while ((m_start == m_end || !m_markChecked) && !m_atEnd)
        fill();
    return m_start == m_end;
}

bool HubSpsLineReader::next(const char **line, int *size)
{
    m_tooLong = false;
    m_length = 0;
    for (;;) {
        const char *begin = m_buffer.data() + m_start;
        const char *end = m_buffer.data() + m_end;
        const char *stop = findLineEnd(begin, end);
        // A CR that ends what is held may be the first half of a CR LF.
        const bool complete = stop ? *stop == '\n' || stop + 1 < end || m_atEnd : m_atEnd;
        if (complete) {
            if (!stop && begin == end && !m_tooLong)
                return false;
            const char *lineStop = stop ? stop : end;
            int endSize = 0;
            if (stop)
                endSize = *stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1;
            m_start += (lineStop - begin) + endSize;
            m_length += lineStop - begin;
            m_tooLong = m_tooLong || m_length > m_maximumLineLength;
            m_markChecked = true;
            *line = begin;
            *size = m_tooLong ? 0 : int(lineStop - begin);
            return true;
        }
        // Past the bound the line is too long: what is held of it goes.
        const char *kept = stop ? stop : end;
        if (kept - begin > m_maximumLineLength) {
            m_tooLong = true;
            m_length += kept - begin;
            m_start += kept - begin;
        }
        fill();
    }
}

bool HubSpsLineReader::isTooLong() const
{
    return m_tooLong;
}

qint64 HubSpsLineReader::length() const
{
    return m_length;
}

void HubSpsLineReader::fill()
{
    const qint64 held = m_end - m_start;
    if (m_start > 0 && held > 0)
        std::memmove(m_buffer.data(), m_buffer.data() + m_start, size_t(held));
    m_start = 0;
    m_end = held;
    const qint64 read = m_device->read(m_buffer.data() + m_end,
                                       qMin(qint64(m_buffer.size()) - m_end, qint64(m_chunk)));
    if (read <= 0)
        m_atEnd = true;
    else
        m_end += read;
    if (!m_markChecked)
        skipByteOrderMark();
}

// Only before the first line, once its first bytes are in (a pipe may hand them out one by one).
void HubSpsLineReader::skipByteOrderMark()
{
    if (m_end - m_start < ByteOrderMarkSize && !m_atEnd)
        return;
    m_markChecked = true;
    if (m_end - m_start >= ByteOrderMarkSize
        && std::memcmp(m_buffer.data() + m_start, ByteOrderMark, ByteOrderMarkSize) == 0)
        m_start += ByteOrderMarkSize;
}
