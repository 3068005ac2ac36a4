/*
 * Drives the spreadsheet window through its named actions and checks the databases, undo stacks,
 * name box and stored settings behind it. The fixture opens a project with two imported objects,
 * and most editing tests go through editFirstRows and leave by unchecking pActionEditSps, which
 * asks whether to rebuild or to undo. The answer has to be arranged before the call that asks,
 * either queued in the prompter or as a timer that presses a button in the real box. Tables are
 * reloaded after many actions, so waitAll stands between such an action and the checks on cells.
 */
#include "spsfixtures.h"
#include "spssfixture.h"

#include <geopointfile.h>
#include <georelationfile.h>
#include <geosql.h>
#include <guinamespace.h>
#include <helpprocess.h>
#include <hubbody.h>
#include <hubsps.h>
#include <spsnamespace.h>
#include <spsschangevalueundocommand.h>
#include <spsseditmode.h>
#include <spsseditspsmode.h>
#include <spssinsertrowundocommand.h>
#include <spssselectcurrentrowmode.h>
#include <spsssettingsdialog.h>
#include <spssstablesql.h>
#include <spsstable.h>
#include <spsstablewidget.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>

#include <memory>

using namespace SpsFixtures;

namespace {

// Puts five receivers in a row, 40 apart: i = 7 gives point 108 at 500080.0, 6543040.0.
QList<QByteArray> receivers(const char *line, int count)
{
    QList<QByteArray> records;
    for (int i = 0; i < count; ++i)
        records << pointRecord('R', line, QString::number(101 + i),
                               QString::number(500000 + 40.0 * (i % 5), 'f', 1),
                               QString::number(6543000 + 40.0 * (i / 5), 'f', 1));
    return records;
}

// Puts the sources on one northing, 60 apart, numbered from 201: four of them end with point 204
// at 500190.0.
QList<QByteArray> sources(const char *line, int count)
{
    QList<QByteArray> records;
    for (int i = 0; i < count; ++i)
        records << pointRecord('S', line, QString::number(201 + i),
                               QString::number(500010 + 60.0 * i, 'f', 1), "6543020.0");
    return records;
}

// The entries of a menu or tool bar: texts, "-" for separators.
QString entries(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts.join(QLatin1Char('|'));
}

// Runs CHECK on the modal dialog of that class once it is up.
template<typename Dialog> void whenModal(const std::function<void(Dialog *)> &check)
{
    // The zero timer fires inside the event loop the dialog runs, so this must be called before
    // the action that opens the dialog and blocks. CHECK is copied, because the caller's argument
    // may be gone by then, and it has to close the dialog or the test will hang there.
    QTimer::singleShot(0, [check] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        check(dialog);
    });
}

} // namespace

// Shows a window on a project with two objects. First has 12 receivers, 4 sources and one
// relation, Second 6 receivers, 3 sources and no relation; the row counts in the tests come from
// these numbers.
class SpsWindowTest : public SpsSSFixture
{
protected:
    void SetUp() override
    {
        SpsSSFixture::SetUp();
        // The window state of a settings file of the test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, workFile("config"));
        // Stored before the window is built, so that the window starts from a known size and not
        // from its defaults.
        setStoredGeometry(QRect(0, 0, 800, 600));
        first = importSps(QStringLiteral("First"), receivers("1001", 12), sources("2001", 4),
                          { relationRecord(1, "2001", "201", 1, 4, "1001", "101", "104") });
        second = importSps(QStringLiteral("Second"), receivers("1002", 6), sources("2002", 3), {});
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        window.reset(new SpsSSTable);
        window->resize(800, 600);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Stands in for the notice that a project was opened; it fills the name box and brings up
        // the first object, whose tables then load.
        window->objectOpened(projectId);
        waitAll();
    }

    void TearDown() override
    {
        // The window goes first, while the databases its tables point to still exist and while the
        // settings path still leads to the test's own file.
        window.reset();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString());
        SpsSSFixture::TearDown();
    }

    static void setStoredGeometry(const QRect &geometry)
    {
        QSettings settings = GuiNameSpace::programSettings();
        settings.setValue(QStringLiteral("SPSSpreadSheet/MainWindow/Geometry"), geometry);
    }
    static QVariant stored(const QString &key)
    {
        return GuiNameSpace::programSettings().value(QStringLiteral("SPSSpreadSheet/") + key);
    }
    QUndoGroup *undoGroup() const { return window->findChild<QUndoGroup *>(); }
    // A relation file the rebuild cannot write: the next rebuild fails.
    void refuseRebuild(QSqlQuery *trigger)
    {
        // The trigger goes into the database the query was made for. The caller keeps the query
        // and drops the trigger through it to let a later rebuild pass.
        ASSERT_TRUE(trigger->exec("CREATE TRIGGER Refuse BEFORE INSERT ON Point BEGIN "
                                  "SELECT RAISE(ABORT, 'refused'); END"));
    }

    SpsSSTableWidget *widget(int type) const { return window->fileWidget(type); }
    QAction *action(const char *name) const
    {
        return window->findChild<QAction *>(QLatin1String(name));
    }
    void waitAll()
    {
        // The file types count from 0 to 2 and serve as tab indexes too.
        for (int type = 0; type < 3; ++type)
            waitLoaded(widget(type));
    }
    // Turns editing on and makes two edits in each of the R and S tables: a row inserted after the
    // first, then 1.5 put into column 2 of the first row. Tests count on two commands per stack,
    // on 13 receivers instead of 12, and on the S tab being in front afterwards.
    void editFirstRows()
    {
        action("pActionEditSps")->setChecked(true);
        for (int type : { SpsSSNameSpace::RFile, SpsSSNameSpace::SFile }) {
            window->tabWidget()->setCurrentIndex(type);
            // The insert action takes no arguments and works from the current table and cell, so
            // tab and cell are set before it is triggered.
            widget(type)->setCurrentCell(0, 0);
            action("pActionInsertRowAfterCurrent")->trigger();
            // The insert reloads the table, and the next step reads the old value out of a cell of
            // it.
            waitAll();
            // The command is given the old value along with the new one, which is what an undo
            // needs to put the cell back.
            widget(type)->undoStack()->push(new SpsSSChangeValueUndoCommand(
                widget(type), widget(type)->table()->item(0, 2)->data(Qt::UserRole), 1.5, 0, 2, 0));
            waitAll();
        }
    }

    HubSps *first = nullptr;
    HubSps *second = nullptr;
    std::unique_ptr<SpsSSTable> window;
};

TEST_F(SpsWindowTest, OpeningTheProjectShowsTheFirstObject)
{
    EXPECT_EQ(window->comboBoxSpsName()->count(), 2);
    EXPECT_EQ(window->comboBoxSpsName()->currentText(), QStringLiteral("First"));
    EXPECT_EQ(window->spsObjectId(), first->objectId());
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->rowCount(), 12);
    EXPECT_EQ(widget(SpsSSNameSpace::SFile)->rowCount(), 4);
    EXPECT_EQ(widget(SpsSSNameSpace::XFile)->rowCount(), 1);
    // The X tab is in front after opening, although the R and S tables are loaded as well.
    EXPECT_EQ(window->tabWidget()->currentIndex(), int(SpsSSNameSpace::XFile));
    // There are two modes, 0 for browsing and 1 for editing; an index beyond them gives null.
    EXPECT_EQ(SpsSSEditMode::mode(2), nullptr);
}

TEST_F(SpsWindowTest, LeavingWithoutEditsAsksNothing)
{
    action("pActionEditSps")->setChecked(true);
    EXPECT_FALSE(action("pActionSort")->isEnabled());
    EXPECT_FALSE(window->comboBoxSpsName()->isEnabled());
    action("pActionEditSps")->setChecked(false);
    // Edit mode was switched on and off without a command on a stack, so no question may come up.
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_TRUE(action("pActionSort")->isEnabled());
    EXPECT_TRUE(window->comboBoxSpsName()->isEnabled());
}

TEST_F(SpsWindowTest, NoUndoesTheEditsOfBothTables)
{
    const QStringList r =
        tableRows(first->rFile()->database(), "Point", SpsSSTableSql::naturalOrder());
    const QStringList s =
        tableRows(first->sFile()->database(), "Point", SpsSSTableSql::naturalOrder());
    editFirstRows();
    // Proves that the edits are in the database already while editing goes on. Answering No
    // therefore has to take them back, not just forget them.
    ASSERT_NE(tableRows(first->rFile()->database(), "Point", SpsSSTableSql::naturalOrder()), r);
    ASSERT_NE(tableRows(first->sFile()->database(), "Point", SpsSSTableSql::naturalOrder()), s);
    // The question comes up inside setChecked, so its answer has to be queued first.
    prompter.answers << QMessageBox::No;
    action("pActionEditSps")->setChecked(false);
    waitAll();
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes.first().title, QStringLiteral("Warning"));
    EXPECT_EQ(tableRows(first->rFile()->database(), "Point", SpsSSTableSql::naturalOrder()), r);
    EXPECT_EQ(tableRows(first->sFile()->database(), "Point", SpsSSTableSql::naturalOrder()), s);
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->rowCount(), 12);
    EXPECT_FALSE(action("pActionUndo")->isEnabled());
    // Undoing alone would leave the commands open to a redo; the stacks are emptied as well.
    EXPECT_FALSE(action("pActionRedo")->isEnabled());
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->undoStack()->count(), 0);
}

TEST_F(SpsWindowTest, YesRebuildsEveryObjectOnce)
{
    const QStringList otherBins = tableRows(second->rFile()->database(), "Bin", "ORDER BY ROWID");
    QSqlQuery edit(*second->rFile()->database());
    // Changes a point of the object that is not shown. Its bins can differ afterwards only if the
    // rebuild covers the other objects of the project too.
    ASSERT_TRUE(edit.exec("UPDATE Point SET PointXCoordinate = 400000 WHERE ROWID = 1"));
    editFirstRows();
    QSignalSpy rebuilt(window.get(), &SpsSSTable::filesRebuilt);
    prompter.answers << QMessageBox::Yes;
    action("pActionEditSps")->setChecked(false);
    waitAll();
    // Both tables were edited, yet there is one question and one rebuild for the two of them.
    EXPECT_EQ(rebuilt.size(), 1);
    EXPECT_EQ(prompter.boxes.size(), 1);
    EXPECT_FALSE(action("pActionEditSps")->isChecked());
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->rowCount(), 13);
    // The rectangle is wide enough for any of the imported points. The inserted row is found by
    // the area query too, hence 13.
    EXPECT_EQ(first->rFile()->points(QRectF(0, 0, 1e7, 1e7), 0.0, true).size(), 13);
    EXPECT_NE(tableRows(second->rFile()->database(), "Bin", "ORDER BY ROWID"), otherBins);
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->undoStack()->count(), 0);
}

TEST_F(SpsWindowTest, FailingRebuildStaysInEditingWithTheEdits)
{
    editFirstRows();
    QSqlQuery trigger(*second->sFile()->database());
    // The refusal sits in the sources of Second, so the rebuild fails on an object the window is
    // not showing. Here the trigger comes after the edits, and those are made in First, which it
    // does not touch.
    ASSERT_TRUE(trigger.exec("CREATE TRIGGER Refuse BEFORE INSERT ON Point BEGIN "
                             "SELECT RAISE(ABORT, 'refused'); END"));
    const QStringList kept =
        tableRows(second->sFile()->database(), "Point", SpsSSTableSql::naturalOrder());
    QSignalSpy rebuilt(window.get(), &SpsSSTable::filesRebuilt);
    prompter.answers << QMessageBox::Yes;
    action("pActionEditSps")->setChecked(false);
    waitAll();
    // The question is the first box and the report of the failure the second.
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_TRUE(prompter.boxes.last().text.contains("'Second'"))
        << qPrintable(prompter.boxes.last().text);
    EXPECT_EQ(tableRows(second->sFile()->database(), "Point", SpsSSTableSql::naturalOrder()), kept);
    EXPECT_TRUE(action("pActionEditSps")->isChecked());
    // Editing goes on after the failure, and the stacks keep their two commands, so the edits can
    // still be undone.
    EXPECT_TRUE(SpsSSEditMode::mode(1)->isActive());
    EXPECT_FALSE(SpsSSEditMode::mode(0)->isActive());
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->undoStack()->count(), 2);
    EXPECT_EQ(widget(SpsSSNameSpace::SFile)->undoStack()->count(), 2);
    // A second try after the cause is gone goes through.
    ASSERT_TRUE(trigger.exec("DROP TRIGGER Refuse"));
    prompter.answers << QMessageBox::Yes;
    action("pActionEditSps")->setChecked(false);
    EXPECT_FALSE(action("pActionEditSps")->isChecked());
    // The signal comes after the failed attempt as well as after the good one: listeners cannot
    // take it as a sign of success.
    EXPECT_EQ(rebuilt.size(), 2);
}

TEST_F(SpsWindowTest, EditingASortedTableReloadsItInRowOrder)
{
    SpsSSTableWidget *r = widget(SpsSSNameSpace::RFile);
    action("pActionSort")->setChecked(true);
    r->table()->horizontalHeader()->setSortIndicator(2, Qt::DescendingOrder);
    waitAll();
    // Points 105 and 110 share the largest easting of the grid, 500160.0, and 105 comes earlier in
    // the file. In row order 101 would stand here.
    EXPECT_EQ(r->table()->item(0, 1)->data(Qt::UserRole).toDouble(), 105.0);
    // Switches the modes directly instead of through the action, which is disabled while sorting
    // is on.
    SpsSSEditMode::mode(1)->activate(true);
    SpsSSEditMode::mode(0)->activate(false);
    waitAll();
    // Editing puts the table back into row order and locks the header, so that rows are not
    // inserted into a sorted view.
    EXPECT_EQ(r->table()->item(0, 1)->data(Qt::UserRole).toDouble(), 101.0);
    EXPECT_FALSE(r->table()->horizontalHeader()->sectionsClickable());
    SpsSSEditMode::mode(1)->activate(false);
    SpsSSEditMode::mode(0)->activate(true);
    // The sort action is still checked, so going back to browsing makes the header clickable
    // again. With the action unchecked, browsing leaves it locked, as the last lines check.
    EXPECT_TRUE(r->table()->horizontalHeader()->sectionsClickable());
    action("pActionSort")->setChecked(false);
    SpsSSEditMode::mode(0)->activate(true);
    EXPECT_FALSE(r->table()->horizontalHeader()->sectionsClickable());
}

TEST_F(SpsWindowTest, TableAndMapExchangePoints)
{
    // Mode 0 is the browsing mode; the cast is needed for its signals and for the calls that come
    // from the map.
    auto *browse = static_cast<SpsSSSelectCurrentRowMode *>(SpsSSEditMode::mode(0));
    QSignalSpy receiverSpy(browse, &SpsSSSelectCurrentRowMode::receiverPointActivated);
    SpsSSTableWidget *r = widget(SpsSSNameSpace::RFile);
    r->table()->selectRow(3);
    ASSERT_FALSE(receiverSpy.isEmpty());
    EXPECT_EQ(receiverSpy.last().at(0).toInt(), first->objectId());
    EXPECT_EQ(receiverSpy.last().at(1).toStringList(), first->rFile()->format().names());
    // The selected row 3 is point 101 + 3. Names and values are parallel lists, and the point
    // number is at index 1 of both.
    EXPECT_EQ(receiverSpy.last().at(2).value<QVector<QVariant>>().value(1), QVariant(104.0));
    // Giving up the current cell is announced too, with both lists empty, so that a listener can
    // drop its mark.
    r->table()->setCurrentIndex(QModelIndex());
    r->table()->clearSelection();
    EXPECT_TRUE(receiverSpy.last().at(1).toStringList().isEmpty());
    EXPECT_TRUE(receiverSpy.last().at(2).value<QVector<QVariant>>().isEmpty());

    // The map shows a shot of the other object.
    const QString point = SpsNameSpace::toString(SpsNameSpace::PointNumber);
    QSignalSpy shotSpy(browse, &SpsSSSelectCurrentRowMode::shotPointActivated);
    // The record is named by field names and values, not by a row number. The object id differs
    // from the shown one, so the window has to change the object first and look for the point
    // afterwards.
    browse->activateShotPoint(second->objectId(), { point }, { 203.0 });
    waitAll();
    SpsSSTableWidget *s = widget(SpsSSNameSpace::SFile);
    EXPECT_EQ(window->comboBoxSpsName()->currentText(), QStringLiteral("Second"));
    // The geometry assignment is given the object the name box shows.
    EXPECT_EQ(window->spsObjectId(), second->objectId());
    EXPECT_EQ(window->tabWidget()->currentIndex(), int(SpsSSNameSpace::XFile));
    EXPECT_EQ(s->database(), second->sFile()->database());
    // The hidden table shows its record once it is laid out.
    window->tabWidget()->setCurrentIndex(SpsSSNameSpace::SFile);
    waitAll();
    // The table holds a page of the records, so the index in the file is the page's offset plus
    // the row: point 203 is the third source, index 2.
    EXPECT_EQ(s->pageOffset() + s->currentRow(), 2);
    ASSERT_FALSE(shotSpy.isEmpty());
    EXPECT_EQ(shotSpy.last().at(0).toInt(), second->objectId());
    EXPECT_EQ(shotSpy.last().at(2).value<QVector<QVariant>>().value(1), QVariant(203.0));

    // While editing, the map changes nothing.
    action("pActionEditSps")->setChecked(true);
    browse->activateReceiverPoint(first->objectId(), { point }, { 105.0 });
    EXPECT_EQ(window->comboBoxSpsName()->currentText(), QStringLiteral("Second"));
    EXPECT_NE(r->database(), second->rFile()->database());
    // No row was made current: the call was dropped and not merely delayed by loading.
    EXPECT_EQ(r->currentRow(), -1);
}

TEST_F(SpsWindowTest, TabChangeOutsideEditingAnnouncesTheTable)
{
    QSignalSpy spy(window.get(), &SpsSSTable::fileWidgetActivated);
    window->tabWidget()->setCurrentIndex(SpsSSNameSpace::SFile);
    // The window starts on the X tab, so going to the S tab is one change and gives one signal.
    // The list in it is empty because no row has been selected there.
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.first().at(0).value<SpsSSNameSpace::FileType>(), SpsSSNameSpace::SFile);
    EXPECT_TRUE(spy.first().at(1).toStringList().isEmpty());
    action("pActionEditSps")->setChecked(true);
    window->tabWidget()->setCurrentIndex(SpsSSNameSpace::RFile);
    // The count stays at 1, since changing tabs while editing is not announced.
    EXPECT_EQ(spy.size(), 1);
}

TEST_F(SpsWindowTest, SettingsStoredAtCloseAndAppliedAtOpen)
{
    // The height is set on the R table alone and must come back on the S table: one height is
    // stored for the three tables, while column widths are kept per table.
    widget(SpsSSNameSpace::RFile)->setRowHeight(26);
    widget(SpsSSNameSpace::XFile)->setColumnWidths({ 55, 66 });
    // Closing the project is what writes the settings; until then there is no object for them.
    window->objectClosed(projectId);
    EXPECT_EQ(window->comboBoxSpsName()->count(), 0);
    auto *body = static_cast<HubBody *>(
        manager->object(DBNameSpace::Body, QStringLiteral("SPSSpreadSheetSettings"), projectId));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->dataType(), DBNameSpace::SettingsBody);
    EXPECT_TRUE(body->data().startsWith("<Settings rowHeight=\"26\">")) << qPrintable(body->data());
    // A new window has no widths or heights of its own left over, so the values below can come
    // only from the stored object.
    window.reset(new SpsSSTable);
    window->objectOpened(projectId);
    waitAll();
    EXPECT_EQ(widget(SpsSSNameSpace::SFile)->rowHeight(), 26);
    // Two widths were set; the columns after them are left out of the comparison.
    EXPECT_EQ(widget(SpsSSNameSpace::XFile)->columnWidths().mid(0, 2), QList<int>({ 55, 66 }));
}

// The main window may have moved on to the next project, or to none, when this one closes.
TEST_F(SpsWindowTest, SettingsAreStoredUnderTheProjectBeingClosed)
{
    const int other = create(DBNameSpace::Project, QStringLiteral("Next"))->objectId();
    // The project being closed is never the current one here: first another project is current,
    // then none.
    for (const int current : { other, -1 }) {
        manager->setCurrentProjectId(current);
        // The two rounds use different heights, 26 and then 24, so the text left by the first
        // cannot satisfy the second.
        widget(SpsSSNameSpace::RFile)->setRowHeight(current < 0 ? 24 : 26);
        window->objectClosed(projectId);
        auto *body = static_cast<HubBody *>(manager->object(
            DBNameSpace::Body, QStringLiteral("SPSSpreadSheetSettings"), projectId));
        ASSERT_NE(body, nullptr) << current;
        EXPECT_TRUE(body->data().startsWith(
            QStringLiteral("<Settings rowHeight=\"%1\">").arg(current < 0 ? 24 : 26)))
            << qPrintable(body->data());
    }
    // Nothing may turn up under the project that was current during the first round.
    EXPECT_EQ(manager->object(DBNameSpace::Body, QStringLiteral("SPSSpreadSheetSettings"), other),
              nullptr);
}

// A stored text that is no settings document is said so at the opening and kept at the closing.
TEST_F(SpsWindowTest, UnreadableStoredSettingsAreKeptAndReported)
{
    HubObject *object = manager->createObject(DBNameSpace::Body,
                                              QStringLiteral("SPSSpreadSheetSettings"), projectId);
    ASSERT_NE(object, nullptr);
    auto *body = static_cast<HubBody *>(object);
    // The text breaks off inside an element, so the reader refuses it as a whole and neither 31
    // nor the widths are used.
    const QString stored = QStringLiteral("<Settings rowHeight=\"31\"><WidgetRFileSettings>1,2");
    body->setDataType(DBNameSpace::SettingsBody);
    body->setData(stored);
    ASSERT_TRUE(manager->updateObject(body->objectId()));
    window.reset(new SpsSSTable);
    window->objectOpened(projectId);
    waitAll();
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes.first().title, QStringLiteral("Warning"));
    EXPECT_TRUE(prompter.boxes.first().text.startsWith(
        QStringLiteral("The SPS spreadsheet settings stored in the project could not be read (")))
        << qPrintable(prompter.boxes.first().text);
    // 20 is the default height.
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->rowHeight(), 20);
    // Changes something worth storing, so that the close would show if it overwrote the text it
    // could not read.
    widget(SpsSSNameSpace::RFile)->setRowHeight(26);
    window->objectClosed(projectId);
    EXPECT_EQ(body->data(), stored);
    // A readable text, once mended, is read and stored again.
    body->setData(QStringLiteral("<Settings rowHeight=\"31\"/>"));
    ASSERT_TRUE(manager->updateObject(body->objectId()));
    window->objectOpened(projectId);
    waitAll();
    // Still the one box from the first opening: a readable text gives no warning, and the earlier
    // failure no longer keeps the close from storing.
    EXPECT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->rowHeight(), 31);
    widget(SpsSSNameSpace::RFile)->setRowHeight(26);
    window->objectClosed(projectId);
    EXPECT_TRUE(body->data().startsWith(QStringLiteral("<Settings rowHeight=\"26\">")));
}

TEST_F(SpsWindowTest, NoticesKeepTheNameBoxInStep)
{
    QComboBox *names = window->comboBoxSpsName();
    // Renaming the shown object renames its entry without loading anything.
    first->setName(QStringLiteral("Renamed"));
    manager->updateObject(first->objectId());
    EXPECT_EQ(names->currentText(), QStringLiteral("Renamed"));
    EXPECT_EQ(window->spsObjectId(), first->objectId());
    // Disabling it removes its entry and shows the next one.
    first->setEnabled(false);
    manager->updateObject(first->objectId());
    waitAll();
    EXPECT_EQ(names->count(), 1);
    EXPECT_EQ(names->currentText(), QStringLiteral("Second"));
    // The object shown has gone from the list, so the window moves on to the next one and its
    // tables change databases.
    EXPECT_EQ(window->spsObjectId(), second->objectId());
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->database(), second->rFile()->database());
    // Enabled again while open, it is listed again and shown.
    first->setEnabled(true);
    manager->updateObject(first->objectId());
    waitAll();
    EXPECT_EQ(names->count(), 2);
    EXPECT_EQ(names->currentText(), QStringLiteral("Renamed"));
    // An object that is enabled while the project is open is not just listed but brought up in
    // place of Second.
    EXPECT_EQ(window->spsObjectId(), first->objectId());
    // A removed object loses its entry.
    window->objectRemoved(second->objectId());
    // The notice is given to the window by hand and the object stays in the manager, so its id can
    // still be asked for here.
    EXPECT_EQ(names->findData(second->objectId()), -1);
}

// Pins down names, texts, shortcuts and order of the whole form. The other tests and the code that
// looks actions up by name depend on these, so a change to the form has to be made here too.
TEST_F(SpsWindowTest, FormHoldsTheActionsMenusAndToolBars)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("SpsSSTable"));
    EXPECT_FALSE(window->isAnimated());
    EXPECT_EQ(window->findChild<QStatusBar *>(), nullptr);
    // What is expected of one action right after opening, while browsing: the commands that change
    // rows and the undo pair are still disabled.
    struct Row
    {
        const char *name;
        const char *text;
        const char *shortcut;
        bool checkable;
        bool enabled;
        bool icon;
    };
    const Row rows[] = {
        { "pActionClose", "Close", "Ctrl+X", false, true, false },
        { "pActionSpsSpreadSheetHelp", "SPS Spreadsheet Help...", "", false, true, false },
        { "pActionAbout", "About...", "", false, true, false },
        { "pActionAlwaysOnTop", "Always on Top", "Alt+T", true, true, false },
        { "pActionEditSps", "Edit SPS", "", true, true, true },
        { "pActionUndo", "Undo", "Ctrl+Z", false, false, true },
        { "pActionRedo", "Redo", "Ctrl+Y", false, false, true },
        { "pActionInsertRowAfterCurrent", "Insert Row after Current", "", false, false, true },
        { "pActionRemoveRow", "Remove Row", "", false, false, true },
        { "pActionSort", "Sort", "", true, true, false },
        { "pActionSettings", "Settings...", "", false, true, false },
        { "pActionGeometryAssigment", "Geometry Assigment", "", false, true, false },
        { "pActionInsertRowBeforeCurrent", "Insert Row before Current", "", false, false, true },
    };
    for (const Row &row : rows) {
        QAction *found = action(row.name);
        ASSERT_TRUE(found) << row.name;
        EXPECT_EQ(found->text(), QLatin1String(row.text)) << row.name;
        // An empty text makes an empty key sequence, so these rows also check that no shortcut has
        // been set.
        EXPECT_EQ(found->shortcut(), QKeySequence(QLatin1String(row.shortcut))) << row.name;
        EXPECT_EQ(found->isCheckable(), row.checkable) << row.name;
        EXPECT_EQ(found->isEnabled(), row.enabled) << row.name;
        EXPECT_EQ(!found->icon().isNull(), row.icon) << row.name;
    }
    EXPECT_EQ(action("pActionSpsSpreadSheetHelp")->toolTip(),
              QStringLiteral("Launch SPS Spreadsheet Help"));
    EXPECT_EQ(action("pActionInsertRowAfterCurrent")->toolTip(),
              QStringLiteral("Insert Row after Current"));

    // Writes a menu as its object name, a colon and its entries, so that one comparison covers the
    // order and the separators. Inserting before the current row is in the tool bar but not in the
    // Edit menu.
    QStringList menus;
    for (QAction *entry : window->menuBar()->actions())
        menus << entry->menu()->objectName() + QLatin1Char(':') + entries(entry->menu()->actions());
    EXPECT_EQ(menus,
              QStringList({
                  "menuFile:Close",
                  "menuEdit:Edit SPS|-|Insert Row after Current|Remove Row|-|Undo|Redo",
                  "menuProcessing:Geometry Assigment",
                  "menuView:Sort|-|Tool Bars|-|Always on Top",
                  "menuTools:Settings...",
                  "menuHelp:SPS Spreadsheet Help...|-|About...",
              }));

    auto *main = window->findChild<QToolBar *>("pToolBarMain");
    auto *edit = window->findChild<QToolBar *>("pToolBarEdit");
    ASSERT_TRUE(main && edit);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Main Tool Bar"));
    EXPECT_EQ(main->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
    EXPECT_EQ(window->toolBarArea(main), Qt::TopToolBarArea);
    EXPECT_EQ(window->toolBarArea(edit), Qt::TopToolBarArea);
    EXPECT_EQ(window->comboBoxSpsName()->parentWidget(), main);
    EXPECT_EQ(window->findChild<QLabel *>("pLabelSpsName")->parentWidget(), main);
    EXPECT_EQ(edit->iconSize(), QSize(32, 32));
    EXPECT_EQ(entries(edit->actions()),
              QStringLiteral("Edit SPS|-|Insert Row before Current|"
                             "Insert Row after Current|Remove Row|-|"
                             "Undo|Redo"));
    EXPECT_EQ(window->tabWidget()->tabText(0), QStringLiteral("R File"));
    EXPECT_EQ(window->tabWidget()->tabText(1), QStringLiteral("S File"));
    EXPECT_EQ(window->tabWidget()->tabText(2), QStringLiteral("X File"));

    // The window's own actions are the two tool bars' toggles, listed once however often the
    // Tool Bars menu opens, and again by the context menu.
    const QList<QAction *> toggles = { main->toggleViewAction(), edit->toggleViewAction() };
    EXPECT_EQ(window->actions(), toggles);
    auto *toolBars = window->findChild<QMenu *>("pMenuToolBars");
    ASSERT_TRUE(toolBars);
    // Sent twice, since a menu filled anew at each opening would list the toggles double if it
    // were not cleared.
    emit toolBars->aboutToShow();
    emit toolBars->aboutToShow();
    EXPECT_EQ(toolBars->actions(), toggles);
    QList<QAction *> popupActions;
    // The context menu runs its own event loop, so it is read and closed from a timer set
    // beforehand. If no popup comes up, the list stays empty and the comparison at the end fails.
    QTimer::singleShot(0, [&popupActions] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popupActions = popup->actions();
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), window->mapToGlobal({ 5, 5 }));
    QApplication::sendEvent(window.get(), &event);
    EXPECT_EQ(popupActions, toggles);
}

TEST_F(SpsWindowTest, CloseAsksAboutTheEditsEndsOnTheXTabAndShowRestoresTheStack)
{
    editFirstRows();
    // Goes to a tab other than X, so that ending on the X tab can be seen as an effect of the
    // close.
    window->tabWidget()->setCurrentIndex(SpsSSNameSpace::RFile);
    QSignalSpy closed(window.get(), &SpsSSTable::closed);
    prompter.answers << QMessageBox::No;
    action("pActionClose")->trigger();
    EXPECT_EQ(prompter.boxes.size(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(action("pActionEditSps")->isChecked());
    EXPECT_EQ(window->tabWidget()->currentIndex(), int(SpsSSNameSpace::XFile));
    EXPECT_EQ(closed.size(), 1);
    // A closed window has no active undo stack, and showing it again activates the one that
    // belongs to the tab in front.
    EXPECT_EQ(undoGroup()->activeStack(), nullptr);
    window->show();
    EXPECT_EQ(undoGroup()->activeStack(), widget(SpsSSNameSpace::XFile)->undoStack());
    // Without edits nothing is asked.
    window->close();
    EXPECT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(closed.size(), 2);
}

// The real question box: Escape and its close button go on editing with every edit; only No
// drops them.
TEST_F(SpsWindowTest, EscapeAndTheCloseButtonGoOnEditing)
{
    // Without a prompter the window puts up real message boxes, which the timers below have to
    // answer.
    Prompter::setInstance(nullptr);
    editFirstRows();
    const QStringList edited =
        tableRows(first->rFile()->database(), "Point", SpsSSTableSql::naturalOrder());
    // Arms one answer for the next box, so it is called again before each step that asks. The text
    // is checked before the press, because the box is gone afterwards.
    const auto answer = [](const std::function<void(QMessageBox *)> &press) {
        QTimer::singleShot(0, [press] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(),
                      QStringLiteral("Files has been edited. Press Yes to accept edit (and rebuild "
                                     "indexes). Press No to cancel."));
            press(box);
        });
    };
    const std::function<void(QMessageBox *)> escape = [](QMessageBox *box) {
        QTest::keyClick(box, Qt::Key_Escape);
    };
    const std::function<void(QMessageBox *)> close = [](QMessageBox *box) { box->close(); };
    QSignalSpy rebuilt(window.get(), &SpsSSTable::filesRebuilt);
    // Three ways out of editing are tried in turn: unchecking the action, closing the window and
    // calling save. The last two report by false that they were not carried out.
    answer(escape);
    action("pActionEditSps")->setChecked(false);
    answer(close);
    EXPECT_FALSE(window->close());
    answer(escape);
    EXPECT_FALSE(window->save());
    EXPECT_TRUE(window->isVisible());
    // The action was unchecked above, so it must have been checked again when the question was
    // dismissed.
    EXPECT_TRUE(action("pActionEditSps")->isChecked());
    EXPECT_TRUE(SpsSSEditMode::mode(1)->isActive());
    EXPECT_EQ(tableRows(first->rFile()->database(), "Point", SpsSSTableSql::naturalOrder()),
              edited);
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->undoStack()->count(), 2);
    EXPECT_EQ(widget(SpsSSNameSpace::SFile)->undoStack()->count(), 2);
    EXPECT_TRUE(rebuilt.isEmpty());
    // No counts as a decision: save succeeds, editing ends, and the inserted row is gone, which
    // takes 13 receivers back to 12.
    answer([](QMessageBox *box) { box->button(QMessageBox::No)->click(); });
    EXPECT_TRUE(window->save());
    EXPECT_FALSE(action("pActionEditSps")->isChecked());
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->rowCount(), 12);
}

TEST_F(SpsWindowTest, AFailedRebuildKeepsTheWindowOpenInEditing)
{
    editFirstRows();
    QSqlQuery trigger(*second->sFile()->database());
    refuseRebuild(&trigger);
    QSignalSpy closed(window.get(), &SpsSSTable::closed);
    prompter.answers << QMessageBox::Yes;
    // The user agreed to the rebuild but it failed, so the window stays open rather than lose the
    // edits, and its closed signal is not sent.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(action("pActionEditSps")->isChecked());
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->undoStack()->count(), 2);
    EXPECT_TRUE(closed.isEmpty());
    // The main window's call before a project change is refused the same way.
    prompter.answers << QMessageBox::Yes;
    EXPECT_FALSE(window->save());
    EXPECT_TRUE(action("pActionEditSps")->isChecked());
    EXPECT_EQ(widget(SpsSSNameSpace::SFile)->undoStack()->count(), 2);
    ASSERT_TRUE(trigger.exec("DROP TRIGGER Refuse"));
    prompter.answers << QMessageBox::Yes;
    EXPECT_TRUE(window->save());
    EXPECT_FALSE(action("pActionEditSps")->isChecked());
    // With editing over there is nothing to ask about, and save succeeds at once; no answer is
    // queued for it.
    EXPECT_TRUE(window->save());
}

TEST_F(SpsWindowTest, SettingsDialogGivesAllTablesTheRowHeight)
{
    SpsSSSettingsDialog dialog;
    auto *spin = dialog.findChild<QSpinBox *>("pSpinBoxRowHeight");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->value(), 20);
    // Heights are kept within 10 and 100: 5 becomes 10, 150 becomes 100, and 42 stays.
    for (const QPair<int, int> &bound :
         { qMakePair(5, 10), qMakePair(150, 100), qMakePair(42, 42) }) {
        dialog.setRowHeight(bound.first);
        EXPECT_EQ(dialog.rowHeight(), bound.second) << bound.first;
    }
    dialog.findChild<QPushButton *>("pPushButtonReset")->click();
    EXPECT_EQ(dialog.rowHeight(), 20);

    // Gives the R table a height of its own, so that the 27 expected in the dialog shows that it
    // starts from that table.
    widget(SpsSSNameSpace::RFile)->setRowHeight(27);
    whenModal<SpsSSSettingsDialog>([](SpsSSSettingsDialog *shown) {
        EXPECT_EQ(shown->windowTitle(), QStringLiteral("Settings"));
        EXPECT_EQ(shown->rowHeight(), 27);
        shown->setRowHeight(35);
        // This button dismisses the dialog: the S table still has its 20 afterwards, although 35
        // had been entered. The other one, pushButton_2, accepts.
        shown->findChild<QPushButton *>("pushButton_3")->click();
    });
    action("pActionSettings")->trigger();
    EXPECT_EQ(widget(SpsSSNameSpace::SFile)->rowHeight(), 20);
    whenModal<SpsSSSettingsDialog>([](SpsSSSettingsDialog *shown) {
        shown->setRowHeight(35);
        shown->findChild<QPushButton *>("pushButton_2")->click();
    });
    action("pActionSettings")->trigger();
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
        EXPECT_EQ(widget(type)->rowHeight(), 35) << type;
    // Nothing is stored before the project closes.
    EXPECT_EQ(
        manager->object(DBNameSpace::Body, QStringLiteral("SPSSpreadSheetSettings"), projectId),
        nullptr);
}

TEST_F(SpsWindowTest, WindowStateComesBackAfterAClose)
{
    window->setGeometry(40, 50, 700, 500);
    action("pActionAlwaysOnTop")->setChecked(true);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // In Qt, changing the flags of a shown window hides it, so the window has to show itself again
    // after the switch.
    EXPECT_TRUE(window->isVisible());
    window->findChild<QToolBar *>("pToolBarEdit")->hide();
    window->close();
    EXPECT_EQ(stored("MainWindow/Geometry").toRect(), QRect(40, 50, 700, 500));
    EXPECT_EQ(stored("MainWindow/Maximized"), QVariant(false));
    EXPECT_EQ(stored("MainWindow/AlwaysOnTop"), QVariant(true));
    // A second window has to take geometry, flag and tool bars from the stored settings, as
    // nothing else links it to the first.
    window.reset(new SpsSSTable);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->geometry(), QRect(40, 50, 700, 500));
    EXPECT_TRUE(action("pActionAlwaysOnTop")->isChecked());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // A child counts as visible only when its window is shown, so this check has to come after the
    // wait above.
    EXPECT_FALSE(window->findChild<QToolBar *>("pToolBarEdit")->isVisible());
    EXPECT_TRUE(window->findChild<QToolBar *>("pToolBarMain")->isVisible());
}

TEST_F(SpsWindowTest, AnEmptySettingsGroupGivesTheDefaultsAndStoresTheState)
{
    // The old window is destroyed before the group is removed, so it cannot write its state back
    // afterwards.
    window.reset();
    GuiNameSpace::programSettings().remove(QStringLiteral("SPSSpreadSheet"));
    window.reset(new SpsSSTable);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->geometry(), QRect(150, 150, 300, 300));
    EXPECT_FALSE(window->isMaximized());
    EXPECT_FALSE(action("pActionAlwaysOnTop")->isChecked());
    // The state is in the settings while the window is still open, so it does not take a close to
    // store it.
    EXPECT_FALSE(stored("MainWindow/State").toByteArray().isEmpty());
}

TEST_F(SpsWindowTest, HelpCommandsOpenTheWindowsPageAndTheContents)
{
    const QString viewer = workFile("viewer");
    {
        // The inner block closes the file before it is run, because Linux refuses to execute a
        // file that is still open for writing. The script copies its standard input to a file
        // named like itself plus ".commands", which is where the commands can be read.
        QFile script(viewer);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ncat > \"$0.commands\"\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    HelpProcess::setProgram(viewer);
    window->actionSpsSpreadSheetHelpTriggered();
    window->actionHelpContentsTriggered();
    // Gives an empty array until the script has created the file, so it can be polled.
    const auto commands = [&viewer] {
        QFile file(viewer + ".commands");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The commands reach another process, so their arrival is waited for; each ends with a line
    // break, and two are expected.
    const bool arrived = QTest::qWaitFor([&] { return commands().count('\n') == 2; });
    const QList<QByteArray> lines = commands().split('\n');
    // The help process and its program outlive the window, so both are reset before the first
    // ASSERT. A failure there would otherwise leave the script in place for later tests.
    HelpProcess::close();
    HelpProcess::setProgram(QString());
    ASSERT_TRUE(arrived) << commands().data();
    EXPECT_TRUE(lines.value(0).endsWith("/sps_window/sps_window.html")) << lines.value(0).data();
    EXPECT_TRUE(lines.value(1).endsWith("/index.html")) << lines.value(1).data();
}

TEST_F(SpsWindowTest, NoticesWaitForTheEndOfTheEditing)
{
    HubSps *third = importSps(QStringLiteral("Third"), receivers("1003", 3), {}, {});
    ASSERT_NE(third, nullptr);
    // Third starts disabled, so it is out of the name box and can come in by a notice during
    // editing.
    third->setEnabled(false);
    manager->updateObject(third->objectId());
    const auto dump = [](HubSps *sps) {
        return tableRows(sps->rFile()->database(), "Point", SpsSSTableSql::naturalOrder());
    };
    // The rows of the three objects are kept, so that an undo applied to the wrong database would
    // be seen.
    const QStringList firstRows = dump(first);
    const QStringList secondRows = dump(second);
    const QStringList thirdRows = dump(third);
    QComboBox *names = window->comboBoxSpsName();
    action("pActionEditSps")->setChecked(true);
    window->tabWidget()->setCurrentIndex(SpsSSNameSpace::RFile);
    SpsSSTableWidget *r = widget(SpsSSNameSpace::RFile);
    r->undoStack()->push(new SpsSSChangeValueUndoCommand(
        r, r->table()->item(0, 2)->data(Qt::UserRole), 1.5, 0, 2, 0));
    waitAll();
    ASSERT_NE(dump(first), firstRows);

    third->setEnabled(true);
    manager->updateObject(third->objectId());
    first->setName(QStringLiteral("Renamed"));
    manager->updateObject(first->objectId());
    waitAll();
    // Outside editing, enabling Third would list and show it at once. Now it is held back, as
    // changing databases would part the undo stack from the rows it belongs to, while the new
    // name, which loads nothing, appears immediately.
    EXPECT_EQ(names->count(), 2);
    EXPECT_EQ(names->currentText(), QStringLiteral("Renamed"));
    EXPECT_EQ(r->database(), first->rFile()->database());

    // The undo must still reach First, and must leave the other two as they were.
    action("pActionUndo")->trigger();
    waitAll();
    EXPECT_EQ(dump(first), firstRows);
    EXPECT_EQ(dump(second), secondRows);
    EXPECT_EQ(dump(third), thirdRows);
    action("pActionEditSps")->setChecked(false);
    waitAll();
    // The one edit has been undone, so leaving asks nothing. The notice held back is then carried
    // out, which lists Third and shows it.
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_EQ(names->count(), 3);
    EXPECT_EQ(names->currentText(), QStringLiteral("Third"));
    EXPECT_EQ(window->spsObjectId(), third->objectId());
    EXPECT_EQ(r->database(), third->rFile()->database());
}

TEST_F(SpsWindowTest, RemovingTheShownObjectWhileEditingEndsTheEditingUnasked)
{
    editFirstRows();
    ASSERT_TRUE(manager->removeObject(first->objectId()));
    // The object has been removed, so the pointer is cleared to keep it from being used again.
    first = nullptr;
    waitAll();
    // The edits belonged to the removed object, so there is nothing left to rebuild or undo and no
    // question is asked. Editing ends, the stacks are emptied, and the window goes on to Second.
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_FALSE(action("pActionEditSps")->isChecked());
    EXPECT_TRUE(SpsSSEditMode::mode(0)->isActive());
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->undoStack()->count(), 0);
    EXPECT_EQ(window->comboBoxSpsName()->currentText(), QStringLiteral("Second"));
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->database(), second->rFile()->database());
}

TEST_F(SpsWindowTest, NoObjectLeftEmptiesTheTables)
{
    for (HubSps *sps : { first, second }) {
        sps->setEnabled(false);
        manager->updateObject(sps->objectId());
    }
    waitAll();
    EXPECT_EQ(window->comboBoxSpsName()->count(), 0);
    // -1 means that no object is shown.
    EXPECT_EQ(window->spsObjectId(), -1);
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type) {
        EXPECT_EQ(widget(type)->database(), nullptr) << type;
        EXPECT_EQ(widget(type)->rowCount(), 0) << type;
        EXPECT_EQ(widget(type)->table()->rowCount(), 0) << type;
    }
    // The project's close leaves none either, the settings read before the tables emptied.
    first->setEnabled(true);
    manager->updateObject(first->objectId());
    waitAll();
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->rowCount(), 12);
    window->objectClosed(projectId);
    EXPECT_EQ(window->spsObjectId(), -1);
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->database(), nullptr);
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->table()->rowCount(), 0);
    auto *body = static_cast<HubBody *>(
        manager->object(DBNameSpace::Body, QStringLiteral("SPSSpreadSheetSettings"), projectId));
    ASSERT_NE(body, nullptr);
    // A digit right after the tag means that column widths were written. Had the tables been
    // emptied before the settings were taken from them, the element could have come out empty.
    EXPECT_TRUE(
        body->data().contains(QRegularExpression(QStringLiteral("<WidgetRFileSettings>\\d"))))
        << qPrintable(body->data());
}

// Either action disables the other for as long as it is checked and gives it back when unchecked.
// Editing works in row order, which a sorted table does not show.
TEST_F(SpsWindowTest, SortingAndEditingExcludeEachOther)
{
    action("pActionSort")->setChecked(true);
    EXPECT_FALSE(action("pActionEditSps")->isEnabled());
    action("pActionSort")->setChecked(false);
    EXPECT_TRUE(action("pActionEditSps")->isEnabled());
    action("pActionEditSps")->setChecked(true);
    EXPECT_FALSE(action("pActionSort")->isEnabled());
    action("pActionEditSps")->setChecked(false);
    EXPECT_TRUE(action("pActionSort")->isEnabled());
}
