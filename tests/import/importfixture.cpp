/*
 * Gives import tests a project in a temporary folder, generated SEG-Y input, a requester that logs
 * what a job reports, and ways to inspect the result. SetUp builds the database, project and
 * managers but leaves the attribute store closed; a test then calls openStore with its grouping
 * keys, writes input with survey and writeSegy, and starts the job with runImport. Results are
 * checked through the recorded reports, file hashes and rows read straight from the store's file.
 * The managers are shared instances, so TearDown drops them before the next test.
 */
#include "importfixture.h"

#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <dbobject.h>
#include <dbproject.h>
#include <hubobject.h>
#include <hubsegyfunctions.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>

using TraceFixtures::SegyFixture;
using TraceFixtures::SegyTrace;

// Like the other callbacks, appends to one common list, which keeps the order between reports of
// different kinds.
void RecordingRequester::setProgress(int percent)
{
    reports.append({ Report::Progress, percent, {}, {}, false });
}

void RecordingRequester::setIntermediateProgress(int value)
{
    reports.append({ Report::StepProgress, value, {}, {}, false });
}

void RecordingRequester::setText(const QString &text)
{
    reports.append({ Report::Text, 0, {}, text, false });
}

void RecordingRequester::setMessage(const ExeMessage &message, const QString &group)
{
    // The last value marks the overload with a group, so a message with an empty group name can
    // still be told from one without a group.
    reports.append({ Report::Message, int(message.type()), group, message.message(), true });
    // Called after the append, so the hook already finds this message in the list, and before the
    // job gets control back.
    if (onMessage)
        onMessage(message.message());
}

void RecordingRequester::setMessage(const ExeMessage &message)
{
    reports.append({ Report::Message, int(message.type()), {}, message.message(), false });
    if (onMessage)
        onMessage(message.message());
}

void RecordingRequester::finish()
{
    reports.append({ Report::Finish, 0, {}, {}, false });
}

QVector<RecordingRequester::Report> RecordingRequester::messages() const
{
    QVector<Report> found;
    for (const Report &report : reports) {
        if (report.kind == Report::Message)
            found.append(report);
    }
    return found;
}

// Covers messages only; what arrived through setText is left out.
QStringList RecordingRequester::texts() const
{
    QStringList found;
    for (const Report &report : messages())
        found.append(report.text);
    return found;
}

// For Message these are the message types; Text and Finish entries always hold 0.
QVector<int> RecordingRequester::values(Report::Kind kind) const
{
    QVector<int> found;
    for (const Report &report : reports) {
        if (report.kind == kind)
            found.append(report.value);
    }
    return found;
}

// True only if Finish is the very last entry, so a report arriving after it turns this false. The
// empty check guards last().
bool RecordingRequester::finished() const
{
    return !reports.isEmpty() && reports.last().kind == Report::Finish;
}

void ImportTest::SetUp()
{
    // Sends standard locations to test folders, away from the user's own data, so it comes before
    // anything that might look one up.
    QStandardPaths::setTestModeEnabled(true);
    // A fatal failure in SetUp skips the test body but TearDown still runs, which is why TearDown
    // has to cope with a store that was never set.
    ASSERT_TRUE(dir.isValid());
    DBManager *database = DBManager::instance();
    auto *local = new DBManagerLocalImplementation(database);
    local->setDatabaseName(QStringLiteral("store.sqlite"));
    database->setImplementation(local);
    database->setDatabasePath(dir.filePath(QStringLiteral("db")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("db"))));
    database->setSafeMode(true);
    ASSERT_TRUE(database->open()) << qPrintable(database->lastError());
    manager = HubObjectManager::instance(QString());
    DBObject *project = database->createObject(DBNameSpace::Project, QStringLiteral("Survey"), 0);
    ASSERT_TRUE(project) << qPrintable(database->lastError());
    projectId = project->objectId();
    manager->setCurrentProjectId(projectId);
    ASSERT_TRUE(QDir().mkpath(project->internalPath()));
    // The cast is unchecked and relies on the object having been created with the Project type
    // above.
    const QString storeFile = static_cast<DBProject *>(project)->attributesFileName();
    // SQLite creates a missing file but not a missing folder.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storeFile).absolutePath()));
    store = SSAttributesManager::instance(QString());
    // Only names the file. Opening waits for openStore because the grouping keys differ from test
    // to test.
    store->setFileName(storeFile);
}

void ImportTest::TearDown()
{
    // Closed while its file still exists: the temporary folder is a member and goes away only
    // after TearDown.
    if (store && store->isOpen())
        store->close(false);
    SSAttributesManager::deleteInstance();
    HubObjectManager::deleteInstance();
}

void ImportTest::openStore(const SSKeysFormat &keys)
{
    // The keys go into the file by name, before the store opens it. A failure here ends this
    // helper but not the test that called it.
    ASSERT_TRUE(SSAttributesManager::writeKeysFormat(store->fileName(), keys));
    ASSERT_TRUE(store->open()) << qPrintable(store->lastError());
}

SSKeysFormat ImportTest::shotKeys()
{
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::FieldRecordWord);
    return keys;
}

// The line comes before the point; the order of the keys is part of the format.
SSKeysFormat ImportTest::receiverKeys()
{
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::ReceiverLineWord)
         << AttributeWord::fromHeaderWord(DatasetNameSpace::ReceiverPointWord);
    return keys;
}

// Traces run through all channels of a shot before the next shot. With 2 shots of 3 channels,
// trace index 3 is shot 2, channel 1, with source X 2000 and receiver X 10.
SegyFixture ImportTest::survey(int shots, int channels, int formatCode, int sampleCount,
                               qint16 scalar)
{
    SegyFixture fixture;
    fixture.formatCode = formatCode;
    fixture.sampleCount = sampleCount;
    for (int shot = 1; shot <= shots; ++shot) {
        for (int channel = 1; channel <= channels; ++channel) {
            SegyTrace trace;
            // Pairs of byte offset and value, with offsets counted from 0 within the trace header.
            trace.words4 = { { 8, shot },   { 12, channel },      { 72, 1000 * shot },
                             { 76, 500 },   { 80, 10 * channel }, { 84, 0 },
                             { 180, shot }, { 184, channel },     { 188, 1 },
                             { 192, 2 } };
            trace.words2 = { { 70, scalar } };
            // Gives whole numbers from -3 to 3. Shot 2, channel 1 starts 0, 1, 2, 3, and so does
            // shot 1, channel 2, so samples alone do not identify a trace; the header words do.
            for (int k = 0; k < sampleCount; ++k)
                trace.samples.append(((shot + channel + k) % 7) - 3);
            fixture.traces.append(trace);
        }
    }
    return fixture;
}

// The name may contain subfolders, which are created. A failed write is recorded as a test
// failure, yet the path is still returned.
QString ImportTest::writeSegy(const QString &name, const SegyFixture &fixture) const
{
    const QString path = dir.filePath(QStringLiteral("in/") + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(fixture.write(path));
    return path;
}

bool ImportTest::runImport(const QStringList &files, const QStringList &names,
                           ExeSignalRequester *requester, HubDatasetsImporter *importer)
{
    HubDatasetsImporter local;
    // A caller's importer lets a test set other options first or look at it afterwards, but the
    // five values below are overwritten either way.
    HubDatasetsImporter *job = importer ? importer : &local;
    job->setObjectType(DBNameSpace::Survey);
    job->setParentId(projectId);
    job->setHeader(defaultDatasetHeader());
    job->setFileNames(files);
    job->setObjectNames(names);
    return job->execute(requester);
}

QString ImportTest::projectFolder() const
{
    return manager->object(projectId)->internalPath();
}

QString ImportTest::datasetFolder(const QString &name) const
{
    return manager->internalPath(DBNameSpace::Survey, name, projectId);
}

// Keys are relative to the folder, so maps taken at different times or from different roots can be
// compared directly. Hidden files count, while empty folders leave no entry.
QMap<QString, QByteArray> ImportTest::hashTree(const QString &folder)
{
    QMap<QString, QByteArray> hashes;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        hashes.insert(QDir(folder).relativeFilePath(path),
                      QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return hashes;
}

QVector<QPair<int, QString>> ImportTest::attributeRows(int objectId) const
{
    QVector<QPair<int, QString>> rows;
    // A connection name of its own keeps this reader apart from connections opened elsewhere.
    const QString name = QStringLiteral("import-test-reader");
    {
        // The inner scope destroys the query and the database handle before removeDatabase, which
        // requires that nothing still uses the connection.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(store->fileName());
        // If the file cannot be opened, the result is empty, just as for an object without rows.
        if (database.open()) {
            QSqlQuery query(database);
            query.prepare(QStringLiteral("SELECT FileOffset, SeismogramQuery FROM Attributes "
                                         "WHERE ObjId = ? ORDER BY FileOffset"));
            query.addBindValue(objectId);
            query.exec();
            while (query.next())
                rows.append({ query.value(0).toInt(), query.value(1).toString() });
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Returns -1 when no survey of that name exists in the project, so a test can also check that
// nothing was created.
int ImportTest::datasetId(const QString &name) const
{
    HubObject *object = manager->object(DBNameSpace::Survey, name, projectId);
    return object ? object->objectId() : -1;
}
