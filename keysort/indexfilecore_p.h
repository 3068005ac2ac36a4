#ifndef INDEXFILECORE_P_H
#define INDEXFILECORE_P_H

#include "abstractfile.h"
#include "datasetpassport.h"
#include "indexfilecore.h"
#include "noxfilelocker.h"
#include "traceheadermap.h"

#include <QElapsedTimer>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

namespace IndexFiles {
// Uninitialised heap memory of BYTES; a large block is laid out in huge pages where the system
// gives them, since a fresh table of a few hundred MiB otherwise costs more in page faults than
// in sorting. Throws std::bad_alloc.
void *allocateRaw(size_t bytes);
// Frees P, allocated by allocateRaw(BYTES).
void freeRaw(void *p, size_t bytes);

// What fstat tells of an open file: whether its name still reaches it, and what a write to it
// changes.
struct FileState
{
    bool known = false; // false for -1 or a failed fstat
    bool removed = false; // no longer reachable by its name (removed or replaced)
    qint64 size = -1;
    qint64 changeSeconds = 0;
    qint64 changeNanoseconds = 0;
    quint64 device = 0; // with the inode, the file itself, whatever its path
    quint64 inode = 0;

    // Both are known, still reachable, and show no write between them.
    bool unchangedSince(const FileState &before) const
    {
        return known && before.known && !removed && !before.removed && size == before.size
            && changeSeconds == before.changeSeconds
            && changeNanoseconds == before.changeNanoseconds;
    }
};
// The state of the open file FD; unknown for -1.
FileState fileState(int fd);
} // namespace IndexFiles

// A heap array left uninitialised: the build's large buffers are always written before read.
template<typename T> class RawBuffer
{
    static_assert(std::is_trivial<T>::value, "RawBuffer holds plain bytes");

public:
    RawBuffer() = default;
    explicit RawBuffer(size_t count) { resize(count); }
    void resize(size_t count)
    {
        m_data.reset();
        if (count > 0)
            m_data = Data(static_cast<T *>(IndexFiles::allocateRaw(count * sizeof(T))),
                          Free { count * sizeof(T) });
        m_size = count;
    }
    void clear() { resize(0); }
    T *data() { return m_data.get(); }
    const T *data() const { return m_data.get(); }
    size_t size() const { return m_size; }
    T &operator[](size_t i) { return m_data[i]; }
    const T &operator[](size_t i) const { return m_data[i]; }
    void swap(RawBuffer &other)
    {
        m_data.swap(other.m_data);
        std::swap(m_size, other.m_size);
    }

private:
    struct Free
    {
        size_t bytes = 0;
        void operator()(T *p) const { IndexFiles::freeRaw(p, bytes); }
    };
    using Data = std::unique_ptr<T[], Free>;
    Data m_data;
    size_t m_size = 0;
};

// The commit to disk of files just written, through descriptors of its own (their owner may
// close them meanwhile): their writeback starts at once, and complete() waits for it on the
// calling thread, after files written since have started theirs, so that all go to the disk in
// one round. Dropped before it is complete, it leaves the files as they are: the build failed.
class IndexCommit
{
public:
    IndexCommit() = default;
    ~IndexCommit();
    IndexCommit(const IndexCommit &) = delete;
    IndexCommit &operator=(const IndexCommit &) = delete;

    // Drops a commit still pending first.
    void start(std::initializer_list<int> fds);
    // True when every file was committed, or none was pending.
    bool complete();

private:
    void drop();

    std::vector<int> m_fds;
};

// Index files written whole and under commit, readable in this process before their header
// reaches them: the header marks the files whole on the disk only once they are committed, so that
// a crash never leaves a header over entries the disk lost, while a reader in this process reads
// what was written, committed or not. Held by the build from the files' last write until their
// header is written; a reader that finds no header asks for it here (see
// IndexFileCorePrivate::readDopTable). The dop file is known by its device and inode, which
// reach it however its path is spelt.
class IndexHandOver
{
public:
    // Holds HEADER for the open dop file DOPFD; nothing when it cannot be known.
    IndexHandOver(int dopFd, const quint32 header[2]);
    ~IndexHandOver();
    IndexHandOver(const IndexHandOver &) = delete;
    IndexHandOver &operator=(const IndexHandOver &) = delete;

    // The header held for the dop file open as FD into HEADER; false when none is held.
    static bool header(int fd, quint32 header[2]);

private:
    quint64 m_device = 0;
    quint64 m_inode = 0;
    bool m_held = false;
};

// The private record of IndexFileCore.
struct IndexFileCorePrivate
{
    explicit IndexFileCorePrivate(IndexFileCore *q)
        : q(q)
    { }

    // One building pass's clock and progress throttle.
    struct Pass
    {
        Pass() { clock.start(); }
        QElapsedTimer clock;
        int nextTime = 0;
    };

    QString path(const char *extension) const;
    QString tempPartPath(int part, const char *extension) const;
    void removeTempParts() const;
    bool stopRequested() const { return stopFlag && stopFlag->load(); }
    void log(const QString &line) const;
    int recordSize() const { return recordWidth - 8; }
    qint64 traceCount() const { return file ? file->numTraces() : 0; }
    // The traces a build sorts: the passport's count.
    qint64 buildTraces() { return qMax(0, passport.traceCount()); }
    // Whether the trace-header file is still being written (see IndexFileCore::setHeaderSupply).
    bool headerPending() { return headerSupply && headerSupply(0) < buildTraces(); }
    // Reports X percent of the current stage when the whole-build percent grew.
    void report(Pass &pass, double x, int send, const QString &text);
    bool fail(const QString &text)
    {
        lastError = text;
        return false;
    }
    void fillKeys();
    // Index building: one part read, sorted and written (1; 0 on failure; -1 out of memory),
    // the sorted records written, the merge of the part files, the end of the idx/val pass.
    int buildPart(int part, int partCount, qint64 first, qint64 last);
    bool writeSortedPart(int idxTarget, int valTarget, qint64 first);
    // Opens and locks the idx and val files once the file gate lets the build create them.
    bool openIdxFiles();
    bool mergeParts(int partCount);
    void endIdxBuild(bool removeParts);
    // Ends the idx/val pass with OUTCOME (1 built, 0 failed): a built index's commit starts; the
    // files close, the locks go and, after a failure or with REMOVEPARTS, the part files too.
    int endIdxFile(int outcome, bool removeParts);
    // The build of a table in first-key order, run by run (see indexsort.cpp): 1 built, 0
    // failed, -1 left to the general build.
    int buildInOrder();
    // Takes the locks of the idx and val files being written.
    void lockIdxFiles();
    // The type code the dop pass reads the values of KEY by.
    ushort dopKeyType(const QString &key) const;
    // The commit to disk of the idx and val files just built: their writeback goes on while the
    // dop pass runs, and idxCommitted() completes it, true when it succeeded or none was pending.
    // The index is whole only once it is committed.
    void startIdxCommit();
    bool idxCommitted();
    // Type code of the first-key values of the distinct table for a list with WORDNUM.
    ushort valueType(unsigned int wordNum) const;
    double dopValue(quint32 i) const;
    // dopValue(RUN), kept from step to step of a walk, which stays in one run for many steps.
    double runValue(quint32 run)
    {
        if (run != valuedRun) {
            valuedRun = run;
            valueOfRun = dopValue(run);
        }
        return valueOfRun;
    }
    // First entry of the distinct table whose value is above VALUE (dopCount when none).
    quint32 firstAbove(double value, ushort type) const;
    // Entry of the distinct table that holds sorted position P. A walk stays in one run for many
    // positions: the current run is tried first, in line.
    quint32 runOf(quint64 p) const
    {
        const quint64 current = dopIndex;
        if (current < dopCount && dopPositions[current] <= p
            && (current + 1 == dopCount || p < dopPositions[current + 1]))
            return quint32(current);
        return searchRun(p);
    }
    quint32 searchRun(quint64 p) const;
    // Reads the dop file and checks it against the dataset: the idx and val files that exist fit
    // the trace count, positions rise from 0 below it, values rise. Empty when sound, otherwise
    // what is wrong, with the file's name.
    QString readDopTable(std::vector<quint32> *positions, std::vector<quint32> *values) const;
    // Ends a walk over an index found damaged as it is read: the reason names the file, and the
    // index files go, so that the next opening rebuilds them from the trace headers.
    bool damaged(const char *extension, const QString &what);
    int keyOffset(int k) const;
    void resetWalkPosition()
    {
        currentIndex = 0;
        currentOffset = 0;
        dopIndex = 0;
    }

    IndexFileCore *q;
    QString lastError;
    bool dopLoaded = false;
    const std::atomic<bool> *stopFlag = nullptr;
    std::function<qint64(qint64)> headerSupply; // see IndexFileCore::setHeaderSupply
    std::function<bool()> fileGate; // see IndexFileCore::setFileGate
    std::function<void()> readableNotice; // see IndexFileCore::setReadableNotice
    QStringList keys;
    QString datasetName;
    QString indexDirectory;
    QString datasetFileName;
    QString datasetIndexName;
    DatasetPassport passport;
    std::unique_ptr<AbstractFile> file;
    int idxFd = -1;
    int dopFd = -1;
    int valFd = -1;
    std::unique_ptr<NoxFileLocker> idxLock;
    std::unique_ptr<NoxFileLocker> dopLock;
    std::unique_ptr<NoxFileLocker> valLock;
    IndexCommit idxCommit;
    qint64 sortCount = 0;
    int recordWidth = 8;
    TraceHeaderMap *traceHeaderMap = nullptr;
    std::unique_ptr<TraceHeaderMap> ownedHeaderMap;
    // The sorted records of the part being built (raw key values, then the part-relative trace
    // number, padded to whole words).
    uchar *sorted = nullptr;
    // The dop entries (position, value) of a build in first-key order, when it kept them all:
    // the dop pass then needs no walk.
    std::vector<quint32> dopEntries;
    // A single-part build keeps its sorted table for the dop pass, which then needs no val reads.
    RawBuffer<uchar> sortedTable;
    // The two tables of the part being sorted.
    RawBuffer<uchar> partTables[2];
    void releasePartTables()
    {
        for (RawBuffer<uchar> &table : partTables)
            table.clear();
    }
    int sortStride() const { return (recordSize() + 3) / 4 * 4 + 4; }
    std::vector<quint32> dopValues;
    std::vector<quint32> dopPositions;
    quint32 dopCount = 0;
    quint32 valuedRun = std::numeric_limits<quint32>::max(); // none: the table changed
    double valueOfRun = 0.0;
    QVector<int> keyWidths;
    QVector<int> keyWordIndexes;
    QVector<int> keyTypes;
    bool indexLog = false;
    IndexProgressCallback callback = nullptr;
    void *callbackContext = nullptr;
    QObject *signalReceiver = nullptr;
    int stageIndex = 0;
    int stageCount = 0;
    int progress = 0;
    qint64 memoryLimit = 0;
    // The cap of limitBuildMemory(); 0 when there is none.
    qint64 buildMemory = 0;
    // The limit the parts of a build are planned by (a record width per trace).
    qint64 partLimit();
    bool initialized = false;

    // Navigation.
    ClauseListArray selection;
    QVector<quint32> clausePositions;
    QByteArray record;
    // The walk's reads of the idx and val files.
    ReadWindow idxWindow;
    ReadWindow valWindow;
    // The files' openings for reading, counted, and the count and the files' states when the
    // last walk started: the windows serve the next walk while neither changed.
    quint64 idxOpenings = 0;
    quint64 walkOpenings = 0;
    IndexFiles::FileState walkIdxState;
    IndexFiles::FileState walkValState;
    quint32 currentIndex = 0;
    quint64 currentOffset = 0;
    quint64 dopIndex = 0;
    double walkFirstValue = 0.0;
    double currentFirstKeyValue = 0.0;
    bool walkActive = false;
    bool hasCurrent = false; // the last step found a trace that can be read
    bool justPositioned = false;
    bool traceValid = false;
    bool inRange = false;
    // Where the walk stood at its last record (first-list clause, distinct value, second-list
    // clause, position): each record must lie beyond it in the walk's direction.
    std::tuple<quint32, quint32, quint32, quint64> walkMark;
    bool walkMarked = false;
    // The key values of the record a walk step evaluates, kept from step to step so that a step
    // allocates nothing.
    QVector<double> walkValues;
    // How a walk step takes list i's value: the trace number, or the key at OFFSET of the record
    // read by TYPE. Planned when the selection or the keys change, so that a step neither looks
    // at words nor looks up types.
    struct WalkKey
    {
        bool byNumber = false;
        int offset = 0;
        ushort type = 0;
    };
    std::vector<WalkKey> walkKeys;
    ushort firstKeyType = 260;
    void planWalkKeys();
    // List i's value in RECORD, that of trace NUMBER.
    double walkKeyValue(int i, const char *record, quint32 number) const
    {
        const WalkKey &key = walkKeys[size_t(i)];
        return key.byNumber ? double(number) : TraceHeaderMap::typedValue(key.type, record + key.offset);
    }
    // The entries of the idx file, counted once a walk (its files stay as they are while it
    // runs); -1 before and once the files are closed.
    qint64 walkEntries = -1;
    // nextRun() stopped on the trace after its run, which the next step hands out.
    bool runPending = false;
    int failedList = -1;
    int numberListIndex = 0;
    int numberClauseIndex = 0;
    quint32 currentNumber = 0;
};

namespace IndexFiles {
// Opens PATH for reading with the random-access hint; -1 on failure.
int openRead(const QString &path);
// Creates or truncates PATH for writing, owner read/write only; -1 on failure.
int openWrite(const QString &path);
bool readExact(int fd, void *to, qint64 bytes);
// Starts writing BYTES from OFFSET of FD to the disk without waiting, so that the commit at the
// end of a build finds less to wait for.
void startWriteback(int fd, qint64 offset, qint64 bytes);
void closeFd(int &fd);
// An order-preserving unsigned image of a key value: integers by sign, floats in numeric order
// (-0.0 as +0.0, NaNs last).
inline quint32 orderedKey(int type, const uchar *p)
{
    switch (type) {
    case 1:
        return quint32(p[0] ^ 0x80u);
    case 257:
        return p[0];
    case 2:
    case 258: {
        quint16 v;
        std::memcpy(&v, p, 2);
        return type == 2 ? quint32(v ^ 0x8000u) : v;
    }
    case 516: {
        float f;
        std::memcpy(&f, p, 4);
        if (std::isnan(f))
            return 0xFFFFFFFFu;
        if (f == 0.0f)
            return 0x80000000u;
        quint32 bits;
        std::memcpy(&bits, &f, 4);
        return (bits & 0x80000000u) ? ~bits : (bits ^ 0x80000000u);
    }
    case 260: {
        quint32 v;
        std::memcpy(&v, p, 4);
        return v;
    }
    default: {
        quint32 v;
        std::memcpy(&v, p, 4);
        return v ^ 0x80000000u;
    }
    }
}

} // namespace IndexFiles

#endif // INDEXFILECORE_P_H
