// Index files of IndexFileCore: opening, verification, the dop table, removal.

#include "indexfilecore.h"

#include "indexfilecore_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IndexFiles {

// Gives -1 when the file cannot be opened, which callers test for. The random-access advice turns
// off the kernel's readahead, so lookups that jump about a large file do not pull in neighbouring
// pages.
int openRead(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    return fd;
}

// An existing file is emptied at once, before anything is written to it. The mode, read and write
// for the owner alone, applies only when the file is created here.
int openWrite(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                  0600);
}

// Loops because one read() may deliver less than asked or be interrupted by a signal. Reaching the
// end of the file early counts as failure; the buffer is then partly filled and the file position
// has moved.
bool readExact(int fd, void *to, qint64 bytes)
{
    auto *p = static_cast<char *>(to);
    while (bytes > 0) {
        const ssize_t n = ::read(fd, p, size_t(bytes));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        bytes -= n;
    }
    return true;
}

// The size and alignment of a huge page on x86-64 and most other 64-bit systems.
constexpr size_t hugePage = size_t(2) << 20;

// A large block is mapped on its own, so that it goes back to the system when freed and its huge
// pages never spread to the heap's other blocks.
bool isMapped(size_t bytes)
{
    return bytes >= 2 * hugePage;
}

// Rounds up to whole huge pages: 5 MiB becomes 6 MiB. allocateRaw() and freeRaw() both take the
// length from here, so they must agree on it.
size_t mappedSize(size_t bytes)
{
    return (bytes + hugePage - 1) / hugePage * hugePage;
}

// The block must go back through freeRaw() with the same byte count, since that count alone
// decides between the heap and a mapping. Failure throws std::bad_alloc, never returns null.
void *allocateRaw(size_t bytes)
{
    if (!isMapped(bytes)) {
        if (void *p = std::malloc(bytes))
            return p;
        throw std::bad_alloc();
    }
    // Mapped with a huge page to spare, then trimmed to a huge-page boundary at both ends.
    const size_t size = mappedSize(bytes);
    void *mapped =
        mmap(nullptr, size + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto *start = static_cast<char *>(mapped);
    // Rounds the address up to a huge-page boundary. With 4 MiB wanted and a mapping that starts
    // at 3 MiB, the mapping ends at 9 MiB and the block is 4 to 8 MiB; 1 MiB is cut off at each
    // end.
    auto *aligned = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(start) + hugePage - 1)
                                             & ~(hugePage - 1));
    if (aligned > start)
        munmap(start, size_t(aligned - start));
    // The aligned start lies less than a huge page past the mapping's start, so this tail is never
    // empty. The head can be, and munmap() rejects a zero length, hence the test above.
    munmap(aligned + size, size_t(start + hugePage - aligned));
    madvise(aligned, size, MADV_HUGEPAGE); // a hint: without it the pages are only smaller
    return aligned;
}

// BYTES is the count given to allocateRaw(), not the rounded size. Another count could hand a
// mapping to free() or unmap the wrong length.
void freeRaw(void *p, size_t bytes)
{
    if (!p)
        return;
    if (isMapped(bytes))
        munmap(p, mappedSize(bytes));
    else
        std::free(p);
}

// Only starts the writing of dirty pages and makes nothing durable; fsync() must still follow. A
// length of 0 reaches to the end of the file. The result is ignored because this is just a head
// start.
void startWriteback(int fd, qint64 offset, qint64 bytes)
{
    sync_file_range(fd, off_t(offset), off_t(bytes), SYNC_FILE_RANGE_WRITE);
}

// Setting the descriptor to -1 makes a second call harmless and keeps a number the system may hand
// out again from being closed by mistake.
void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The known flag is set only after fstat() succeeded, so callers test it before they use the other
// fields.
FileState fileState(int fd)
{
    FileState state;
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0)
        return state;
    state.known = true;
    // No links left means that the file was deleted or replaced by a rename while this descriptor
    // kept it open.
    state.removed = status.st_nlink == 0;
    state.size = qint64(status.st_size);
    state.changeSeconds = qint64(status.st_ctim.tv_sec);
    state.changeNanoseconds = qint64(status.st_ctim.tv_nsec);
    state.device = quint64(status.st_dev);
    state.inode = quint64(status.st_ino);
    return state;
}

} // namespace IndexFiles

using namespace IndexFiles;

// Closes the duplicates without an fsync(): a commit that was started but not completed promises
// nothing about the disk.
IndexCommit::~IndexCommit()
{
    drop();
}

// Drops any commit not yet completed, then begins writing the files out so that complete() has
// less to wait for.
void IndexCommit::start(std::initializer_list<int> fds)
{
    drop();
    for (int fd : fds) {
        // A duplicate shares the open file, so the caller may close its own descriptor before
        // complete(). A failed dup() is kept as -1 and makes complete() answer false.
        m_fds.push_back(::dup(fd));
        if (m_fds.back() >= 0)
            startWriteback(m_fds.back(), 0, 0);
    }
}

// Stops at the first file that fails, leaving later ones without an fsync(). The descriptors are
// closed either way, so a second call finds an empty list and answers true.
bool IndexCommit::complete()
{
    const bool ok =
        std::all_of(m_fds.begin(), m_fds.end(), [](int fd) { return fd >= 0 && fsync(fd) == 0; });
    drop();
    return ok;
}

void IndexCommit::drop()
{
    for (int &fd : m_fds)
        closeFd(fd);
    m_fds.clear();
}

namespace {

// A dop file by its device and inode.
using DopKey = std::pair<quint64, quint64>;
using HeldHeaders = std::map<DopKey, std::pair<quint32, quint32>>;

// Guards the map below, which is shared by every IndexHandOver in the process.
QMutex heldHeadersLock;

// Under heldHeadersLock.
HeldHeaders &heldHeaders()
{
    // Built on first use, so it does not depend on the order in which static objects of different
    // sources are set up.
    static HeldHeaders headers;
    return headers;
}

} // namespace

// Registers the header of a dop file for as long as this object lives, so that readDopTable() in
// the same process can take it from memory. The key is device and inode, which stay the same when
// the file is renamed.
IndexHandOver::IndexHandOver(int dopFd, const quint32 header[2])
{
    const FileState dop = fileState(dopFd);
    if (!dop.known)
        return;
    m_device = dop.device;
    m_inode = dop.inode;
    QMutexLocker locker(&heldHeadersLock);
    const auto held = std::make_pair(header[0], header[1]);
    // emplace() never overwrites. If the file is registered already, m_held becomes false and the
    // destructor leaves the other object's entry alone.
    m_held = heldHeaders().emplace(DopKey(m_device, m_inode), held).second;
}

IndexHandOver::~IndexHandOver()
{
    if (!m_held)
        return;
    QMutexLocker locker(&heldHeadersLock);
    heldHeaders().erase(DopKey(m_device, m_inode));
}

// Writes to HEADER only when it answers true; otherwise the caller's values stay as they were.
bool IndexHandOver::header(int fd, quint32 header[2])
{
    const FileState dop = fileState(fd);
    if (!dop.known)
        return false;
    QMutexLocker locker(&heldHeadersLock);
    const auto held = heldHeaders().find(DopKey(dop.device, dop.inode));
    if (held == heldHeaders().end())
        return false;
    header[0] = held->second.first;
    header[1] = held->second.second;
    return true;
}

// Part 0 with extension idx gives the index name followed by _tempor_0.idx in the index directory.
// removeTempParts() finds the parts by this pattern, so the two must change together.
QString IndexFileCorePrivate::tempPartPath(int part, const char *extension) const
{
    return QStringLiteral("%1/%2_tempor_%3.%4")
        .arg(indexDirectory, datasetIndexName)
        .arg(part)
        .arg(QLatin1String(extension));
}

// Removes the parts of this index name whatever their number, including those left by an earlier
// run. A file that cannot be removed is passed over silently.
void IndexFileCorePrivate::removeTempParts() const
{
    const QDir dir(indexDirectory);
    const QStringList parts = dir.entryList({ datasetIndexName + QStringLiteral("_tempor_*.idx"),
                                              datasetIndexName + QStringLiteral("_tempor_*.val") },
                                            QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QString &name : parts)
        QFile::remove(dir.filePath(name));
}

// The type of the first key that reads header word WORDNUM. The key # is skipped because it stands
// for the trace number and has no header word. Without a match the first key's type serves, or 260
// when there are no keys.
ushort IndexFileCorePrivate::valueType(unsigned int wordNum) const
{
    for (int k = 0; k < keys.count(); ++k) {
        if (keys.at(k) != QLatin1String("#") && keyWordIndexes.at(k) == int(wordNum))
            return ushort(keyTypes.at(k));
    }
    return ushort(keyTypes.value(0, 260));
}

double IndexFileCorePrivate::dopValue(quint32 i) const
{
    const ushort type = ushort(keyTypes.value(0, 260));
    return keyValue(&dopValues[i], &type);
}

// Binary search that relies on the rising values readDopTable() checks. For values 10, 20, 30 and
// VALUE 20 it gives 2, the first run above 20; when none is above, it gives dopCount.
quint32 IndexFileCorePrivate::firstAbove(double value, ushort type) const
{
    quint32 lo = 0;
    quint32 hi = dopCount;
    while (lo < hi) {
        const quint32 mid = lo + (hi - lo) / 2;
        if (keyValue(&dopValues[mid], &type) <= value)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Looks only for the names on disk: sizes are left to verifyIdxFile(), and a missing dop file does
// not matter here.
bool IndexFileCore::indexExist()
{
    return QFileInfo::exists(d->path("idx")) && QFileInfo::exists(d->path("val"));
}

bool IndexFileCore::dopIndexExist()
{
    return QFileInfo::exists(d->path("dop"));
}

bool IndexFileCore::isIndexOpened()
{
    return d->idxFd >= 0;
}

bool IndexFileCore::isDopIndexOpened()
{
    return d->dopFd >= 0;
}

// Opens only what is not open yet. If one of the two files fails, the other stays open and the
// next call tries just the missing one.
bool IndexFileCore::openReadIdxFile()
{
    if (d->idxFd < 0 || d->valFd < 0)
        ++d->idxOpenings;
    if (d->idxFd < 0)
        d->idxFd = openRead(d->path("idx"));
    if (d->valFd < 0)
        d->valFd = openRead(d->path("val"));
    if (d->idxFd >= 0 && d->valFd >= 0)
        return true;
    return d->fail(QCoreApplication::translate("IndexFileCore", "Opening failed"));
}

// An open idx descriptor is taken as it is, and neither file is emptied again. When either file
// fails to open, both are closed, so a half-open pair is never left.
bool IndexFileCore::openWriteIdxFile()
{
    if (d->idxFd >= 0)
        return true;
    d->idxFd = openWrite(d->path("idx"));
    d->valFd = openWrite(d->path("val"));
    if (d->idxFd >= 0 && d->valFd >= 0)
        return true;
    closeFd(d->idxFd);
    closeFd(d->valFd);
    return d->fail(QCoreApplication::translate("IndexFileCore", "Opening failed"));
}

// Zero when nothing is open or both files reached the disk; the results are joined by OR, so a
// failure of either shows.
int IndexFileCore::flushIdxFile()
{
    if (d->idxFd < 0)
        return 0;
    int result = fsync(d->idxFd);
    if (d->valFd >= 0)
        result |= fsync(d->valFd);
    return result;
}

// Both files are rewound together with the walk position, because entry n of idx belongs to record
// n of val.
qint64 IndexFileCore::resetIdxFile()
{
    if (d->idxFd >= 0)
        lseek(d->idxFd, 0, SEEK_SET);
    if (d->valFd >= 0)
        lseek(d->valFd, 0, SEEK_SET);
    d->resetWalkPosition();
    return 0;
}

bool IndexFileCore::closeIdxFile()
{
    if (d->idxFd < 0)
        return false;
    bool failed = ::close(d->idxFd) != 0;
    d->idxFd = -1;
    if (d->valFd >= 0)
        failed = ::close(d->valFd) != 0;
    d->valFd = -1;
    d->walkEntries = -1; // the files opened next are counted anew
    return failed;
}

bool IndexFileCore::openReadDopFile()
{
    if (d->dopFd >= 0)
        return true;
    d->dopFd = openRead(d->path("dop"));
    return d->dopFd >= 0 || d->fail(QCoreApplication::translate("IndexFileCore", "Opening failed"));
}

bool IndexFileCore::openWriteDopFile()
{
    if (d->dopFd >= 0)
        return true;
    d->dopFd = openWrite(d->path("dop"));
    if (d->dopFd < 0)
        return d->fail(QCoreApplication::translate("IndexFileCore", "Opening failed"));
    if (!d->dopLock)
        d->dopLock.reset(new NoxFileLocker(d->path("dop")));
    else
        d->dopLock->setFileName(d->path("dop"));
    d->dopLock->lock();
    return true;
}

int IndexFileCore::flushDopFile()
{
    return d->dopFd >= 0 ? fsync(d->dopFd) : 0;
}

qint64 IndexFileCore::resetDopFile()
{
    return d->dopFd >= 0 ? lseek(d->dopFd, 0, SEEK_SET) : 0;
}

// True means that closing failed; false covers both success and a file that was not open. The lock
// object is given up only after the descriptor is closed.
bool IndexFileCore::closeDopFile()
{
    const bool failed = d->dopFd >= 0 && ::close(d->dopFd) != 0;
    d->dopFd = -1;
    d->dopLock.reset();
    return failed;
}

// The idx file holds 4 bytes per trace and the val file one record: 1000 traces with 8-byte
// records need 4000 and 8000 bytes. Contents are not read. Both files stay open, positioned at
// their ends.
bool IndexFileCore::verifyIdxFile()
{
    if (d->idxFd < 0) {
        // With idx closed, a val descriptor still open is closed too, so that both are opened
        // afresh as a pair.
        closeFd(d->valFd);
        if (!openReadIdxFile())
            return false;
    }
    const qint64 idxSize = lseek(d->idxFd, 0, SEEK_END);
    const qint64 valSize = d->valFd >= 0 ? lseek(d->valFd, 0, SEEK_END) : -1;
    const qint64 n = d->traceCount();
    return n >= 0 && idxSize == n * 4 && valSize == n * d->recordSize();
}

// Reads into local vectors and swaps them in only when no fault was found, so a damaged file never
// touches the table in use. The dop descriptor is closed in both cases.
bool IndexFileCore::verifyDopFile()
{
    std::vector<quint32> positions;
    std::vector<quint32> values;
    const QString fault = d->readDopTable(&positions, &values);
    closeDopFile();
    if (!fault.isEmpty())
        return d->fail(fault);
    // A sound table is kept: the walk that follows an opening needs it.
    d->dopCount = quint32(positions.size());
    d->dopPositions.swap(positions);
    d->dopValues.swap(values);
    // The largest quint32 can never be the index of a run, as indexes end below dopCount.
    d->valuedRun = std::numeric_limits<quint32>::max();
    d->dopLoaded = true;
    return true;
}

void IndexFileCore::loadDopFile()
{
    // A damaged table leaves the previous state.
    verifyDopFile();
}

namespace {

// Closes a descriptor when it goes out of scope.
struct FdCloser
{
    int fd;
    ~FdCloser() { closeFd(fd); }
};

QString damage(const QString &path, const QString &what)
{
    return QCoreApplication::translate("IndexFileCore", "Damaged index file %1: %2")
        .arg(path, what);
}

} // namespace

// Returns an empty string for a sound table and the fault's text otherwise. The vectors may then
// be partly filled, so callers pass scratch ones. The file is a header of two words, record count
// and version mark, followed by a position and a raw value per record.
QString IndexFileCorePrivate::readDopTable(std::vector<quint32> *positions,
                                           std::vector<quint32> *values) const
{
    const QString dop = path("dop");
    FdCloser file { openRead(dop) };
    if (file.fd < 0)
        return QCoreApplication::translate("IndexFileCore", "Cannot open %1").arg(dop);
    quint32 header[2] = { 0, 0 };
    bool read = readExact(file.fd, header, sizeof header);
    // Files of a build of this process still under commit; the header may have been written
    // between the read and the question, which a second read then finds.
    if (read && header[1] != q->makeVersionMark() && !IndexHandOver::header(file.fd, header))
        read = ::pread(file.fd, header, sizeof header, 0) == qint64(sizeof header);
    const qint64 size = lseek(file.fd, 0, SEEK_END);
    // The header may by now come from the first read, a live IndexHandOver or the second read, so
    // the mark is tested once more.
    if (!read || header[1] != q->makeVersionMark())
        return damage(dop, QCoreApplication::translate("IndexFileCore", "no version mark"));
    const quint32 count = header[0];
    // The header takes as much room as one record, so 3 records make 32 bytes. The wide product
    // cannot overflow, and the check ties the count to the file's real size before memory is
    // requested for it.
    if (size != (qint64(count) + 1) * 8)
        return damage(dop,
                      QCoreApplication::translate("IndexFileCore", "%1 bytes for %2 records")
                          .arg(size)
                          .arg(count));
    // A missing idx or val file is an index not built, which its opening tells.
    const qint64 entries = traceCount();
    for (const char *extension : { "idx", "val" }) {
        const QFileInfo info(path(extension));
        const qint64 bytes = qstrcmp(extension, "idx") == 0 ? 4 : recordSize();
        if (info.exists() && info.size() != entries * bytes)
            return damage(
                path(extension),
                QCoreApplication::translate("IndexFileCore", "its size does not fit %1 traces")
                    .arg(entries));
    }
    try {
        positions->resize(count);
        values->resize(count);
    } catch (const std::bad_alloc &) {
        *positions = std::vector<quint32>();
        *values = std::vector<quint32>();
        return QCoreApplication::translate("IndexFileCore", "Dop file is too large or damaged");
    }
    const ushort type = ushort(keyTypes.value(0, 260));
    // Each record starts a run of one first-key value: positions from 0 and values rise.
    const auto startsRun = [&](quint32 k) {
        // Record 0 has no predecessor, so only its position is tested. For later ones both
        // comparisons are strict: positions 0, 40, 40 fail at record 2.
        if (k == 0)
            return (*positions)[0] == 0;
        return (*positions)[k] > (*positions)[k - 1]
            && keyValue(&(*values)[k], &type) > keyValue(&(*values)[k - 1], &type);
    };
    constexpr quint32 chunkRecords = 0x100000; // 8 MiB
    // At least one record's room is taken, even for an empty table; a small table takes just what
    // it needs.
    std::vector<quint32> chunk(static_cast<size_t>(2) * qMin(chunkRecords, qMax(count, 1u)));
    // Finding the size left the file position at the end, so it is put back just behind the
    // header.
    lseek(file.fd, 8, SEEK_SET);
    for (quint32 done = 0; done < count;) {
        const quint32 n = qMin(chunkRecords, count - done);
        if (!readExact(file.fd, chunk.data(), qint64(n) * 8))
            return damage(dop, QCoreApplication::translate("IndexFileCore", "cannot be read"));
        for (quint32 i = 0; i < n; ++i) {
            const quint32 k = done + i;
            (*positions)[k] = chunk[2 * i];
            (*values)[k] = chunk[2 * i + 1];
            // startsRun() looks at record k and the one before it, so both words must be stored
            // first. A position must also lie below the trace count, as it names an entry of the
            // index.
            if (!startsRun(k) || (*positions)[k] >= entries)
                return damage(
                    dop,
                    QCoreApplication::translate("IndexFileCore", "record %1 is out of order")
                        .arg(k));
        }
        done += n;
    }
    return QString();
}

// Finds the last run that starts at or before entry P. With runs at 0, 40 and 90, entry 39 gives
// run 0 and entry 40 gives run 1; an entry past the last start gives the last run. An empty table
// gives 0.
quint32 IndexFileCorePrivate::searchRun(quint64 p) const
{
    const auto end = dopPositions.begin() + dopCount;
    const auto it = std::upper_bound(dopPositions.begin(), end, p);
    return it == dopPositions.begin() ? 0 : quint32(it - dopPositions.begin() - 1);
}

// Deletes the index files, so the index has to be built again. The message goes to fail() last
// because clearIndex() may put its own text into lastError.
bool IndexFileCorePrivate::damaged(const char *extension, const QString &what)
{
    const QString text = damage(path(extension), what);
    q->clearIndex();
    return fail(text);
}

// Reads the entry at the file's current position and moves on by one, so repeated calls walk the
// index. Zero is also the answer when opening or reading fails.
unsigned int IndexFileCore::traceNumByDirect()
{
    if (d->idxFd < 0 && !openReadIdxFile())
        return 0;
    quint32 n = 0;
    return readExact(d->idxFd, &n, 4) ? n : 0;
}

unsigned int IndexFileCore::traceNumByNumber(unsigned int n)
{
    if (d->idxFd < 0 && !openReadIdxFile())
        return 0;
    // The product is taken in 64 bits, as 4 times a large N does not fit in 32. Seeking past the
    // end succeeds; the read that follows then fails and gives 0.
    if (lseek(d->idxFd, off_t(quint64(n) * 4), SEEK_SET) < 0)
        return 0;
    return traceNumByDirect();
}

// Counts bytes, not entries, and leaves the file position at the end; seek before reading entries
// afterwards.
quint64 IndexFileCore::indexSize()
{
    if (d->idxFd < 0 && !openReadIdxFile())
        return 0;
    const off_t end = lseek(d->idxFd, 0, SEEK_END);
    return end < 0 ? 0 : quint64(end);
}

// The files are closed and the table is marked as not loaded before anything is removed, so both
// hold even if a removal fails. Missing files are fine; the first one that cannot be removed ends
// the loop and the rest stay.
bool IndexFileCore::clearIndex()
{
    closeFd(d->dopFd);
    closeFd(d->idxFd);
    closeFd(d->valFd);
    d->dopLoaded = false;
    for (const char *extension : { "idx", "dop", "val" }) {
        const QString path = d->path(extension);
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            d->lastError =
                QCoreApplication::translate("IndexFileCore", "Cannot remove %1/%2.%3 file")
                    .arg(d->indexDirectory, d->datasetIndexName, QLatin1String(extension));
            return false;
        }
    }
    return true;
}

bool IndexFileCore::clearAll()
{
    if (!clearAll(d->indexDirectory))
        return d->fail(QCoreApplication::translate("IndexFileCore", "Cannot remove indexes"));
    return true;
}

// Removes the index files of every dataset in the folder, not just this one's. Hidden files are
// included; symbolic links and subfolders are left alone.
bool IndexFileCore::clearAll(const QString &folder)
{
    // An empty path would mean the working directory.
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    bool removed = true;
    const QStringList files =
        dir.entryList({ QStringLiteral("*.dop"), QStringLiteral("*.idx"), QStringLiteral("*.val") },
                      QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Unsorted);
    // remove() stands before the flag, so one failure does not keep the remaining files from being
    // tried.
    for (const QString &name : files)
        removed = QFile::remove(dir.filePath(name)) && removed;
    return removed;
}

bool IndexFileCore::isLocked()
{
    NoxFileLocker locker(d->path("idx"));
    if (!locker.isLocked())
        return false;
    d->lastError = QCoreApplication::translate("IndexFileCore", "Index is locked.");
    return true;
}

QStringList IndexFileCore::createdIndexes(const QString &datasetName, const QString &indexDirectory,
                                          const DatasetPassport &passport)
{
    DatasetPassport readable(passport);
    const QStringList wordNames = readable.wordNames();
    QStringList result;
    const QStringList files =
        QDir(indexDirectory + QLatin1Char('/'))
            .entryList({ QStringLiteral("*.idx") }, QDir::Files, QDir::Unsorted);
    for (QString name : files) {
        name.remove(QLatin1String(".idx"));
        name.remove(datasetName + QLatin1Char('_'));
        const QStringList pieces = name.split(QLatin1Char('_'));
        QStringList keys;
        QString accumulator;
        // Header word names may contain underscores, so pieces are joined while the result is a
        // known word. If SHOT_POINT is known, the pieces SHOT, POINT, CDP become SHOT_POINT:CDP.
        for (const QString &piece : pieces) {
            const QString joined = accumulator + QLatin1Char('_') + piece;
            if (piece == pieces.last()) {
                if (accumulator.isEmpty()) {
                    keys << piece;
                } else if (wordNames.contains(joined)) {
                    keys << joined;
                } else {
                    keys << accumulator << piece;
                }
            } else if (accumulator.isEmpty()) {
                accumulator = piece;
            } else if (wordNames.contains(joined)) {
                accumulator = joined;
            } else {
                keys << accumulator;
                accumulator = piece;
            }
        }
        result << keys.join(QLatin1Char(':'));
    }
    return result;
}

// True when record A does not come after record B on the keys from FROMKEY on. A tie moves to the
// next key, and full equality counts as ordered: (5, 2) against (5, 1) ties on 5, then fails on 2.
bool IndexFileCore::check2arrays(uchar *a, uchar *b, int fromKey)
{
    int offset = d->keyOffset(fromKey);
    for (int k = fromKey; k < d->keys.count(); ++k) {
        const ushort type = ushort(d->keyTypes.at(k));
        const double x = keyValue(a + offset, &type);
        const double y = keyValue(b + offset, &type);
        if (x < y)
            return true;
        if (x > y)
            return false;
        offset += d->keyWidths.at(k);
    }
    return true;
}

int IndexFileCore::check2values(uchar *a, uchar *b, QString key)
{
    ushort type = 260;
    if (key != QLatin1String("#")) {
        const int index = d->traceHeaderMap ? d->traceHeaderMap->indexOf(key) : -1;
        type = index >= 0 ? ushort(d->traceHeaderMap->word(index).type) : 0;
    }
    const double x = keyValue(a, &type);
    const double y = keyValue(b, &type);
    return x < y ? -1 : x > y ? 1 : 0;
}

// Walks the val file and compares each record with the next on all keys, stopping at the first
// pair out of order. A read that falls short also answers false, and an empty index answers true.
// The index files are closed afterwards.
bool IndexFileCore::validate()
{
    resetIdxFile();
    if (d->idxFd >= 0)
        closeIdxFile();
    if (!openReadIdxFile())
        return false;
    const int r = d->recordSize();
    const qint64 n = indexSize() / 4;
    constexpr int chunkRecords = 64;
    std::vector<uchar> chunk(static_cast<size_t>(chunkRecords + 1) * size_t(qMax(r, 1)));
    bool ordered = true;
    bool havePrevious = false;
    for (qint64 done = 0; done < n && ordered;) {
        const int count = int(qMin<qint64>(chunkRecords, n - done));
        uchar *records = chunk.data() + r; // slot 0 keeps the previous chunk's last record
        if (!readExact(d->valFd, records, qint64(count) * r)) {
            ordered = false;
            break;
        }
        // Starting at -1 compares slot 0 with the first new record, so pairs across a chunk border
        // are checked too: record 63 against 64 for the second chunk.
        for (int i = havePrevious ? -1 : 0; i + 1 < count && ordered; ++i)
            ordered = check2arrays(records + i * r, records + (i + 1) * r, 0);
        std::memcpy(chunk.data(), records + (count - 1) * r, size_t(r));
        havePrevious = true;
        done += count;
    }
    closeIdxFile();
    return ordered;
}

// Gives the index position at which each run of one first-key value starts, loading the dop table
// when needed. The result is empty if the table cannot be loaded.
QVector<unsigned int> IndexFileCore::indexNumbers()
{
    if (!d->dopLoaded)
        loadDopFile();
    QVector<unsigned int> numbers;
    if (d->dopLoaded)
        numbers =
            QVector<unsigned int>(d->dopPositions.begin(), d->dopPositions.begin() + d->dopCount);
    return numbers;
}
