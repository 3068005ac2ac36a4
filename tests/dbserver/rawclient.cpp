/*
 * Drives one TCP connection by hand, a single poll at a time. write() only queues bytes; pump()
 * sends what the kernel will take and, if asked to read, appends what arrived to the frame buffer.
 * m_connected is set once in the constructor, and after a failure pump() returns false for good.
 */
#include "rawclient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

RawClient::RawClient(quint16 port)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Set before connecting, because the TCP window scale is agreed in the handshake.
    const int small = 64 * 1024;
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The socket turns non-blocking only after connect(), which would otherwise return before the
    // connection stands.
    m_connected = m_fd >= 0
        && ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0
        && ::fcntl(m_fd, F_SETFL, O_NONBLOCK) == 0;
}

RawClient::~RawClient()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void RawClient::write(const QByteArray &bytes)
{
    // Sent bytes are cut off here, not after each send, so m_sent restarts at 0 with the shortened
    // queue.
    m_out.remove(0, m_sent);
    m_sent = 0;
    m_out += bytes;
}

bool RawClient::pump(int timeout, bool reading)
{
    if (!m_connected)
        return false;
    pollfd poller { m_fd, short((unsent() > 0 ? POLLOUT : 0) | (reading ? POLLIN : 0)), 0 };
    const int ready = ::poll(&poller, 1, timeout);
    if (ready < 0)
        return m_connected = errno == EINTR;
    if (poller.revents & (POLLERR | POLLHUP | POLLNVAL))
        return m_connected = false;
    if (poller.revents & POLLOUT) {
        const ssize_t sent =
            ::send(m_fd, m_out.constData() + m_sent, size_t(unsent()), MSG_NOSIGNAL);
        if (sent < 0 && errno != EAGAIN)
            return m_connected = false;
        m_sent += int(qMax<ssize_t>(sent, 0));
    }
    if (poller.revents & POLLIN) {
        QByteArray bytes(256 * 1024, Qt::Uninitialized);
        const ssize_t received = ::recv(m_fd, bytes.data(), size_t(bytes.size()), 0);
        if (received == 0 || (received < 0 && errno != EAGAIN))
            return m_connected = false;
        bytes.truncate(int(qMax<ssize_t>(received, 0)));
        m_frames.append(bytes);
    }
    return true;
}
