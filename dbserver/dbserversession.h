#ifndef DBSERVERSESSION_H
#define DBSERVERSESSION_H

#include <QElapsedTimer>
#include <QString>

class DBServerConnection;

// A signed-in login: whether it opened its database, and its last request and reply.
struct DBServerSession
{
    QString login;
    QString token;
    bool databaseOpen = false;
    QString lastTest;
    QString lastText;
    QString lastReply;
    DBServerConnection *connection = nullptr;
    QElapsedTimer detached; // runs while no connection holds the session
};

#endif // DBSERVERSESSION_H
