#ifndef INDEXFILECORE_H
#define INDEXFILECORE_H

#include "clauselistarray.h"
#include "ensembleinformation.h"
#include "keysort_global.h"
#include "tracelist.h"

#include <QObject>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>

class DatasetPassport;
class TraceHeaderMap;
struct IndexFileCorePrivate;

// Progress callback: (context, milliseconds since the pass started, throttling variable, percent).
using IndexProgressCallback = void (*)(void *, int, int &, int);

// Value of a key's raw bytes (host order) read by a key value type code; 0.0 for a null pointer
// or an unknown code.
KEYSORT_EXPORT double keyValue(const void *bytes, const ushort *type);

// Sorts the traces of one dataset by an ordered list of keys (header-word names or "#", the
// trace number) into the index files "<name>_<keys>.idx/.val/.dop" beside the dataset, and walks
// selections through them.
class KEYSORT_EXPORT IndexFileCore : public QObject
{
    Q_OBJECT
public:
    // FILETYPE is "segy" or "mono". The dataset name and keys go into file names: empty, ".",
    // ".." and names containing "/" are refused.
    IndexFileCore(const QString &datasetName, const QString &indexDirectory,
                  const QString &datasetFileName, const QString &fileType,
                  const DatasetPassport &passport, const QStringList &keys);
    ~IndexFileCore() override;

    bool isInitialized() const;
    QString datasetIndexName() const;
    QString lastError() const;
    int progress() const;
    double currentFirstKeyValue() const;
    unsigned int currentIndex() const;
    quint64 currentOffset() const;
    unsigned int currentNumber() const;

    // Looks the keys up in MAP (without inserting); an unknown key leaves the core uninitialized.
    void setTraceHeaderMap(TraceHeaderMap *map);
    void setTraceHeaderMap(TraceHeaderMap map);
    void setProgressCallbackFunction(void *context, IndexProgressCallback function);
    void setSignalReceiver(QObject *receiver);
    // A flag another thread raises to stop a build; read while the build runs, so atomic.
    void setStopFlag(const std::atomic<bool> *flag);

    // Index files.
    bool indexExist();
    bool dopIndexExist();
    bool verifyIdxFile();
    bool verifyDopFile();
    unsigned int traceNumByDirect();
    unsigned int traceNumByNumber(unsigned int n);
    quint64 indexSize();
    bool clearIndex();
    bool clearAll();
    static bool clearAll(const QString &folder);
    bool isLocked();
    static QStringList createdIndexes(const QString &datasetName, const QString &indexDirectory,
                                      const DatasetPassport &passport);
    bool validate();

    // Building: 1 when every pass needed succeeded, 0 on failure.
    int createIndex();
    // Holds a build's sort tables with the blocks writing them within BYTES, and its merge
    // buffers within a quarter of it, as well as within the memory share: a larger build sorts
    // several runs (256 at most, larger ones then) and merges them into the same files. 0 lifts
    // the cap.
    void limitBuildMemory(qint64 bytes);
    // For a build that starts while the trace-header file is still being written (an import
    // sorts the records its scan writes meanwhile): WAIT(N) returns once the file holds N
    // records or no more will come, with the count it holds then. Unset, the file is whole.
    void setHeaderSupply(const std::function<qint64(qint64)> &wait);
    // Asked before the build creates its index files, which it does once it has read every
    // record: GATE returns when they may be created, false when the build is to stop instead.
    // An import holds them until the dataset they belong to is registered.
    void setFileGate(const std::function<bool()> &gate);
    // Called on the build's thread once its index files are written whole, before they are
    // committed to the disk: from then on a reader in this process may open them (see
    // IndexHandOver). Unset, they are readable once the build ends, as to any other process.
    void setReadableNotice(const std::function<void()> &notice);

    // Selection and navigation.
    bool prepare(const QString &text);
    bool prepare(const ClauseListArray &selection);
    bool firstTracePosition();
    bool lastTracePosition();
    bool next();
    bool previous();
    // The walk's next traces as far as they follow each other in the file, up to MAXIMUM: the
    // first as next() finds it, the first's number in *FIRST; how many, 0 where next() gives
    // false. A reader of a seismogram reads the run's records and samples in one go and spares
    // the walk's bookkeeping for each trace. The walk stands beyond the run (on the trace after
    // it, which the next next() or nextRun() hands out); go on by these two only.
    int nextRun(int maximum, quint32 *first);
    // The traces a reader takes by nextRun() at most: 256 KiB of samples (a seismogram of a
    // thousand short traces nearly whole). A reader makes a run's traces in one go, while the
    // memory the last run's traces let go of is still in the processor's cache, and converts
    // their samples while those are still there too: runs of 64 KiB found the memory of short
    // traces gone, runs of 1 MiB lose the samples of long ones.
    int runTraces() const;
    bool trace(Trace **trace);
    bool traceHeader(Trace **trace);
    // The header records of traces FIRST .. FIRST + COUNT - 1, in host order, into TO, which
    // holds COUNT records of the trace-header file; how many were read, fewer than COUNT when the
    // one after them cannot be (the reason in lastError).
    int traceHeaders(quint32 first, int count, char *to);
    // The same COUNT records as the reader holds them, valid until the next read of headers: a
    // reader that copies them anyway spares a copy. Null where traceHeaders() is needed.
    const char *viewTraceHeaders(quint32 first, int count);
    // The samples of the current trace (or of trace NUMBER), converted to floats, into OUT, which
    // holds sampleCount() floats: a reader that keeps its own buffers takes them without a copy
    // through a Trace.
    bool traceSamples(float *out);
    bool traceSamples(quint32 number, float *out);
    // The samples of traces FIRST .. FIRST + COUNT - 1 into OUT[0] .. OUT[COUNT - 1], read in
    // runs where the file allows; how many, fewer when the one after them cannot be read.
    int traceSamples(quint32 first, int count, float *const *out);
    int sampleCount() const;
    TraceList traceList(int count);
    bool setIndexFirst();
    bool firstNumberPosition();
    bool nextByNumber();
    bool nextFirstIndexValue(double value, double *next);
    bool previousFirstIndexValue(double value, double *previous);
    QVector<unsigned int> indexNumbers();
    QStringList keys() const;
    QString firstKey() const;

    // Ensembles and counts.
    int ensembleCount(double value);
    int sequenceCount(const ClauseListArray &selection);
    int sequenceCount(const QString &text);
    int sequenceUniqueCount(const ClauseListArray &selection);
    int sequenceUniqueCount(const QString &text);
    int sequenceValuesCount(const ClauseListArray &selection);
    int sequenceValuesCount(const QString &text);
    int sequenceUniqueEnsebleInformation(const ClauseListArray &selection,
                                         EnsembleInformation &info);
    int sequenceUniqueEnsebleInformation(const QString &text, EnsembleInformation &info);
    int sequenceEnsebleInformation(const ClauseListArray &selection, EnsembleInformation &info);
    int sequenceEnsebleInformation(const QString &text, EnsembleInformation &info);

signals:
    void progressChanged(int percent);

protected:
    void changeKeys(QStringList keys);
    unsigned char indexVersion() const { return 1; }
    unsigned int makeVersionMark() const { return 0x01010101u; }
    void sendProgress(int percent, int now, int &nextTime, int send, const QString &text);

    bool isIndexOpened();
    bool isDopIndexOpened();
    bool openReadIdxFile();
    bool openWriteIdxFile();
    int flushIdxFile();
    qint64 resetIdxFile();
    bool closeIdxFile();
    bool openReadDopFile();
    bool openWriteDopFile();
    int flushDopFile();
    qint64 resetDopFile();
    bool closeDopFile();
    void loadDopFile();
    bool check2arrays(uchar *a, uchar *b, int fromKey);
    int check2values(uchar *a, uchar *b, QString key);

    int makeIdxFile();
    bool sortingDataset(uchar **columns, qint64 first, qint64 last);
    int makeDopFile(const QString &key);

    ClauseListArray trans(const QString &text);
    bool setIndexPosition(int clauseIndex, bool reverse);
    unsigned int searchIndex(const double &value, const unsigned short &type);
    unsigned int searchDopIndex(const int &low, const int &high, const double &value,
                                const unsigned int &wordNum);
    bool findValue(double value, unsigned int wordNum, bool reverse);
    bool findValue(double value, unsigned int wordNum, double second, unsigned int secondWordNum,
                   bool reverse);
    int uniqueTracesCount(const Clause &clause);

    // Build parameters, also for tests and benchmarks.
    qint64 memoryLimit() const;
    void setMemoryLimit(qint64 bytes);
    int recordWidth() const;
    QVector<int> keyWidths() const;
    QVector<int> keyWordIndexes() const;
    QVector<int> keyTypes() const;
    int stageIndex() const;
    int stageCount() const;

private:
    // Common start of the two walks: checks the selection, loads the dop table and opens the
    // idx file for reading.
    bool startWalk();
    // One step of the forward or backward walk.
    bool walk(bool reverse);
    // Positions on the first (or, backwards, last) candidate of clause C0 of the first list, or
    // of first-key value VALUE with the current clause of the second list.
    bool positionWithin(double value, bool reverse);

    friend struct IndexFileCorePrivate;
    std::unique_ptr<IndexFileCorePrivate> d;
};

#endif // INDEXFILECORE_H
