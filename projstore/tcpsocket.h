#ifndef TCPSOCKET_H
#define TCPSOCKET_H

#include "projstore_global.h"

#include <QTcpSocket>

// The network client's connection to the project-database server.
class PROJSTORE_EXPORT TcpSocket : public QTcpSocket
{
    Q_OBJECT

public:
    explicit TcpSocket(QObject *parent = nullptr);

    // Forgets the error of an earlier attempt once the socket works again.
    void resetError();
};

#endif // TCPSOCKET_H
