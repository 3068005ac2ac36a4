#include "spsfixtures.h"
#include "spssfixture.h"

#include <geopointfile.h>
#include <georelationfile.h>
#include <geosql.h>
#include <hubbody.h>
#include <hubsps.h>
#include <spsnamespace.h>
#include <spsschangevalueundocommand.h>
#include <spsseditmode.h>
#include <spsseditspsmode.h>
#include <spssinsertrowundocommand.h>
#include <spssselectcurrentrowmode.h>
#include <spssstablesql.h>
#include <spsstable.h>
#include <spsstablewidget.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace SpsFixtures;

namespace {

QList<QByteArray> receivers(const char *line, int count)
{
    QList<QByteArray> records;
    for (int i = 0; i < count; ++i)
        records << pointRecord('R', line, QString::number(101 + i),
                               QString::number(500000 + 40.0 * (i % 5), 'f', 1),
                               QString::number(6543000 + 40.0 * (i / 5), 'f', 1));
    return records;
}

QList<QByteArray> sources(const char *line, int count)
{
    QList<QByteArray> records;
    for (int i = 0; i < count; ++i)
        records << pointRecord('S', line, QString::number(201 + i),
                               QString::number(500010 + 60.0 * i, 'f', 1), "6543020.0");
    return records;
}

} // namespace

class SpsWindowTest : public SpsSSFixture
{
protected:
    void SetUp() override
    {
        SpsSSFixture::SetUp();
        first = importSps(QStringLiteral("First"), receivers("1001", 12), sources("2001", 4),
                          { relationRecord(1, "2001", "201", 1, 4, "1001", "101", "104") });
        second = importSps(QStringLiteral("Second"), receivers("1002", 6), sources("2002", 3), {});
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        window.reset(new SpsSSTable);
        window->resize(800, 600);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->objectOpened(projectId);
        waitAll();
    }

    void TearDown() override
    {
        window.reset();
        SpsSSFixture::TearDown();
    }

    SpsSSTableWidget *widget(int type) const { return window->fileWidget(type); }
    QAction *action(const char *name) const
    {
        return window->findChild<QAction *>(QLatin1String(name));
    }
    void waitAll()
    {
        for (int type = 0; type < 3; ++type)
            waitLoaded(widget(type));
    }
    void editFirstRows()
    {
        action("pActionEditSps")->setChecked(true);
        for (int type : { SpsSSNameSpace::RFile, SpsSSNameSpace::SFile }) {
            window->tabWidget()->setCurrentIndex(type);
            widget(type)->setCurrentCell(0, 0);
            action("pActionInsertRowAfterCurrent")->trigger();
            waitAll();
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
    EXPECT_EQ(window->tabWidget()->currentIndex(), int(SpsSSNameSpace::XFile));
    EXPECT_EQ(SpsSSEditMode::mode(2), nullptr);
}

TEST_F(SpsWindowTest, LeavingWithoutEditsAsksNothing)
{
    action("pActionEditSps")->setChecked(true);
    EXPECT_FALSE(action("pActionSort")->isEnabled());
    EXPECT_FALSE(window->comboBoxSpsName()->isEnabled());
    action("pActionEditSps")->setChecked(false);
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
    ASSERT_NE(tableRows(first->rFile()->database(), "Point", SpsSSTableSql::naturalOrder()), r);
    ASSERT_NE(tableRows(first->sFile()->database(), "Point", SpsSSTableSql::naturalOrder()), s);
    prompter.answers << QMessageBox::No;
    action("pActionEditSps")->setChecked(false);
    waitAll();
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes.first().title, QStringLiteral("Warning"));
    EXPECT_EQ(tableRows(first->rFile()->database(), "Point", SpsSSTableSql::naturalOrder()), r);
    EXPECT_EQ(tableRows(first->sFile()->database(), "Point", SpsSSTableSql::naturalOrder()), s);
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->rowCount(), 12);
    EXPECT_FALSE(action("pActionUndo")->isEnabled());
    EXPECT_FALSE(action("pActionRedo")->isEnabled());
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->undoStack()->count(), 0);
}

TEST_F(SpsWindowTest, YesRebuildsEveryObjectOnce)
{
    const QStringList otherBins = tableRows(second->rFile()->database(), "Bin", "ORDER BY ROWID");
    QSqlQuery edit(*second->rFile()->database());
    ASSERT_TRUE(edit.exec("UPDATE Point SET PointXCoordinate = 400000 WHERE ROWID = 1"));
    editFirstRows();
    QSignalSpy rebuilt(window.get(), &SpsSSTable::filesRebuilt);
    prompter.answers << QMessageBox::Yes;
    action("pActionEditSps")->setChecked(false);
    waitAll();
    EXPECT_EQ(rebuilt.size(), 1);
    EXPECT_EQ(prompter.boxes.size(), 1);
    EXPECT_FALSE(action("pActionEditSps")->isChecked());
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->rowCount(), 13);
    EXPECT_EQ(first->rFile()->points(QRectF(0, 0, 1e7, 1e7), 0.0, true).size(), 13);
    EXPECT_NE(tableRows(second->rFile()->database(), "Bin", "ORDER BY ROWID"), otherBins);
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->undoStack()->count(), 0);
}

TEST_F(SpsWindowTest, FailingRebuildStaysInEditingWithTheEdits)
{
    editFirstRows();
    QSqlQuery trigger(*second->sFile()->database());
    ASSERT_TRUE(trigger.exec("CREATE TRIGGER Refuse BEFORE INSERT ON Point BEGIN "
                             "SELECT RAISE(ABORT, 'refused'); END"));
    const QStringList kept =
        tableRows(second->sFile()->database(), "Point", SpsSSTableSql::naturalOrder());
    QSignalSpy rebuilt(window.get(), &SpsSSTable::filesRebuilt);
    prompter.answers << QMessageBox::Yes;
    action("pActionEditSps")->setChecked(false);
    waitAll();
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_TRUE(prompter.boxes.last().text.contains("'Second'"))
        << qPrintable(prompter.boxes.last().text);
    EXPECT_EQ(tableRows(second->sFile()->database(), "Point", SpsSSTableSql::naturalOrder()), kept);
    EXPECT_TRUE(action("pActionEditSps")->isChecked());
    EXPECT_TRUE(SpsSSEditMode::mode(1)->isActive());
    EXPECT_FALSE(SpsSSEditMode::mode(0)->isActive());
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->undoStack()->count(), 2);
    EXPECT_EQ(widget(SpsSSNameSpace::SFile)->undoStack()->count(), 2);
    // A second try after the cause is gone goes through.
    ASSERT_TRUE(trigger.exec("DROP TRIGGER Refuse"));
    prompter.answers << QMessageBox::Yes;
    action("pActionEditSps")->setChecked(false);
    EXPECT_FALSE(action("pActionEditSps")->isChecked());
    EXPECT_EQ(rebuilt.size(), 2);
}

TEST_F(SpsWindowTest, EditingASortedTableReloadsItInRowOrder)
{
    SpsSSTableWidget *r = widget(SpsSSNameSpace::RFile);
    action("pActionSort")->setChecked(true);
    r->table()->horizontalHeader()->setSortIndicator(2, Qt::DescendingOrder);
    waitAll();
    EXPECT_EQ(r->table()->item(0, 1)->data(Qt::UserRole).toDouble(), 105.0);
    SpsSSEditMode::mode(1)->activate(true);
    SpsSSEditMode::mode(0)->activate(false);
    waitAll();
    EXPECT_EQ(r->table()->item(0, 1)->data(Qt::UserRole).toDouble(), 101.0);
    EXPECT_FALSE(r->table()->horizontalHeader()->sectionsClickable());
    SpsSSEditMode::mode(1)->activate(false);
    SpsSSEditMode::mode(0)->activate(true);
    EXPECT_TRUE(r->table()->horizontalHeader()->sectionsClickable());
    action("pActionSort")->setChecked(false);
    SpsSSEditMode::mode(0)->activate(true);
    EXPECT_FALSE(r->table()->horizontalHeader()->sectionsClickable());
}

TEST_F(SpsWindowTest, TableAndMapExchangePoints)
{
    auto *browse = static_cast<SpsSSSelectCurrentRowMode *>(SpsSSEditMode::mode(0));
    QSignalSpy receiverSpy(browse, &SpsSSSelectCurrentRowMode::receiverPointActivated);
    SpsSSTableWidget *r = widget(SpsSSNameSpace::RFile);
    r->table()->selectRow(3);
    ASSERT_FALSE(receiverSpy.isEmpty());
    EXPECT_EQ(receiverSpy.last().at(0).toInt(), first->objectId());
    EXPECT_EQ(receiverSpy.last().at(1).toStringList(), first->rFile()->format().names());
    EXPECT_EQ(receiverSpy.last().at(2).value<QVector<QVariant>>().value(1), QVariant(104.0));
    r->table()->setCurrentIndex(QModelIndex());
    r->table()->clearSelection();
    EXPECT_TRUE(receiverSpy.last().at(1).toStringList().isEmpty());
    EXPECT_TRUE(receiverSpy.last().at(2).value<QVector<QVariant>>().isEmpty());

    // The map shows a shot of the other object.
    const QString point = SpsNameSpace::toString(SpsNameSpace::PointNumber);
    QSignalSpy shotSpy(browse, &SpsSSSelectCurrentRowMode::shotPointActivated);
    browse->activateShotPoint(second->objectId(), { point }, { 203.0 });
    waitAll();
    SpsSSTableWidget *s = widget(SpsSSNameSpace::SFile);
    EXPECT_EQ(window->comboBoxSpsName()->currentText(), QStringLiteral("Second"));
    EXPECT_EQ(window->tabWidget()->currentIndex(), int(SpsSSNameSpace::XFile));
    EXPECT_EQ(s->database(), second->sFile()->database());
    // The hidden table shows its record once it is laid out.
    window->tabWidget()->setCurrentIndex(SpsSSNameSpace::SFile);
    waitAll();
    EXPECT_EQ(s->pageOffset() + s->currentRow(), 2);
    ASSERT_FALSE(shotSpy.isEmpty());
    EXPECT_EQ(shotSpy.last().at(0).toInt(), second->objectId());
    EXPECT_EQ(shotSpy.last().at(2).value<QVector<QVariant>>().value(1), QVariant(203.0));

    // While editing, the map changes nothing.
    action("pActionEditSps")->setChecked(true);
    browse->activateReceiverPoint(first->objectId(), { point }, { 105.0 });
    EXPECT_EQ(window->comboBoxSpsName()->currentText(), QStringLiteral("Second"));
    EXPECT_NE(r->database(), second->rFile()->database());
    EXPECT_EQ(r->currentRow(), -1);
}

TEST_F(SpsWindowTest, TabChangeOutsideEditingAnnouncesTheTable)
{
    QSignalSpy spy(window.get(), &SpsSSTable::fileWidgetActivated);
    window->tabWidget()->setCurrentIndex(SpsSSNameSpace::SFile);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.first().at(0).value<SpsSSNameSpace::FileType>(), SpsSSNameSpace::SFile);
    EXPECT_TRUE(spy.first().at(1).toStringList().isEmpty());
    action("pActionEditSps")->setChecked(true);
    window->tabWidget()->setCurrentIndex(SpsSSNameSpace::RFile);
    EXPECT_EQ(spy.size(), 1);
}

TEST_F(SpsWindowTest, SettingsStoredAtCloseAndAppliedAtOpen)
{
    widget(SpsSSNameSpace::RFile)->setRowHeight(26);
    widget(SpsSSNameSpace::XFile)->setColumnWidths({ 55, 66 });
    window->objectClosed(projectId);
    EXPECT_EQ(window->comboBoxSpsName()->count(), 0);
    auto *body = static_cast<HubBody *>(
        manager->object(DBNameSpace::Body, QStringLiteral("SPSSpreadSheetSettings"), projectId));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->dataType(), DBNameSpace::SettingsBody);
    EXPECT_TRUE(body->data().startsWith("<Settings rowHeight=\"26\">")) << qPrintable(body->data());
    window.reset(new SpsSSTable);
    window->objectOpened(projectId);
    waitAll();
    EXPECT_EQ(widget(SpsSSNameSpace::SFile)->rowHeight(), 26);
    EXPECT_EQ(widget(SpsSSNameSpace::XFile)->columnWidths().mid(0, 2), QList<int>({ 55, 66 }));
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
    EXPECT_EQ(window->spsObjectId(), second->objectId());
    EXPECT_EQ(widget(SpsSSNameSpace::RFile)->database(), second->rFile()->database());
    // Enabled again while open, it is listed again and shown.
    first->setEnabled(true);
    manager->updateObject(first->objectId());
    waitAll();
    EXPECT_EQ(names->count(), 2);
    EXPECT_EQ(names->currentText(), QStringLiteral("Renamed"));
    EXPECT_EQ(window->spsObjectId(), first->objectId());
    // A removed object loses its entry.
    window->objectRemoved(second->objectId());
    EXPECT_EQ(names->findData(second->objectId()), -1);
}
