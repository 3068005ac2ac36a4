/*
 * Gives each test of the main window a running server, a signed-in client and helpers that build
 * projects from small SEG-Y files. A test calls openDatabase() first, then createProject(), then
 * importDatasets(), which opens the attribute store around importIntoOpenProject() and closes it
 * again. The helpers work on the same single instances as the window, so what they open or make
 * current affects it too. TearDown() deletes the window, the manager and the client, so that no
 * state passes to the next test.
 */
#include "mainwindowfixture.h"

#include <dbmanager.h>
#include <dbnetworkclient.h>
#include <dbproject.h>
#include <hubdatasetsimporter.h>
#include <hubobject.h>
#include <hubsegyfunctions.h>
#include <mvgeometryattributesmanager.h>
#include <ssattributesmanager.h>
#include <ssrecentprojects.h>
#include <ssstartup.h>
#include <sstable.h>
#include <tracefixtures.h>

#include <exemessage.h>
#include <exesignalrequester.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScopedPointer>
#include <QSettings>

namespace {

// Keeps the import's messages for a failure report.
class MessageLog : public ExeSignalRequester
{
public:
    void setProgress(int) override { }
    void setIntermediateProgress(int) override { }
    // Texts and messages share one list, in order of arrival; it is printed when an imported
    // dataset cannot be found.
    void setText(const QString &text) override { lines.append(text); }
    void setMessage(const ExeMessage &message, const QString &) override
    {
        lines.append(message.message());
    }
    void setMessage(const ExeMessage &message) override { lines.append(message.message()); }
    void finish() override { }

    QStringList lines;
};

} // namespace

void MainWindowTest::SetUp()
{
    // A failed ASSERT leaves SetUp() at once; the test body is then skipped, but TearDown() still
    // runs and must cope with a partial start.
    ASSERT_TRUE(m_server.start()) << qPrintable(m_server.error());
    ASSERT_TRUE(m_server.signInClient()) << qPrintable(m_server.error());
    SSStartup::installServerStore();
    manager()->setLogin(DBNetworkClient::instance()->login());
}

void MainWindowTest::TearDown()
{
    // The window goes first, while the manager and the client it works with still exist.
    SSTable::deleteInstance();
    HubObjectManager::deleteInstance();
    DBNetworkClient::instance()->stop();
    DBNetworkClient::deleteInstance();
}

QString MainWindowTest::folder(const QString &name) const
{
    const QString path = m_environment.tempPath(name);
    // An existing folder is fine, so several files can be written under the same name in turn.
    QDir().mkpath(path);
    return path;
}

QAction *MainWindowTest::action(const QString &text)
{
    // The whole text must match, trailing dots included; the first match wins, and callers get a
    // null pointer when there is none.
    for (QAction *candidate : SSTable::instance()->findChildren<QAction *>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

QMenu *MainWindowTest::menu(const QString &title)
{
    for (QMenu *candidate : SSTable::instance()->findChildren<QMenu *>())
        if (candidate->title() == title)
            return candidate;
    return nullptr;
}

void MainWindowTest::openDatabase(const QString &name)
{
    // ASSERT returns from this helper only, so the calling test goes on after a failure unless it
    // checks for one.
    ASSERT_TRUE(SSTable::checkDatabasePath(folder(name), nullptr));
}

int MainWindowTest::createProject(const QString &name)
{
    HubObject *project = manager()->createObject(DBNameSpace::Project, name, -1);
    // ASSERT cannot be used in a function that returns a value, so the null case is reported here
    // and then left by hand with -1.
    EXPECT_TRUE(project) << qPrintable(manager()->dbManager()->lastError());
    if (!project)
        return -1;
    QDir().mkpath(project->internalPath());
    const auto *record = static_cast<const DBProject *>(project->dbObject());
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::FieldRecordWord);
    EXPECT_TRUE(SSAttributesManager::writeKeysFormat(record->attributesFileName(), keys));
    MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance();
    geometry->setFileName(record->geometryAttributesFormatFileName());
    EXPECT_TRUE(geometry->open());
    geometry->close();
    return project->objectId();
}

QList<int> MainWindowTest::importDatasets(int projectId, const QStringList &segyFiles,
                                          DBNameSpace::ObjectType type)
{
    const auto *record = static_cast<const DBProject *>(manager()->object(projectId)->dbObject());
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    attributes->setFileName(record->attributesFileName());
    EXPECT_TRUE(attributes->open()) << qPrintable(attributes->lastError());
    // The store and the current project are set for the import only and undone below, so that the
    // window can later open the project itself.
    manager()->setCurrentProjectId(projectId);
    const QList<int> ids = importIntoOpenProject(projectId, segyFiles, type);
    attributes->close(false);
    manager()->setCurrentProjectId(-1);
    for (int id : ids)
        manager()->closeObject(id);
    return ids;
}

QList<int> MainWindowTest::importIntoOpenProject(int projectId, const QStringList &segyFiles,
                                                 DBNameSpace::ObjectType type)
{
    QStringList names;
    // The file's name without its last suffix names the dataset: "b.sgy" becomes "b". Names must
    // differ within one call even when the folders do, because the datasets are looked up by name
    // below.
    for (const QString &file : segyFiles)
        names.append(QFileInfo(file).completeBaseName());
    HubDatasetsImporter importer;
    importer.setObjectType(type);
    importer.setParentId(projectId);
    importer.setHeader(defaultDatasetHeader());
    importer.setFileNames(segyFiles);
    importer.setObjectNames(names);
    MessageLog log;
    EXPECT_TRUE(importer.execute(&log));
    QList<int> ids;
    // The ids follow the order of the files. A dataset that is missing fails the test and is left
    // out, so the list can be shorter than segyFiles.
    for (const QString &name : names) {
        HubObject *dataset = manager()->object(type, name, projectId);
        EXPECT_TRUE(dataset) << qPrintable(name + ": " + log.lines.join('\n'));
        if (dataset)
            ids.append(dataset->objectId());
    }
    return ids;
}

QString MainWindowTest::writeSegy(const QString &folderName, const QString &fileName,
                                  int shots) const
{
    TraceFixtures::SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 4;
    // Two traces are written for each shot, so 10 shots give 20 traces.
    for (int shot = 1; shot <= shots; ++shot) {
        for (int channel = 1; channel <= 2; ++channel) {
            TraceFixtures::SegyTrace trace;
            // Each pair is a byte offset in the trace header, counted from 0, and its value.
            // Offset 8 is the field record and 12 the trace number within it; 72 and 76 are the
            // source's coordinates, 80 and 84 the receiver's. Shot 3, channel 2 thus has its
            // source at 3000, 500 and its receiver at 20, 0.
            trace.words4 = { { 8, shot },   { 12, channel },      { 72, 1000 * shot },
                             { 76, 500 },   { 80, 10 * channel }, { 84, 0 },
                             { 180, shot }, { 184, channel },     { 188, 1 },
                             { 192, 2 } };
            // A coordinate scalar of 1 leaves the coordinates above as they are.
            trace.words2 = { { 70, 1 } };
            trace.samples = { 1, -1, 2, -2 };
            fixture.traces.append(trace);
        }
    }
    const QString path = QDir(folder(folderName)).filePath(fileName);
    EXPECT_TRUE(fixture.write(path));
    return path;
}

QString MainWindowTest::recentKey(const QString &name)
{
    return SSRecentProjects::key(manager()->databasePath(), name);
}

void MainWindowTest::storeRecent(const QStringList &entries)
{
    // The settings object belongs to this function; deleting it at the end writes the change to
    // disk, where a later settings object finds it.
    const QScopedPointer<QSettings> settings(SSStartup::programSettings());
    settings->setValue(QStringLiteral("SpreadSheet/RecentProjects"), entries);
}

QStringList MainWindowTest::storedRecent()
{
    const QScopedPointer<QSettings> settings(SSStartup::programSettings());
    // A key that was never stored gives an empty list.
    return settings->value(QStringLiteral("SpreadSheet/RecentProjects")).toStringList();
}
