/*
 * Holds the lock through an open descriptor: m_descriptor is -1 while nothing is held, and every
 * release goes through unlock().
 */
#include "noxfilelocker.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

NoxFileLocker::NoxFileLocker(const QString &path)
    : m_path(path)
{ }

NoxFileLocker::~NoxFileLocker()
{
    unlock();
}

void NoxFileLocker::setFileName(const QString &path)
{
    unlock();
    m_path = path;
}

int NoxFileLocker::openFile() const
{
    if (m_path.isEmpty())
        return -1;
    // Opens without creating, so a missing file fails. O_CLOEXEC closes the descriptor in programs
    // started by exec, which could otherwise keep the lock alive.
    return ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
}

bool NoxFileLocker::lock()
{
    if (m_descriptor >= 0)
        return true;
    const int fd = openFile();
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        // The descriptor is closed and m_descriptor stays -1, so lock() can be tried again.
        return false;
    }
    m_descriptor = fd;
    return true;
}

void NoxFileLocker::unlock()
{
    if (m_descriptor < 0)
        return;
    flock(m_descriptor, LOCK_UN);
    ::close(m_descriptor);
    m_descriptor = -1;
}

bool NoxFileLocker::isLocked() const
{
    if (m_descriptor >= 0)
        return true;
    const int fd = openFile();
    if (fd < 0)
        return false;
    // Tests by trying to take the lock, and gives it back at once if that works.
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (free)
        flock(fd, LOCK_UN);
    ::close(fd);
    return !free;
}
