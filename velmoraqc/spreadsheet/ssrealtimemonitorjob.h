#ifndef SSREALTIMEMONITORJOB_H
#define SSREALTIMEMONITORJOB_H

#include "attributesformat.h"
#include "attributesparameters.h"
#include "exeabstractexecutor.h"
#include "jprocedures.h"

#include <QString>
#include <QThread>

#include <functional>

class SSWindowSnapshot;

// The work stages of the real-time monitor on a field file, each one run of the monitor's job
// thread; the monitor does the GUI steps between them. Store: recognise the file, convert a
// SEG-D file or copy a SEG-Y file into a private temporary of the storage folder, rename it
// to a free storage name. Import: the storage copy becomes a dataset. Calculate: the attributes
// of that dataset's records. Nothing is ever written into the monitoring folder, and nothing is
// replaced in the storage folder. A converted copy is synced beside the import, whose stage ends
// only once the copy is on the disk.
class SSRealTimeMonitorJob : public ExeAbstractExecutor
{
public:
    enum Stage { Store, Import, Calculate };
    // Unrecognised: neither a SEG-Y nor a SEG-D file; UnreadableFieldFile: a SEG-D file the
    // reader does not take. Incomplete: a SEG-Y file that ends within a trace, still being
    // written; IncompleteFieldFile: a SEG-D file whose traces run past its end.
    enum Outcome {
        Succeeded,
        Unrecognised,
        UnreadableFieldFile,
        Incomplete,
        IncompleteFieldFile,
        LimitExceeded,
        ConversionFailed,
        // The import stage's: the converted copy could not be synced.
        SyncFailed,
        Failed,
        Interrupted
    };

    // The prefix of the temporaries in the storage folder; leftovers are removed at start.
    static const QString temporaryPrefix;

    SSRealTimeMonitorJob();
    ~SSRealTimeMonitorJob() override;

    void setStage(Stage stage);
    Stage stage() const;
    void setSource(const QString &source);
    QString source() const;
    void setStorageFolder(const QString &folder);
    // Bytes the store stage may still copy.
    void setByteAllowance(qint64 bytes);
    // The storage copy: set by the store stage, read by the import.
    void setStorageFile(const QString &file);
    QString storageFile() const;
    // The private temporary the store stage converted or copied into (gone afterwards).
    QString temporaryFile() const;
    bool isConverted() const;
    void setConverted(bool converted);
    qint64 storedBytes() const;
    // Whether the converted copy's sync is still under way.
    bool isSyncing() const;
    // Waits for the converted copy's sync; false, with the reason in error(), when it failed.
    bool waitForSync();

    void setObjectType(int type);
    void setProjectId(int id);
    void setDatasetName(const QString &name);
    // The new dataset: set by the import, read by the calculation.
    void setDatasetId(int id);
    int datasetId() const;

    // The calculation's inputs, taken over so that the worker never touches what the GUI owns:
    // the records and procedures are deleted after the run, the windows with the next inputs.
    void setCalculation(const AttributesFormat &format, const AttributesParameters &geophysical,
                        const AttributesParameters &technical, const JProcedures &procedures,
                        bool applyProcessing, SSWindowSnapshot *windows);
    // Whether the import stage calculates too, once the rows are written and in their
    // transaction, beside the point files (not for a calculation that normalises); STARTED is then
    // called on the job's thread as the calculation starts.
    void setCalculatesInImport(bool calculates, const std::function<void()> &started = {});
    // Whether the last import stage calculated, and how that went.
    bool hasCalculated() const;
    Outcome calculation() const;

    Outcome outcome() const;
    // Why the stage failed, in the words of the step that failed.
    QString error() const;
    // The thread the last run of each stage ran on.
    Qt::HANDLE stageThread(Stage stage) const;

    // From another thread: cancels an import, pauses a calculation; a conversion or a copy ends.
    void interrupt();

    bool execute(ExeSignalRequester *requester) override;

    // The storage name for a source: a SEG-Y file keeps its name, a converted one gets ".sgy"
    // after its full name; a taken name gets "_2", "_3" ... before its last suffix.
    static QString storageName(const QString &fileName, bool converted, int attempt);

private:
    Outcome store();
    Outcome import();
    Outcome calculate(bool inImport = false);
    void calculateInImport();
    Outcome copyToTemporary(const QString &temporary);
    Outcome placeInStorage(const QString &temporary);
    void startSync(const QString &file);
    Outcome fail(Outcome outcome, const QString &error);
    void deleteCalculationInputs();
    void setRunning(ExeAbstractExecutor *executor);

    struct Private;
    Private *d;
};

#endif // SSREALTIMEMONITORJOB_H
