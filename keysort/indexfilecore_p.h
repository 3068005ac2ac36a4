#ifndef INDEXFILECORE_P_H
#define INDEXFILECORE_P_H

#include "abstractfile.h"
#include "datasetpassport.h"
#include "indexfilecore.h"
#include "noxfilelocker.h"
#include "traceheadermap.h"

#include <QElapsedTimer>
#include <cstdint>
#include <memory>
#include <vector>

// A heap array left uninitialised: the build's large buffers are always written before read.
template<typename T>
class RawBuffer
{
public:
    RawBuffer() = default;
    explicit RawBuffer(size_t count) { resize(count); }
    void resize(size_t count)
    {
        m_data.reset(count > 0 ? new T[count] : nullptr);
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
    std::unique_ptr<T[]> m_data;
    size_t m_size = 0;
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
    bool stopRequested() const { return stopFlag && *stopFlag; }
    void log(const QString &line) const;
    int recordSize() const { return recordWidth - 8; }
    qint64 traceCount() const { return file ? file->numTraces() : 0; }
    // Reports X percent of the current stage when the whole-build percent grew.
    void report(Pass &pass, double x, int send, const QString &text);
    bool fail(const QString &text)
    {
        lastError = text;
        return false;
    }
    void fillKeys();
    int keyType(int k) const { return keyTypes.value(k); }
    // Type code of the first-key values of the distinct table for a list with WORDNUM.
    ushort valueType(unsigned int wordNum) const;
    double dopValue(quint32 i) const;
    // First entry of the distinct table whose value is above VALUE (dopCount when none).
    quint32 firstAbove(double value, ushort type) const;
    int keyOffset(int k) const;

    IndexFileCore *q;
    QString lastError;
    bool dopLoaded = false;
    bool *stopFlag = nullptr;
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
    qint64 sortCount = 0;
    int recordWidth = 8;
    TraceHeaderMap *traceHeaderMap = nullptr;
    std::unique_ptr<TraceHeaderMap> ownedHeaderMap;
    RawBuffer<quint32> order;
    std::vector<quint32> dopValues;
    std::vector<quint32> dopPositions;
    quint32 dopCount = 0;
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
    bool initialized = false;

    // Navigation.
    ClauseListArray selection;
    QVector<quint32> clausePositions;
    QByteArray record;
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
bool writeAll(int fd, const void *from, qint64 bytes);
void closeFd(int &fd);
// An order-preserving unsigned image of a key value: integers by sign, floats in numeric order
// (-0.0 as +0.0, NaNs last).
quint32 orderedKey(int type, const uchar *p);
} // namespace IndexFiles

#endif // INDEXFILECORE_P_H
