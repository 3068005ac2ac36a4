/*
 * Tests the main window against a local server, with a scripted prompter answering its questions.
 * checkDatabasePath() is called directly for folders that exist, are missing or are refused by the
 * store; answers are queued beforehand and the recorded boxes read back. Other tests delete and
 * recreate the single window to see what it remembers, work its menus, or kill the server under a
 * running event loop. Where a real dialog blocks the caller, a timer set in advance answers it.
 * Tables of cases reset the shared state themselves between rows.
 */
#include "mainwindowfixture.h"

#include <dbmanager.h>
#include <dbnetworkclient.h>
#include <hubdbpathdialog.h>
#include <hubobjectmanager.h>
#include <ssattributesmanager.h>
#include <ssstartup.h>
#include <sstable.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class MainWindow : public MainWindowTest
{
};

TEST_F(MainWindow, ExistingFolderOpensWithoutABoxAndThePathUnchanged)
{
    // The "/./" at the end is redundant, so a path that had been normalised on the way would no
    // longer compare equal.
    const QString path = folder(QStringLiteral("db")) + QStringLiteral("/./");
    EXPECT_TRUE(SSTable::checkDatabasePath(path, nullptr));
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
    EXPECT_EQ(manager()->databasePath(), path);
    EXPECT_TRUE(manager()->isOpen());

    // An empty path only closes.
    EXPECT_FALSE(SSTable::checkDatabasePath(QString(), nullptr));
    EXPECT_FALSE(manager()->isOpen());
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
    // Closing does not clear the remembered path.
    EXPECT_EQ(manager()->databasePath(), path);
}

// One scripted run through the missing-folder box. Answers go by button position: 1 browses, 2
// closes, and -1 stands for a box that went away without a button, which counts as a retry. The
// box appears once for each answer, so { -1, 2 } expects two.
struct PathCase
{
    const char *name;
    QList<int> choices;
    QStringList folders; // "" cancels the chooser, "*" is the existing folder
    bool result;
    int boxes;
};

TEST_F(MainWindow, MissingFolderTable)
{
    const QString existing = folder(QStringLiteral("there"));
    const PathCase cases[] = {
        { "close at once", { 2 }, {}, false, 1 },
        { "closed box retries", { -1, 2 }, {}, false, 2 },
        { "browse cancelled then close", { 1, 2 }, { QString() }, false, 2 },
        { "browse to an existing folder", { 1 }, { QStringLiteral("*") }, true, 1 },
    };
    for (const PathCase &row : cases) {
        // A known path from before, so that a run that fails can be seen to leave it alone.
        manager()->setDatabasePath(QStringLiteral("/earlier"));
        m_environment.prompter.boxes.clear();
        m_environment.prompter.choices.clear();
        for (int choice : row.choices)
            m_environment.prompter.choices.append(choice);
        for (const QString &chosen : row.folders)
            m_environment.prompter.folders.append(chosen == QLatin1String("*") ? existing : chosen);
        const QString missing = m_environment.tempPath(QStringLiteral("missing"));
        EXPECT_EQ(SSTable::checkDatabasePath(missing, nullptr), row.result) << row.name;
        EXPECT_EQ(m_environment.prompter.boxes.size(), row.boxes) << row.name;
        // Only the first box is compared in full; the count above covers the repeats.
        const ScriptedPrompter::Box &box = m_environment.prompter.boxes.first();
        EXPECT_EQ(box.icon, QMessageBox::Question);
        EXPECT_EQ(box.title, QStringLiteral("Warning"));
        EXPECT_EQ(box.text,
                  QStringLiteral("The database path '%1' is not exist. Perhaps an external HDD is "
                                 "turned off or there is another problem. Please, correct the "
                                 "problem and press 'Retry'.\n\nPress 'Browse New Location' to "
                                 "browse the path.\n\nPress 'Close' to close the application.")
                      .arg(QDir::toNativeSeparators(missing)));
        // Success stores the browsed folder, not the missing one that was passed in; giving up
        // keeps the earlier path.
        EXPECT_EQ(manager()->databasePath(),
                  row.result ? QDir::toNativeSeparators(existing) : QStringLiteral("/earlier"))
            << row.name;
        EXPECT_EQ(manager()->isOpen(), row.result) << row.name;
        // An empty path closes the database, so the next row does not start with it open.
        SSTable::checkDatabasePath(QString(), nullptr);
    }
}

TEST_F(MainWindow, ARefusedOpenShowsTheStoresErrorAndTheBoxAgain)
{
    const QString path = folder(QStringLiteral("db"));
    // The server cannot make the account's database file where a folder stands.
    const QString blocker =
        QDir(m_server.dataPath())
            .filePath(
                QStringLiteral("projects/%1.sqlite").arg(QLatin1String(DBServerFixture::login)));
    // The subfolder keeps the blocking folder from being empty, so it cannot be removed with a
    // simple rmdir.
    ASSERT_TRUE(QDir().mkpath(blocker + QStringLiteral("/x")));
    int failures = 0;
    // A refused open must be reported through the box alone; the manager's failed() signal stays
    // silent.
    QObject::connect(manager(), &HubObjectManager::failed, [&] { ++failures; });
    // The first open fails and gives box one, answered with a retry. That fails too and gives box
    // two, answered with Close, so the call returns false.
    m_environment.prompter.choices = { 0, 2 };
    // The hook runs as each box is shown, with that box already in the list. The blocking folder
    // goes away at the second one, after both attempts have failed, which clears the way for the
    // open at the end of the test.
    m_environment.prompter.onBox = [&](const ScriptedPrompter::Box &) {
        if (m_environment.prompter.boxes.size() == 2)
            QDir(blocker).removeRecursively();
    };
    EXPECT_FALSE(SSTable::checkDatabasePath(path, nullptr));
    ASSERT_EQ(m_environment.prompter.boxes.size(), 2);
    EXPECT_TRUE(m_environment.prompter.boxes[0].text.contains(QDir::toNativeSeparators(path)));
    EXPECT_FALSE(manager()->dbManager()->lastError().isEmpty());
    EXPECT_TRUE(m_environment.prompter.boxes[0].text.contains(manager()->dbManager()->lastError()))
        << qPrintable(m_environment.prompter.boxes[0].text);
    EXPECT_EQ(m_environment.prompter.boxes[0].buttons.size(), 3);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(manager()->isOpen());

    // Mended on the server side: Retry now opens.
    m_environment.prompter.boxes.clear();
    m_environment.prompter.onBox = nullptr;
    EXPECT_TRUE(SSTable::checkDatabasePath(path, nullptr));
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
}

TEST_F(MainWindow, TitleFollowsTheDatabasePath)
{
    manager()->setDatabasePath(QString());
    EXPECT_EQ(SSTable::instance()->windowTitle(), QStringLiteral("Velmora QC"));
    manager()->setDatabasePath(QStringLiteral("/data/x"));
    // The path is changed on the manager alone, so the window is told to build its title again.
    SSTable::instance()->updateTitle();
    EXPECT_EQ(SSTable::instance()->windowTitle(),
              QStringLiteral("Database Path '/data/x' - Velmora QC"));
}

TEST_F(MainWindow, FirstStartGeometryAndStateRoundTrip)
{
    SSTable *window = SSTable::instance();
    EXPECT_EQ(window->geometry(), QRect(150, 150, 300, 300));
    EXPECT_FALSE(window->isMaximized());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->isVisible());

    window->setGeometry(QRect(200, 210, 640, 480));
    // The geometry is read back instead of reusing the requested one, since the window system may
    // adjust it.
    const QRect placed = window->geometry();
    // Deleting the window and asking for it again stands in for a restart. The old pointer is dead
    // from here, so it must be fetched anew before use.
    SSTable::deleteInstance();
    window = SSTable::instance();
    EXPECT_EQ(window->geometry(), placed);

    action(QStringLiteral("Window Always on Top"))->setChecked(true);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a widget when its window flags change, so the toggle has to show the window again.
    // It was not visible before, so here the toggle itself brings it up.
    EXPECT_TRUE(window->isVisible());
    SSTable::deleteInstance();
    window = SSTable::instance();
    EXPECT_TRUE(action(QStringLiteral("Window Always on Top"))->isChecked());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // Unlike on the first start, the new window is visible at once, because the restored option
    // shows it.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(action(QStringLiteral("Window Always on Top"))->shortcut(),
              QKeySequence(QStringLiteral("Alt+T")));
    EXPECT_EQ(action(QStringLiteral("Window Always on Top"))->toolTip(),
              QStringLiteral("Window Always on Top (Alt+T)"));
}

TEST_F(MainWindow, MenusHoldOnlyWorkingCommands)
{
    SSTable *window = SSTable::instance();
    QStringList titles;
    for (QAction *entry : window->menuBar()->actions())
        titles << entry->text();
    EXPECT_EQ(
        titles,
        QStringList({ QStringLiteral("Project"), QStringLiteral("Edit"),
                      QStringLiteral("Attributes"), QStringLiteral("Sorting"),
                      QStringLiteral("View"), QStringLiteral("Tools"), QStringLiteral("Windows"),
                      QStringLiteral("Help") }));
    // The Tool Bars menu lists exactly the window's tool bars.
    QMenu *toolBars = menu(QStringLiteral("Tool Bars"));
    ASSERT_TRUE(toolBars);
    // Called by hand in place of opening the menu, so that the entries are up to date before they
    // are counted.
    window->toolBarsMenuShown();
    EXPECT_EQ(toolBars->actions().size(), window->findChildren<QToolBar *>().size());
    EXPECT_EQ(action(QStringLiteral("Exit"))->toolTip(), QStringLiteral("Exit (Ctrl+X)"));
}

TEST_F(MainWindow, LanguageWarningOncePerChangeAndNoneWhenApplied)
{
    SSTable *window = SSTable::instance();
    EXPECT_EQ(window->language(), 0);
    window->setLanguage(1);
    EXPECT_EQ(window->language(), 1);
    // A number outside the known languages is ignored, and the earlier choice stays.
    window->setLanguage(7);
    EXPECT_EQ(window->language(), 1);
    // Setting the language in code is silent; only the menu actions below bring up the restart
    // notice.
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());

    action(QStringLiteral("Russian"))->trigger();
    EXPECT_EQ(window->language(), 2);
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    EXPECT_EQ(m_environment.prompter.boxes[0].text,
              QStringLiteral("Please, restart application for change to take effect"));
    action(QStringLiteral("English"))->trigger();
    // The list was not cleared, so two boxes in all means one for each change.
    EXPECT_EQ(m_environment.prompter.boxes.size(), 2);
}

TEST_F(MainWindow, ClosingClosesTheDatabase)
{
    ASSERT_TRUE(SSTable::checkDatabasePath(folder(QStringLiteral("db")), nullptr));
    SSTable *window = SSTable::instance();
    window->show();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(manager()->isOpen());
}

TEST_F(MainWindow, DatabaseFailureEndsTheLoopWithOneOnce)
{
    ASSERT_TRUE(SSTable::checkDatabasePath(folder(QStringLiteral("db")), nullptr));
    SSTable *window = SSTable::instance();
    window->show();
    // Runs only once exec() has started. Asking a loop to exit before it runs has no effect, so a
    // failure set off earlier would leave the test hanging.
    QTimer::singleShot(0, [this] {
        m_server.kill();
        // The next store request fails; so does a second one.
        manager()->object(1);
        manager()->object(2);
    });
    const int code = QCoreApplication::exec();
    // Both requests fail, yet there is one box, and the loop ends with code 1, not with the 0 of a
    // normal exit.
    EXPECT_EQ(code, 1);
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    EXPECT_EQ(m_environment.prompter.boxes[0].title, QStringLiteral("Error"));
    EXPECT_EQ(m_environment.prompter.boxes[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(SSAttributesManager::instance(QString())->isOpen());
}

// The real box: Escape and a close request leave it up; only its buttons end it.
TEST_F(MainWindow, MissingFolderBoxIgnoresEscapeAndCloseRequests)
{
    // Takes the scripted prompter away, so that a real message box comes up.
    Prompter::setInstance(nullptr);
    bool stayedUp = false;
    bool titleOnly = false;
    // The call below blocks in the box's own event loop, so everything done to the box has to be
    // scheduled first. The findings go into flags that are checked once the box is gone.
    QTimer::singleShot(100, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        // Lets whatever the key press and the close request set off finish before the box is
        // looked at.
        QCoreApplication::processEvents();
        stayedUp = box->isVisible() && QApplication::activeModalWidget() == box;
        // A title bar without buttons.
        titleOnly = (box->windowFlags() & Qt::CustomizeWindowHint)
            && (box->windowFlags() & Qt::WindowTitleHint)
            && !(box->windowFlags() & Qt::WindowCloseButtonHint);
        // Pressing Close is what lets checkDatabasePath() return; its result is then false.
        for (QAbstractButton *button : box->buttons())
            if (button->text() == QLatin1String("Close"))
                button->click();
    });
    EXPECT_FALSE(
        SSTable::checkDatabasePath(m_environment.tempPath(QStringLiteral("missing")), nullptr));
    EXPECT_TRUE(stayedUp);
    EXPECT_TRUE(titleOnly);
}

// Answers the relocation dialog once it is up: with a path, or with Cancel for an empty one.
void answerPathDialog(const QString &path)
{
    // Must be called before the dialog opens, because opening it blocks the caller. The path is
    // captured by value, since the lambda runs after this function has returned.
    QTimer::singleShot(50, [path] {
        auto *dialog = qobject_cast<HubDBPathDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Database Path"));
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setPath(path);
        dialog->accept();
    });
}

// One way to answer the relocation dialog, with the expected state of the database and the window
// afterwards. The choices are button positions for the missing-folder box, needed only when the
// new folder is not there.
struct RelocationCase
{
    const char *name;
    const char *target; // "" cancels, "same", "other", "missing"
    QList<int> choices;
    bool open;
    bool visible;
};

TEST_F(MainWindow, RelocationTable)
{
    const QString first = folder(QStringLiteral("first"));
    const QString other = folder(QStringLiteral("other"));
    const RelocationCase cases[] = {
        { "cancelled", "", {}, true, true },
        { "same path", "same", {}, true, true },
        { "other folder", "other", {}, true, true },
        { "missing folder given up", "missing", { 2 }, false, false },
    };
    for (const RelocationCase &row : cases) {
        // Every row starts from the first folder, open, whatever the row before ended with.
        ASSERT_TRUE(SSTable::checkDatabasePath(first, nullptr));
        SSTable *window = SSTable::instance();
        window->show();
        m_environment.prompter.choices = row.choices;
        const QString target = QLatin1String(row.target);
        const QString path = target == QLatin1String("same") ? first
            : target == QLatin1String("other")               ? other
            : target == QLatin1String("missing") ? m_environment.tempPath(QStringLiteral("missing"))
                                                 : QString();
        answerPathDialog(path);
        action(QStringLiteral("Database Path..."))->trigger();
        // The path changes only when a folder was given and could be opened. "other" expects that
        // folder with native separators; "cancelled" has an empty path and "missing" does not
        // open, so both still expect the first folder.
        const QString expected =
            path.isEmpty() || !row.open ? first : QDir::toNativeSeparators(path);
        EXPECT_EQ(manager()->databasePath(), expected) << row.name;
        EXPECT_EQ(manager()->isOpen(), row.open) << row.name;
        // Giving up on a missing folder takes the window down along with the database.
        EXPECT_EQ(window->isVisible(), row.visible) << row.name;
        if (row.visible) {
            EXPECT_EQ(window->windowTitle(),
                      QStringLiteral("Database Path '%1' - Velmora QC").arg(expected))
                << row.name;
        }
        // The next row gets a new window, so one that was closed here has no effect on it.
        SSTable::deleteInstance();
    }
}

} // namespace
