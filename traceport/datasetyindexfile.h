#ifndef DATASETYINDEXFILE_H
#define DATASETYINDEXFILE_H

#include "traceport_global.h"

#include <datasettrace.h>
#include <datasettracelist.h>

#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class DBDataset;
class DatasetPassport;
struct DatasetYIndexFilePrivate;

// Reads the traces of one dataset of the project store, in one of two modes chosen by the query:
// - a key query (text without "#", e.g. "FFID 12 : CHAN 1-48") is served through the dataset's
//   sort indexes, which buildIndexes() makes when open() reports them missing;
// - a trace list ("# 0, 5, 7", or "# *" for every trace) is read straight from the SEG-Y file.
// Failures give false or null, with the reason in lastError().
class TRACEPORT_EXPORT DatasetYIndexFile : public QObject
{
    Q_OBJECT

public:
    explicit DatasetYIndexFile(QObject *parent = nullptr);
    explicit DatasetYIndexFile(int datasetId, QObject *parent = nullptr);
    // Closes what is open.
    ~DatasetYIndexFile() override;

    void setDatasetId(int id);
    int datasetId() const;
    // Read trace headers without samples.
    void setExtractHeaderOnly(bool headerOnly);
    bool isExtractHeaderOnly() const;

    QString lastError() const;
    // Caps the memory of the index builds that follow (see IndexFileCore::limitBuildMemory).
    void limitBuildMemory(qint64 bytes);
    // The trace-header supply, the file gate, the readable notice and the stop flag of the
    // builds that follow (see IndexFileCore::setHeaderSupply, setFileGate, setReadableNotice and
    // setStopFlag).
    void setHeaderSupply(const std::function<qint64(qint64)> &wait);
    void setFileGate(const std::function<bool()> &gate);
    void setReadableNotice(const std::function<void()> &notice);
    void setStopFlag(const std::atomic<bool> *flag);
    // Opens the key query QUERY for buildIndexes() alone, of a dataset not in the store yet:
    // an import builds the indexes while it scans the traces. NAME and FOLDER are the
    // dataset's; SEGYFILE, the layout HEADER of its trace-header records, and TRACES, SAMPLES
    // and CODING are what the store will hold for it.
    bool openBuild(const QString &name, const QString &folder, const QString &segyFile,
                   const DatasetHeader &header, int traces, int samples,
                   DatasetNameSpace::DataCoding coding, const QString &query);

signals:
    // Index building progress, 0 to 99 (the final 100 arrives as 99).
    void progressChanged(int percent);

public slots:
    // Closes what is open, then prepares the query. NEEDBUILD, when given, tells whether the
    // sort indexes of a key query must be built first.
    virtual bool open(const QString &query, bool *needBuild = nullptr);
    virtual bool isOpen() const;
    virtual void close();
    // Builds the sort indexes of the open key query in the calling thread.
    virtual bool buildIndexes();
    // Positions before the first selected trace.
    virtual bool execute();
    // The next selected trace, owned by the caller; null at the end or on failure. A trace of
    // a list that cannot be read ends the list.
    virtual DatasetTrace *nextTrace();
    // Every remaining trace, owned by the caller.
    virtual DatasetTraceList traces();
    // Opens (reusing the open index when the keys are the same), builds when needed and
    // executes.
    virtual bool executeQuery(const QString &query);

protected:
    // The key words of a key query: of each ":"-separated piece, the first word followed by
    // white space.
    QStringList parseKeys(const QString &query) const;
    // Turns index progress events into progressChanged.
    void customEvent(QEvent *event) override;

private:
    bool openKeyQuery(const DBDataset &dataset, const QString &query, bool *needBuild);
    bool openKeys(const QString &name, const QString &folder, const QString &segyFile,
                  const DatasetHeader &header, const DatasetPassport &passport,
                  const QString &query, bool *needBuild);
    bool openTraceList(const DBDataset &dataset, const QString &query, bool *needBuild);
    DatasetTrace *nextListTrace();
    DatasetTrace *nextIndexTrace();
    // Whether traces read ahead are ready, reading the walk's next run when none are; false at
    // the end of the walk, and at a trace that cannot be read (the reason in lastError()).
    bool hasRunAhead();
    // Reads the walk's next run of traces ahead; false at the end of the walk.
    bool readRun();
    bool fail(const QString &error);

    std::unique_ptr<DatasetYIndexFilePrivate> d;
};

#endif // DATASETYINDEXFILE_H
