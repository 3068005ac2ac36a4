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
    if (!m_broken)
        m_buffer += bytes;
}

bool DBWireFrame::takePayload(QByteArray *payload)
{
    if (m_broken || m_buffer.size() < headerSize)
        return false;
    const qint32 length = qFromLittleEndian<qint32>(m_buffer.constData());
    if (length < 0 || length > maximumPayloadSize) {
        m_broken = true;
        m_buffer.clear();
        return false;
    }
    if (m_buffer.size() - headerSize < length)
        return false;
    *payload = m_buffer.mid(headerSize, length);
    m_buffer.remove(0, headerSize + length);
    return true;
}

bool DBWireFrame::isBroken() const
{
    return m_broken;
}
int DBWireFrame::bufferedSize() const
{
    return m_buffer.size();
}

void DBWireFrame::clear()
{
    m_buffer.clear();
    m_broken = false;
}
