/*
 * Tests real-time monitoring through the main window: its menu action, locked commands, message
 * boxes, status bar, closing, project switches and table. The project is opened by the window, so
 * the monitor under test is the window's own. Most tests check the action, drop files into the
 * watched folder and run until idle, or act while a file is still in work. What happened is then
 * read from the scripted prompter's boxes, the signals kept by the fixture, the journal and the
 * table. Boxes pile up in the prompter, so a test that counts them clears the earlier ones first.
 */
#include "monitorfixture.h"

#include <hubobject.h>
#include <ssattributesmanager.h>
#include <ssattributestablewidget.h>
#include <ssrealtimemonitormessages.h>
#include <statusbar.h>
#include <tracefixtures.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace {

const char *const lockedCommands[] = {
    "New Project...", "Open Project...",    "Projects Managing...", "Objects Managing...",
    "Database Path...", "Calculate...",     "Resume Calculation...", "Apply Processing",
    "Parameters...",  "Add Attribute...",   "Table Configuration...",
    "Real-time Monitoring Parameters...",
};

class MonitorWindowTest : public MonitorTest
{
protected:
    void SetUp() override { setUpProject(true); }

    static QAction *monitoring() { return action(QStringLiteral("Real-time Monitoring")); }
    // The commands of the list that are enabled.
    static QStringList enabledCommands()
    {
        QStringList enabled;
        for (const char *text : lockedCommands)
            if (action(QString::fromUtf8(text))->isEnabled())
                enabled.append(QString::fromUtf8(text));
        // Add is a whole menu and not an action of the list, so it is asked for separately.
        if (menu(QStringLiteral("Add"))->isEnabled())
            enabled.append(QStringLiteral("Add"));
        return enabled;
    }
    QList<ScriptedPrompter::Box> &boxes() { return m_environment.prompter.boxes; }
    void setPaths(const QString &watchedPath, const QString &storagePath)
    {
        // Starts from the monitor's present parameters, so the storage limit stays as it was.
        SSRealTimeMonitoringParameters parameters = monitor->parameters();
        parameters.setMonitoringPath(watchedPath);
        parameters.setStoragePath(storagePath);
        monitor->setParameters(parameters);
    }
    void setLimit(qint64 bytes)
    {
        // Changes the limit alone and keeps the folders, which lets a test tighten it while
        // monitoring runs.
        SSRealTimeMonitoringParameters parameters = monitor->parameters();
        parameters.setStorageMaximumSize(bytes);
        monitor->setParameters(parameters);
    }
    // The monitor's own label: the status bar has others ending in "...", such as the table's
    // wait for a query.
    QString stageText() const
    {
        const auto *label = window->statusBarWidget()->findChild<QLabel *>(
            QStringLiteral("MonitorStageLabel"));
        // A label that isn't found gives a text of its own, so that a check for an empty stage
        // can't pass without the label.
        return label ? label->text() : QStringLiteral("no stage label");
    }
};

} // namespace

TEST_F(MonitorWindowTest, ToolsMenuOffersMonitoringAfterTableConfiguration)
{
    QStringList texts;
    // Separators become a bar, so the grouping of the menu is compared along with the order.
    for (QAction *item : menu(QStringLiteral("Tools"))->actions())
        texts.append(item->isSeparator() ? QStringLiteral("|") : item->text());
    EXPECT_EQ(texts, (QStringList { "Table Configuration...", "|", "Real-time Monitoring",
                                    "Real-time Monitoring Parameters...", "|", "Language" }));
    EXPECT_TRUE(monitoring()->isCheckable());
    EXPECT_EQ(monitoring()->statusTip(), QStringLiteral("Launch Real-time Monitoring"));
    EXPECT_TRUE(monitoring()->isEnabled()) << "a project is open";
    window->closeProject(projectId);
    EXPECT_FALSE(monitoring()->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("Real-time Monitoring Parameters..."))->isEnabled());
}

TEST_F(MonitorWindowTest, InvalidPathsDoNotStartMonitoring)
{
    // A second way to the watched folder, whose path looks different.
    const QString link = QDir(folder("links")).filePath("watched-link");
    ASSERT_TRUE(QFile::link(watched, link));
    const QString plainFile = QDir(folder("files")).filePath("plain");
    ASSERT_TRUE(TraceFixtures::writeFile(plainFile, "x"));
    struct Case
    {
        QString watched;
        QString storage;
    };
    // Besides empty paths, the cases name the watched folder itself as storage, once with a
    // trailing slash and once through the link, where comparing the strings would not be enough.
    // The last two use a folder that doesn't exist and a plain file.
    const QList<Case> cases = {
        { QString(), storage },       { watched, QString() },
        { watched, watched + "/" },   { watched, link },
        { watched, storage + "/no" }, { watched, plainFile },
    };
    for (const Case &c : cases) {
        boxes().clear();
        setPaths(c.watched, c.storage);
        monitoring()->setChecked(true);
        EXPECT_FALSE(monitor->isRunning()) << qPrintable(c.watched + " " + c.storage);
        // The refused start has to uncheck the action. If it stayed checked, setChecked(true) in
        // the next round would change nothing and start nothing.
        EXPECT_FALSE(monitoring()->isChecked());
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes().first().text, QStringLiteral("Please, select valid paths for monitoring."));
        EXPECT_EQ(boxes().first().title, QStringLiteral("Warning"));
        EXPECT_EQ(enabledCommands().size(), int(std::size(lockedCommands)) - 1)
            << "only Resume Calculation stays off";
    }
}

TEST_F(MonitorWindowTest, CommandsAreLockedWhileMonitoringAndReleasedWhenIdle)
{
    // Kept for comparison at the end, when the same commands have to be enabled again.
    const QStringList before = enabledCommands();
    monitoring()->setChecked(true);
    ASSERT_TRUE(monitor->isRunning());
    EXPECT_TRUE(enabledCommands().isEmpty()) << qPrintable(enabledCommands().join(", "));

    drop(QStringLiteral("busy.sgy"), segyShot(1, 40));
    // drop() only delivers a few rounds of events, so the file should still be in work. The checks
    // that follow mean nothing otherwise, hence the ASSERT.
    ASSERT_TRUE(monitor->isBusy());
    EXPECT_TRUE(stageText().contains("busy.sgy")) << qPrintable(stageText());
    monitoring()->setChecked(false);
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_TRUE(enabledCommands().isEmpty()) << "locked until the file in work has ended";
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(enabledCommands(), before);
    EXPECT_TRUE(stageText().isEmpty());
    ASSERT_EQ(taken.size(), 1) << "stop takes no further file, but ends the one in work";
    // The table activates the record once its refreshed page has come in.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return SSAttributesManager::instance(QString())->activatedObjectId()
                == taken.first().second;
        },
        20000));
}

TEST_F(MonitorWindowTest, WarningShowsOneBoxAndStopsMonitoring)
{
    // The headers at the start of a SEG-Y file take 3600 bytes on their own, so the first file
    // already exceeds a limit of 1000.
    setLimit(1000);
    monitoring()->setChecked(true);
    drop(QStringLiteral("big.sgy"), segyShot(1, 4));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().icon, QMessageBox::Warning);
    EXPECT_EQ(boxes().first().title, QStringLiteral("Warning"));
    EXPECT_EQ(boxes().first().text, QStringLiteral("Maximum storage size is exceeded. Please, "
                                                   "restart monitoring process."));
    EXPECT_FALSE(monitoring()->isChecked());
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_FALSE(enabledCommands().isEmpty());
    // The file that went over the limit leaves no copy behind, not even a hidden one, as
    // storageFiles() lists those too.
    EXPECT_TRUE(storageFiles().isEmpty());
}

TEST_F(MonitorWindowTest, ErrorShowsOneCriticalBoxAndNothingIsTakenBehindIt)
{
    monitoring()->setChecked(true);
    // A whole number of empty traces: SEG-Y by its size, refused by the import.
    TraceFixtures::SegyFixture empty;
    empty.formatCode = 5;
    empty.sampleCount = 0;
    empty.traces.resize(3);
    // The hook runs when the box comes up, before the monitor's error has been dealt with to the
    // end. A file that arrives at that moment must not be taken.
    m_environment.prompter.onBox = [this](const ScriptedPrompter::Box &) {
        drop(QStringLiteral("behind.sgy"), segyShot(2, 2));
        EXPECT_FALSE(monitor->isBusy());
    };
    drop(QStringLiteral("empty.sgy"), empty.bytes());
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().icon, QMessageBox::Critical);
    EXPECT_EQ(boxes().first().title, QStringLiteral("Error"));
    // The message names the copy in the storage folder, while the journal entry is found by the
    // path in the watched folder. Only the beginning is compared, as the import's own reason
    // follows the line break.
    EXPECT_TRUE(boxes().first().text.startsWith(
        "Cannot import SEG-Y file '" + QDir::toNativeSeparators(QDir(storage).filePath("empty.sgy"))
        + "' into database\n"))
        << qPrintable(boxes().first().text);
    EXPECT_FALSE(monitoring()->isChecked());
    EXPECT_TRUE(taken.isEmpty());
    EXPECT_EQ(journalEntry(watchedFile("empty.sgy")).state, SSRealTimeMonitorJournal::Failed);
}

TEST_F(MonitorWindowTest, PendingFilesAreOfferedAtTheNextStart)
{
    setLimit(10 * 1048576);
    monitoring()->setChecked(true);
    // 1400 traces of 240 header bytes and 1000 samples of 4 bytes, with 3600 bytes in front, make
    // 5939600 bytes. One such file fits into the limit of 10485760 and two don't.
    const QByteArray sixMegabytes = segyShot(1, 1400);
    drop(QStringLiteral("s1.sgy"), sixMegabytes);
    ASSERT_TRUE(runUntilIdle());
    drop(QStringLiteral("s2.sgy"), segyShot(2, 1400));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 1);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_FALSE(monitoring()->isChecked());

    // No: recorded skipped, not offered again.
    boxes().clear();
    // The scripted answer has to be in place before the action is checked, because the question
    // comes up during the start.
    m_environment.prompter.choices = { QMessageBox::No };
    monitoring()->setChecked(true);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().text,
              QStringLiteral("1 file(s) in the monitoring folder were not imported: s2.sgy. Do "
                             "You want to import them now?"));
    EXPECT_FALSE(monitor->isBusy());
    EXPECT_EQ(journalEntry(watchedFile("s2.sgy")).state, SSRealTimeMonitorJournal::Skipped);
    // Monitoring is switched off before the pending files are asked for again, so the empty list
    // reflects the skipped entry in the journal and not a file being handled.
    monitoring()->setChecked(false);
    EXPECT_TRUE(monitor->pendingFiles().isEmpty());
}

TEST_F(MonitorWindowTest, PendingFileIsTakenInOnYes)
{
    setLimit(10 * 1048576);
    monitoring()->setChecked(true);
    drop(QStringLiteral("s1.sgy"), segyShot(1, 1400));
    ASSERT_TRUE(runUntilIdle());
    drop(QStringLiteral("s2.sgy"), segyShot(2, 1400));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 1);
    m_environment.prompter.choices = { QMessageBox::Yes };
    // The warning about the second file unchecked the action, so this is a new start, and it asks
    // about that file.
    monitoring()->setChecked(true);
    ASSERT_TRUE(monitor->isBusy()) << "the limit counts from the start";
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken.last().first, watchedFile("s2.sgy"));
    // Both files are now in storage, together above the 10 MB limit: what was stored before the
    // restart isn't counted against it.
    EXPECT_EQ(storageFiles(), (QStringList { "s1.sgy", "s2.sgy" }));
}

// A note passes in the status bar within a moment; every message of the monitor stays counted
// beside it and listed, with its time, in a window that follows later ones.
TEST_F(MonitorWindowTest, MessagesStayCountedAndListedAfterTheStatusBarMovedOn)
{
    auto *messages = window->statusBarWidget()->findChild<SSRealTimeMonitorMessages *>(
        QStringLiteral("MonitorMessagesButton"));
    ASSERT_TRUE(messages);
    EXPECT_FALSE(messages->isVisible()) << "nothing to count yet";
    monitoring()->setChecked(true);
    // Each file runs to idle before the next is dropped, so the order of the notices is known when
    // the lines are compared by index.
    for (const char *name : { "a.txt", "b.txt" }) {
        drop(QString::fromUtf8(name), "not seismic");
        ASSERT_TRUE(runUntilIdle());
    }
    ASSERT_EQ(notices.size(), 2);
    // Another message takes over the status bar, and the count has to survive it.
    window->statusBarWidget()->showFlashMessage(QStringLiteral("a hint of a menu"));
    EXPECT_TRUE(messages->isVisible());
    EXPECT_EQ(messages->text(), QStringLiteral("Monitoring messages: 2"));

    QTest::mouseClick(messages, Qt::LeftButton);
    QDialog *list = messages->listWindow();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    auto *view = list->findChild<QPlainTextEdit *>();
    ASSERT_TRUE(view);
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "));
    // Reads the view anew at each call, so the same lambda also sees lines added later to the open
    // window.
    const auto lines = [&] { return view->toPlainText().split(QLatin1Char('\n')); };
    ASSERT_EQ(lines().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(stamp.match(lines().at(i)).hasMatch()) << qPrintable(lines().at(i));
        EXPECT_TRUE(lines().at(i).endsWith(notices.at(i))) << qPrintable(lines().at(i));
    }

    // The warning that stops monitoring joins the open list.
    setLimit(1000);
    // Monitoring is still running here, now with the limit lowered to 1000 bytes, and this file is
    // larger than that.
    drop(QStringLiteral("big.sgy"), segyShot(1, 4));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(messages->text(), QStringLiteral("Monitoring messages: 3"));
    ASSERT_EQ(lines().size(), 3);
    EXPECT_TRUE(lines().last().endsWith(warnings.first()));
    // The button's own list and the window's text agree line by line, time stamps included.
    EXPECT_EQ(messages->messages(), lines());
}

// Monitoring on, or switched off while a file is still in work: closing asks alike.
TEST_F(MonitorWindowTest, ClosingWhileMonitoringOrAFileIsInWorkAsksFirst)
{
    monitoring()->setChecked(true);
    // The first round leaves monitoring on, so the second needs no new start: it drops its file
    // and only then switches off. Each round uses its own file name and record number.
    for (const bool switchedOff : { false, true }) {
        boxes().clear();
        const QString name = QStringLiteral("c%1.sgy").arg(int(switchedOff));
        drop(name, segyShot(1 + int(switchedOff), 40));
        ASSERT_TRUE(monitor->isBusy());
        if (switchedOff)
            monitoring()->setChecked(false);
        m_environment.prompter.choices = { QMessageBox::No };
        EXPECT_FALSE(window->close()) << switchedOff;
        // Answering No changes nothing: the monitor runs on in the first round and stays stopped
        // in the second.
        EXPECT_EQ(monitor->isRunning(), !switchedOff);
        ASSERT_EQ(boxes().size(), 1) << switchedOff;
        EXPECT_EQ(boxes().first().text,
                  QStringLiteral("Real-time monitoring is running. Do You want to exit "
                                 "application?"));
    }
    m_environment.prompter.choices = { QMessageBox::Yes };
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_FALSE(monitor->isBusy()) << "the file in work ended before the project closed";
}

// "Recent Projects" is locked with "Open Project...": while monitoring and until the file in
// work has ended.
TEST_F(MonitorWindowTest, RecentProjectsAreLockedUntilTheFileInWorkHasEnded)
{
    QMenu *recent = menu(QStringLiteral("Recent Projects"));
    ASSERT_TRUE(recent);
    const auto recentEnabled = [&] {
        // The submenu's state is brought up to date when the project menu is shown, so that step
        // is called here before the state is read.
        window->projectMenuShown();
        return recent->isEnabled();
    };
    ASSERT_TRUE(recentEnabled());
    monitoring()->setChecked(true);
    EXPECT_FALSE(recentEnabled());
    drop(QStringLiteral("r.sgy"), segyShot(1, 40));
    ASSERT_TRUE(monitor->isBusy());
    monitoring()->setChecked(false);
    EXPECT_FALSE(recentEnabled());
    EXPECT_FALSE(action(QStringLiteral("Open Project..."))->isEnabled());
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(recentEnabled());
}

// A switch closes the stores the file in work is written to: the file stops at a finished stage
// first, the journal keeps it for the next start, and the commands are released.
TEST_F(MonitorWindowTest, ProjectSwitchStopsTheFileInWorkFirst)
{
    const int other = createProject(QStringLiteral("Other"));
    // Taken before the switch, because journalFileName() follows the attributes file that is open
    // at the time.
    const QString fieldJournal = journalFileName();
    monitoring()->setChecked(true);
    const QString path = drop(QStringLiteral("s.sgy"), segyShot(1, 40));
    ASSERT_TRUE(monitor->isBusy());
    monitoring()->setChecked(false);

    // A local action plays the menu entry, which lets the switch go through the same slot as a
    // click in the recent list.
    QAction entry(recentKey(QStringLiteral("Other")));
    window->recentMenuTriggered(&entry);
    EXPECT_FALSE(monitor->isBusy());
    EXPECT_EQ(manager()->currentProjectId(), other);
    // Delivers what the stopped file may have left in the queue; none of it may arrive as an error
    // in the new project.
    pump();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    EXPECT_TRUE(boxes().isEmpty());
    const SSRealTimeMonitorJournal::State state = journalEntry(path, fieldJournal).state;
    // Timing decides how far the file got, so each of these stages is accepted. A failed or
    // skipped entry is not.
    EXPECT_TRUE(state == SSRealTimeMonitorJournal::Stored
                || state == SSRealTimeMonitorJournal::Imported
                || state == SSRealTimeMonitorJournal::Done)
        << state;
    EXPECT_FALSE(enabledCommands().isEmpty());
    EXPECT_FALSE(monitoring()->isChecked());
}

namespace {

// Runs the action when the monitor is about to hear that the calculation of the file in work
// ended: the run is over, its news still queued, as when the user acts at that moment.
class AtCalculationEnd : public QObject
{
public:
    AtCalculationEnd(SSRealTimeMonitor *monitor, std::function<void()> action)
        : m_action(std::move(action))
    {
        // The stage is recognised by the start of its English text, so the filter would not act
        // under a translated interface.
        connect(monitor, &SSRealTimeMonitor::stageChanged, this, [this](const QString &text) {
            m_calculating = text.startsWith(QLatin1String("Calculating"));
        });
        // Filters are called before the object receives its event, which is what lets the action
        // run ahead of the monitor's own handling.
        monitor->installEventFilter(this);
    }
    bool done() const { return m_done; }

protected:
    // The stage's end comes to the monitor as a queued call; the calculation's text is the last
    // such call before it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall && m_calculating && !m_done) {
            // Set before the action runs: closing the project can deliver more events to the
            // monitor and enter this filter again.
            m_done = true;
            m_action();
        }
        // The event is passed on, so the monitor still gets its call once the action has returned.
        return false;
    }

private:
    std::function<void()> m_action;
    // True while the last stage text reported was that of the calculation.
    bool m_calculating = false;
    bool m_done = false;
};

} // namespace

// A file whose calculation ends as the project closes (monitoring on, or switched off while
// the file is in work) is taken all the same: its records move the row that a finished
// calculation reached, so the reopened project has nothing to resume.
TEST_F(MonitorWindowTest, FileFinishedAsTheProjectClosesCountsAsCalculated)
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    QAction *resume = action(QStringLiteral("Resume Calculation..."));
    // Read while the project is open, since the journal is looked at after the project has closed.
    const QString fieldJournal = journalFileName();
    int record = 0;
    for (const bool switchedOff : { false, true }) {
        SCOPED_TRACE(switchedOff ? "switched off" : "monitoring on");
        monitoring()->setChecked(true);
        // The counter goes up twice in a round, giving before1 and closing2, then before3 and
        // closing4, so no file name or record number repeats.
        ++record;
        drop(QStringLiteral("before%1.sgy").arg(record), segyShot(record, 4));
        ASSERT_TRUE(runUntilIdle());
        // Every record calculated, as a finished calculation of the table leaves it.
        ASSERT_TRUE(attributes->setFromRowCalculation(attributes->recordCount(false)));
        // Forgets the first file of the round, so that the count of one below is about the file in
        // work at closing.
        taken.clear();

        const QString path = QStringLiteral("closing%1.sgy").arg(++record);
        // Made before the file is dropped, or it could miss the stage text it waits for.
        AtCalculationEnd closing(monitor, [&] { window->closeProject(projectId); });
        drop(path, segyShot(record, 4));
        ASSERT_TRUE(monitor->isBusy());
        if (switchedOff)
            monitoring()->setChecked(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return closing.done(); }, 60000));
        pump();
        EXPECT_FALSE(monitor->isBusy());
        EXPECT_EQ(journalEntry(watchedFile(path), fieldJournal).state,
                  SSRealTimeMonitorJournal::Done);
        EXPECT_EQ(taken.size(), 1);
        EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));

        window->openProject(projectId);
        ASSERT_TRUE(attributes->isOpen());
        // The calculated row has moved on with the added record. Had it stayed, it would be one
        // short of the count and Resume Calculation would be offered.
        EXPECT_EQ(attributes->fromRowCalculation(), attributes->recordCount(false));
        EXPECT_FALSE(resume->isEnabled());
    }
}

// The table's count is kept per dataset as files arrive: what it shows stays right after each
// file, after a dataset is deleted and while one is filtered out.
TEST_F(MonitorWindowTest, TableShowsEveryRecordAsFilesArriveAndDatasetsGoOrAreFilteredOut)
{
    SSAttributesTableWidget *table = window->tableWidget();
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    // A SEG-Y file of shots FIRST .. FIRST + COUNT - 1, two traces each.
    const auto shots = [](int first, int count) {
        // The first shot is used whole, and of the others only what follows the 3600 bytes of file
        // headers. Three shots of two traces, each of 240 + 10 * 4 bytes, give 3600 + 6 * 280 =
        // 5280 bytes.
        QByteArray bytes = segyShot(first, 2, 10);
        for (int record = first + 1; record < first + count; ++record)
            bytes += segyShot(record, 2, 10).mid(3600);
        return bytes;
    };
    // Dataset name and FFID of every row, once the table's pages are in.
    const auto shownRows = [&] {
        // The table fetches its pages in the background, and rows read before the last one is in
        // could be incomplete.
        EXPECT_TRUE(QTest::qWaitFor([&] { return table->pendingPages() == 0; }, 20000));
        // Columns are looked up by name, so the helper doesn't depend on the table's layout.
        const int name = table->format().index(QStringLiteral("ObjName"));
        const int key = table->format().index(attributes->keysFormat().at(0).name());
        QStringList rows;
        for (int r = 0; r < table->table()->rowCount(); ++r)
            rows << QStringLiteral("%1 %2")
                        .arg(table->table()->item(r, name)->data(Qt::UserRole).toString())
                        .arg(table->table()->item(r, key)->data(Qt::UserRole).toInt());
        return rows;
    };
    monitoring()->setChecked(true);
    struct Arrival
    {
        const char *file;
        int first;
        int count;
        QStringList rows;
    };
    // The last file belongs in the middle: b goes between a and c by dataset name although it
    // arrives last and has the highest numbers. Appending its rows at the end would fail here.
    const Arrival arrivals[] = {
        { "a.sgy", 1, 3, { "a 1", "a 2", "a 3" } },
        { "c.sgy", 10, 2, { "a 1", "a 2", "a 3", "c 10", "c 11" } },
        { "b.sgy", 20, 1, { "a 1", "a 2", "a 3", "b 20", "c 10", "c 11" } },
    };
    for (const Arrival &arrival : arrivals) {
        drop(QString::fromUtf8(arrival.file), shots(arrival.first, arrival.count));
        ASSERT_TRUE(runUntilIdle());
        EXPECT_EQ(shownRows(), arrival.rows) << arrival.file;
        EXPECT_EQ(table->recordCount(), arrival.rows.size()) << arrival.file;
    }
    ASSERT_EQ(taken.size(), 3);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));

    // The first file taken was a.sgy, so its three rows go and the three of b and c stay.
    ASSERT_TRUE(manager()->removeObject(taken.first().second));
    pump();
    EXPECT_EQ(shownRows(), (QStringList { "b 20", "c 10", "c 11" }));
    EXPECT_EQ(table->recordCount(), 3);

    // The last one taken was b.sgy. Its single row disappears when the dataset is disabled and
    // returns to its old place when it is enabled again, with the count going from 3 to 2 and
    // back.
    HubObject *filtered = manager()->object(taken.last().second);
    for (bool enabled : { false, true }) {
        filtered->setEnabled(enabled);
        // Changing the object alone isn't enough for the test: the update passes the new state on
        // through the manager, and pump() delivers what follows from it.
        ASSERT_TRUE(manager()->updateObject(filtered->objectId()));
        pump();
        const QStringList rows = enabled ? QStringList { "b 20", "c 10", "c 11" }
                                         : QStringList { "c 10", "c 11" };
        EXPECT_EQ(shownRows(), rows) << enabled;
        EXPECT_EQ(table->recordCount(), rows.size()) << enabled;
    }
}
