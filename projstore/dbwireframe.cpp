/*
 * Puts a length in front of outgoing payloads and cuts incoming bytes back into payloads. Received
 * bytes go in through append, then takePayload is called until it returns false. A bad length
 * stops both until clear is called.
 */
#include "dbwireframe.h"

#include <QtEndian>

QByteArray DBWireFrame::frame(const QByteArray &payload)
{
    QByteArray bytes(headerSize, Qt::Uninitialized);
    qToLittleEndian<qint32>(payload.size(), bytes.data());
    return bytes + payload;
}

void DBWireFrame::append(const QByteArray &bytes)
{
    if (m_broken)
        return;
    compact();
    m_buffer += bytes;
}

bool DBWireFrame::takePayload(QByteArray *payload)
{
    if (m_broken)
        return false;
    const int available = m_buffer.size() - m_offset;
    if (available < headerSize) {
        compact();
        return false;
    }
    const qint32 length = qFromLittleEndian<qint32>(m_buffer.constData() + m_offset);
    // Checked before waiting for the payload, as otherwise a bad length would keep the buffer
    // filling.
    if (length < 0 || length > maximumPayloadSize) {
        m_broken = true;
        m_buffer.clear();
        m_offset = 0;
        return false;
    }
    // With 10 bytes at hand and a length of 8, only 6 payload bytes are there. The header stays
    // buffered too and is read again next time.
    if (available - headerSize < length) {
        compact();
        return false;
    }
    *payload = m_buffer.mid(m_offset + headerSize, length);
    m_offset += headerSize + length;
    return true;
}

void DBWireFrame::compact()
{
    if (m_offset == 0)
        return;
    if (m_offset == m_buffer.size())
        m_buffer.clear();
    else
        m_buffer.remove(0, m_offset);
    m_offset = 0;
}

bool DBWireFrame::isBroken() const
{
    return m_broken;
}
int DBWireFrame::bufferedSize() const
{
    return m_buffer.size() - m_offset;
}
int DBWireFrame::heldSize() const
{
    return m_buffer.size();
}

void DBWireFrame::clear()
{
    m_buffer.clear();
    m_offset = 0;
    m_broken = false;
}
