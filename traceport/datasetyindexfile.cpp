#include "datasetyindexfile.h"

#include "traceheadermapconversion_p.h"

#include <datasetpassport.h>
#include <dbdataset.h>
#include <dbmanager.h>
#include <indexfilecore.h>
#include <indexprogressevent.h>
#include <segyfile.h>
#include <trace.h>
#include <traceheadermap.h>

#include <QDir>
#include <vector>

struct DatasetYIndexFilePrivate
{
    int datasetId = -1;
    bool extractHeaderOnly = false;
    QStringList keys;
    DatasetHeader header;
    std::unique_ptr<TraceHeaderMap> traceHeaderMap;
    // What the readers fill for each trace, reused from trace to trace.
    std::unique_ptr<Trace> scratch;
    // Key-query mode.
    std::unique_ptr<IndexFileCore> core;
    // The traces read ahead of nextTrace(): a run of the walk at a time, since reading a run's
    // records and samples in one go spares the walk and the reads their work for each trace.
    struct RunAhead
    {
        // The run's traces in ready[next] .. ready[made - 1]: a list, so that traces() takes
        // them all in one append.
        QList<DatasetTrace *> ready;
        int next = 0;
        int made = 0;
        // What is left of the run after a trace that could not be read, which comes (as null,
        // with the reason) once the traces before it are handed out.
        quint32 first = 0;
        int left = 0;
        bool failed = false;
        QString failure;
        std::vector<char> records;
        std::vector<float *> samples;

        // The traces not handed out are deleted.
        void discard()
        {
            for (int i = next; i < made; ++i)
                delete ready.at(i);
            next = 0;
            made = 0;
            left = 0;
            failed = false;
        }
        // Room for COUNT traces at the start of the list, which is not shared then; null for
        // none.
        DatasetTrace **room(int count)
        {
            while (ready.size() < count)
                ready.append(nullptr);
            return count > 0 ? &ready[0] : nullptr;
        }
    } ahead;
    // Trace-list mode: the traces of the list and the index of the next one.
    std::unique_ptr<SegyFile> segy;
    QVector<int> traceNumbers;
    int position = -1;
    QString lastError;
    qint64 buildMemory = 0;
    std::function<qint64(qint64)> headerSupply;
    std::function<bool()> fileGate;
    std::function<void()> readableNotice;
    const std::atomic<bool> *stopFlag = nullptr;
    int lastTraces = 0; // how many traces() gave last

    bool isListMode() const { return position >= 0; }
};

namespace {

// The dataset with the id, or null when there is no line or survey of that id.
DBDataset *datasetOf(int id)
{
    DBObject *object = DBManager::instance()->object(id);
    if (!object)
        return nullptr;
    const DBNameSpace::ObjectType type = object->type();
    if (type != DBNameSpace::Line && type != DBNameSpace::Survey)
        return nullptr;
    return dynamic_cast<DBDataset *>(object);
}

DatasetPassport passportOf(DatasetNameSpace::DataCoding coding, int samples, int traces,
                           const DatasetHeader &header)
{
    DatasetPassport passport;
    passport.addValue(QStringLiteral("BITS"), DatasetNameSpace::size(coding) * 8);
    passport.addValue(QStringLiteral("NUMSMP"), samples);
    passport.addValue(QStringLiteral("QTR"), traces);
    for (int i = 0; i < header.count(); ++i) {
        const DatasetHeaderWord &word = header.at(i);
        passport.addValue(QStringLiteral("%1_min").arg(word.name()), word.minimum());
        passport.addValue(QStringLiteral("%1_max").arg(word.name()), word.maximum());
    }
    return passport;
}

// "# *" selects every trace; otherwise the numbers after "# " separated by ", ", with text that
// is no number read as 0.
QVector<int> traceNumbersOf(const QString &query, int traceCount)
{
    QVector<int> numbers;
    if (query.contains(QLatin1Char('*'))) {
        numbers.reserve(qMax(traceCount, 0));
        for (int i = 0; i < traceCount; ++i)
            numbers.append(i);
        return numbers;
    }
    const QStringList parts = query.simplified().mid(2).split(QStringLiteral(", "));
    for (const QString &part : parts)
        numbers.append(part.toInt());
    return numbers;
}

// A trace of the dataset library holding a copy of the record the reader filled and SAMPLES
// samples that READ converts straight into it; null when READ fails.
template <typename Read>
DatasetTrace *datasetTrace(const Trace &filled, const DatasetHeader &header, int samples,
                           const Read &read)
{
    std::unique_ptr<DatasetTrace> trace(
        new DatasetTrace(filled.header, filled.headerSize, header));
    if (samples > 0 && !read(trace->resizeData(samples)))
        return nullptr;
    return trace.release();
}

bool isWordStart(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}

bool isWordCharacter(QChar c)
{
    return isWordStart(c) || (c.unicode() >= '0' && c.unicode() <= '9');
}

// The key word of PIECE, a ':'-separated piece of a query as written: from the first letter or
// underscore, the first run of word characters that white space follows before the piece's last
// other character; empty for none. It is the first word that a space follows in the simplified
// piece ("[A-Za-z_]+[A-Za-z0-9_]*\s+"), found without making the simplified text: every
// seismogram's query is matched against the open keys, and making the pieces cost over half as
// much as the walk's own parsing.
QStringView pieceKey(QStringView piece)
{
    qsizetype n = piece.size();
    // Simplification trims the white space at the end.
    while (n > 0 && piece.at(n - 1).isSpace())
        --n;
    for (qsizetype i = 0; i < n;) {
        if (!isWordCharacter(piece.at(i))) {
            ++i;
            continue;
        }
        // A run of word characters: the word starts at its first letter or underscore.
        qsizetype start = -1;
        qsizetype end = i;
        for (; end < n && isWordCharacter(piece.at(end)); ++end) {
            if (start < 0 && isWordStart(piece.at(end)))
                start = end;
        }
        if (start >= 0 && end < n && piece.at(end).isSpace())
            return piece.mid(start, end - start);
        i = end;
    }
    return QStringView();
}

// Hands TAKE the key word of each piece of QUERY that has one, in order.
template <typename Take>
void forEachKey(const QString &query, const Take &take)
{
    const QStringView text(query);
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = text.indexOf(QLatin1Char(':'), from);
        if (to < 0)
            to = text.size();
        const QStringView key = pieceKey(text.mid(from, to - from));
        if (!key.isEmpty())
            take(key);
        from = to + 1;
    }
}

// Whether QUERY's key words are KEYS, as parseKeys() would list them.
bool hasKeys(const QString &query, const QStringList &keys)
{
    int count = 0;
    bool same = true;
    forEachKey(query, [&](QStringView key) {
        same = same && count < keys.size() && key == QStringView(keys.at(count));
        ++count;
    });
    return same && count == keys.size();
}

} // namespace

DatasetYIndexFile::DatasetYIndexFile(QObject *parent)
    : QObject(parent)
    , d(new DatasetYIndexFilePrivate)
{ }

DatasetYIndexFile::DatasetYIndexFile(int datasetId, QObject *parent)
    : DatasetYIndexFile(parent)
{
    d->datasetId = datasetId;
}

DatasetYIndexFile::~DatasetYIndexFile()
{
    close();
}

void DatasetYIndexFile::setDatasetId(int id)
{
    d->datasetId = id;
}

int DatasetYIndexFile::datasetId() const
{
    return d->datasetId;
}

void DatasetYIndexFile::setExtractHeaderOnly(bool headerOnly)
{
    d->extractHeaderOnly = headerOnly;
}

bool DatasetYIndexFile::isExtractHeaderOnly() const
{
    return d->extractHeaderOnly;
}

QString DatasetYIndexFile::lastError() const
{
    return d->lastError;
}

void DatasetYIndexFile::limitBuildMemory(qint64 bytes)
{
    d->buildMemory = bytes;
}

bool DatasetYIndexFile::fail(const QString &error)
{
    d->lastError = error;
    return false;
}

bool DatasetYIndexFile::open(const QString &query, bool *needBuild)
{
    close();
    d->lastError.clear();
    const DBDataset *dataset = datasetOf(d->datasetId);
    if (!dataset)
        return fail(tr("There is no dataset with id %1").arg(d->datasetId));
    if (query.contains(QLatin1Char('#')))
        return openTraceList(*dataset, query, needBuild);
    return openKeyQuery(*dataset, query, needBuild);
}

bool DatasetYIndexFile::openBuild(const QString &name, const QString &folder,
                                  const QString &segyFile, const DatasetHeader &header, int traces,
                                  int samples, DatasetNameSpace::DataCoding coding,
                                  const QString &query)
{
    close();
    d->lastError.clear();
    return openKeys(name, folder, segyFile, header, passportOf(coding, samples, traces, header),
                    query, nullptr);
}

void DatasetYIndexFile::setHeaderSupply(const std::function<qint64(qint64)> &wait)
{
    d->headerSupply = wait;
}

void DatasetYIndexFile::setFileGate(const std::function<bool()> &gate)
{
    d->fileGate = gate;
}

void DatasetYIndexFile::setReadableNotice(const std::function<void()> &notice)
{
    d->readableNotice = notice;
}

void DatasetYIndexFile::setStopFlag(const std::atomic<bool> *flag)
{
    d->stopFlag = flag;
}

bool DatasetYIndexFile::openKeyQuery(const DBDataset &dataset, const QString &query,
                                     bool *needBuild)
{
    const DatasetHeader header = dataset.header();
    return openKeys(dataset.name(), dataset.internalPath(), dataset.fileName(), header,
                    passportOf(dataset.dataCoding(), dataset.sampleCount(), dataset.traceCount(),
                               header),
                    query, needBuild);
}

bool DatasetYIndexFile::openKeys(const QString &name, const QString &folder,
                                 const QString &segyFile, const DatasetHeader &header,
                                 const DatasetPassport &passport, const QString &query,
                                 bool *needBuild)
{
    d->keys = parseKeys(query);
    d->header = header;
    auto core = std::make_unique<IndexFileCore>(name, folder, segyFile, QStringLiteral("segy"),
                                                passport, d->keys);
    if (!core->isInitialized())
        return fail(core->lastError());
    auto map = std::make_unique<TraceHeaderMap>(toTraceHeaderMap(d->header));
    core->setTraceHeaderMap(map.get());
    // The map is where an unknown key shows.
    if (!core->isInitialized() || !core->prepare(query))
        return fail(core->lastError());
    const bool exist = core->indexExist() && core->dopIndexExist() && core->verifyDopFile();
    if (needBuild)
        *needBuild = !exist;
    d->core = std::move(core);
    d->traceHeaderMap = std::move(map);
    d->scratch = std::make_unique<Trace>(d->traceHeaderMap.get());
    return true;
}

bool DatasetYIndexFile::openTraceList(const DBDataset &dataset, const QString &query,
                                      bool *needBuild)
{
    auto segy = std::make_unique<SegyFile>(dataset.fileName());
    if (!segy->open())
        return fail(segy->lastError());
    const QString headerPath =
        QDir(dataset.internalPath())
            .absoluteFilePath(QStringLiteral("%1.%2").arg(dataset.name(), QStringLiteral("mhd")));
    segy->setDatasetHeaderPath(headerPath);
    if (!segy->openHeaderFile()) {
        segy->close();
        return fail(segy->lastError());
    }
    d->header = dataset.header();
    d->traceHeaderMap = std::make_unique<TraceHeaderMap>(toTraceHeaderMap(d->header));
    d->scratch = std::make_unique<Trace>(d->traceHeaderMap.get());
    segy->setHeaderSize(4 * qint64(d->header.count()));
    d->traceNumbers = traceNumbersOf(query, dataset.traceCount());
    d->position = 0;
    d->segy = std::move(segy);
    if (needBuild)
        *needBuild = false;
    return true;
}

bool DatasetYIndexFile::isOpen() const
{
    return d->isListMode() ? d->segy != nullptr : d->core != nullptr;
}

void DatasetYIndexFile::close()
{
    d->ahead.discard();
    d->scratch.reset();
    d->traceHeaderMap.reset();
    if (d->segy)
        d->segy->close();
    d->segy.reset();
    d->position = -1;
    d->traceNumbers.clear();
    d->core.reset();
}

bool DatasetYIndexFile::buildIndexes()
{
    if (!d->core)
        return fail(tr("No key query is open"));
    d->core->setSignalReceiver(this);
    d->core->setProgressCallbackFunction(nullptr, nullptr);
    d->core->limitBuildMemory(d->buildMemory);
    d->core->setHeaderSupply(d->headerSupply);
    d->core->setFileGate(d->fileGate);
    d->core->setReadableNotice(d->readableNotice);
    d->core->setStopFlag(d->stopFlag);
    if (d->core->createIndex() != 0)
        return true;
    return fail(d->core->lastError());
}

bool DatasetYIndexFile::execute()
{
    if (d->isListMode()) {
        // The list is not rewound: a list read to its end stays there.
        d->segy->fileReset();
        return true;
    }
    if (!d->core)
        return fail(tr("Nothing is open"));
    d->ahead.discard();
    if (d->core->firstTracePosition())
        return true;
    return fail(d->core->lastError());
}

DatasetTrace *DatasetYIndexFile::nextTrace()
{
    return d->isListMode() ? nextListTrace() : nextIndexTrace();
}

DatasetTrace *DatasetYIndexFile::nextListTrace()
{
    if (d->position >= d->traceNumbers.size())
        return nullptr;
    const int number = d->traceNumbers.at(d->position++);
    SegyFile *segy = d->segy.get();
    Trace &filled = *d->scratch;
    DatasetTrace *trace = number >= 0 && number < segy->numTraces()
            && segy->traceHeader(number, &filled, true)
        ? datasetTrace(filled, d->header, d->extractHeaderOnly ? 0 : segy->numSamples(),
                       [&](float *out) { return segy->traceData(number, out); })
        : nullptr;
    if (trace)
        return trace;
    // A trace that cannot be read ends the list rather than coming back empty.
    d->position = d->traceNumbers.size();
    const QString reason = segy->lastError();
    fail(number >= 0 && number < segy->numTraces()
             ? reason
             : tr("Trace %1 is outside the file of %2 traces").arg(number).arg(segy->numTraces()));
    return nullptr;
}

DatasetTrace *DatasetYIndexFile::nextIndexTrace()
{
    return d->core && hasRunAhead() ? d->ahead.ready.at(d->ahead.next++) : nullptr;
}

bool DatasetYIndexFile::hasRunAhead()
{
    auto &ahead = d->ahead;
    if (ahead.next == ahead.made && !ahead.failed && !readRun())
        return false;
    if (ahead.next < ahead.made)
        return true;
    ahead.failed = false;
    return fail(ahead.failure);
}

bool DatasetYIndexFile::readRun()
{
    IndexFileCore *core = d->core.get();
    const int samples = d->extractHeaderOnly ? 0 : core->sampleCount();
    auto &ahead = d->ahead;
    ahead.next = 0;
    ahead.made = 0;
    if (ahead.left == 0)
        ahead.left = core->nextRun(core->runTraces(), &ahead.first);
    if (ahead.left == 0) {
        // A walk ends quietly after its last trace; one over a damaged index says why.
        if (!core->lastError().isEmpty())
            fail(core->lastError());
        return false;
    }
    const int bytes = 4 * d->traceHeaderMap->count();
    // The records are copied into the traces: straight from the reader where it can show them.
    int read = ahead.left;
    const char *records = core->viewTraceHeaders(ahead.first, ahead.left);
    if (!records) {
        ahead.records.resize(size_t(ahead.left) * size_t(bytes));
        read = core->traceHeaders(ahead.first, ahead.left, ahead.records.data());
        records = ahead.records.data();
    }
    ahead.samples.resize(size_t(read));
    DatasetTrace **traces = ahead.room(read);
    DatasetTrace::makeRun(read, records, bytes, d->header, samples, traces,
                          ahead.samples.data());
    ahead.made = read;
    if (samples > 0) {
        // The traces from the first whose samples cannot be read are not handed out.
        ahead.made = core->traceSamples(ahead.first, read, ahead.samples.data());
        for (int k = ahead.made; k < read; ++k)
            delete traces[k];
    }
    ahead.failed = ahead.made < ahead.left;
    if (ahead.failed)
        ahead.failure = core->lastError();
    // The trace that failed is passed over, as a step to it would be.
    const int passed = ahead.made + (ahead.failed ? 1 : 0);
    ahead.first += quint32(passed);
    ahead.left -= passed;
    return true;
}

DatasetTraceList DatasetYIndexFile::traces()
{
    DatasetTraceList list;
    // Seismograms read one after another tend to be of one size: room for as many at once.
    list.reserve(d->lastTraces);
    if (d->isListMode()) {
        while (DatasetTrace *trace = nextTrace())
            list.append(trace);
    } else {
        // A run at a time, as nextTrace() would give its traces.
        auto &ahead = d->ahead;
        while (d->core && hasRunAhead()) {
            list += ahead.next == 0 && ahead.made == ahead.ready.size()
                ? ahead.ready
                : ahead.ready.mid(ahead.next, ahead.made - ahead.next);
            ahead.next = ahead.made;
        }
    }
    d->lastTraces = list.size();
    return list;
}

bool DatasetYIndexFile::executeQuery(const QString &query)
{
    const bool keyQuery = !query.contains(QLatin1Char('#'));
    if (keyQuery && d->core && hasKeys(query, d->keys)) {
        if (!d->core->prepare(query))
            return fail(d->core->lastError());
        // An index found damaged since it was opened is opened anew, which rebuilds it.
        if (execute())
            return true;
    }
    bool needBuild = true;
    if (!open(query, &needBuild))
        return false;
    if (needBuild && !buildIndexes())
        return false;
    return execute();
}

QStringList DatasetYIndexFile::parseKeys(const QString &query) const
{
    QStringList keys;
    forEachKey(query, [&](QStringView key) { keys.append(key.toString()); });
    return keys;
}

void DatasetYIndexFile::customEvent(QEvent *event)
{
    if (event->type() != IndexProgressEvent::eventType) {
        QObject::customEvent(event);
        return;
    }
    const int percent = static_cast<IndexProgressEvent *>(event)->progress();
    emit progressChanged(percent == 100 ? 99 : percent);
}
