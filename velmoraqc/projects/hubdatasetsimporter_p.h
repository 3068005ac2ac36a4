#ifndef HUBDATASETSIMPORTER_P_H
#define HUBDATASETSIMPORTER_P_H

// The importer's private record, shared by its sources (split by role: the run and its file steps,
// the index builds and point files, the attributes table and amplitudes).

#include "hubdatasetsimporter.h"
#include "hubindexfeed.h"
#include "hubseismogramtable.h"

#include <attributesformat.h>
#include <datasettracedatahistogram.h>
#include <datasetyindexfile.h>
#include <dbnamespace.h>
#include <samplesums.h>
#include <sskeysformat.h>

#include <QFile>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

class ExeSignalRequester;

struct HubDatasetsImporterPrivate
{
    // What the amplitude step reads of a dataset: a sample of its traces, counted and summed.
    struct AmplitudeSample
    {
        enum Result { Read, Unreadable, Cancelled };
        Result result = Read;
        // The trace list, named when it cannot be read.
        QString query;
        // Traces read, whose progress the step reports.
        int traces = 0;
        DatasetTraceDataHistogram histogram;
        // Double sums: a float sum stops growing long before a thousand long traces are summed.
        // Its count is that of the samples used.
        SampleSums squares { SampleSums::Squares };
        double peak = 0.0;
    };

    // One sort index of the dataset in work, built on a thread of its own.
    struct IndexBuild
    {
        QString query;
        std::unique_ptr<DatasetYIndexFile> index;
        int percent = 0;
        // Kept on the build's thread, once its files may be read in this process (see
        // IndexFileCore::setReadableNotice) or once it ends, whichever comes first.
        std::promise<void> readableKept;
        bool readableTold = false;
        std::future<void> readable;
        // Declared after the index, so that it is destroyed first: its destructor waits for the
        // build that uses the index.
        std::future<bool> built;

        void tellReadable()
        {
            if (!readableTold)
                readableKept.set_value();
            readableTold = true;
        }
    };

    // What the index builds of an import hold at most together, however many traces the file has:
    // the import's memory stays flat in the number of traces.
    static constexpr qint64 defaultIndexMemory = qint64(32) << 20;

    QStringList fileNames;
    QStringList objectNames;
    int objectType = DBNameSpace::Line;
    int parentId = -1;
    DatasetHeader header;
    bool refreshesTable = true;
    std::function<void(int)> rowsWritten;
    qint64 indexMemory = defaultIndexMemory;
    ExeSignalRequester *requester = nullptr;
    QStringList indexQueries;
    int currentIndex = 0;
    qint64 firstTraceOffset = 0;
    int traceSize = 0;
    int traceCount = 0;
    qint16 sampleInterval = 0;
    qint16 sampleCount = 0;
    DatasetNameSpace::DataCoding dataCoding = DatasetNameSpace::NoneCoding;
    int step = 0;
    int stepCount = 0;
    QFile segyFile;
    QFile headerFile;
    QString folderPath;
    // The dataset folder this run made for the file in work; the only thing a clean-up of an
    // unregistered file may remove.
    QString createdFolder;
    HubPointMap<HubPointRecord> sourcePoints;
    HubPointMap<HubPointRecord> receiverPoints;
    HubPointMap<double> cdpPoints;
    // The CDP points laid out ahead of their file's write, once the future is ready (see
    // startCdpLayout); no future when the write lays them out itself. Declared after the points,
    // so that the future, destroyed first, waits for the work that reads them.
    HubPointLevelsWriter::Layout cdpLayout;
    std::shared_future<bool> cdpLaidOut;
    // The seismograms of the file: records, queries and positions by grouping keys.
    std::unique_ptr<HubSeismogramTable> seismograms;
    // The index builds of the file in work, one per query (none for a file without traces),
    // what they wait for, and their stop.
    std::vector<IndexBuild> builds;
    std::unique_ptr<HubIndexFeed> indexFeed;
    std::atomic<bool> stopBuilds { false };
    // The amplitude sample of the file in work, read while the indexes and point files are built.
    std::future<AmplitudeSample> amplitudes;
    // What filling the attributes table of the file in work came to, the rows it filled, and
    // whether a failure was of their writes (else of opening the attributes file).
    int attributesTable = 0;
    int attributeRows = 0;
    bool attributesUnwritten = false;
    SSKeysFormat keysFormat;
    AttributesFormat recordFormat;
    bool receiverKeys = false;
    int recordSize = 0;
    QVector<HubObject *> createdObjects;
    bool errors = false;
};

#endif // HUBDATASETSIMPORTER_P_H
