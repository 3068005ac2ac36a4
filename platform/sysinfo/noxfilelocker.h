#ifndef NOXFILELOCKER_H
#define NOXFILELOCKER_H

#include "sysinfo_global.h"

#include <QString>

// An advisory, never-waiting exclusive lock on a file (flock on the locker's own open file
// description, so a second locker in the same process sees it). Deleting the locker releases a
// held lock.
class SYSINFO_EXPORT NoxFileLocker
{
public:
    explicit NoxFileLocker(const QString &path = QString());
    ~NoxFileLocker();
    NoxFileLocker(const NoxFileLocker &) = delete;
    NoxFileLocker &operator=(const NoxFileLocker &) = delete;

    // Releases a held lock first.
    void setFileName(const QString &path);
    QString fileName() const { return m_path; }

    // False when the file is missing or another holder has the lock.
    bool lock();
    void unlock();
    // True when this locker or another holder has the lock.
    bool isLocked() const;

private:
    int openFile() const;

    QString m_path;
    int m_descriptor = -1;
};

#endif // NOXFILELOCKER_H
