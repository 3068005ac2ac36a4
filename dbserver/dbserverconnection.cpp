/*
 * Takes ownership of a client's socket, keeps its address as text and reports when the hold-back
 * timer runs out.
 */
#include "dbserverconnection.h"

#include <QHostAddress>

DBServerConnection::DBServerConnection(QTcpSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_peer(QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort()))
{
    socket->setParent(this);
    m_heldBack.setSingleShot(true);
    connect(&m_heldBack, &QTimer::timeout, this, &DBServerConnection::heldTooLong);
}
