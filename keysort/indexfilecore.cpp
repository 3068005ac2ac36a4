/*
 * Sets up the index object of one dataset and holds the settings and progress reporting that the
 * build and read code rely on. The constructor checks the names, opens the data file and forms the
 * index name; setting a trace header map then lets fillKeys work out the types and widths of the
 * keys. Until a map is set the widths are zero, so it has to come before any work on records.
 * Setup failures throw nothing here: they clear the initialized flag and leave a text for
 * lastError, which callers must check. The state lives in the private object, which the build
 * passes also change.
 */
#include "indexfilecore.h"

#include "indexfilecore_p.h"
#include "indexprogressevent.h"
#include "monofile.h"
#include "noxconfigfile.h"
#include "segyfile.h"
#include "sysinfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstring>

namespace {

// Both shares are percentages of the machine's total memory.
constexpr int defaultMemoryShare = 15;
constexpr int largestMemoryShare = 90;
// The most parts a memory cap splits a build into.
constexpr int mostCappedParts = 256;

// Names go into file names: refuse what would leave the folder or name nothing.
bool usableName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/'));
}

// Reads the share from a file in the working directory. A missing entry, text that is not a
// number, zero and negative values all give 15; a setting of 95 is cut to 90.
int memoryShare()
{
    bool ok = false;
    const int share = NoxConfigFile(QStringLiteral("./client.conf"))
                          .param(QStringLiteral("memory"), QStringLiteral("15"))
                          .toInt(&ok, 10);
    if (!ok || share <= 0)
        return defaultMemoryShare;
    return qMin(share, largestMemoryShare);
}

} // namespace

// A null pointer for either argument gives 0.0, which a caller cannot tell from a stored zero.
double keyValue(const void *bytes, const ushort *type)
{
    if (!bytes || !type)
        return 0.0;
    return TraceHeaderMap::typedValue(*type, bytes);
}

void IndexFileCorePrivate::log(const QString &line) const
{
    if (indexLog)
        qDebug().noquote() << line;
}

QString IndexFileCorePrivate::path(const char *extension) const
{
    return QStringLiteral("%1/%2.%3")
        .arg(indexDirectory, datasetIndexName, QLatin1String(extension));
}

// X is the percentage done of the current stage, scaled here to the whole build: 50 in the second
// of four stages gives 12.5 + 25, sent as 37. Only a rise is passed on, so a pass may call this
// often, and a new run has to reset progress first.
void IndexFileCorePrivate::report(Pass &pass, double x, int send, const QString &text)
{
    if (stageCount <= 0)
        return;
    const int percent = int(x / stageCount + (stageIndex * 100 / stageCount));
    if (percent <= progress)
        return;
    // Stored before the send, so a receiver that asks for progress() meanwhile gets the new value.
    progress = percent;
    q->sendProgress(percent, int(pass.clock.elapsed()), pass.nextTime, send, text);
}

// Works out the record layout from the keys and the map: 8 bytes plus the width of each key, so
// widths 4 and 2 give 14. Without a map the per-key arrays are sized but stay zero. A bad key
// stops the loop, leaving the keys after it at width zero and the object not initialized.
void IndexFileCorePrivate::fillKeys()
{
    recordWidth = 8;
    keyWidths = QVector<int>(keys.count(), 0);
    keyWordIndexes = QVector<int>(keys.count(), 0);
    keyTypes = QVector<int>(keys.count(), 0);
    valuedRun = std::numeric_limits<quint32>::max();
    if (!traceHeaderMap)
        return;
    for (int k = 0; k < keys.count(); ++k) {
        const QString &key = keys.at(k);
        // The key "#" is no word of the map and gets type 260 without a lookup.
        int type = 260;
        int index = 0;
        if (key != QLatin1String("#")) {
            index = traceHeaderMap->indexOf(key);
            if (index < 0) {
                initialized = false;
                lastError =
                    QCoreApplication::translate("IndexFileCore", "Unknown index key %1").arg(key);
                return;
            }
            type = traceHeaderMap->word(index).type;
            if (!TraceHeaderMap::isValidType(type)) {
                initialized = false;
                lastError = QCoreApplication::translate(
                                "IndexFileCore", "Index key %1 has an unsupported value type %2")
                                .arg(key)
                                .arg(type);
                return;
            }
        }
        keyTypes[k] = type;
        keyWordIndexes[k] = index;
        // The low four bits of a type code are its width in bytes: 260 is 256 + 4, so 4 bytes.
        keyWidths[k] = type & 0xF;
        recordWidth += keyWidths[k];
    }
}

// The byte offset of key K among the key values: widths 4, 2 and 4 put key 2 at 6. A K past the
// last key gives the width of all keys together.
int IndexFileCorePrivate::keyOffset(int k) const
{
    int offset = 0;
    for (int i = 0; i < k && i < keyWidths.count(); ++i)
        offset += keyWidths.at(i);
    return offset;
}

IndexFileCore::IndexFileCore(const QString &datasetName, const QString &indexDirectory,
                             const QString &datasetFileName, const QString &fileType,
                             const DatasetPassport &passport, const QStringList &keys)
    : d(new IndexFileCorePrivate(this))
{
    d->datasetName = datasetName;
    d->indexDirectory = indexDirectory;
    d->datasetFileName = datasetFileName;
    d->passport = passport;
    d->keys = keys;
    d->initialized = true;

    const double fraction = double(float(memoryShare() / 100.0));
    // A share of 15 on a machine with 16 GiB allows about 2.4 GiB.
    d->memoryLimit = qint64(double(SysInfo::totalMemory()) * fraction);
    // Any setting other than "off" turns the log on; no setting leaves it off.
    d->indexLog = NoxConfigFile(QStringLiteral("./ser_a.conf"))
                      .param(QStringLiteral("indexlog"), QStringLiteral("off"))
        != QLatin1String("off");
    d->log(QStringLiteral("index_log"));

    if (fileType == QLatin1String("segy")) {
        d->file.reset(new SegyFile(datasetFileName));
    } else if (fileType == QLatin1String("mono")) {
        d->file.reset(new MonoFile(datasetFileName));
    } else {
        d->initialized = false;
        d->lastError =
            QCoreApplication::translate("IndexFileCore", "Unknown file type %1").arg(fileType);
        return;
    }
    // The keys and the dataset name all become part of the index file names, so all are checked
    // before one is formed.
    const QStringList names = QStringList(keys) << datasetName;
    for (const QString &name : names) {
        if (!usableName(name)) {
            d->initialized = false;
            d->lastError = QCoreApplication::translate("IndexFileCore",
                                                       "Unusable name for index files: \"%1\"")
                               .arg(name);
            return;
        }
    }
    if (keys.isEmpty()) {
        d->initialized = false;
        d->lastError = QCoreApplication::translate("IndexFileCore", "No index keys");
        return;
    }
    // Dataset "line" with keys A and B becomes "line_A_B", to which path() adds the directory and
    // the extension.
    d->datasetIndexName = datasetName;
    for (const QString &key : keys)
        d->datasetIndexName += QStringLiteral("_%1").arg(key);

    if (!d->file->open(0)) {
        d->initialized = false;
        d->lastError = d->file->lastError();
        return;
    }
    d->file->setFormat(int(d->passport.value(QStringLiteral("BITS")).toUInt()));
    d->file->setNumSmp(d->passport.sampleCount());
    d->file->setNumTraces(d->passport.traceCount());
    d->fillKeys();
}

// The index descriptors are plain integers, so any that a pass left open must be closed by hand.
IndexFileCore::~IndexFileCore()
{
    d->file.reset();
    IndexFiles::closeFd(d->dopFd);
    IndexFiles::closeFd(d->idxFd);
    IndexFiles::closeFd(d->valFd);
}

bool IndexFileCore::isInitialized() const
{
    return d->initialized;
}

QString IndexFileCore::datasetIndexName() const
{
    return d->datasetIndexName;
}

QString IndexFileCore::lastError() const
{
    return d->lastError;
}

int IndexFileCore::progress() const
{
    return d->progress;
}

double IndexFileCore::currentFirstKeyValue() const
{
    return d->currentFirstKeyValue;
}

unsigned int IndexFileCore::currentIndex() const
{
    return d->currentIndex;
}

quint64 IndexFileCore::currentOffset() const
{
    return d->currentOffset;
}

unsigned int IndexFileCore::currentNumber() const
{
    // The stored number runs one ahead of the one returned: 1 gives 0, and 0 wraps round to
    // 4294967295.
    return d->currentNumber - 1;
}

// The map is not copied: it must live as long as this object uses it. The keys are filled again
// because their types and widths come from the map.
void IndexFileCore::setTraceHeaderMap(TraceHeaderMap *map)
{
    d->traceHeaderMap = map;
    if (d->file && map) {
        // The path and the header size, four bytes for each word of the map, are set before the
        // header file is opened.
        d->file->setDatasetHeaderPath(
            QStringLiteral("%1/%2.mhd").arg(d->indexDirectory, d->datasetName));
        d->file->setHeaderSize(4 * map->count());
        d->file->openHeaderFile();
        d->file->setScale(map->indexOf(QStringLiteral("SCALE")));
    }
    d->fillKeys();
    d->log(QStringLiteral("TraceHeaderMap initialized"));
}

void IndexFileCore::setTraceHeaderMap(TraceHeaderMap map)
{
    // The copy is kept here, so the caller's map may go; the pointer overload then works on the
    // copy.
    d->ownedHeaderMap.reset(new TraceHeaderMap(map));
    setTraceHeaderMap(d->ownedHeaderMap.get());
}

// The index files are named after their keys, so the name is formed anew and path() leads to the
// files of the new keys.
void IndexFileCore::changeKeys(QStringList keys)
{
    d->keys = keys;
    d->datasetIndexName = d->datasetName;
    for (const QString &key : keys)
        d->datasetIndexName += QStringLiteral("_%1").arg(key);
    d->fillKeys();
}

void IndexFileCore::setProgressCallbackFunction(void *context, IndexProgressCallback function)
{
    d->callbackContext = context;
    d->callback = function;
    d->log(QStringLiteral("Callback function initialized"));
}

void IndexFileCore::setSignalReceiver(QObject *receiver)
{
    d->signalReceiver = receiver;
}

void IndexFileCore::setStopFlag(const std::atomic<bool> *flag)
{
    d->stopFlag = flag;
}

// One outlet gets each report: the callback if set, else the event receiver, else the signal. Only
// the receiver's reports are thinned out by time.
void IndexFileCore::sendProgress(int percent, int now, int &nextTime, int send, const QString &text)
{
    if (d->callback) {
        d->callback(d->callbackContext, now, nextTime, percent);
        return;
    }
    if (!d->signalReceiver) {
        emit progressChanged(percent);
        return;
    }
    if (now <= nextTime)
        return;
    // At most one event goes out in three seconds: one sent at 500 ms holds back the others up to
    // 3500 ms.
    nextTime = now + 3000;
    if (send != 0 && d->stageCount != 0) {
        // The event queue takes ownership of the event. Handling events right away lets a receiver
        // in this thread react, for instance by asking for a stop, before the pass goes on.
        QCoreApplication::postEvent(d->signalReceiver, new IndexProgressEvent(percent, text));
        QCoreApplication::processEvents();
    }
}

qint64 IndexFileCore::memoryLimit() const
{
    return d->memoryLimit;
}

void IndexFileCore::setMemoryLimit(qint64 bytes)
{
    d->memoryLimit = bytes;
}

void IndexFileCore::limitBuildMemory(qint64 bytes)
{
    // Zero, and so any negative value, means no cap: partLimit then returns the memory limit
    // alone.
    d->buildMemory = qMax<qint64>(0, bytes);
}

// The share counts a record width per trace; a part holds two tables of a sort stride per trace,
// in three quarters of a cap (the blocks writing the sorted part take the rest). The merge holds
// two files of every part open: beyond mostCappedParts parts the parts grow past the cap instead.
qint64 IndexFileCorePrivate::partLimit()
{
    if (buildMemory <= 0)
        return memoryLimit;
    // With a cap of 1,200,000,000 bytes, a record width of 12 and a stride of 16 this gives
    // 337,500,000: 28,125,000 traces, whose two tables fill the 900,000,000 bytes of three
    // quarters.
    const qint64 capped = buildMemory * 3 / 4 * recordWidth / (2 * sortStride());
    // The added 1 makes up for the division rounding down, which could otherwise lead to one part
    // too many, and keeps the limit above zero when there are no traces.
    const qint64 fewest = buildTraces() * recordWidth / mostCappedParts + 1;
    return qMin(memoryLimit, qMax(capped, fewest));
}

int IndexFileCore::recordWidth() const
{
    return d->recordWidth;
}

QVector<int> IndexFileCore::keyWidths() const
{
    return d->keyWidths;
}

QVector<int> IndexFileCore::keyWordIndexes() const
{
    return d->keyWordIndexes;
}

QVector<int> IndexFileCore::keyTypes() const
{
    return d->keyTypes;
}

int IndexFileCore::stageIndex() const
{
    return d->stageIndex;
}

int IndexFileCore::stageCount() const
{
    return d->stageCount;
}

QStringList IndexFileCore::keys() const
{
    return d->keys;
}

QString IndexFileCore::firstKey() const
{
    // Without keys this is an empty string, not an access out of range.
    return d->keys.value(0);
}
