/*
 * Adds a public way to clear the socket's stored error, since setSocketError is protected.
 */
#include "tcpsocket.h"

TcpSocket::TcpSocket(QObject *parent)
    : QTcpSocket(parent)
{ }

void TcpSocket::resetError()
{
    setSocketError(QAbstractSocket::UnknownSocketError);
}
