#include "singleinstanceguard.h"

#include <QDir>
#include <QLocalServer>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// The runtime folder is private to the user; the temporary folder is shared, which the user id
// in the name accounts for.
QString lockFolder()
{
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    return QDir::tempPath();
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString &key)
    : m_name(QStringLiteral("%1-%2").arg(key).arg(::getuid()))
    , m_lockFilePath(QDir(lockFolder()).filePath(m_name + QStringLiteral(".lock")))
{ }

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (m_server)
        m_server->close();
}

bool SingleInstanceGuard::tryAcquire()
{
    if (isHeld())
        return true;
    QScopedPointer<QLockFile> lock(new QLockFile(m_lockFilePath));
    // A live holder's lock never ages out; tryLock still removes one whose process is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock.swap(lock);
    // Only the lock holder gets here, so a socket left by a killed holder can go.
    QLocalServer::removeServer(m_name);
    m_server.reset(new QLocalServer);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(m_name);
    return true;
}

bool SingleInstanceGuard::isHeld() const
{
    return m_lock && m_lock->isLocked();
}

QString SingleInstanceGuard::name() const
{
    return m_name;
}

QString SingleInstanceGuard::lockFilePath() const
{
    return m_lockFilePath;
}
