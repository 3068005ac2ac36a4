/*
 * Copies SEG-Y files into new files beside them while filling source and receiver geometry from
 * one SPS object into the trace headers. The caller sets the object, the paths and the header
 * layout, then calls execute, which takes the files one after another. For each file the headers
 * go over as they are, the header words and SPS formats are checked, and each trace is matched by
 * field record and channel to a relation row, whose line and point numbers lead to coordinates.
 * Query results are cached per file in the private struct, and a destination is committed only if
 * its whole copy succeeded.
 */
#include "spssassigngeometryexecutor.h"

#include <datasetconversion.h>
#include <datasetnamespace.h>
#include <exesignalrequester.h>
#include <fuzzycompare.h>
#include <geopointfile.h>
#include <georelationfile.h>
#include <hubobjectmanager.h>
#include <hubsegyfunctions.h>
#include <hubsps.h>
#include <spsnamespace.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QtEndian>
#include <QtMath>

#include <cmath>
#include <limits>

namespace {

// Length in bytes of the header before a trace's samples. Header edits are made in a buffer of
// this size, so each word used must lie inside it; resolveWords checks that.
const int TraceHeaderSize = 240;
// Traces are read and written about this many bytes at a time.
const qint64 CopyBlockBytes = 1 << 20;

// The trace-header words the job reads or writes.
enum Role {
    // FieldRecord and Channel are read to find the relation row; the other roles are written by
    // assignTrace.
    FieldRecord,
    Channel,
    Offset,
    ReceiverElevation,
    SourceElevation,
    SourceX,
    SourceY,
    ReceiverX,
    ReceiverY,
    SourcePoint,
    ReceiverPoint,
    SourceLine,
    ReceiverLine,
    // Sizes the word tables, so it has to stay last.
    RoleCount
};

// The table is indexed by Role, so its entries must follow the order of the enum. NoneWord only
// fills the place of ReceiverElevation, whose name comes from a constant of its own.
QString roleWordName(Role role)
{
    using namespace DatasetNameSpace;
    static const HeaderWord words[RoleCount] = {
        FieldRecordWord,   ChannelWord,    OffsetWord,      NoneWord,      SourceElevationWord,
        SourceXWord,       SourceYWord,    ReceiverXWord,   ReceiverYWord, SourcePointWord,
        ReceiverPointWord, SourceLineWord, ReceiverLineWord
    };
    return role == ReceiverElevation ? QString::fromLatin1(receiverElevationWordName)
                                     : toString(words[role]);
}

// Columns of the relation rows asked for, in this order.
enum RelationColumn {
    // The values index the rows that relationRows returns, so a change here needs the same change
    // in its column list.
    RSourceLine,
    RReceiverLine,
    RSourcePoint,
    RFromReceiver,
    RFromChannel,
    RToChannel,
    // Asked for only when the relation file has this column. Being last, it can be left out
    // without moving the columns before it.
    RToReceiver
};

// The same text serves to test a format for a word and to name the column in a query, so both go
// through here.
QString column(SpsNameSpace::Word word)
{
    return SpsNameSpace::toString(word);
}

// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
qint64 roundHalfUp(double value)
{
    return qint64(std::floor(value + 0.5));
}

} // namespace

// Holds the caller's settings, the state of one run and the state of the file at work. There is
// one source and one destination object, reused for each path, so files cannot be processed side
// by side and both must be closed before the next one starts.
struct SpsSSAssignGeometryExecutorPrivate
{
    // A point's easting, northing and elevation; empty when the set has no such point.
    using PointValues = QVector<double>;
    using PointKey = QPair<double, double>;

    int objectId = -1;
    QStringList fileNames;
    DatasetHeader header;
    bool keepTracesWithoutGeometry = false;
    ExeSignalRequester *requester = nullptr;
    HubSps *sps = nullptr;
    QFile source;
    QSaveFile destination;
    HubSegyLayout layout;

    // Per file.
    DatasetHeaderWord words[RoleCount];
    QVector<DatasetHeaderWord> scalarWords;
    // Runs parallel to scalarWords: entry i is the multiplier that the scalar word i of the
    // current trace calls for. copyTrace refreshes it before each trace is assigned.
    QVector<double> scalarFactors;
    bool geometryAvailable = false;
    // Why no trace can get geometry, when geometryAvailable is false.
    QString geometryMissing;
    bool hasToReceiver = false;
    // Traces that matched a relation but lack a point are counted neither here nor in
    // unmatchedTraces, so the two may add up to less than the trace count.
    qint64 assignedTraces = 0;
    qint64 unmatchedTraces = 0;
    // The first error of the file at work, and the files that failed with theirs.
    QString fileFailure;
    QStringList failedFiles;
    // Keyed by field record; the rows are all relations of that record, whatever their channels.
    QHash<double, QList<QVector<QVariant>>> relations;
    QHash<PointKey, PointValues> sPoints;
    QHash<PointKey, PointValues> rPoints;
    // Counts queries to the SPS files, not cache hits. It runs on over all files of a run, while
    // the caches are emptied for each file.
    qint64 lookups = 0;
    int lastProgress = -1;

    void clearCaches()
    {
        relations.clear();
        sPoints.clear();
        rPoints.clear();
    }

    // Finds the multiplier by the name of the scalar word that the given word refers to. A word
    // whose scalar is not in the layout is written unscaled.
    double factorOf(const DatasetHeaderWord &word) const
    {
        for (int i = 0; i < scalarWords.size(); ++i) {
            if (scalarWords.at(i).name() == word.scalarName())
                return scalarFactors.at(i);
        }
        return 1.0;
    }

    // Returns the relation rows of a field record, querying the relation file once per record. An
    // empty answer is cached too, so a record without relations costs one query, not one per
    // trace. The result refers into the cache and stays valid as long as relations is not changed.
    const QList<QVector<QVariant>> &relationRows(double record)
    {
        auto it = relations.find(record);
        if (it == relations.end()) {
            QStringList columns {
                column(SpsNameSpace::SourceLine),  column(SpsNameSpace::ReceiverLine),
                column(SpsNameSpace::PointNumber), column(SpsNameSpace::FromReceiver),
                column(SpsNameSpace::FromChannel), column(SpsNameSpace::ToChannel)
            };
            if (hasToReceiver)
                columns << column(SpsNameSpace::ToReceiver);
            ++lookups;
            it = relations.insert(record,
                                  sps->xFile()->values({ column(SpsNameSpace::FieldRecordNumber) },
                                                       { record }, columns));
        }
        return it.value();
    }

    // Returns easting, northing and elevation of a point, from the cache or by one query; a
    // missing point is cached as an empty vector. The file must not be null: assignTrace gets here
    // only when checkPointFormats found both point files with their needed words. If several rows
    // match, the first is used.
    PointValues point(GeoPointFile *file, QHash<PointKey, PointValues> *cache,
                      SpsNameSpace::Word lineWord, double line, double number)
    {
        const PointKey key(line, number);
        auto it = cache->find(key);
        if (it != cache->end())
            return it.value();
        const GeoFormat format = file->format();
        QStringList columns;
        for (SpsNameSpace::Word word :
             { SpsNameSpace::Easting, SpsNameSpace::Northing, SpsNameSpace::SurfaceElevation }) {
            if (format.contains(column(word)))
                columns << column(word);
        }
        ++lookups;
        const QList<QVector<QVariant>> rows = file->values(
            { column(lineWord), column(SpsNameSpace::PointNumber) }, { line, number }, columns);
        PointValues values;
        if (!rows.isEmpty()) {
            // Easting and northing are optional words: a point without them lies at 0.
            values = { 0.0, 0.0, 0.0 };
            // The row holds only the columns the format has, so c counts those while i counts the
            // three fixed places. With no easting column, values[0] stays 0, values[1] takes row
            // column 0 and values[2] takes column 1. The loop needs Easting, Northing and
            // SurfaceElevation to follow one another in the Word enum.
            int c = 0;
            for (int i = 0; i < 3; ++i) {
                const SpsNameSpace::Word word = SpsNameSpace::Word(SpsNameSpace::Easting + i);
                if (format.contains(column(word)))
                    values[i] = rows.first().value(c++).toDouble();
            }
        }
        cache->insert(key, values);
        return values;
    }
};

SpsSSAssignGeometryExecutor::SpsSSAssignGeometryExecutor()
    : d(new SpsSSAssignGeometryExecutorPrivate)
{ }

SpsSSAssignGeometryExecutor::~SpsSSAssignGeometryExecutor()
{
    delete d;
}

void SpsSSAssignGeometryExecutor::setObjectId(int id)
{
    d->objectId = id;
}

void SpsSSAssignGeometryExecutor::setFileNames(const QStringList &fileNames)
{
    d->fileNames = fileNames;
}

void SpsSSAssignGeometryExecutor::setHeaderWords(const DatasetHeader &header)
{
    d->header = header;
}

// Decides what happens to a trace that finds no relation or point: with true it is copied
// unchanged, with false it is left out of the destination. It also decides whether a point file
// lacking needed words is an error or a warning.
void SpsSSAssignGeometryExecutor::setKeepTracesWithoutGeometry(bool keep)
{
    d->keepTracesWithoutGeometry = keep;
}

// Valid for the latest run, as execute starts the count again from zero.
qint64 SpsSSAssignGeometryExecutor::lookupCount() const
{
    return d->lookups;
}

// Sends a message to the requester, if there is one. The first error since fileFailure was last
// cleared is kept as the reason shown in the closing summary; this comes before the requester
// test, so it is recorded without a requester as well.
void SpsSSAssignGeometryExecutor::report(ExeMessage::Type type, const QString &text,
                                         const QString &group)
{
    if (type == ExeMessage::Error && d->fileFailure.isEmpty())
        d->fileFailure = text;
    if (!d->requester)
        return;
    if (group.isEmpty())
        d->requester->setMessage(ExeMessage(type, text));
    else
        d->requester->setMessage(ExeMessage(type, text), group);
}

void SpsSSAssignGeometryExecutor::reportProgress(int percent)
{
    if (d->requester)
        d->requester->setProgress(percent);
}

// Returns false if the object is missing or of another type, or if the job was cancelled; in these
// cases finish is not called. A file that fails does not stop the run: its error is collected, the
// next file is taken, and the result is still true, so callers learn of failed files from the
// messages.
bool SpsSSAssignGeometryExecutor::execute(ExeSignalRequester *requester)
{
    d->requester = requester;
    d->lookups = 0;
    report(ExeMessage::Information, tr("Assign geometry..."));
    reportProgress(0);

    HubObject *object = HubObjectManager::instance()->object(d->objectId);
    if (!object) {
        report(ExeMessage::Error, tr("Failed: SPS object is missing."));
        return false;
    }
    if (object->typeId() != DBNameSpace::Sps) {
        report(
            ExeMessage::Error,
            tr("Failed: %1 '%2' is missing.")
                .arg(RussianNameSpace::inSentence(
                         object->typeName(RussianNameSpace::Nominative, 1)),
                     object->name()));
        return false;
    }
    // The cast relies on the type check above.
    d->sps = static_cast<HubSps *>(object);

    d->failedFiles.clear();
    const QStringList fileNames = d->fileNames;
    for (const QString &path : fileNames) {
        // Without this, a failing file would be listed with the error of an earlier one.
        d->fileFailure.clear();
        const FileResult result = assignPath(path, QFileInfo(path).fileName());
        if (result == Cancelled)
            return false;
        if (result == Failed)
            d->failedFiles
                << QStringLiteral("'%1': %2").arg(QDir::toNativeSeparators(path), d->fileFailure);
    }

    report(ExeMessage::Separator, QString());
    const bool errors = !d->failedFiles.isEmpty();
    if (errors)
        report(ExeMessage::Error,
               tr("Geometry is not assigned to %1 of %n SEG-Y files:<br />%2", nullptr,
                  fileNames.size())
                   .arg(d->failedFiles.size())
                   .arg(d->failedFiles.join(QStringLiteral("<br />"))));
    report(ExeMessage::Information,
           tr("Assign geometry has been done %1.")
               .arg(errors
                        ? QStringLiteral("(<font color='#FF0000'>%1</font>)").arg(tr("with errors"))
                        : tr("successfully")));
    // The traces themselves bring the progress to 99 at most, so 100 appears only here, after the
    // last file.
    reportProgress(100);
    if (d->requester)
        d->requester->finish();
    return true;
}

// Takes one file from opening to commit. Each way out leaves the source closed and the destination
// either committed or discarded, which the next path needs because it reuses both objects. The
// destination is checked for assigned traces before the commit, since afterwards the new file
// would already be in place.
SpsSSAssignGeometryExecutor::FileResult
SpsSSAssignGeometryExecutor::assignPath(const QString &path, const QString &group)
{
    if (!openSource(path, group))
        return Failed;
    if (!openDestination(temporaryFileName(path), group)) {
        d->source.close();
        return Failed;
    }
    FileResult result = assignFile(group);
    d->source.close();
    if (result == Done && !checkAssigned(group))
        result = Failed;
    if (result != Done) {
        removeDestination();
        return result;
    }
    if (!d->destination.commit()) {
        report(ExeMessage::Error,
               tr("Failed: cannot write destination SEG-Y file '%1'.")
                   .arg(QDir::toNativeSeparators(d->destination.fileName())),
               group);
        return Failed;
    }
    report(ExeMessage::Information, tr("Done."), group);
    return Done;
}

// Fails a file that has traces of which none got geometry, even when such traces are kept, so a
// plain copy is not delivered as a result. A file without traces passes. The reason is the one
// checkPointFormats found, if any. Otherwise, with 100 traces, 100 unmatched ones mean that no
// relation fits, while 99 mean that at least one relation was found but its points were not.
bool SpsSSAssignGeometryExecutor::checkAssigned(const QString &group)
{
    if (d->layout.traceCount == 0 || d->assignedTraces > 0)
        return true;
    QString reason = d->geometryMissing;
    if (reason.isEmpty()) {
        reason = d->unmatchedTraces == d->layout.traceCount
            ? tr("no relation of the SPS set holds the field record and channel of a trace")
            : tr("the SPS set lacks the points of their relations");
    }
    report(ExeMessage::Error,
           tr("Failed: no trace of SEG-Y file '%1' got its geometry: %2.")
               .arg(QDir::toNativeSeparators(d->source.fileName()), reason),
           group);
    return false;
}

// Opens the file and reads its layout, on which the copying of headers and traces depends. On
// failure the source is left closed.
bool SpsSSAssignGeometryExecutor::openSource(const QString &path, const QString &group)
{
    const QString native = QDir::toNativeSeparators(path);
    report(ExeMessage::Separator, QString());
    report(ExeMessage::Information, tr("Assign geometry from SEG-Y file '%1'...").arg(native),
           group);
    d->source.setFileName(path);
    // Every trace is read once, whole, into our own buffer.
    if (!d->source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        report(ExeMessage::Error, tr("Failed: cannot open source SEG-Y file '%1'.").arg(native),
               group);
        return false;
    }
    // Starts from a fresh layout so that no value of the previous file is carried over.
    d->layout = HubSegyLayout();
    if (!readSegyLayout(&d->source, &d->layout)
        || d->layout.dataCoding == DatasetNameSpace::NoneCoding) {
        report(ExeMessage::Error,
               tr("Failed: cannot parse header of source SEG-Y file '%1'.").arg(native), group);
        d->source.close();
        return false;
    }
    return true;
}

// Builds an unused name in the folder of the source by adding tildes to the part before the first
// dot: 'shot.sgy' becomes 'shot~.sgy', or 'shot~~.sgy' if that exists, and 'line.1.sgy' becomes
// 'line~.1.sgy'. Despite the method's name, this is the name the finished file keeps.
QString SpsSSAssignGeometryExecutor::temporaryFileName(const QString &path)
{
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    const QString suffix = info.completeSuffix();
    QString name = QStringLiteral("%1~").arg(info.baseName());
    QString file = QStringLiteral("%1.%2").arg(name, suffix);
    while (folder.exists(file)) {
        name = QStringLiteral("%1~").arg(name);
        file = QStringLiteral("%1.%2").arg(name, suffix);
    }
    return folder.absoluteFilePath(file);
}

// The save file collects the data under a temporary name and takes the given one at commit, so
// nothing appears under that name before then.
bool SpsSSAssignGeometryExecutor::openDestination(const QString &path, const QString &group)
{
    const QString native = QDir::toNativeSeparators(path);
    report(ExeMessage::Information, tr("Destination SEG-Y file is '%1'.").arg(native), group);
    d->destination.setFileName(path);
    if (!d->destination.open(QIODevice::WriteOnly)) {
        report(ExeMessage::Error,
               tr("Failed: cannot open destination SEG-Y file '%1'.").arg(native), group);
        return false;
    }
    return true;
}

void SpsSSAssignGeometryExecutor::removeDestination()
{
    // A save file that is not committed leaves nothing behind.
    d->destination.cancelWriting();
    // After cancelWriting this commit cannot succeed; it closes the device and deletes the
    // temporary file, so that the object can be opened again for the next path.
    d->destination.commit();
}

// Fills the opened destination from the opened source, without closing or committing either. The
// checks of the words and formats must come before copyTraces, which relies on the word table, the
// scalar lists and the geometry flags they set.
SpsSSAssignGeometryExecutor::FileResult
SpsSSAssignGeometryExecutor::assignFile(const QString &group)
{
    report(ExeMessage::Information, tr("Assignment..."));
    reportProgress(0);
    d->clearCaches();

    // Everything before the first trace (the text and binary headers and any extended text
    // headers) goes over as it is.
    QByteArray head(int(d->layout.firstTraceOffset), Qt::Uninitialized);
    if (!d->source.seek(0) || d->source.read(head.data(), head.size()) != head.size()) {
        report(ExeMessage::Error,
               tr("Failed: cannot read source SEG-Y file '%1'.")
                   .arg(QDir::toNativeSeparators(d->source.fileName())),
               group);
        return Failed;
    }
    if (d->destination.write(head) != head.size()) {
        report(ExeMessage::Error,
               tr("Failed: cannot write destination SEG-Y file '%1'.")
                   .arg(QDir::toNativeSeparators(d->destination.fileName())),
               group);
        return Failed;
    }
    if (!resolveWords(group) || !checkPointFormats())
        return Failed;
    return copyTraces(group);
}

// Looks up the word of each role and the scalar words in the layout the caller gave. All unusable
// words are reported before failing, so that the user can correct them in one go.
bool SpsSSAssignGeometryExecutor::resolveWords(const QString &group)
{
    Q_UNUSED(group)
    auto fits = [](const DatasetHeaderWord &word) {
        // The position is a zero-based byte offset: a 4-byte word at 236 ends at 240 and fits, at
        // 237 it does not. readHeaderWord and writeHeaderWord use the position without a check of
        // their own and depend on this one.
        const int size = DatasetNameSpace::size(word.dataCoding());
        return size > 0 && word.position() >= 0 && word.position() + size <= TraceHeaderSize;
    };
    QStringList offending;
    for (int role = 0; role < RoleCount; ++role) {
        const QString name = roleWordName(Role(role));
        const int index = d->header.index(name);
        if (index < 0 || !fits(d->header.at(index)))
            offending << name;
        else
            d->words[role] = d->header.at(index);
    }
    d->scalarWords.clear();
    for (int i = 0; i < d->header.count(); ++i) {
        const DatasetHeaderWord &word = d->header.at(i);
        if (!word.isScalar())
            continue;
        if (fits(word))
            d->scalarWords << word;
        else
            offending << word.name();
    }
    // Keeps the factors as long as the word list, since both are read with the same index.
    d->scalarFactors.fill(1.0, d->scalarWords.size());
    for (const QString &name : qAsConst(offending))
        report(ExeMessage::Error, tr("Failed: invalid trace-header layout: word '%1'.").arg(name));
    return offending.isEmpty();
}

// Checks that the source and receiver point files have the line, point number and elevation words.
// If one lacks some, the file fails, unless traces without geometry are kept: then it is a warning
// and geometryAvailable turns off the lookups. Easting and northing are not demanded.
bool SpsSSAssignGeometryExecutor::checkPointFormats()
{
    // The words of the list the file lacks, by name.
    auto lacking = [](const GeoDatabaseFile *file,
                      std::initializer_list<SpsNameSpace::Word> words) {
        // A missing file counts as one with an empty format, so it lacks each of the words and
        // ends up in the same branch as an incomplete one.
        const GeoFormat format = file ? file->format() : GeoFormat();
        QStringList names;
        for (SpsNameSpace::Word word : words) {
            if (!format.contains(column(word)))
                names << SpsNameSpace::translatedWordName(word);
        }
        return names;
    };
    d->geometryAvailable = true;
    d->geometryMissing.clear();
    const struct
    {
        const GeoDatabaseFile *file;
        QStringList missing;
        QString reason;
    } checks[] = {
        { d->sps->sFile(),
          lacking(d->sps->sFile(),
                  { SpsNameSpace::SourceLine, SpsNameSpace::PointNumber,
                    SpsNameSpace::SurfaceElevation }),
          tr("S file format is invalid: '%1' lacks %2") },
        { d->sps->rFile(),
          lacking(d->sps->rFile(),
                  { SpsNameSpace::ReceiverLine, SpsNameSpace::PointNumber,
                    SpsNameSpace::SurfaceElevation }),
          tr("R file format is invalid: '%1' lacks %2") },
    };
    for (const auto &check : checks) {
        if (check.missing.isEmpty())
            continue;
        const QString reason = check.reason.arg(
            QDir::toNativeSeparators(check.file ? check.file->fileName() : QString()),
            check.missing.join(QStringLiteral(", ")));
        if (!d->keepTracesWithoutGeometry) {
            report(ExeMessage::Error, tr("Failed: %1.").arg(reason));
            return false;
        }
        report(ExeMessage::Warning, tr("%1. Skip...").arg(reason));
        d->geometryAvailable = false;
        // The first reason found is the one checkAssigned will show; the second file still gets
        // its own warning.
        if (d->geometryMissing.isEmpty())
            d->geometryMissing = reason;
    }
    // Without relations no trace finds its geometry.
    if (!d->sps->xFile()) {
        d->geometryAvailable = false;
        d->geometryMissing = tr("the SPS set has no relation file");
    }
    // Decides both whether relationRows asks for the last receiver and how assignTrace works out
    // the receiver point, so it must be set before the first trace.
    d->hasToReceiver =
        d->sps->xFile() && d->sps->xFile()->format().contains(column(SpsNameSpace::ToReceiver));
    return true;
}

// Reads the traces block by block, lets copyTrace append each result to a buffer and writes that
// buffer once per block. A cancel or an error returns at once, and assignPath then discards what
// was written.
SpsSSAssignGeometryExecutor::FileResult
SpsSSAssignGeometryExecutor::copyTraces(const QString &group)
{
    const qint64 traceSize = d->layout.traceSize;
    const qint64 traceCount = d->layout.traceCount;
    // Whole traces a block at a time: a seek, a read and two writes for every trace cost more
    // than the copy itself on a virtual machine, whose system calls are dear.
    const qint64 blockTraces = qMax<qint64>(1, CopyBlockBytes / traceSize);
    QByteArray block(int(qMin(blockTraces, qMax<qint64>(1, traceCount)) * traceSize),
                     Qt::Uninitialized);
    QByteArray copied;
    copied.reserve(block.size());
    // Matches no percentage, so the first trace of each file reports its progress.
    d->lastProgress = -1;
    d->assignedTraces = 0;
    d->unmatchedTraces = 0;
    for (qint64 first = 0; first < traceCount; first += blockTraces) {
        const qint64 count = qMin(blockTraces, traceCount - first);
        // Asked before every trace: before a block's read for its first.
        if (cancelled())
            return Cancelled;
        // A read that returns fewer bytes than asked for counts as a failure, so a truncated trace
        // is not copied.
        if (!d->source.seek(d->layout.firstTraceOffset + first * traceSize)
            || d->source.read(block.data(), count * traceSize) != count * traceSize) {
            report(ExeMessage::Error,
                   tr("Failed: cannot read source SEG-Y file '%1'.")
                       .arg(QDir::toNativeSeparators(d->source.fileName())),
                   group);
            return Failed;
        }
        copied.clear();
        for (qint64 k = 0; k < count; ++k) {
            if (k > 0 && cancelled())
                return Cancelled;
            if (!copyTrace(block.constData() + k * traceSize, first + k, &copied))
                return Failed;
        }
        if (d->destination.write(copied) != copied.size()) {
            report(ExeMessage::Error,
                   tr("Failed: cannot write destination SEG-Y file '%1'.")
                       .arg(QDir::toNativeSeparators(d->destination.fileName())),
                   group);
            return Failed;
        }
    }
    return Done;
}

bool SpsSSAssignGeometryExecutor::cancelled()
{
    if (!isCancelled())
        return false;
    report(ExeMessage::Warning, tr("Cancel. Exit..."));
    return true;
}

// Appends one trace to the output: with new header words if it got geometry, unchanged if it did
// not and such traces are kept, otherwise not at all. Samples are not altered. Returns false only
// when a value did not fit its header word, which ends the file.
bool SpsSSAssignGeometryExecutor::copyTrace(const char *trace, qint64 index, QByteArray *copied)
{
    const int traceSize = int(d->layout.traceSize);
    // Scalars are read for each trace, as they may differ from one to the next, and from the
    // source header rather than the working copy.
    for (int s = 0; s < d->scalarWords.size(); ++s)
        d->scalarFactors[s] = scalarFactor(readHeaderWord(trace, d->scalarWords.at(s)).toDouble());
    char working[TraceHeaderSize];
    // The words are written into a copy, so the block keeps the source header.
    memcpy(working, trace, TraceHeaderSize);
    bool failed = false;
    const bool found =
        d->geometryAvailable && assignTrace(working, QString::number(index + 1), &failed);
    if (failed)
        return false;
    if (found) {
        ++d->assignedTraces;
        copied->append(working, TraceHeaderSize)
            .append(trace + TraceHeaderSize, traceSize - TraceHeaderSize);
    } else if (d->keepTracesWithoutGeometry) {
        copied->append(trace, traceSize);
    }
    // For 200 traces, index 100 gives 49.5 and so 50, and the last index 199 gives 98.505 and so
    // 99. Progress is sent only when this number changes, not for every trace.
    const int percent = int(roundHalfUp(index * 99.0 / d->layout.traceCount));
    if (percent != d->lastProgress) {
        d->lastProgress = percent;
        reportProgress(percent);
    }
    return true;
}

// Finds the relation row of the trace, then its two points, and writes the geometry words only
// once all of these are known. A false result with failed untouched means the trace has no
// geometry; failed is set when a value does not fit.
bool SpsSSAssignGeometryExecutor::assignTrace(char *header, const QString &traceNumber,
                                              bool *failed)
{
    const double record = readHeaderWord(header, d->words[FieldRecord]).toDouble();
    const double channel = readHeaderWord(header, d->words[Channel]).toDouble();
    const QVector<QVariant> *row = nullptr;
    // Takes the first row whose channel range holds the channel, both ends included and in either
    // order, so a range from 48 to 1 works like 1 to 48. The row pointer refers into the relations
    // cache, so relationRows must not be called again while it is in use; the point lookups below
    // change other caches.
    for (const QVector<QVariant> &candidate : d->relationRows(record)) {
        const double first = candidate.value(RFromChannel).toDouble();
        const double last = candidate.value(RToChannel).toDouble();
        if (qMin(first, last) <= channel && channel <= qMax(first, last)) {
            row = &candidate;
            break;
        }
    }
    if (!row) {
        ++d->unmatchedTraces;
        return false;
    }

    const double sourceLine = row->value(RSourceLine).toDouble();
    const double sourcePoint = row->value(RSourcePoint).toDouble();
    const double receiverLine = row->value(RReceiverLine).toDouble();
    const double firstChannel = row->value(RFromChannel).toDouble();
    const double lastChannel = row->value(RToChannel).toDouble();
    const double firstReceiver = row->value(RFromReceiver).toDouble();
    // The receivers of a range run linearly from its first to its last channel, in either
    // direction and at any point interval; without a last receiver, one point per channel.
    double receiverPoint = firstReceiver + (channel - firstChannel);
    if (d->hasToReceiver) {
        const double lastReceiver = row->value(RToReceiver).toDouble();
        // Channels 1 to 24 on receivers 101 to 147 put channel 3 at 101 + 2 * 46 / 23 = 105.
        // Channels 48 to 1 on receivers 101 to 148 put channel 10 at 101 + (-38) * 47 / (-47) =
        // 139. A range of one channel would divide by zero and takes the first receiver.
        // Multiplying before dividing keeps whole results exact, which matters because points are
        // looked up by this number.
        receiverPoint = lastChannel == firstChannel ? firstReceiver
                                                    : firstReceiver
                + (channel - firstChannel) * (lastReceiver - firstReceiver)
                    / (lastChannel - firstChannel);
    }

    const auto s =
        d->point(d->sps->sFile(), &d->sPoints, SpsNameSpace::SourceLine, sourceLine, sourcePoint);
    const auto r = d->point(d->sps->rFile(), &d->rPoints, SpsNameSpace::ReceiverLine, receiverLine,
                            receiverPoint);
    // Source and receiver are tested separately, so a trace that lacks both points gives two
    // warnings.
    if (s.isEmpty() || r.isEmpty()) {
        const QString tail =
            d->keepTracesWithoutGeometry ? tr("%1. Keep source trace.") : tr("%1. Skip...");
        auto name = [](SpsNameSpace::Word word) { return SpsNameSpace::realWordName(word); };
        if (s.isEmpty()) {
            const QString text = tr("Missing geometry for ")
                + QStringList { QStringLiteral("%1 '%L2'")
                                    .arg(name(SpsNameSpace::SourceLine))
                                    .arg(sourceLine, 0, 'f', 2),
                                QStringLiteral("%1 '%L2'")
                                    .arg(name(SpsNameSpace::PointNumber))
                                    .arg(sourcePoint, 0, 'f', 2) }
                      .join(QStringLiteral(", "));
            report(ExeMessage::Warning, tail.arg(text));
        }
        if (r.isEmpty()) {
            const QString text = tr("Missing geometry for ")
                + QStringList { QStringLiteral("%1 '%2'")
                                    .arg(name(SpsNameSpace::ReceiverLine))
                                    .arg(receiverLine, 0, 'f', 2),
                                QStringLiteral("%1 '%2'")
                                    .arg(name(SpsNameSpace::PointNumber))
                                    .arg(receiverPoint, 0, 'f', 2) }
                      .join(QStringLiteral(", "));
            report(ExeMessage::Warning, tail.arg(text));
        }
        return false;
    }

    // Horizontal distance, without elevation or sign: 300 east and 400 north give 500.
    const double offset = std::sqrt((r[0] - s[0]) * (r[0] - s[0]) + (r[1] - s[1]) * (r[1] - s[1]));
    const std::pair<Role, double> values[] = { { SourceLine, sourceLine },
                                               { SourcePoint, sourcePoint },
                                               { SourceX, s[0] },
                                               { SourceY, s[1] },
                                               { SourceElevation, s[2] },
                                               { ReceiverLine, receiverLine },
                                               { ReceiverPoint, receiverPoint },
                                               { ReceiverX, r[0] },
                                               { ReceiverY, r[1] },
                                               { ReceiverElevation, r[2] },
                                               { Offset, offset } };
    for (const auto &value : values) {
        const DatasetHeaderWord &word = d->words[value.first];
        const double factor = d->factorOf(word);
        if (!writeHeaderWord(header, word, value.second, factor)) {
            report(ExeMessage::Error,
                   tr("Failed: value %1 of trace-header word '%2' does not fit (trace %3).")
                       .arg(value.second * factor, 0, 'g', 15)
                       .arg(word.name(), traceNumber));
            *failed = true;
            return false;
        }
    }
    return true;
}

// Turns a scalar as read from the header into the multiplier for storing a value, the inverse of
// what a reader applies. Scalar 10 gives 0.1, so 1500 is stored as 150; scalar -100 gives 100, so
// 1234.56 is stored as 123456. Zero and 1 leave the value as it is.
double SpsSSAssignGeometryExecutor::scalarFactor(double s)
{
    if (s > 1.0)
        return 1.0 / s;
    if (fuzzyMore(s, -1.0, 1e-20))
        return 1.0;
    return -s;
}

// Decodes one big-endian word. The word must have passed the check in resolveWords. Its position
// may be unaligned, which qFromBigEndian and memcpy both allow.
QVariant SpsSSAssignGeometryExecutor::readHeaderWord(const char *header,
                                                     const DatasetHeaderWord &word)
{
    const uchar *at = reinterpret_cast<const uchar *>(header) + word.position();
    switch (word.dataCoding()) {
    case DatasetNameSpace::Integer1Coding:
        return int(qint8(*at));
    case DatasetNameSpace::Integer2Coding:
        return int(qFromBigEndian<qint16>(at));
    case DatasetNameSpace::Integer4Coding:
        return int(qFromBigEndian<qint32>(at));
    case DatasetNameSpace::IeeeFloatCoding: {
        const quint32 bits = qFromBigEndian<quint32>(at);
        float value;
        memcpy(&value, &bits, sizeof value);
        return value;
    }
    case DatasetNameSpace::IbmFloatCoding: {
        // The four bytes go to the conversion in file order, without the byte swap of the IEEE
        // case; writeHeaderWord mirrors this.
        int from, to;
        memcpy(&from, at, sizeof from);
        DatasetNameSpace::ibmToFloat(&from, &to);
        float value;
        memcpy(&value, &to, sizeof value);
        return value;
    }
    default:
        return QVariant();
    }
}

// Stores value times factor in the word's coding. Returns false, leaving the header bytes
// untouched, when an integer coding cannot hold the rounded product.
bool SpsSSAssignGeometryExecutor::writeHeaderWord(char *header, const DatasetHeaderWord &word,
                                                  double value, double factor)
{
    uchar *at = reinterpret_cast<uchar *>(header) + word.position();
    const double product = value * factor;
    auto integer = [product](qint64 low, qint64 high, qint64 *result) {
        // NaN would pass both range comparisons below, so it has to be turned away first.
        if (!std::isfinite(product))
            return false;
        // The range is tested after rounding and before the conversion, which is undefined for
        // values out of range. For a 2-byte word 32767.4 is stored as 32767, while 32767.5 rounds
        // to 32768 and is refused.
        const double rounded = std::floor(product + 0.5);
        if (rounded < double(low) || rounded > double(high))
            return false;
        *result = qint64(rounded);
        return true;
    };
    qint64 stored = 0;
    switch (word.dataCoding()) {
    case DatasetNameSpace::Integer1Coding:
        if (!integer(std::numeric_limits<qint8>::min(), std::numeric_limits<qint8>::max(), &stored))
            return false;
        *at = uchar(qint8(stored));
        return true;
    case DatasetNameSpace::Integer2Coding:
        if (!integer(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(),
                     &stored))
            return false;
        qToBigEndian<qint16>(qint16(stored), at);
        return true;
    case DatasetNameSpace::Integer4Coding:
        if (!integer(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                     &stored))
            return false;
        qToBigEndian<qint32>(qint32(stored), at);
        return true;
    case DatasetNameSpace::IeeeFloatCoding: {
        const float single = float(product);
        quint32 bits;
        memcpy(&bits, &single, sizeof bits);
        qToBigEndian<quint32>(bits, at);
        return true;
    }
    case DatasetNameSpace::IbmFloatCoding: {
        const float single = float(product);
        int from, to;
        memcpy(&from, &single, sizeof from);
        DatasetNameSpace::floatToIbm(&from, &to);
        memcpy(at, &to, sizeof to);
        return true;
    }
    default:
        return true;
    }
}
