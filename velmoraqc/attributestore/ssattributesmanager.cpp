/*
 * Holds the one open attributes database and what describes it: the key columns and, for each of
 * two format types, the columns, their geometry and their parameters. open() reads these from the
 * file or builds defaults, fits the tables to them and announces the contents; close() saves
 * geometry and parameters and returns to the empty state through reset(). Per-type state sits in
 * arrays of two indexed by type - 1, so a type is checked with validType() before it is used as an
 * index. Writers take turns on one lock, either through beginTransaction() or through
 * SSAttributesWriteScope, and errors are kept per thread.
 */
#include "ssattributesmanager.h"
#include "ssattributesmanager_p.h"

#include "amplitudeparameters.h"
#include "amplitudesratioparameters.h"
#include "datasetnamespace.h"
#include "headerwordparameters.h"
#include "hubdataset.h"
#include "noisetracesparameters.h"
#include "qualitycoefficientparameters.h"
#include "signalnoiseparameters.h"
#include "spectrumparameters.h"
#include "technicalqualitycoefficientparameters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <algorithm>
#include <memory>

using namespace SSAttributesSql;
using AttributesNameSpace::FormatType;

SSAttributesManager *SSAttributesManager::s_instance = nullptr;

namespace {

const QString typeIdName = QStringLiteral("TypeId");

// Any type other than the geophysical one gives the geophysical one, so callers check the type
// first.
FormatType otherType(FormatType type)
{
    return type == AttributesNameSpace::GeophysicalFormat ? AttributesNameSpace::TechnicalFormat
                                                          : AttributesNameSpace::GeophysicalFormat;
}

// The columns of a table, in order; empty when it does not exist.
QStringList tableColumns(QSqlDatabase database, const QString &table)
{
    QStringList names;
    const QSqlRecord record = database.record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

} // namespace

// The file name counts only in the call that creates the instance, which is why jobs can pass an
// empty string. A later change of file goes through setFileName().
SSAttributesManager *SSAttributesManager::instance(const QString &fileName)
{
    if (!s_instance)
        s_instance = new SSAttributesManager(fileName);
    return s_instance;
}

void SSAttributesManager::deleteInstance()
{
    delete s_instance;
    // Cleared so that the next instance() builds a new manager instead of returning the deleted
    // one.
    s_instance = nullptr;
}

SSAttributesManager::SSAttributesManager(const QString &fileName)
    : d(new SSAttributesManagerPrivate)
{
    // Registered so that signals with these argument types can be queued from a job thread to
    // another thread.
    qRegisterMetaType<SSKeysData>("SSKeysData");
    qRegisterMetaType<AttributesNameSpace::FormatType>("AttributesNameSpace::FormatType");
    d->fileName = fileName;
    connect(this, qOverload<bool>(&SSAttributesManager::updateContents), this,
            &SSAttributesManager::updateTable);
    // The lambda holds this pointer, so the destructor takes the source away again before anything
    // else.
    HubDataset::setRecordFormatSource([this] { return recordFormat(); });
}

SSAttributesManager::~SSAttributesManager()
{
    HubDataset::setRecordFormatSource(nullptr);
    // Deleted open (the main window goes without closing its project): the table lets go of
    // the file as at a close, but nothing is written back and nothing announced.
    if (d->connections) {
        connectObjectManager(false);
        detachTable(false);
    }
    reset();
    delete d;
}

QString SSAttributesManager::fileName() const
{
    return d->fileName;
}

void SSAttributesManager::setFileName(const QString &fileName)
{
    d->fileName = fileName;
}

// The last failure of the calling thread only, so a job's error does not replace the one the GUI
// thread is about to show. Empty when this thread has had none.
QString SSAttributesManager::lastError() const
{
    QMutexLocker locker(&d->errorMutex);
    return d->lastError.value(QThread::currentThread());
}

// Returns false in every case, so that a failing method can record its reason and leave in one
// statement.
bool SSAttributesManager::fail(const QString &error) const
{
    QMutexLocker locker(&d->errorMutex);
    d->lastError.insert(QThread::currentThread(), error);
    return false;
}

bool SSAttributesManager::isOpen() const
{
    return d->connections != nullptr;
}

// Invalid when the store is closed or the thread's connection cannot be opened; the reason is
// dropped here, so callers that need it use connectionOfThread().
QSqlDatabase SSAttributesManager::database() const
{
    QString error;
    return connectionOfThread(&error);
}

// The error pointer must not be null. In a thread that has not used the store before, this call
// also opens its clone.
QSqlDatabase SSAttributesManager::connectionOfThread(QString *error) const
{
    if (!d->connections) {
        *error = tr("The attributes database is not open");
        return QSqlDatabase();
    }
    return d->connections->database(error);
}

// Calls come in pairs: on once the connections exist, off before reset() removes them, so that no
// change of an object reaches a closed store.
void SSAttributesManager::connectObjectManager(bool on)
{
    HubObjectManager *objects = hub();
    if (on) {
        connect(objects, &HubObjectManager::objectRemoved, this,
                &SSAttributesManager::objectRemoved);
        connect(objects, &HubObjectManager::objectUpdated, this,
                &SSAttributesManager::objectUpdated);
    } else {
        disconnect(objects, &HubObjectManager::objectRemoved, this,
                   &SSAttributesManager::objectRemoved);
        disconnect(objects, &HubObjectManager::objectUpdated, this,
                   &SSAttributesManager::objectUpdated);
    }
}

// Opening an open store succeeds and does nothing. The order matters: keys come first because
// every default is built from them, then the tables, then parameters and geometry, and the signals
// go out only when all of it is in place.
bool SSAttributesManager::open()
{
    if (d->connections)
        return true;
    if (d->fileName.isEmpty())
        return fail(tr("No attributes database file is set"));
    // SQLite creates a missing file but not the folders above it.
    if (!QDir().mkpath(QFileInfo(d->fileName).absolutePath()))
        return fail(tr("Cannot create the folder of %1").arg(d->fileName));
    auto connections = std::make_unique<SSAttributesConnections>(d->fileName);
    QString error;
    if (!connections->open(&error))
        return fail(error);
    // Handed over only after a successful open, so isOpen() is not true for a store that failed.
    // From here reset() is what deletes it.
    d->connections = connections.release();
    connectObjectManager(true);

    setKeysFormat(readKeysFormat(d->fileName));
    // Remembers which formats came from the file. A new file gets default parameters below, while
    // a stored format with an empty parameter set keeps it empty.
    bool stored[2];
    for (FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat }) {
        AttributesFormat format = readFormat(d->fileName, type);
        stored[type - 1] = !format.isEmpty();
        if (!stored[type - 1])
            format = defaultFormat(d->keysFormat, type);
        // The format in memory is still empty at this point, so opening can add columns but does
        // not drop any.
        if (!updateTableStructure(format, type)) {
            // Closed again, as after a failed connection: nothing is written back.
            const QString reason = lastError();
            connectObjectManager(false);
            reset();
            return fail(reason);
        }
    }
    // A loop of its own, so that whoever hears parametersChanged already finds both formats set.
    for (FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat }) {
        AttributesParameters parameters = readParameters(d->fileName, type);
        if (parameters.isEmpty() && !stored[type - 1])
            parameters = defaultParameters(d->keysFormat, type);
        setParameters(parameters, type);
    }
    for (FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat }) {
        AttributesGeometry geometry = readGeometry(d->fileName, type);
        // Unlike the parameters, an empty geometry is replaced even when the format was stored,
        // since shownFormat() would otherwise have no columns.
        if (geometry.isEmpty())
            geometry = defaultGeometry(d->keysFormat, type);
        setGeometry(geometry, type);
    }
    // Writing back the value just read creates the System table and its single row in a new file;
    // a value already stored stays the same.
    setFromRowCalculation(fromRowCalculation());
    ensureKeyIndex();
    loadStoredObjects();
    emit updateContents(true);
    emit started();
    return true;
}

// The steps depend on each other: the table's widths are taken while it still shows the data, and
// geometry and parameters are written before reset() clears them. Closing a closed store does
// nothing and emits nothing.
void SSAttributesManager::close(bool clearTable)
{
    if (!d->connections)
        return;
    takeTableGeometry();
    detachTable(clearTable);
    for (FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat })
        writeGeometry(d->fileName, d->geometry[type - 1], type);
    for (FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat })
        writeParameters(d->fileName, d->parameters[type - 1], type);
    connectObjectManager(false);
    reset();
    emit stopped();
}

// Must run before reset(), while the connections and parameter records still exist. With
// clearTable the table is emptied, without it only its database is taken away.
void SSAttributesManager::detachTable(bool clearTable)
{
    if (d->table) {
        // The table's worker drops its clone now, so the file is left without readers.
        if (clearTable)
            d->table->clear();
        else
            d->table->setDatabase(nullptr);
        // reset() deletes the records the table formats its cells with; a page still on its
        // way formats them with the defaults.
        d->table->setParameters(AttributesParameters());
    }
    // The last copy of the connection outside the manager's own: a connection still in use
    // cannot be removed.
    d->tableDatabase = QSqlDatabase();
}

// Goes back to the closed state without saving or emitting anything. It deletes the parameter
// records themselves, so pointers obtained earlier through parameters() are dead afterwards.
void SSAttributesManager::reset()
{
    d->shownType = AttributesNameSpace::NoneFormat;
    for (int i = 0; i < 2; ++i) {
        d->format[i].clear();
        d->geometry[i].clear();
        d->parameters[i].deleteAll();
    }
    // Sets that setParameters() replaced while a table existed; detachTable() has made the table
    // let go of them by now.
    d->retiredParameters.deleteAll();
    clearCaches();
    dropRecordCount(-1);
    if (d->connections) {
        // Waits for a transaction running in another thread, which holds this lock until its
        // commit or rollback, before the connections are deleted.
        QMutexLocker locker(&d->writeLock);
        delete d->connections;
        d->connections = nullptr;
    }
    d->keyIndexReady = 0;
    d->activatedObjectId = -1;
    forget(true);
    QMutexLocker locker(&d->memoMutex);
    d->storedObjects.clear();
    d->unshownObjects.clear();
}

// On success the write lock stays held until commitTransaction() or rollbackTransaction(), which
// must be called from the same thread because the connection and its marks belong to it. On
// failure the lock is released here and there is nothing to undo.
bool SSAttributesManager::beginTransaction()
{
    d->writeLock.lock();
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    // A connection already inside a transaction is refused, including one begun for a single
    // write.
    if (!database.isValid() || d->connections->inDriverTransaction() || !database.transaction()) {
        d->writeLock.unlock();
        return fail(error.isEmpty() ? tr("A transaction cannot begin") : error);
    }
    d->connections->setInTransaction(true);
    // Two marks: the first stands for a transaction of the manager, the second for any transaction
    // on this connection, which lets a single write join it.
    d->connections->setInDriverTransaction(true);
    return true;
}

// Returns true only if a transaction of this thread was committed. Without one it returns false,
// but still clears the caches and emits its signals.
bool SSAttributesManager::commitTransaction(bool emitUpdate, bool updateActivatedSeismogram)
{
    bool committed = false;
    if (inTransaction()) {
        QSqlDatabase database = this->database();
        committed = database.commit();
        // A failed commit is rolled back, and the record count and remembered data go too, since
        // they may reflect writes that no longer exist. The lock is released in either case.
        if (!committed) {
            fail(database.lastError().text());
            database.rollback();
            dropRecordCount(-1);
            forget(false);
        }
        d->connections->setInTransaction(false);
        d->connections->setInDriverTransaction(false);
        d->writeLock.unlock();
    }
    // Emitted after the lock is released: a job thread never waits for the GUI thread with it.
    clearCaches();
    if (emitUpdate)
        emit updateContents(updateActivatedSeismogram);
    emit changed();
    return committed;
}

// Does nothing outside a transaction. Count, caches and remembered data are dropped because the
// undone writes may have changed them; unlike a commit, no signal is emitted.
void SSAttributesManager::rollbackTransaction()
{
    if (!inTransaction())
        return;
    database().rollback();
    dropRecordCount(-1);
    d->connections->setInTransaction(false);
    d->connections->setInDriverTransaction(false);
    d->writeLock.unlock();
    clearCaches();
    forget(false);
}

// Answers for the calling thread: a transaction begun by a job is not seen from the GUI thread.
bool SSAttributesManager::inTransaction() const
{
    return d->connections && d->connections->inTransaction();
}

// Fits the tables to a format inside one write scope: create what is missing, drop columns no
// longer used, then add the new ones. The format in memory changes only after the commit, so a
// failure leaves the old one in force.
bool SSAttributesManager::updateTableStructure(const AttributesFormat &format, FormatType type)
{
    if (!validType(type))
        return fail(tr("Unknown format type %1").arg(int(type)));
    SSAttributesWriteScope scope(this);
    if (!scope.isReady())
        return fail(scope.error());
    // SQLite will not drop a table while a statement is still reading it, so the kept statements
    // go before any change of structure.
    d->connections->releaseStatements();
    QSqlQuery query(scope.database());
    QString error;
    const bool ok =
        exec(query,
             QStringLiteral(
                 "CREATE TABLE IF NOT EXISTS Object (ObjId INTEGER NOT NULL CHECK(ObjId>'0'), "
                 "ObjName VARCHAR(64) NOT NULL, TypeId INTEGER NOT NULL CHECK(TypeId='4' OR "
                 "TypeId='8'), PRIMARY KEY(ObjId), UNIQUE(ObjName, TypeId))"),
             {}, &error)
        && exec(
            query,
            QStringLiteral(
                "CREATE TABLE IF NOT EXISTS Attributes (ObjId INTEGER NOT NULL, FileOffset INTEGER "
                "NOT NULL DEFAULT '0' CHECK(FileOffset>='0'), SeismogramQuery VARCHAR(64) NOT NULL "
                "DEFAULT '', FOREIGN KEY(ObjId) REFERENCES Object(ObjId))"),
            {}, &error);
    if (!ok)
        return fail(error);
    const AttributesFormat &stored = d->format[type - 1];
    // A rebuild is needed only if a stored word has gone. With stored words A, B and new words A,
    // C, B is missing, so the table is rebuilt without it unless the other type uses it, and C is
    // added by the loop below.
    const bool rebuild = std::any_of(stored.begin(), stored.end(), [&](const AttributeWord &w) {
        return !format.contains(w.name());
    });
    if (rebuild && !rebuildAttributes(format, type))
        return false;
    // Read after the rebuild, so that a column just dropped is not taken for present.
    const QStringList existing = tableColumns(scope.database(), QStringLiteral("Attributes"));
    for (const AttributeWord &word : format) {
        // Object columns live in the Object table, and both types share one Attributes table, so a
        // column may be there already for the other type.
        if (isObjectColumn(word.name()) || existing.contains(word.name()))
            continue;
        const QString sql = QStringLiteral("ALTER TABLE Attributes ADD COLUMN %1")
                                .arg(columnDefinition(word.name(), word.dataCoding()));
        // The name is tested before the statement runs, so an empty error text here means a word
        // without a name.
        if (word.name().isEmpty() || !exec(query, sql, {}, &error))
            return fail(error.isEmpty() ? tr("A word without name") : error);
    }
    query.finish();
    // The format is written before the commit, so if that fails the changed columns are not
    // committed without it.
    if (!writeFormat(d->fileName, format, type) || !scope.commit())
        return fail(scope.error().isEmpty() ? tr("The format cannot be written") : scope.error());
    d->format[type - 1] = format;
    // Dropping a table drops its indexes as well, so the key index has to be ensured again.
    d->keyIndexReady = 0;
    emit formatChanged(type);
    return true;
}

// Drops the columns that neither the new format nor the other type uses, keeping every row:
// the kept columns in the order of the stored format, then the other type's.
bool SSAttributesManager::rebuildAttributes(const AttributesFormat &format, FormatType type)
{
    // Runs inside the write scope of updateTableStructure(): Attributes is dropped halfway
    // through, and a failure must not be committed in that state.
    QSqlDatabase database = this->database();
    const QStringList existing = tableColumns(database, QStringLiteral("Attributes"));
    const AttributesFormat &other = d->format[otherType(type) - 1];
    // Seeded with the Object columns so that the loop passes over them; later it also stops a word
    // used by both types from being added twice.
    QStringList keep = { objName, typeIdName };
    QString columns = QStringLiteral("ObjId, FileOffset, SeismogramQuery");
    QString create = QStringLiteral(
        "CREATE TABLE %1 (ObjId INTEGER NOT NULL, FileOffset INTEGER NOT NULL DEFAULT '0' "
        "CHECK(FileOffset>='0'), SeismogramQuery VARCHAR(64) NOT NULL DEFAULT ''");
    // With stored words K, A, B, a new format K, A and the other type's K, Z, the kept columns are
    // K, A, Z and only B is lost. A word new to the format is not here; the caller adds it
    // afterwards.
    for (const AttributeWord &word : d->format[type - 1] + other) {
        const QString name = word.name();
        if ((!format.contains(name) && !other.contains(name)) || keep.contains(name)
            || !existing.contains(name))
            continue;
        keep << name;
        // Both texts grow in the same order, because the INSERT statements below name no columns
        // and match them by position.
        columns += QStringLiteral(", ") + quote(name);
        create += QStringLiteral(", ") + columnDefinition(name, word.dataCoding());
    }
    create += QStringLiteral(", FOREIGN KEY(ObjId) REFERENCES Object(ObjId))");
    QSqlQuery query(database);
    QString error;
    // The rows go out to a backup table and back into a new Attributes table, made from the same
    // definition. The order must stay: each statement needs the tables left by the one before.
    for (const QString &sql :
         { create.arg(QStringLiteral("BackupAttributes")),
           QStringLiteral("INSERT INTO BackupAttributes SELECT %1 FROM Attributes").arg(columns),
           QStringLiteral("DROP TABLE Attributes"), create.arg(QStringLiteral("Attributes")),
           QStringLiteral("INSERT INTO Attributes SELECT %1 FROM BackupAttributes").arg(columns),
           QStringLiteral("DROP TABLE BackupAttributes") }) {
        if (!exec(query, sql, {}, &error))
            return fail(error);
    }
    return true;
}

FormatType SSAttributesManager::formatType() const
{
    return d->formatType;
}

void SSAttributesManager::setFormatType(FormatType type)
{
    if (!validType(type))
        return;
    // Taken before the type changes, so that the widths on screen are credited to the type they
    // belong to.
    takeTableGeometry();
    d->formatType = type;
    emit updateContents(false);
}

// Only stores the order; unlike the setters below it emits nothing, so a refresh is up to the
// caller.
void SSAttributesManager::setSortColumn(const QString &column, Qt::SortOrder order)
{
    d->sortColumn = column;
    d->sortOrder = order;
}

QString SSAttributesManager::sortColumn() const
{
    return d->sortColumn;
}

Qt::SortOrder SSAttributesManager::sortOrder() const
{
    return d->sortOrder;
}

void SSAttributesManager::setSeparateFiles(bool separateFiles)
{
    d->separateFiles = separateFiles;
    // The table learns the setting before updateContents() triggers its refresh.
    if (d->table)
        d->table->setSeparateFiles(separateFiles);
    emit updateContents(true);
}

bool SSAttributesManager::separateFiles() const
{
    return d->separateFiles;
}

void SSAttributesManager::setPutDownUnqualified(bool putDownUnqualified)
{
    d->putDownUnqualified = putDownUnqualified;
    // Set before the signal for the same reason as in setSeparateFiles().
    if (d->table)
        d->table->setPutDownUnqualified(putDownUnqualified);
    emit updateContents(true);
}

bool SSAttributesManager::putDownUnqualified() const
{
    return d->putDownUnqualified;
}

// Gives 0 when the store is closed.
int SSAttributesManager::fromRowCalculation() const
{
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    if (!database.isValid())
        return 0;
    QSqlQuery query(database);
    return scalar(query, QStringLiteral("SELECT FromRowCalculation FROM System"), {}, &error)
        .toInt();
}

// Deleting before inserting keeps a single row in System. The limit on negative rows is also a
// CHECK of the table; testing it first gives a clear message.
bool SSAttributesManager::setFromRowCalculation(int row)
{
    if (row < 0)
        return fail(tr("A negative row"));
    SSAttributesWriteScope scope(this);
    if (!scope.isReady())
        return fail(scope.error());
    QSqlQuery query(scope.database());
    QString error;
    const bool ok = exec(query,
                         QStringLiteral("CREATE TABLE IF NOT EXISTS System (FromRowCalculation "
                                        "INTEGER NOT NULL CHECK(FromRowCalculation>='0'))"),
                         {}, &error)
        && exec(query, QStringLiteral("DELETE FROM System"), {}, &error)
        && exec(query, QStringLiteral("INSERT INTO System VALUES(?)"), { row }, &error);
    // fail() runs only when a step went wrong. An empty error means the statements passed and the
    // commit did not, so the scope's text is used.
    return (ok && scope.commit()) || fail(error.isEmpty() ? scope.error() : error);
}

// Takes the next number from a counter stored in the database and commits it before returning the
// name, so the number is used up even if the caller drops the name. Returns an empty string on
// failure.
QString SSAttributesManager::nextAttributeName()
{
    SSAttributesWriteScope scope(this);
    if (!scope.isReady()) {
        fail(scope.error());
        return QString();
    }
    QSqlQuery query(scope.database());
    QString error;
    if (!exec(query,
              QStringLiteral("CREATE TABLE IF NOT EXISTS Common (AttributeNameIndex INTEGER NOT "
                             "NULL DEFAULT '1' CHECK(AttributeNameIndex>'0'))"),
              {}, &error)) {
        fail(error);
        return QString();
    }
    const QVariant last =
        scalar(query, QStringLiteral("SELECT AttributeNameIndex FROM Common"), {}, &error);
    // In a new file there is no row yet: the first call inserts 1 and gives AttrName1, the second
    // updates it to 2 and gives AttrName2.
    const int index = last.isValid() ? last.toInt() + 1 : 1;
    const bool ok = last.isValid()
        ? exec(query, QStringLiteral("UPDATE Common SET AttributeNameIndex=?"), { index }, &error)
        : exec(query, QStringLiteral("INSERT INTO Common(AttributeNameIndex) VALUES(1)"), {},
               &error);
    if (!ok || !scope.commit()) {
        fail(error.isEmpty() ? scope.error() : error);
        return QString();
    }
    return QStringLiteral("AttrName%1").arg(index);
}

// Moves the offsets when the record size of the files changes. Zero is refused because SQLite
// gives NULL for a division by zero, which the column does not accept.
bool SSAttributesManager::rescaleFileOffsets(int oldRecordSize, int newRecordSize)
{
    if (oldRecordSize <= 0 || newRecordSize <= 0)
        return fail(tr("Record sizes must be positive"));
    SSAttributesWriteScope scope(this);
    if (!scope.isReady())
        return fail(scope.error());
    QSqlQuery query(scope.database());
    QString error;
    // The integer division finds the record number: from size 100 to 120, offset 300 is record 3
    // and becomes 360. An offset inside a record is moved to that record's start.
    const bool ok =
        exec(query, QStringLiteral("UPDATE Attributes SET FileOffset=(FileOffset / ?) * ?"),
             { oldRecordSize, newRecordSize }, &error);
    return (ok && scope.commit()) || fail(error.isEmpty() ? scope.error() : error);
}

// The caller owns the new object. An unknown kind gives null, so the result must be checked; a new
// kind needs its own case here.
AttributeWordParameters *SSAttributesManager::createParameters(int kind)
{
    switch (kind) {
    case AttributesNameSpace::WordKind:
        return new AttributeWordParameters;
    case AttributesNameSpace::WindowsKind:
        return new WindowsParameters;
    case AttributesNameSpace::AmplitudeKind:
        return new AmplitudeParameters;
    case AttributesNameSpace::SpectrumKind:
        return new SpectrumParameters;
    case AttributesNameSpace::SignalNoiseKind:
        return new SignalNoiseParameters;
    case AttributesNameSpace::QualityCoefficientKind:
        return new QualityCoefficientParameters;
    case AttributesNameSpace::AmplitudesRatioKind:
        return new AmplitudesRatioParameters;
    case AttributesNameSpace::HeaderWordKind:
        return new HeaderWordParameters;
    case AttributesNameSpace::NoiseTracesKind:
        return new NoiseTracesParameters;
    case AttributesNameSpace::TechnicalQualityCoefficientKind:
        return new TechnicalQualityCoefficientParameters;
    default:
        return nullptr;
    }
}

namespace {

// One default column: an attribute type or a header word (type 12).
struct DefaultColumn
{
    int attributeType;
    int headerWord;
    AttributeWord word() const
    {
        // A headerWord of 0 means that attributeType decides; any other value selects the header
        // word.
        return headerWord
            ? AttributeWord::fromHeaderWord(headerWord)
            : AttributeWord::fromType(AttributesNameSpace::AttributeType(attributeType));
    }
};

// The default columns of a type after "ObjName", "TypeId" and the keys, in order. The position
// pair (source or receiver line and point) comes only as far as no key has its name.
QList<DefaultColumn> defaultColumns(const SSKeysFormat &keys, FormatType type)
{
    using namespace AttributesNameSpace;
    QList<DefaultColumn> columns;
    const auto attribute = [&](int t) { columns << DefaultColumn { t, 0 }; };
    const auto header = [&](int h) { columns << DefaultColumn { HeaderWordAttribute, h }; };
    if (type == GeophysicalFormat) {
        attribute(TraceCountAttribute);
        const bool receivers = keys.isReceiverKeys();
        for (auto h :
             { receivers ? DatasetNameSpace::ReceiverLineWord : DatasetNameSpace::SourceLineWord,
               receivers ? DatasetNameSpace::ReceiverPointWord
                         : DatasetNameSpace::SourcePointWord }) {
            // If the keys hold the line but not the point, only the point is added, so no column
            // name appears twice.
            if (!keys.contains(DatasetNameSpace::toString(h)))
                header(h);
        }
        // Walks the enum from one value to the other, so the defaults depend on its order: a value
        // put in between becomes a default column.
        for (int t = AmplitudeAttribute; t <= SignalNoiseAttribute; ++t)
            attribute(t);
        for (auto h : { DatasetNameSpace::SourceElevationWord, DatasetNameSpace::SourceDepthWord,
                        DatasetNameSpace::UpholeTimeWord })
            header(h);
        for (int t :
             { QualityCoefficientAttribute, UnqualifiedAttribute, UserUnqualifiedAttribute })
            attribute(t);
    } else if (type == TechnicalFormat) {
        for (int t = ZeroTracesAttribute; t <= TechnicalQualityCoefficientAttribute; ++t)
            attribute(t);
    }
    return columns;
}

AttributesFormat leadingWords(const SSKeysFormat &keys)
{
    // Name and type lead every default format, followed by the keys. Other jobs find these two by
    // their names, not by their positions.
    return AttributesFormat {
        AttributeWord(objName, 16, QCoreApplication::translate("SSAttributesManager", "Name")),
        AttributeWord(typeIdName, 1,
                      QCoreApplication::translate("SSAttributesManager", "Data Type"))
    }
    + keys;
}

} // namespace

AttributesFormat SSAttributesManager::defaultFormat(const SSKeysFormat &keys, FormatType type)
{
    AttributesFormat format = leadingWords(keys);
    for (const DefaultColumn &column : defaultColumns(keys, type))
        format += column.word();
    return format;
}

// One entry for each default column, in the same order. The two flag columns start hidden, so
// shownFormat() leaves them out.
AttributesGeometry SSAttributesManager::defaultGeometry(const SSKeysFormat &keys, FormatType type)
{
    AttributesGeometry geometry;
    for (const AttributeWord &word : defaultFormat(keys, type)) {
        const bool flag = word.type() == AttributesNameSpace::UnqualifiedAttribute
            || word.type() == AttributesNameSpace::UserUnqualifiedAttribute;
        geometry << AttributeWordGeometry(word.name(), !flag);
    }
    return geometry;
}

// Makes new records, which then belong to whoever receives the list; open() hands them to
// setParameters(). Not every default column gets one: name, type, keys, trace count and flags have
// none, so a lookup by name may find nothing.
AttributesParameters SSAttributesManager::defaultParameters(const SSKeysFormat &keys,
                                                            FormatType type)
{
    using namespace AttributesNameSpace;
    AttributesParameters parameters;
    for (const DefaultColumn &column : defaultColumns(keys, type)) {
        AttributeWordParameters *p = nullptr;
        const QString name = column.word().name();
        if (column.headerWord) {
            auto *h = new HeaderWordParameters;
            h->setWordName(name);
            p = h;
        } else if (column.attributeType == QualityCoefficientAttribute) {
            auto *q = new QualityCoefficientParameters;
            // The coefficient is given the names of the three columns it refers to, which are
            // default columns of the same format.
            q->setSignalNoiseName(toString(SignalNoiseAttribute));
            q->setSpectrumWidthName(toString(SpectrumWidthAttribute));
            q->setDominantFrequencyName(toString(DominantFrequencyAttribute));
            p = q;
        } else {
            switch (column.attributeType) {
            case AmplitudeAttribute:
                p = new AmplitudeParameters;
                break;
            case SpectrumWidthAttribute:
            case DominantFrequencyAttribute:
            case LowCutFrequencyAttribute:
            case HighCutFrequencyAttribute:
                p = new SpectrumParameters;
                break;
            case SignalNoiseAttribute:
                p = new SignalNoiseParameters;
                break;
            case ZeroTracesAttribute:
            case ZeroNoiseTracesPercentAttribute:
                p = new AttributeWordParameters;
                break;
            case NoiseTracesAttribute:
                p = new NoiseTracesParameters;
                break;
            case TechnicalQualityCoefficientAttribute:
                p = new TechnicalQualityCoefficientParameters;
                break;
            default: // filled by the import, the inspection or the user
                // Moves on to the next column, not just out of the switch, so p is set whenever
                // the lines below are reached.
                continue;
            }
        }
        p->setName(name);
        parameters << p;
    }
    return parameters;
}

SSKeysFormat SSAttributesManager::keysFormat() const
{
    return d->keysFormat;
}

// An unknown type gives an empty format, not an error; geometry() and parameters() do the same.
AttributesFormat SSAttributesManager::format(FormatType type) const
{
    return validType(type) ? d->format[type - 1] : AttributesFormat();
}

AttributesGeometry SSAttributesManager::geometry(FormatType type) const
{
    return validType(type) ? d->geometry[type - 1] : AttributesGeometry();
}

// The order is that of the format, not of the geometry. A word without a geometry entry is left
// out, just like a hidden one.
AttributesFormat SSAttributesManager::shownFormat(FormatType type) const
{
    const AttributesGeometry shown = geometry(type);
    AttributesFormat words;
    for (const AttributeWord &word : format(type)) {
        const int entry = shown.index(word.name());
        if (entry >= 0 && shown.at(entry).isVisible())
            words.append(word);
    }
    return words;
}

// The list is a copy, but its records are still the manager's. They are deleted by reset(), or by
// setParameters() when no table exists, so callers must not keep the pointers.
AttributesParameters SSAttributesManager::parameters(FormatType type) const
{
    return validType(type) ? d->parameters[type - 1] : AttributesParameters();
}

// The keys change in memory and the signal goes out even if writing them fails; the result tells
// only whether they were written.
bool SSAttributesManager::setKeysFormat(const SSKeysFormat &keys)
{
    d->keysFormat = keys;
    // Index and remembered data were built for the old keys, so both are given up.
    d->keyIndexReady = 0;
    forget(true);
    // For keys K1 and K2 the text asks for ObjId, then K1, then K2. Values must be bound in just
    // that order.
    d->whereText = QStringLiteral("WHERE Attributes.ObjId=?");
    for (const AttributeWord &word : keys)
        d->whereText += QStringLiteral(" AND %1=?").arg(quote(word.name()));
    const bool written = writeKeysFormat(d->fileName, keys);
    emit keysFormatChanged();
    return written;
}

// The geometry is in force from here on even if it cannot be written; false then means only that
// it was not saved.
bool SSAttributesManager::setGeometry(const AttributesGeometry &geometry, FormatType type)
{
    if (!validType(type))
        return fail(tr("Unknown format type %1").arg(int(type)));
    d->geometry[type - 1] = geometry;
    // The shown table takes it now, or its old widths would come back at the next refresh.
    if (d->table && type == d->shownType)
        d->table->setAttributesGeometry(geometry);
    const bool written = writeGeometry(d->fileName, geometry, type);
    emit geometryChanged(type);
    return written;
}

// Takes over the records in the list. They must be new ones, not those of the current set, because
// that set is deleted now or when the store is reset.
bool SSAttributesManager::setParameters(const AttributesParameters &parameters, FormatType type)
{
    if (!validType(type))
        return fail(tr("Unknown format type %1").arg(int(type)));
    // A table may still format its cells with the old records, so while one exists they are put
    // aside until reset() instead of being deleted.
    if (d->table)
        d->retiredParameters = d->retiredParameters + d->parameters[type - 1];
    else
        d->parameters[type - 1].deleteAll();
    d->parameters[type - 1] = parameters;
    const bool written = writeParameters(d->fileName, parameters, type);
    emit parametersChanged(type);
    return written;
}

// The columns of both types without repeats, the given type's first: K, A for this type and K, Z
// for the other give K, A, Z.
AttributesFormat SSAttributesManager::tableFormat(FormatType type) const
{
    if (!validType(type))
        return AttributesFormat();
    AttributesFormat result = d->format[type - 1];
    for (const AttributeWord &word : qAsConst(d->format[otherType(type) - 1])) {
        if (!result.contains(word.name()))
            result += word;
    }
    return result;
}

// Leaves out the object columns and the keys, so what remains are the values a record carries
// besides its identity.
AttributesFormat SSAttributesManager::attributeWords(const AttributesFormat &format) const
{
    AttributesFormat result;
    for (const AttributeWord &word : format) {
        if (!isObjectColumn(word.name()) && !d->keysFormat.contains(word.name()))
            result += word;
    }
    return result;
}

// Keys first, then the geophysical words, then those only the technical format has. Dataset files
// are written in this layout, so a change of order here changes the layout of their records.
AttributesFormat SSAttributesManager::recordFormat() const
{
    return d->keysFormat + attributeWords(tableFormat(AttributesNameSpace::GeophysicalFormat));
}
