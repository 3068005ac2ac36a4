#ifndef FILESYSTEMNAMESPACE_H
#define FILESYSTEMNAMESPACE_H

#include "filesystem_global.h"

#include <QString>

namespace FileSystemNameSpace {

// The absolute path with "." and ".." resolved by text only (links are not followed), so that a
// path naming something that does not exist yet still compares.
FILESYSTEM_EXPORT QString cleanAbsolutePath(const QString &path);

// Whether the path lies strictly below the root once both are cleaned: the root itself and
// anything beside or above it are outside.
FILESYSTEM_EXPORT bool isStrictlyBelow(const QString &path, const QString &root);

// Whether the text can be one entry of a folder: not empty, not "." or "..", no separator.
FILESYSTEM_EXPORT bool isPlainName(const QString &name);

// Whether an object folder may be moved or removed: a plain name as its last entry, strictly
// below the root.
FILESYSTEM_EXPORT bool isContainedFolder(const QString &folder, const QString &name,
                                         const QString &root);

// Reads BYTES at POSITION of the open file FD into TO, going on after interrupted and partial
// reads: the count read, fewer only at the end of the file or on an error, which sets *FAILED
// (errno tells which) when FAILED is given.
FILESYSTEM_EXPORT qint64 readAt(int fd, void *to, qint64 bytes, qint64 position,
                                bool *failed = nullptr);
// Writes BYTES of FROM at POSITION of the open file FD, going on after interrupted and partial
// writes; false when the system refuses the rest (errno tells why; EIO when it took nothing).
FILESYSTEM_EXPORT bool writeAt(int fd, const void *from, qint64 bytes, qint64 position);

// Makes what was written into the file, or the entries of the folder (a file renamed into
// it), last through a power cut: the file's data and size, the folder's names. Empty when done,
// else the system's reason.
FILESYSTEM_EXPORT QString syncToDisk(const QString &path);

// Removes the folder with everything in it. A symbolic link, at the top or inside, is removed
// as a link; what it points to is left alone. A missing folder counts as removed.
FILESYSTEM_EXPORT bool rmdir(const QString &path);

} // namespace FileSystemNameSpace

#endif // FILESYSTEMNAMESPACE_H
