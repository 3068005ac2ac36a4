/*
 * Drives the main window, SSTable, through opening, closing, switching and removing projects, and
 * checks the signals, message boxes, stored paths, menus and titles that result. The fixture opens
 * a database before each test; a test then creates projects, breaks or moves files on disk, and
 * scripts the answers before it calls the window. Message boxes and file choices are answered by
 * the shared prompter, which also records each box, while modal dialogs are answered by a timer
 * that must be queued before the action is triggered. The window, the object manager and the
 * attribute managers are singletons, so anything a test keeps about them has to be refreshed or
 * disconnected when they change.
 */
#include "mainwindowfixture.h"

#include <dbdataset.h>
#include <dbmanager.h>
#include <dbproject.h>
#include <dbunreadableobject.h>
#include <guinamespace.h>
#include <hubobject.h>
#include <hubobjectoperations.h>
#include <mvgeometryattributesmanager.h>
#include <selectitemsdialog.h>
#include <ssattributesmanager.h>
#include <ssstartup.h>
#include <sstable.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopedPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// What the modules learn of an opening or a closing, in order.
class Events
{
public:
    // The three senders feed one list. A connection to a lambda without a receiver runs inside the
    // emission, so the list keeps the order in which the signals were sent, across senders too.
    Events()
    {
        HubObjectManager *manager = HubObjectManager::instance();
        // An id without an object is written as its number, so the lambda works even when there is
        // no current project: -1 becomes "-1".
        const auto name = [manager](int id) {
            HubObject *object = manager->object(id);
            return object ? object->name() : QString::number(id);
        };
        // The lambdas copy `name` but hold a pointer to this object, so they may run only as long
        // as it lives; the destructor sees to that.
        track(manager, &HubObjectManager::objectOpened, [=](int id) { add("opened " + name(id)); });
        track(manager, &HubObjectManager::aboutToCloseObject,
              [=](int id) { add("closing " + name(id)); });
        track(manager, &HubObjectManager::objectClosed, [=](int id) { add("closed " + name(id)); });
        SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        track(attributes, &SSAttributesManager::started, [=] { add("attributes started"); });
        // The current project is read while the signal is being sent. This is how a test can tell
        // whether the id is still set when the attributes stop.
        track(attributes, &SSAttributesManager::stopped,
              [=] { add("attributes stopped, current " + name(manager->currentProjectId())); });
        MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance();
        track(geometry, &MVGeometryAttributesManager::started, [=] { add("geometry started"); });
        track(geometry, &MVGeometryAttributesManager::stopped, [=] { add("geometry stopped"); });
    }
    // Without this, a signal sent after a test's local Events is gone would append to a destroyed
    // list.
    ~Events()
    {
        for (const QMetaObject::Connection &connection : m_connections)
            QObject::disconnect(connection);
    }

    QStringList list;

private:
    // Keeps the handle of each connection. A lambda cannot be named again for disconnecting, so
    // the handle is what the destructor needs.
    template<typename Sender, typename Signal, typename Slot>
    void track(Sender *sender, Signal signal, Slot slot)
    {
        m_connections.append(QObject::connect(sender, signal, slot));
    }
    void add(const QString &event) { list.append(event); }

    QList<QMetaObject::Connection> m_connections;
};

class Projects : public MainWindowTest
{
protected:
    // The base fixture has to be set up first; the database is opened on top of it, so each test
    // may create projects at once.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openDatabase();
    }

    // A project "P" with one survey per file name, the files written in the folder.
    QList<int> project(const QStringList &files, const QString &segyFolder = "segy",
                       const QString &name = "P")
    {
        // Overwrites the member, so a test that calls this twice must save the first id in
        // between.
        projectId = createProject(name);
        QStringList paths;
        // The tests rely on two shots per file, and on the returned ids having the order of
        // `files`: ids[0] is the first name given.
        for (const QString &file : files)
            paths.append(writeSegy(segyFolder, file, 2));
        return importDatasets(projectId, paths);
    }
    static QString fileName(int datasetId)
    {
        // The cast is unchecked and so is the object, so the id must be that of an existing
        // survey.
        return static_cast<DBDataset *>(manager()->object(datasetId)->dbObject())->fileName();
    }
    static bool isOpen(int id) { return manager()->object(id)->isOpen(); }
    // Asks for any state, so closed datasets count as well. After an abandoned opening the list
    // therefore still tells which datasets belong to the project.
    static QStringList datasetNames(int projectId)
    {
        QStringList names;
        for (HubObject *dataset :
             manager()->objects(DBNameSpace::Survey, projectId, DBNameSpace::AnyState))
            names.append(dataset->name());
        return names;
    }
    // The boxes show paths with the separators of the platform, whereas the stored file names are
    // compared with forward slashes. Use this for box texts only.
    QString native(const QString &folderName, const QString &file) const
    {
        return QDir::toNativeSeparators(QDir(m_environment.tempPath(folderName)).filePath(file));
    }
    ScriptedPrompter &prompter() { return m_environment.prompter; }

    // -1 is also what the manager returns when no project is current.
    int projectId = -1;
};

// The order matters to listeners: the attribute databases are up before the first dataset opens,
// and the project is announced only after its datasets. On closing, the project goes first, then
// the datasets, and the databases stop last.
TEST_F(Projects, OpeningAndClosingSignalOrder)
{
    const QList<int> ids = project({ "a.sgy", "b.sgy" });
    SSTable *window = SSTable::instance();
    // Created after the import and the window, so nothing that those send gets into the list.
    Events events;
    window->openProject(projectId);
    EXPECT_EQ(events.list,
              QStringList({ "attributes started", "geometry started", "opened a", "opened b",
                            "opened P" }));
    EXPECT_TRUE(prompter().boxes.isEmpty());
    EXPECT_EQ(manager()->currentProjectId(), projectId);
    EXPECT_EQ(window->recentProjects(), QStringList({ recentKey("P") }));

    events.list.clear();
    window->closeProject(projectId);
    EXPECT_EQ(events.list,
              QStringList({ "closing P", "closed P", "closing a", "closed a", "closing b",
                            "closed b", "attributes stopped, current P", "geometry stopped" }));
    // The id is cleared late: the "attributes stopped" event above still saw P as current, and
    // only after the call has returned is it -1.
    EXPECT_EQ(manager()->currentProjectId(), -1);
    EXPECT_FALSE(SSAttributesManager::instance(QString())->isOpen());
    EXPECT_FALSE(MVGeometryAttributesManager::instance()->isOpen());
    EXPECT_FALSE(isOpen(ids[0]));

    // Opening it again leaves one key for it, at the front; closing with nothing open sends
    // no object signal.
    window->openProject(projectId);
    window->closeProject(projectId);
    events.list.clear();
    // -1 is accepted, so a caller can pass on currentProjectId() without first asking whether a
    // project is open. The table tests below do so.
    window->closeProject(-1);
    EXPECT_TRUE(events.list.isEmpty());
    EXPECT_EQ(window->recentProjects(), QStringList({ recentKey("P") }));
}

// The first id exists but belongs to a survey, the second belongs to no object. Both must be
// turned away before the attribute databases start, hence the empty list.
TEST_F(Projects, UnknownIdsAndOtherTypesOpenNothing)
{
    const QList<int> ids = project({ "a.sgy" });
    SSTable *window = SSTable::instance();
    Events events;
    window->openProject(ids[0]);
    window->openProject(9999);
    EXPECT_TRUE(events.list.isEmpty());
    EXPECT_EQ(manager()->currentProjectId(), -1);
}

// Browsing for one file teaches the opening where its whole folder went: "b" is looked for in
// "moved" without a second box.
TEST_F(Projects, TwoDatasetsOfAMovedFolderFollowTheFirstOnesNewPlace)
{
    const QList<int> ids = project({ "a.sgy", "b.sgy" }, "old");
    ASSERT_TRUE(QDir().rename(m_environment.tempPath("old"), m_environment.tempPath("moved")));
    const QString moved = QDir(m_environment.tempPath("moved")).absolutePath();
    // Choices are positions in the button list of the box, counted from 0, so 1 presses "Browse
    // New Location".
    prompter().choices = { 1 };
    // The scripted answer of the file dialog is a whole file path, although the list is called
    // `folders`.
    prompter().folders = QStringList({ QDir(moved).filePath("a.sgy") });
    SSTable::instance()->openProject(projectId);

    ASSERT_EQ(prompter().boxes.size(), 1);
    const ScriptedPrompter::Box &box = prompter().boxes[0];
    EXPECT_EQ(box.icon, QMessageBox::Question);
    EXPECT_EQ(box.title, "Warning");
    EXPECT_EQ(box.text,
              QString("Cannot open SEG-Y file '%1' (corresponds to 'a'). Perhaps an external HDD "
                      "is turned off or there is another problem. Please, correct the problem "
                      "and press 'Retry'.\n\nPress 'Browse New Location' to browse the actual "
                      "SEG-Y file location.\n\nPress 'Remove 'a' to remove it from the "
                      "project.\n\nPress 'Close Project 'P' to close the current project.")
                  .arg(native("old", "a.sgy")));
    EXPECT_EQ(box.buttons,
              QStringList({ "Retry", "Browse New Location", "Remove 'a'", "Close Project 'P'" }));
    EXPECT_EQ(fileName(ids[0]), QDir(moved).filePath("a.sgy"));
    EXPECT_EQ(fileName(ids[1]), QDir(moved).filePath("b.sgy"));
    EXPECT_TRUE(isOpen(ids[0]) && isOpen(ids[1]) && isOpen(projectId));
    // The pointer has to be deleted by the caller. The folder of the file just chosen is
    // remembered as a setting, without the file name.
    const QScopedPointer<QSettings> settings(SSStartup::programSettings());
    EXPECT_EQ(settings->value("SEG_YPath").toString(), moved);

    // The new paths are in the store, not only in the cached records.
    SSTable::instance()->closeProject(projectId);
    ASSERT_TRUE(SSTable::checkDatabasePath(manager()->databasePath(), nullptr));
    EXPECT_EQ(fileName(ids[1]), QDir(moved).filePath("b.sgy"));
}

TEST_F(Projects, AStaleFolderMappingIsTriedFirstAndNamedInTheBox)
{
    const QList<int> ids = project({ "a.sgy", "b.sgy" }, "old");
    const QString elsewhere = folder("elsewhere");
    // Only "a" moves; "b" stays in "old", where its record says it is. The mapping from "old" to
    // "elsewhere" learnt from "a" still comes first, so the box for "b" names a path under
    // "elsewhere".
    ASSERT_TRUE(
        QFile::rename(m_environment.tempPath("old/a.sgy"), QDir(elsewhere).filePath("a.sgy")));
    // The first box, for "a", is answered with browsing, the second, for "b", with closing the
    // project.
    prompter().choices = { 1, 3 };
    prompter().folders = QStringList({ QDir(elsewhere).filePath("a.sgy") });
    const QStringList recent = { "/other -> X" };
    // Stored before the window is created, so that the window starts with this list. At the end it
    // must be unchanged: an opening that was given up adds no entry.
    storeRecent(recent);
    SSTable *window = SSTable::instance();
    Events events;
    window->openProject(projectId);

    ASSERT_EQ(prompter().boxes.size(), 2);
    EXPECT_TRUE(prompter().boxes[1].text.startsWith(
        QString("Cannot open SEG-Y file '%1' (corresponds to 'b')")
            .arg(native("elsewhere", "b.sgy"))))
        << qPrintable(prompter().boxes[1].text);
    // The mapped path stays in the record of "b" even though the opening is given up afterwards.
    EXPECT_EQ(fileName(ids[1]), QDir(elsewhere).filePath("b.sgy"));
    // Given up: the opened dataset is closed again, both databases close, nothing is current.
    EXPECT_EQ(events.list,
              QStringList({ "attributes started", "geometry started", "opened a", "closing a",
                            "closed a", "attributes stopped, current P", "geometry stopped" }));
    EXPECT_EQ(manager()->currentProjectId(), -1);
    EXPECT_EQ(window->recentProjects(), recent);
}

// One broken dataset out of three, the answers given, and what must be left of the project
// afterwards.
struct DatasetBoxCase
{
    const char *name;
    // Counted from 0 and also used to form the name: 1 gives 'a' + 1, that is "b".
    int broken; // dataset whose file is broken
    bool truncated; // 3599 bytes instead of missing
    // Positions in the buttons really shown. Where "Retry" is absent, the others move down by one.
    QList<int> choices;
    QStringList remaining;
    // Applies to the project and to each remaining dataset alike: a project is either open with
    // all of them or closed with none open.
    bool opened;
    QStringList buttons; // without the close button
};

TEST_F(Projects, DatasetBoxTable)
{
    // In the third row no file is scripted for the browse dialog, so answer 1 yields nothing, the
    // box comes again and 2 removes "b". In the last row there is no "Retry", so 1 already means
    // "Remove 'b'".
    const DatasetBoxCase cases[] = {
        { "remove the second of three",
          1,
          false,
          { 2 },
          { "a", "c" },
          true,
          { "Retry", "Browse New Location", "Remove 'b'" } },
        { "close the project at the third",
          2,
          false,
          { 3 },
          { "a", "b", "c" },
          false,
          { "Retry", "Browse New Location", "Remove 'c'" } },
        { "browse cancelled, then remove",
          1,
          false,
          { 1, 2 },
          { "a", "c" },
          true,
          { "Retry", "Browse New Location", "Remove 'b'" } },
        { "damaged file has no retry",
          1,
          true,
          { 1 },
          { "a", "c" },
          true,
          { "Browse New Location", "Remove 'b'" } },
    };
    // The rows share one database. The number gives each its own project and its own folder, P0,
    // P1 and so on, so files broken by one row do not disturb the next.
    int run = 0;
    for (const DatasetBoxCase &row : cases) {
        const QString name = QStringLiteral("P%1").arg(run++);
        const QList<int> ids = project({ "a.sgy", "b.sgy", "c.sgy" }, name, name);
        // Must stop the test here, since the list is indexed right below.
        ASSERT_EQ(ids.size(), 3) << row.name;
        // Read before the file is broken, because removing a dataset in the box takes its record
        // away.
        const QString broken = fileName(ids[row.broken]);
        if (row.truncated) {
            QFile file(broken);
            // SEG-Y starts with a 3200-byte text header and a 400-byte binary one. At 3599 bytes
            // the file exists and can be opened, but its headers are one byte short, which leads
            // to the "cannot parse" box.
            ASSERT_TRUE(file.resize(3599));
        } else {
            ASSERT_TRUE(QFile::remove(broken));
        }
        // Boxes pile up over the rows; without clearing, boxes[0] would still be that of the first
        // row.
        prompter().boxes.clear();
        prompter().choices = row.choices;
        SSTable *window = SSTable::instance();
        window->openProject(projectId);

        ASSERT_FALSE(prompter().boxes.isEmpty()) << row.name;
        const QString problem = row.truncated
            ? QString("Cannot parse SEG-Y file '%1' (corresponds to '%2'), it may be damaged.")
            : QString("Cannot open SEG-Y file '%1' (corresponds to '%2'). Perhaps");
        // Only the beginning is compared; the full wording is checked once, in the test of the
        // moved folder.
        EXPECT_TRUE(prompter().boxes[0].text.startsWith(
            problem.arg(QDir::toNativeSeparators(broken), QString(QChar('a' + row.broken)))))
            << row.name << ": " << qPrintable(prompter().boxes[0].text);
        EXPECT_EQ(prompter().boxes[0].buttons,
                  row.buttons + QStringList(QString("Close Project '%1'").arg(name)))
            << row.name;
        // One box per answer: a further box would mean an answer had not settled the matter, a
        // missing one that an answer was never asked for.
        EXPECT_EQ(prompter().boxes.size(), row.choices.size()) << row.name;
        EXPECT_EQ(datasetNames(projectId), row.remaining) << row.name;
        EXPECT_EQ(manager()->currentProjectId(), row.opened ? projectId : -1) << row.name;
        for (HubObject *dataset :
             manager()->objects(DBNameSpace::Survey, projectId, DBNameSpace::AnyState))
            EXPECT_EQ(dataset->isOpen(), row.opened) << row.name;
        // In the row that gave up, this passes -1 and closes nothing.
        window->closeProject(manager()->currentProjectId());
    }
}

TEST_F(Projects, RetryAfterTheFileCameBackOpens)
{
    const QList<int> ids = project({ "a.sgy" });
    const QString path = fileName(ids[0]);
    ASSERT_TRUE(QFile::rename(path, path + ".away"));
    prompter().choices = { 0 };
    // Puts the file back while the box is up, so the retry chosen by answer 0 finds it. A single
    // box shows that the file was really tried again.
    prompter().onBox = [&](const ScriptedPrompter::Box &) { QFile::rename(path + ".away", path); };
    SSTable::instance()->openProject(projectId);
    EXPECT_EQ(prompter().boxes.size(), 1);
    EXPECT_TRUE(isOpen(ids[0]));
    EXPECT_EQ(manager()->currentProjectId(), projectId);
}

// A lost file of the program's own differs from a lost SEG-Y file: there is nothing to browse for,
// only a question whether to remove the dataset. No gives up the whole opening, Yes removes the
// dataset and carries on.
TEST_F(Projects, AMissingPointFileOffersToRemoveOnlyItsDataset)
{
    const QList<int> ids = project({ "a.sgy", "b.sgy" });
    const QString points =
        static_cast<DBDataset *>(manager()->object(ids[1])->dbObject())->sourcesFileName();
    ASSERT_TRUE(QFile::remove(points));
    SSTable *window = SSTable::instance();
    // Built before the opening, while "b" still exists. The type name comes from the manager, so
    // the check does not depend on how a survey is called.
    const QString question =
        QString("The files of %1 'b' in project 'P' are missing: '%2'. Do You want to remove %1 "
                "'b' from the project?")
            .arg(manager()->typeName(DBNameSpace::Survey, RussianNameSpace::Nominative, 1),
                 QDir::toNativeSeparators(points));

    // This box has standard buttons, so the answer is a button value and not a position as for the
    // SEG-Y boxes.
    prompter().choices = { QMessageBox::No };
    window->openProject(projectId);
    ASSERT_EQ(prompter().boxes.size(), 1);
    EXPECT_EQ(prompter().boxes[0].title, "Warning");
    EXPECT_EQ(prompter().boxes[0].text, question);
    EXPECT_EQ(manager()->currentProjectId(), -1);
    EXPECT_EQ(datasetNames(projectId), QStringList({ "a", "b" }));
    EXPECT_FALSE(SSAttributesManager::instance(QString())->isOpen());

    prompter().choices = { QMessageBox::Yes };
    window->openProject(projectId);
    EXPECT_EQ(manager()->currentProjectId(), projectId);
    EXPECT_EQ(datasetNames(projectId), QStringList({ "a" }));
    EXPECT_TRUE(isOpen(ids[0]));
    // Its attribute records went with it: two shots of "a" remain.
    EXPECT_EQ(SSAttributesManager::instance(QString())->recordCount(false), 2);
}

// A project without its attributes file cannot be opened at all, so the only offer is to remove
// the project. Without consent it must stay.
TEST_F(Projects, TheProjectsOwnMissingFileOffersToRemoveTheProject)
{
    project({ "a.sgy" });
    const QString attributes =
        static_cast<DBProject *>(manager()->object(projectId)->dbObject())->attributesFileName();
    ASSERT_TRUE(QFile::remove(attributes));
    storeRecent({ "/other -> P", "x -> y" });
    SSTable *window = SSTable::instance();
    // No answer is scripted for this box, and the project must survive that.
    window->openProject(projectId);
    ASSERT_EQ(prompter().boxes.size(), 1);
    EXPECT_EQ(prompter().boxes[0].text,
              QString("The data for the project 'P' has been corrupted: '%1' is missing. Do You "
                      "want to remove the project 'P'?")
                  .arg(QDir::toNativeSeparators(attributes)));
    EXPECT_TRUE(manager()->object(projectId));

    // Yes takes the project and its entry of this folder away.
    storeRecent({});
    // The window holds the recent list in memory and writes it back when it is deleted. It has to
    // go before the new list is stored, and a new window then starts from that list.
    SSTable::deleteInstance();
    storeRecent({ recentKey("P"), "/other -> P" });
    window = SSTable::instance();
    prompter().choices = { QMessageBox::Yes };
    window->openProject(projectId);
    EXPECT_FALSE(manager()->object(projectId));
    // Entries are matched by folder and name together, so the project of the same name under
    // "/other" keeps its entry.
    EXPECT_EQ(window->recentProjects(), QStringList({ "/other -> P" }));
    EXPECT_EQ(manager()->currentProjectId(), -1);
}

// A grid whose record the server cannot read no longer keeps its project shut: the project opens
// without it, one box names it (type, name, reason) however often the opening lists objects,
// the store's failure never comes, and the grid can be removed by its id.
TEST_F(Projects, AnUnreadableObjectIsLeftOutAndNamedOnce)
{
    const QList<int> ids = project({ "a.sgy" });
    const int grid = manager()->createObject(DBNameSpace::BinningGrid, "G", projectId)->objectId();
    // Changes the row behind the manager's back, while the server is stopped, to a row count that
    // cannot be accepted on reading.
    ASSERT_TRUE(m_server.execWhileStopped(
        QString("UPDATE BinningGrid SET RowCount = 2000000 WHERE ObjId = %1").arg(grid)))
        << qPrintable(m_server.error());
    // Drops what the manager has cached. Otherwise the opening could use the good grid created
    // above and never read the changed row.
    manager()->clear();
    QSignalSpy failed(manager(), &HubObjectManager::failed);
    SSTable *window = SSTable::instance();

    window->openProject(projectId);
    EXPECT_EQ(failed.count(), 0) << qPrintable(manager()->dbManager()->lastError());
    EXPECT_EQ(manager()->currentProjectId(), projectId);
    EXPECT_TRUE(isOpen(ids[0]));
    EXPECT_TRUE(isOpen(projectId));
    // Fetched after the opening, since it is the reading of the row that yields the reason.
    const DBUnreadableObject note = manager()->unreadableObject(grid);
    ASSERT_EQ(prompter().boxes.size(), 1);
    EXPECT_EQ(prompter().boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(prompter().boxes[0].title, "Warning");
    EXPECT_EQ(prompter().boxes[0].text,
              QString("These objects of the project 'P' cannot be read and have been left "
                      "out:\n\n%1 'G': %2\n\nThey can be removed in 'Objects Managing...'.")
                  .arg(manager()->typeTitle(DBNameSpace::BinningGrid, 1), note.reason));
    // Compares only the first digit of the 2000000 rows, so the way the number is written does not
    // matter.
    EXPECT_TRUE(note.reason.startsWith("Binning grid 'G' has 2")) << qPrintable(note.reason);

    // Answers the question of the removal that follows. Its box is cleared before the second
    // opening, which must then show none.
    prompter().choices = { QMessageBox::Yes };
    EXPECT_TRUE(removeObjectAsk(grid, window));
    window->closeProject(projectId);
    prompter().boxes.clear();
    window->openProject(projectId);
    EXPECT_EQ(manager()->currentProjectId(), projectId);
    EXPECT_TRUE(prompter().boxes.isEmpty());
    EXPECT_EQ(failed.count(), 0) << qPrintable(manager()->dbManager()->lastError());
}

// The file deleted here is the one whose loss makes a project with a dataset ask for its own
// removal. With no datasets the opening goes through without a box.
TEST_F(Projects, AProjectWithoutObjectsIsNotTested)
{
    projectId = createProject("P");
    QFile::remove(
        static_cast<DBProject *>(manager()->object(projectId)->dbObject())->attributesFileName());
    SSTable::instance()->openProject(projectId);
    EXPECT_TRUE(prompter().boxes.isEmpty());
    EXPECT_EQ(manager()->currentProjectId(), projectId);
}

TEST_F(Projects, OpenProjectListsTheOthersAndSwitches)
{
    const int first = createProject("First");
    const int second = createProject("Second");
    const int third = createProject("Third");
    SSTable *window = SSTable::instance();
    window->openProject(second);
    QStringList listed;
    QString title;
    // trigger() returns only when the dialog is closed, so the answer has to be queued before it.
    // The timer fires inside the dialog's own event loop, and the locals captured by reference are
    // still alive then.
    QTimer::singleShot(50, [&] {
        auto *dialog = qobject_cast<SelectItemsDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        title = dialog->windowTitle();
        for (int i = 0; i < dialog->count(); ++i)
            listed.append(dialog->itemText(i));
        // The open project "Second" is not listed, so row 1 of "First", "Third" is "Third".
        dialog->setSelectedItems({ 1 });
        dialog->accept();
    });
    action("Open Project...")->trigger();
    EXPECT_EQ(title, "Open Project");
    EXPECT_EQ(listed, QStringList({ "First", "Third" }));
    EXPECT_EQ(manager()->currentProjectId(), third);
    EXPECT_EQ(window->windowTitle(),
              QString("Project 'Third' - Database Path '%1' - Velmora QC")
                  .arg(manager()->databasePath()));
    // The newest comes first, and the project that was switched away from stays in the list.
    EXPECT_EQ(window->recentProjects(), QStringList({ recentKey("Third"), recentKey("Second") }));
    Q_UNUSED(first);

    // Rejected: nothing changes.
    QTimer::singleShot(50, [] { QApplication::activeModalWidget()->close(); });
    action("Open Project...")->trigger();
    EXPECT_EQ(manager()->currentProjectId(), third);
}

TEST_F(Projects, OpenProjectTakesTheHighlightedRowOnEnter)
{
    const int first = createProject("First");
    createProject("Second");
    QTimer::singleShot(50, [] {
        auto *dialog = qobject_cast<SelectItemsDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        // The key goes to the list, with no row chosen by the test. Enter must then take the row
        // highlighted when the dialog appears, which is "First".
        dialog->listWidget()->setFocus();
        QTest::keyClick(dialog->listWidget(), Qt::Key_Return);
    });
    action("Open Project...")->trigger();
    EXPECT_EQ(manager()->currentProjectId(), first);
}

struct OpenActionCase
{
    const char *name;
    int projects;
    bool open;
    bool enabled;
};

// The action is of use only if there is a project to switch to. One project that is already open
// therefore disables it, while two leave it enabled whether or not one is open.
TEST_F(Projects, OpenProjectActionTable)
{
    const OpenActionCase cases[] = {
        { "no project", 0, false, false },
        { "one project, open", 1, true, false },
        { "one project, closed", 1, false, true },
        { "two projects, one open", 2, true, true },
        { "two projects, none open", 2, false, true },
    };
    for (const OpenActionCase &row : cases) {
        QList<int> ids;
        for (int i = 0; i < row.projects; ++i)
            ids.append(createProject(QString("%1 %2").arg(row.name).arg(i)));
        SSTable *window = SSTable::instance();
        if (row.open)
            window->openProject(ids.first());
        EXPECT_EQ(action("Open Project...")->isEnabled(), row.enabled) << row.name;
        window->closeProject(manager()->currentProjectId());
        // The next row needs a window built anew and a database without projects, so the project
        // is closed, the window deleted and then the projects removed.
        SSTable::deleteInstance();
        for (int id : ids)
            manager()->removeObject(id);
    }
}

TEST_F(Projects, RecentMenuShowsTenAndTheClearAction)
{
    QStringList stored;
    for (int i = 0; i < 12; ++i)
        stored.append(QString("/db%1 -> P%1").arg(i));
    // Both malformed entries are put among the first ten places, where they would show up if they
    // were not skipped. One has no separator, the other has two.
    stored.insert(3, "no separator");
    stored.insert(5, "a -> b -> c");
    storeRecent(stored);
    SSTable *window = SSTable::instance();
    window->projectMenuShown();
    QMenu *recent = menu("Recent Projects");
    ASSERT_TRUE(recent);
    EXPECT_TRUE(recent->isEnabled());
    const QList<QAction *> actions = recent->actions();
    // Ten entries, a separator and the clear action. That this equals the twelve valid stored
    // entries is chance.
    ASSERT_EQ(actions.size(), 12);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(actions[i]->text(), QString("/db%1 -> P%1").arg(i));
    EXPECT_TRUE(actions[10]->isSeparator());
    EXPECT_EQ(actions[11]->text(), "Clear Recent Projects List");
    EXPECT_EQ(actions[11]->data().toInt(), 32);

    // All twelve well-formed entries are written back.
    SSTable::deleteInstance();
    // The menu is cut to ten, the list is not: P10 and P11 are kept although they are not shown.
    EXPECT_EQ(storedRecent().size(), 12);
    EXPECT_FALSE(storedRecent().contains("no separator"));

    window = SSTable::instance();
    window->projectMenuShown();
    // Looked up again, since the menu found earlier belonged to the deleted window.
    recent = menu("Recent Projects");
    recent->actions().last()->trigger();
    EXPECT_TRUE(window->recentProjects().isEmpty());
    // The menu is filled when the project menu is about to show, so its state after clearing can
    // be judged only after this call.
    window->projectMenuShown();
    EXPECT_FALSE(recent->isEnabled());
    EXPECT_TRUE(recent->actions().isEmpty());
}

// Triggers the recent entry with that text through the menu.
void triggerRecent(QMenu *recent, const QString &text)
{
    // Refills the menu first, so the entries match the present list, which changes with each
    // opening.
    SSTable::instance()->projectMenuShown();
    for (QAction *entry : recent->actions()) {
        if (entry->text() == text) {
            entry->trigger();
            // Leaves at once: the trigger may refill the menu, and the remaining entries of the
            // list being walked may then be gone.
            return;
        }
    }
    ADD_FAILURE() << "no recent entry " << qPrintable(text);
}

TEST_F(Projects, RecentEntriesSwitchProjectsAndFolders)
{
    // A project in another database folder.
    openDatabase("db2");
    // The key of "Far" must be taken while "db2" is open, as it has to name that folder. Only then
    // does the test go back to "db".
    const int elsewhere = createProject("Far");
    const QString farKey = recentKey("Far");
    openDatabase("db");
    const int near = createProject("Near");
    createProject("Other");
    // Opening "Near" puts its key in front of these four, so position 0 is the open project and
    // position 4 is "/other -> Near".
    storeRecent({ "/gone -> X", recentKey("Gone"), farKey, "/other -> Near" });
    SSTable *window = SSTable::instance();
    window->openProject(near);
    window->projectMenuShown();
    QMenu *recent = menu("Recent Projects");
    const QList<QAction *> actions = recent->actions();
    EXPECT_FALSE(actions[0]->isEnabled()); // the open project
    EXPECT_TRUE(actions[4]->isEnabled()); // the same name in another folder

    // A removed project moves to the front and opens nothing.
    triggerRecent(recent, recentKey("Gone"));
    // The folder is the current one but no project has that name, so the open project is left
    // alone.
    EXPECT_EQ(window->recentProjects().first(), recentKey("Gone"));
    EXPECT_EQ(manager()->currentProjectId(), near);

    // Another folder: the open project closes, the folder changes, its project opens.
    triggerRecent(recent, farKey);
    EXPECT_EQ(manager()->databasePath(), m_environment.tempPath("db2"));
    EXPECT_EQ(manager()->currentProjectId(), elsewhere);
    EXPECT_EQ(window->recentProjects().first(), farKey);
    EXPECT_EQ(window->windowTitle(),
              QString("Project 'Far' - Database Path '%1' - Velmora QC")
                  .arg(m_environment.tempPath("db2")));

    // A missing folder given up with Close closes the window.
    window->show();
    // Position of the close button in the box about the missing folder.
    prompter().choices = { 2 };
    triggerRecent(recent, "/gone -> X");
    // The window was shown just before, so being invisible now can only come from its closing.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(manager()->isOpen());
    EXPECT_EQ(manager()->currentProjectId(), -1);
}

TEST_F(Projects, ProjectCommandsFollowTheOpenProject)
{
    project({ "a.sgy" });
    SSTable *window = SSTable::instance();
    QMenu *add = menu("Add");
    ASSERT_TRUE(add);
    auto *button = window->findChild<QToolButton *>("AddObjectToolButton");
    ASSERT_TRUE(button);
    // Reads the three states afresh at each call, in the order Add menu, Add button, objects
    // dialog.
    const auto states = [&] {
        return QList<bool>(
            { add->isEnabled(), button->isEnabled(), action("Objects Managing...")->isEnabled() });
    };
    EXPECT_EQ(states(), QList<bool>({ false, false, false }));
    window->openProject(projectId);
    EXPECT_EQ(states(), QList<bool>({ true, true, true }));
    window->closeProject(projectId);
    EXPECT_EQ(states(), QList<bool>({ false, false, false }));
    EXPECT_FALSE(action("Export Project...")->isEnabled());
    EXPECT_FALSE(action("Import Project...")->isEnabled());
}

TEST_F(Projects, TheAddButtonRepeatsTheLastKindAdded)
{
    projectId = createProject("P");
    SSTable *window = SSTable::instance();
    window->openProject(projectId);
    auto *button = window->findChild<QToolButton *>("AddObjectToolButton");
    // Before anything has been added, the button stands for the first kind.
    EXPECT_EQ(button->defaultAction(), action("2D Line..."));
    QString title;
    QTimer::singleShot(50, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        title = dialog->windowTitle();
        dialog->close();
    });
    action("SPS...")->trigger();
    // Choosing the kind is enough: the dialog was closed without adding anything, and the button
    // has still changed.
    EXPECT_EQ(button->defaultAction(), action("SPS..."));
    EXPECT_EQ(title,
              QString("Add %1 for %2 'P'")
                  .arg(manager()->typeNames(DBNameSpace::Sps, RussianNameSpace::Genitive),
                       manager()->typeName(DBNameSpace::Project, RussianNameSpace::Genitive, 1)));

    // The open Add menu shows the plain icons, the closed one those with a plus sign.
    const qint64 plus = action("SPS...")->icon().cacheKey();
    // The signal is sent by hand, so the menu need not really pop up. Icons are compared by cache
    // key, which differs when an action has been given another icon.
    menu("Add")->aboutToShow();
    EXPECT_NE(action("SPS...")->icon().cacheKey(), plus);
}

TEST_F(Projects, ProjectsManagingOpensTheChosenProjectAlone)
{
    const QList<int> first = project({ "a.sgy" }, "one", "First");
    // Saved because the next call of project() overwrites the member.
    const int firstId = projectId;
    const QList<int> second = project({ "b.sgy" }, "two", "Second");
    const int secondId = projectId;
    SSTable *window = SSTable::instance();
    window->openProject(firstId);
    QString title;
    QTimer::singleShot(50, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        title = dialog->windowTitle();
        auto *table = dialog->findChild<QTableWidget *>("pTableWidget");
        for (int row = 0; row < table->rowCount(); ++row) {
            // Chooses the row by the name in column 0, so the test does not depend on the order of
            // the table.
            if (table->item(row, 0)->text() == "Second")
                table->setCurrentCell(row, 0);
        }
        dialog->findChild<QPushButton *>("pPushButtonOpen")->click();
    });
    action("Projects Managing...")->trigger();
    EXPECT_EQ(title, "Projects Managing");
    // Choosing another project closes the one that was open: the dataset of "First" must be closed
    // and that of "Second" open.
    EXPECT_EQ(manager()->currentProjectId(), secondId);
    EXPECT_FALSE(isOpen(first[0]));
    EXPECT_TRUE(isOpen(second[0]));
    EXPECT_EQ(window->windowTitle(),
              QString("Project 'Second' - Database Path '%1' - Velmora QC")
                  .arg(manager()->databasePath()));
}

TEST_F(Projects, ObjectsManagingShowsTheOpenProject)
{
    projectId = createProject("P");
    SSTable *window = SSTable::instance();
    bool shown = false;
    QString title;
    // Queues one look at the active dialog, and closes it if there is one. It must be called again
    // before each attempt, since the timer fires once.
    const auto answer = [&] {
        QTimer::singleShot(50, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            shown = dialog;
            if (dialog) {
                title = dialog->windowTitle();
                dialog->close();
            }
        });
    };
    // Nothing open: nothing shown (the action is off, the slot refuses too).
    answer();
    window->objectsManagingTriggered();
    // Nothing blocks here, so the test itself has to let the 50 ms timer fire. Waiting 100 ms also
    // keeps that timer from answering the dialog opened further down.
    QTest::qWait(100);
    EXPECT_FALSE(shown);

    window->openProject(projectId);
    answer();
    action("Objects Managing...")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(title,
              QString("Objects Managing of %1 'P'")
                  .arg(manager()->typeName(DBNameSpace::Project, RussianNameSpace::Genitive, 1)));
}

// The title is made of the project, the database path and the program name, and each of the first
// two falls away when there is none. Asking for an update by hand must give the same title as
// opening and closing did.
TEST_F(Projects, TitleTable)
{
    projectId = createProject("P");
    SSTable *window = SSTable::instance();
    const QString path = manager()->databasePath();
    EXPECT_EQ(window->windowTitle(), QString("Database Path '%1' - Velmora QC").arg(path));
    window->openProject(projectId);
    window->updateTitle();
    EXPECT_EQ(window->windowTitle(),
              QString("Project 'P' - Database Path '%1' - Velmora QC").arg(path));
    window->closeProject(projectId);
    window->updateTitle();
    EXPECT_EQ(window->windowTitle(), QString("Database Path '%1' - Velmora QC").arg(path));
    // Takes the path away from both the database check and the manager, leaving only the program
    // name for the title.
    SSTable::checkDatabasePath(QString(), nullptr);
    manager()->setDatabasePath(QString());
    window->updateTitle();
    EXPECT_EQ(window->windowTitle(), "Velmora QC");
}

} // namespace
