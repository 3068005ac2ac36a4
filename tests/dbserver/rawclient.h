#ifndef RAWCLIENT_H
#define RAWCLIENT_H

#include <dbwireframe.h>

#include <QByteArray>

// A client of the server on a plain loopback socket that reads only when told to (a Qt socket
// reads whatever arrives while it waits to write). Its receive buffer is small, so that the
// replies it leaves unread pile up in the server, not in the kernel.
class RawClient
{
public:
    explicit RawClient(quint16 port);
    ~RawClient();
    RawClient(const RawClient &) = delete;
    RawClient &operator=(const RawClient &) = delete;

    bool isConnected() const { return m_connected; }
    // Queues bytes to send.
    void write(const QByteArray &bytes);
    qint64 unsent() const { return m_out.size() - m_sent; }
    // What was received, when reading.
    DBWireFrame &frames() { return m_frames; }

    // Waits up to timeout ms to send what is queued and, when reading, to receive; false once
    // the connection has failed or closed.
    bool pump(int timeout, bool reading);

private:
    int m_fd = -1;
    bool m_connected = false;
    QByteArray m_out;
    int m_sent = 0;
    DBWireFrame m_frames;
};

#endif // RAWCLIENT_H
