#ifndef HUBDATASETSIMPORTER_H
#define HUBDATASETSIMPORTER_H

#include "hubpointlevelswriter.h"
#include "hubpointmap.h"
#include "hubpointrecord.h"

#include <datasetheader.h>
#include <exeabstractexecutor.h>
#include <geoformat.h>
#include <geopoint.h>

#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <future>
#include <vector>

class HubObject;
struct HubDatasetsImporterPrivate;

// The job that turns SEG-Y files into datasets of the current project, one dataset per file:
// its folder, trace-header file, sort indexes, point files, attribute records and amplitude
// statistics. A file that fails leaves nothing behind and the next one follows; cancelling drops
// the file in work and ends the run. Nothing is created under a name that is taken, malformed or
// whose folder exists, so an import can never overwrite what the project holds.
class HubDatasetsImporter : public QObject, public ExeAbstractExecutor
{
    Q_OBJECT

public:
    // Takes the grouping keys and the record format of the project open now.
    HubDatasetsImporter();
    ~HubDatasetsImporter() override;

    void setFileNames(const QStringList &fileNames);
    void setObjectNames(const QStringList &objectNames);
    void setObjectType(int type);
    void setParentId(int parentId);
    void setHeader(const DatasetHeader &header);
    // Whether storing a file's records refreshes the attributes table (the default). A caller
    // that computes their attributes next refreshes once, after that.
    void setRefreshesTable(bool refreshes);
    // Caps the memory of the index builds together (32 MiB by default, and never above the
    // memory share of client.conf); they run at once, each with its share: a file with more
    // traces is sorted in several runs and merged.
    void setIndexBuildMemory(qint64 bytes);
    qint64 indexBuildMemory() const;
    // Work on the import's thread once a dataset's attribute rows are written and its sort index
    // by the grouping keys built, while its point files, amplitudes and other index are still
    // under way (given the dataset's id): the monitor computes the new rows' attributes there, in
    // the rows' transaction, which is committed after the work. The dataset's amplitudes are not
    // known yet.
    void setRowsWritten(const std::function<void(int)> &work);

    // True when every file was handled, false when the run was cancelled. Without a requester
    // nothing is reported.
    bool execute(ExeSignalRequester *requester) override;

    bool hasErrors() const;
    // The datasets created and kept, in file order.
    QVector<HubObject *> createdObjects() const;
    // The two sort-index queries every new dataset gets.
    QStringList indexQueries() const;

public slots:
    void indexProgressChanged(int value);

private:
    enum StepResult { Done = 0, Failed = 1, Cancelled = 2 };
    struct PointFileWrite;

    bool checkLayout();
    StepResult importFile();
    StepResult openSegyFile();
    StepResult readHeader();
    StepResult createFolder();
    StepResult openHeaderFile();
    StepResult scanTraces();
    StepResult registerDataset();
    StepResult buildIndexesAndPointFiles();
    StepResult reportIndexBuilds();
    void startIndexBuilds();
    QString waitForIndexBuilds(bool reporting);
    StepResult buildPointFiles(const std::function<void()> &meanwhile);
    StepResult waitForPointFile(PointFileWrite *write);
    void startCdpLayout();
    // LAYOUT, when given, holds the points laid out elsewhere once LAIDOUT is ready.
    int writePointFile(GeoPointFile *file, const GeoFormat &format,
                       const HubPointLevelsWriter::Points &points,
                       const HubPointLevelsWriter::Layout *layout, std::shared_future<bool> laidOut,
                       std::atomic<int> *percent);
    int fillAttributesTable();
    void rowsWritten(int objectId);
    int buildAttributesTable();
    QString attributesFileName() const;
    void startAmplitudes();
    int calculateAmplitudes();
    void removeFolder();
    void dropDataset();

    QString objectName() const;
    QString typeName(int grammaticalCase) const;
    QString pointFileName(const QString &suffix) const;
    StepResult fail(const QString &text);
    StepResult cancel();
    void beginStep(const QString &text);
    void reportStepProgress(int *last, qint64 done, qint64 total);
    void inform(const QString &text);
    void sendMessage(int type, const QString &text, bool grouped);
    void sendJobEnd();

    HubDatasetsImporterPrivate *d;
};

#endif // HUBDATASETSIMPORTER_H
