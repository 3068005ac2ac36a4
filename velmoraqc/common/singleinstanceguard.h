#ifndef SINGLEINSTANCEGUARD_H
#define SINGLEINSTANCEGUARD_H

#include <QScopedPointer>
#include <QString>

class QLocalServer;
class QLockFile;

// One running program per user: a lock file in the user's runtime folder that a live holder
// keeps for as long as it runs (no stale time) and a dead holder's successor takes over, plus a
// local server under the same name so that the running instance can be found.
class SingleInstanceGuard
{
public:
    explicit SingleInstanceGuard(const QString &key);
    ~SingleInstanceGuard();

    // True when this process now holds the guard (also when it held it already).
    bool tryAcquire();
    bool isHeld() const;

    // The per-user name of the lock and of the local server.
    QString name() const;
    QString lockFilePath() const;

private:
    QString m_name;
    QString m_lockFilePath;
    QScopedPointer<QLockFile> m_lock;
    QScopedPointer<QLocalServer> m_server;
};

#endif // SINGLEINSTANCEGUARD_H
