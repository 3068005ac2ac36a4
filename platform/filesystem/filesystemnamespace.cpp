/*
 * Compares paths by their text, and removes, reads, writes and syncs on the disk. The containment
 * tests build on each other: isContainedFolder() asks isStrictlyBelow(), which compares two
 * results of cleanAbsolutePath(). rmdir() does no such test itself, so a caller that must stay
 * below a root asks first.
 */
#include "filesystemnamespace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSystemNameSpace {

QString cleanAbsolutePath(const QString &path)
{
    // QDir would take an empty path for the current directory.
    if (path.isEmpty())
        return QString();
    return QDir::cleanPath(QDir(path).absolutePath());
}

bool isStrictlyBelow(const QString &path, const QString &root)
{
    if (path.isEmpty() || root.isEmpty())
        return false;
    QString top = cleanAbsolutePath(root);
    // The closing slash makes the comparison end at a whole entry: the root /data/a becomes
    // /data/a/, so /data/ab is outside. The root "/" already has its slash.
    if (!top.endsWith(QLatin1Char('/')))
        top += QLatin1Char('/');
    const QString cleaned = cleanAbsolutePath(path);
    // The length test matters for the root "/", where the path "/" equals the prefix and would
    // otherwise pass.
    return cleaned.length() > top.length() && cleaned.startsWith(top);
}

bool isPlainName(const QString &name)
{
    // The backslash is refused too, although Unix allows it in a name.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool isContainedFolder(const QString &folder, const QString &name, const QString &root)
{
    if (!isPlainName(name) || !isStrictlyBelow(folder, root))
        return false;
    return QFileInfo(cleanAbsolutePath(folder)).fileName() == name;
}

bool rmdir(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Tested before exists(), which follows the link and would report a dangling one as missing,
    // leaving it in place.
    if (info.isSymLink())
        return QFile::remove(path);
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;
    // Entries that are links to folders are removed as files, not entered.
    return QDir(path).removeRecursively();
}

qint64 readAt(int fd, void *to, qint64 bytes, qint64 position, bool *failed)
{
    qint64 done = 0;
    while (done < bytes) {
        const ssize_t n = ::pread(fd, static_cast<char *>(to) + done, size_t(bytes - done),
                                  off_t(position + done));
        if (n < 0 && errno == EINTR)
            continue;
        // The flag is raised here but not lowered on success, so the caller sets it to false
        // beforehand.
        if (n < 0 && failed)
            *failed = true;
        // Zero is the end of the file and stops the loop without raising the flag.
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

bool writeAt(int fd, const void *from, qint64 bytes, qint64 position)
{
    qint64 done = 0;
    while (done < bytes) {
        const ssize_t n = ::pwrite(fd, static_cast<const char *>(from) + done, size_t(bytes - done),
                                   off_t(position + done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing sets no errno; this gives the caller a reason, and the return
        // below keeps the loop from spinning.
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString syncToDisk(const QString &path)
{
    // Not through QFile, which opens no folder.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat status;
    const bool folder = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
    // A file's size is part of its data; a folder's names are its metadata.
    const int result = folder ? ::fsync(fd) : ::fdatasync(fd);
    // Kept before close(), which may change errno.
    const int error = errno;
    ::close(fd);
    return result == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

} // namespace FileSystemNameSpace
