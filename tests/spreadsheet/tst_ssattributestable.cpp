#include "attributesordercases.h"
#include "attributestablefixture.h"

#include "attributesfile.h"
#include "attributewordgeometry.h"
#include "hubdataset.h"
#include "hubobject.h"
#include "sswindowgeometry.h"
#include "sswindowsource.h"
#include "dbdataset.h"
#include "sqlquerythread.h"
#include "ssattributesquery.h"
#include "sseditunqualifiedattributesmode.h"
#include "ssselectcurrentattributesmode.h"
#include "statusbar.h"
#include "windowsparameters.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <utility>

using namespace AttributesNameSpace;

namespace {

const QString amplitude = toString(AmplitudeAttribute);
const QString userMark = toString(UserUnqualifiedAttribute);
const QString flag = toString(UnqualifiedAttribute);

// Fails the running test on Qt's warnings about a connection: used outside its thread, or
// removed while a copy of it is still in use.
QtMessageHandler previousHandler = nullptr;
void connectionWarningHandler(QtMsgType type, const QMessageLogContext &context,
                              const QString &text)
{
    if (text.contains(QLatin1String("in another thread"))
        || text.contains(QLatin1String("still in use")))
        ADD_FAILURE() << qPrintable(text);
    previousHandler(type, context, text);
}

// A key of the reference order: a record's value of one term and its direction.
using Key = std::function<QVariant(const TableRecord &)>;

QString caseName(const OrderCase &c)
{
    return QStringLiteral("separate %1 put-down %2 sort '%3' %4")
        .arg(c.separate)
        .arg(c.putDown)
        .arg(c.word)
        .arg(c.order == Qt::AscendingOrder ? "ASC" : "DESC");
}

QVariant valueOf(const TableRecord &r, const QString &word)
{
    if (word == QLatin1String("ObjName"))
        return r.name;
    if (word == QLatin1String("TypeId"))
        return r.type;
    if (word == QLatin1String("FFID"))
        return r.ffid;
    return r.amplitude;
}

bool less(const QVariant &a, const QVariant &b)
{
    if (a.type() == QVariant::String)
        return a.toString() < b.toString();
    return a.toDouble() < b.toDouble();
}

// The order the table promises for the case, worked out in C++: grouping by dataset (its name,
// then its id), defected records put down, the sort word, then the tie (dataset, file offset);
// the unsorted view in record order.
std::vector<TableRecord> referenceOrder(QVector<TableRecord> records, const OrderCase &c)
{
    QList<QPair<Key, bool>> keys; // key, ascending
    const bool asc = c.order == Qt::AscendingOrder;
    if (c.word.isEmpty() && !c.separate && !c.putDown) {
        keys << qMakePair(Key([](const TableRecord &r) { return QVariant(r.type); }), true)
             << qMakePair(Key([](const TableRecord &r) { return QVariant(r.name); }), true);
    } else {
        if (c.separate) {
            const bool nameAsc = c.word == QLatin1String("ObjName") ? asc : true;
            keys << qMakePair(Key([](const TableRecord &r) { return QVariant(r.name); }), nameAsc)
                 << qMakePair(Key([](const TableRecord &r) { return QVariant(r.objectId); }), true);
        }
        if (c.putDown)
            keys << qMakePair(Key([](const TableRecord &r) { return QVariant(r.mark); }), true)
                 << qMakePair(Key([](const TableRecord &r) { return QVariant(r.flag); }), true);
        if (!c.word.isEmpty() && !(c.separate && c.word == QLatin1String("ObjName"))) {
            const QString word = c.word;
            keys << qMakePair(Key([word](const TableRecord &r) { return valueOf(r, word); }), asc);
        }
        keys << qMakePair(Key([](const TableRecord &r) { return QVariant(r.objectId); }), true);
    }
    keys << qMakePair(Key([](const TableRecord &r) { return QVariant(r.offset); }), true);
    std::vector<TableRecord> sorted(records.begin(), records.end());
    std::sort(sorted.begin(), sorted.end(), [&](const TableRecord &a, const TableRecord &b) {
        for (const auto &key : keys) {
            const QVariant x = key.first(a);
            const QVariant y = key.first(b);
            if (less(x, y))
                return key.second;
            if (less(y, x))
                return !key.second;
        }
        return false;
    });
    return sorted;
}

} // namespace

// A line and a survey of the same name, equal amplitudes, both marks.
class AttributesTableOrderTest : public AttributesTableTest
{
protected:
    void SetUp() override
    {
        AttributesTableTest::SetUp();
        addDataset(DBNameSpace::Line, QStringLiteral("Alpha"), 9, [](int f) { return f % 3; },
                   [](int f) { return int(f % 4 == 0); }, [](int f) { return int(f % 3 == 1); });
        addDataset(DBNameSpace::Survey, QStringLiteral("Alpha"), 8, [](int f) { return f % 2; },
                   [](int f) { return int(f == 2); }, [](int f) { return int(f % 2 == 0); });
        addDataset(DBNameSpace::Line, QStringLiteral("Beta"), 7, [](int) { return 1.0; });
        addDataset(DBNameSpace::Survey, QStringLiteral("Gamma"), 6, [](int f) { return -f; },
                   [](int f) { return int(f == 6); });
    }

    void apply(const OrderCase &c)
    {
        table->setSeparateFiles(c.separate);
        table->setPutDownUnqualified(c.putDown);
        const int section = c.word.isEmpty() ? -1 : column(c.word);
        QHeaderView *header = table->table()->horizontalHeader();
        {
            const QSignalBlocker blocker(header);
            header->setSortIndicator(section, c.order);
        }
        refresh();
    }

    static QList<OrderCase> cases() { return orderCases(); }
};

TEST_F(AttributesTableOrderTest, PagesCursorAndPositionFollowTheOneTotalOrder)
{
    AttributesFormat cursorWords = { AttributeWord(QStringLiteral("ObjName"), 16),
                                     AttributeWord(QStringLiteral("TypeId"), 1),
                                     AttributeWord(QStringLiteral("FFID"), 1) };
    for (const OrderCase &c : cases()) {
        SCOPED_TRACE(qPrintable(caseName(c)));
        apply(c);
        const std::vector<TableRecord> expected = referenceOrder(records, c);
        ASSERT_EQ(table->recordCount(), int(expected.size()));
        QVector<QPair<int, int>> want;
        for (const TableRecord &r : expected)
            want << qMakePair(r.objectId, r.ffid);

        // Paging from the top to the end.
        QVector<QPair<int, int>> shown;
        for (int top = 0; shown.size() < table->recordCount(); top = shown.size()) {
            table->setTopRecord(top);
            settle();
            shown += pageRecords().mid(shown.size() - table->topRecord());
        }
        EXPECT_EQ(shown, want);

        // The sorted cursor of the store.
        QVector<QPair<int, int>> cursor;
        std::unique_ptr<SSAttributesQuery> query(manager->select(cursorWords, 0, -1, true, true));
        while (query->next())
            cursor << qMakePair(objectIdOf(query->current().value(0).toString(),
                                           query->current().value(1).toInt()),
                                query->current().value(2).toInt());
        EXPECT_EQ(cursor, want);

        // The record position: the found record comes into view at its place.
        for (int p : { 0, int(want.size()) / 2, int(want.size()) - 1 }) {
            table->activateSeismogram(want.at(p).first, keys({ want.at(p).second }));
            settle();
            EXPECT_EQ(table->topRecord() + table->currentRow(), p);
            EXPECT_EQ(pageRecords().value(table->currentRow()), want.at(p));
        }
    }
}

TEST_F(AttributesTableOrderTest, EveryIndexedOrderPagesWithoutSortingTheRecords)
{
    for (const OrderCase &c : cases()) {
        SCOPED_TRACE(qPrintable(caseName(c)));
        apply(c);
        QSqlQuery plan(manager->database());
        const SSAttributesPageQuery::Statement page =
            table->pageStatement(table->recordCount() / 2, rowsShown);
        ASSERT_TRUE(plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + page.text));
        for (const QVariant &value : page.values)
            plan.addBindValue(value);
        ASSERT_TRUE(plan.exec());
        QStringList details;
        while (plan.next())
            details << plan.value(3).toString();
        const bool datasetColumnAfterFlags = c.putDown && !c.separate
            && (c.word == QLatin1String("ObjName") || c.word == QLatin1String("TypeId"));
        if (datasetColumnAfterFlags)
            continue; // no single index carries it
        // Orders led by Attributes columns read the page's rows from one covering index and
        // order only those rows again.
        const bool pageSubquery = details.contains(QStringLiteral("CO-ROUTINE Page"));
        const int sorts = details.filter(QStringLiteral("USE TEMP B-TREE")).size();
        EXPECT_EQ(sorts, pageSubquery ? 1 : 0) << qPrintable(details.join(QLatin1Char('\n')));
        if (pageSubquery) {
            EXPECT_EQ(details.filter(QStringLiteral("COVERING INDEX")).size(), 1)
                << qPrintable(details.join(QLatin1Char('\n')));
        }
    }
}

TEST_F(AttributesTableOrderTest, AnIndexSkippedWhileAJobWritesLeavesThePageRight)
{
    QThread job;
    bool locked = false;
    QObject worker;
    worker.moveToThread(&job);
    job.start();
    QMetaObject::invokeMethod(&worker, [&] { locked = manager->beginTransaction(); },
                              Qt::BlockingQueuedConnection);
    ASSERT_TRUE(locked);
    const OrderCase c { false, false, amplitude, Qt::DescendingOrder };
    apply(c);
    QSqlQuery indexes(manager->database());
    ASSERT_TRUE(indexes.exec(QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type='index' AND name LIKE '%IndexDESC'")));
    ASSERT_TRUE(indexes.next());
    EXPECT_EQ(indexes.value(0).toInt(), 0);
    indexes.finish();
    const std::vector<TableRecord> expected = referenceOrder(records, c);
    QVector<QPair<int, int>> want;
    for (int i = 0; i < rowsShown; ++i)
        want << qMakePair(expected.at(i).objectId, expected.at(i).ffid);
    EXPECT_EQ(pageRecords(), want);
    QMetaObject::invokeMethod(&worker, [&] { manager->commitTransaction(false, false); },
                              Qt::BlockingQueuedConnection);
    job.quit();
    job.wait();
}

TEST_F(AttributesTableTest, MoreThanAThousandDatasetsAreAllShownAndCounted)
{
    // Written straight into the database: the store's writer would open 1,100 dataset files.
    const int datasets = 1100;
    QSqlDatabase database = manager->database();
    ASSERT_TRUE(database.transaction());
    QSqlQuery insert(database);
    for (int i = 0; i < datasets; ++i) {
        const QString name = QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0'));
        const int id = AttributesStoreTest::addDataset(DBNameSpace::Line, name);
        ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO Object VALUES (%1, '%2', 4)").arg(id).arg(name)));
        ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO Attributes (ObjId, FFID) VALUES (%1, 1)").arg(id)));
        records << TableRecord { id, name, 4, 1, 0, 0, 0, 0 };
    }
    insert.finish();
    ASSERT_TRUE(database.commit());
    hub->object(objectIdOf(QStringLiteral("L0007"), DBNameSpace::Line))->setEnabled(false);
    refresh();
    EXPECT_EQ(table->recordCount(), datasets - 1);
    EXPECT_EQ(manager->recordCount(true), datasets - 1);
    table->setTopRecord(table->recordCount());
    settle();
    EXPECT_EQ(pageRecords().last(), qMakePair(objectIdOf(QStringLiteral("L1099"), DBNameSpace::Line), 1));
}

// The count is kept per dataset between refreshes. One taken while a job writes a dataset's
// records sees only what is committed: it is used once and not kept, so the refresh after the
// commit shows every record.
TEST_F(AttributesTableTest, ACountTakenWhileAJobWritesIsNotKept)
{
    addDataset(DBNameSpace::Line, QStringLiteral("A"), 3, [](int f) { return f; });
    const int growing = addDataset(DBNameSpace::Line, QStringLiteral("B"), 1, [](int f) { return f; });
    refresh();
    ASSERT_EQ(table->recordCount(), 4);

    QThread job;
    QObject worker;
    worker.moveToThread(&job);
    job.start();
    bool written = false;
    QMetaObject::invokeMethod(
        &worker,
        [&] {
            written = manager->beginTransaction();
            AttributesData values(AttributesFormat { manager->format(GeophysicalFormat)[amplitude] });
            for (int ffid = 2; written && ffid <= 4; ++ffid) {
                values.setValue(0, ffid);
                written = manager->insert(growing, keys({ ffid }), values, ffid * 100, QString());
            }
        },
        Qt::BlockingQueuedConnection);
    ASSERT_TRUE(written) << qPrintable(manager->lastError());
    refresh();
    EXPECT_EQ(table->recordCount(), 4) << "the job's records are not committed yet";
    QMetaObject::invokeMethod(&worker, [&] { manager->commitTransaction(false, false); },
                              Qt::BlockingQueuedConnection);
    job.quit();
    job.wait();
    refresh();
    EXPECT_EQ(table->recordCount(), 7);
    EXPECT_EQ(table->table()->rowCount(), rowsShown);
    EXPECT_EQ(pageRecords().last(), qMakePair(growing, 4));
}

TEST_F(AttributesTableTest, PagingEdgeCases)
{
    // No records: no rows, a range 0..0 and a page of none.
    refresh();
    EXPECT_EQ(table->table()->rowCount(), 0);
    QScrollBar *pager = table->findChild<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->maximum(), 0);
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 4, [](int f) { return f; });
    // Taller than all records: every record on the one page.
    refresh();
    EXPECT_EQ(table->table()->rowCount(), 4);
    EXPECT_EQ(pager->maximum(), 0);
    addDataset(DBNameSpace::Survey, QStringLiteral("S"), 20, [](int f) { return f; });
    refresh();
    EXPECT_EQ(table->table()->rowCount(), rowsShown);
    EXPECT_EQ(pager->maximum(), 24 - rowsShown);

    // The wheel past either end changes nothing and fetches nothing.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table->table()->viewport(), &event);
    };
    wheel(120);
    EXPECT_EQ(table->pendingPages(), 0);
    EXPECT_EQ(table->topRecord(), 0);
    // Down three and up three: the same record is current again, in the same column.
    table->table()->setCurrentCell(1, 2);
    const QPair<int, int> current = pageRecords().at(1);
    wheel(-120);
    settle();
    EXPECT_EQ(table->topRecord(), 3);
    EXPECT_EQ(table->table()->currentRow(), -1);
    wheel(120);
    settle();
    EXPECT_EQ(table->table()->currentRow(), 1);
    EXPECT_EQ(table->table()->currentColumn(), 2);
    EXPECT_EQ(pageRecords().at(1), current);
    table->setTopRecord(pager->maximum());
    settle();
    wheel(-120);
    EXPECT_EQ(table->pendingPages(), 0);

    // A viewport lower than one row: no row.
    table->setRowHeight(100);
    table->resize(900, table->height() - table->table()->viewport()->height() + 60);
    QCoreApplication::processEvents();
    settle();
    EXPECT_EQ(table->visibleRowCount(), 0);
    EXPECT_EQ(table->table()->rowCount(), 0);

    const struct
    {
        int asked;
        int kept;
    } heights[] = { { 0, 10 }, { -5, 10 }, { 1000, 100 }, { 33, 33 } };
    for (const auto &h : heights) {
        table->setRowHeight(h.asked);
        EXPECT_EQ(table->rowHeight(), h.kept) << h.asked;
    }
}

TEST_F(AttributesTableTest, RenderingAndRowColours)
{
    qRegisterMetaType<Qt::SortOrder>();
    // A word with units and without, a blank value, marks in both columns.
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 4, [](int f) {
        return f == 2 ? AttributesData::blankValue().toDouble() : f + 0.5;
    }, [](int f) { return int(f >= 3); }, [](int f) { return int(f == 1 || f == 3); });
    AttributeWordParameters *limits = manager->parameters(GeophysicalFormat).value(amplitude);
    ASSERT_TRUE(limits);
    limits->setApplyLimitations(true);
    limits->setMinimum(1.0);
    limits->setMaximum(2.0);
    limits->setDecimals(1);
    refresh();
    const QTableWidget *cells = table->table();
    const int a = column(amplitude);
    const AttributeWord word = table->format().at(a);
    const QString header = cells->horizontalHeaderItem(a)->text();
    EXPECT_TRUE(header.startsWith(word.units().isEmpty() ? word.realName()
                                                         : word.realName() + " [" + word.units() + "]"))
        << qPrintable(header);
    EXPECT_TRUE(header.endsWith(QStringLiteral("\nLimitations: 1.0 - 2.0"))) << qPrintable(header);
    EXPECT_EQ(cells->horizontalHeaderItem(column(QStringLiteral("FFID")))->text(),
              QStringLiteral("Field record"));

    const struct
    {
        int row;
        QString amplitudeText;
        QColor colour;
    } rows[] = {
        { 0, QStringLiteral("1.5"), QColor(Qt::gray) },
        { 1, QStringLiteral("---"), table->palette().color(QPalette::Base) },
        { 2, QStringLiteral("3.5"), QColor(252, 15, 192) },
        { 3, QStringLiteral("4.5"), QColor(252, 15, 192) },
    };
    for (const auto &r : rows) {
        EXPECT_EQ(cells->item(r.row, a)->text(), r.amplitudeText) << r.row;
        EXPECT_EQ(cells->item(r.row, 0)->background().color(), r.colour) << r.row;
    }
    EXPECT_EQ(cells->item(0, column(QStringLiteral("TypeId")))->text(),
              hub->typeName(DBNameSpace::Line, RussianNameSpace::Nominative, 1));
    // Replacing the format keeps the sort on its word without a query.
    QHeaderView *sortHeader = cells->horizontalHeader();
    QSignalSpy sortChanges(sortHeader, &QHeaderView::sortIndicatorChanged);
    {
        const QSignalBlocker blocker(sortHeader);
        sortHeader->setSortIndicator(a, Qt::DescendingOrder);
    }
    AttributesFormat shorter = table->format();
    shorter.remove(column(QStringLiteral("TypeId")));
    table->setAttributesFormat(shorter);
    EXPECT_EQ(sortHeader->sortIndicatorSection(), shorter.index(amplitude));
    EXPECT_TRUE(sortChanges.isEmpty());

    QSignalSpy announced(table.get(), &SSAttributesTableWidget::seismogramActivated);
    table->clear();
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.at(0).at(0).toInt(), -1);
}

TEST_F(AttributesTableTest, NavigationAndKeysAcrossPages)
{
    const int line = addDataset(DBNameSpace::Line, QStringLiteral("L"), 30, [](int f) { return f; });
    QSignalSpy announced(table.get(), &SSAttributesTableWidget::seismogramActivated);
    refresh();
    table->activateFirstSeismogram();
    settle();
    ASSERT_FALSE(announced.isEmpty());
    EXPECT_EQ(announced.last().at(1).value<SSKeysData>().value(0).toInt(), 1);
    // Choosing it again, or Previous on the first record, says nothing.
    const int first = announced.size();
    table->activateFirstSeismogram();
    table->activatePreviousSeismogram();
    settle();
    EXPECT_EQ(announced.size(), first);
    EXPECT_FALSE(table->canActivatePrevious());
    // Down on the last row of a page slides the page by one record.
    table->selectRow(rowsShown - 1, true);
    QTest::keyClick(table->table(), Qt::Key_Down);
    settle();
    EXPECT_EQ(table->topRecord(), 1);
    EXPECT_EQ(announced.last().at(1).value<SSKeysData>().value(0).toInt(), rowsShown + 1);
    // Page Down near the end lands on the last page.
    table->setTopRecord(30 - rowsShown - 2);
    settle();
    table->selectRow(3, true);
    QTest::keyClick(table->table(), Qt::Key_PageDown);
    settle();
    EXPECT_EQ(table->topRecord(), 30 - rowsShown);
    EXPECT_EQ(table->currentRow(), qMin(rowsShown - 1, 3 + 2 + 0 + rowsShown - 2));
    // Next on the last record, then the wheel: no announcement of "no record" and no jump.
    table->selectRow(rowsShown - 1, true);
    const int before = announced.size();
    table->activateNextSeismogram();
    settle();
    EXPECT_EQ(announced.size(), before);
    EXPECT_FALSE(table->canActivateNext());
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->table()->viewport(), &up);
    settle();
    QTest::qWait(50);
    EXPECT_EQ(announced.size(), before);
    // Activating a record elsewhere brings it into view and announces it after the fill.
    table->activateSeismogram(line, keys({ 12 }));
    settle();
    EXPECT_EQ(table->topRecord(), 11);
    EXPECT_EQ(announced.last().at(1).value<SSKeysData>().value(0).toInt(), 12);
    // A record that is not shown changes nothing.
    table->activateSeismogram(line, keys({ 99 }));
    settle();
    EXPECT_EQ(table->topRecord(), 11);
}

TEST_F(AttributesTableTest, AStaleRangeAnnouncesNothingForRowsNotFetched)
{
    const int line = addDataset(DBNameSpace::Line, QStringLiteral("L"), 10, [](int f) { return f; });
    refresh();
    ASSERT_EQ(table->table()->rowCount(), rowsShown);
    // Fewer records while the range stays: the last rows are not fetched.
    QSqlQuery remove(manager->database());
    ASSERT_TRUE(remove.exec(QStringLiteral("DELETE FROM Attributes WHERE FFID>2")));
    refresh(false);
    QSignalSpy announced(table.get(), &SSAttributesTableWidget::seismogramActivated);
    table->selectRow(5, true);
    EXPECT_TRUE(announced.isEmpty());
    table->selectRow(1, true);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.last().at(0).toInt(), line);
}

TEST_F(AttributesTableTest, TheStoreRefreshesARowAndTakesTheWidthsBack)
{
    const int line = addDataset(DBNameSpace::Line, QStringLiteral("L"), 3, [](int f) { return f; });
    refresh();
    const QColor base = table->palette().color(QPalette::Base);
    ASSERT_EQ(table->table()->item(1, 0)->background().color(), base);
    ASSERT_TRUE(manager->setValue(line, keys({ 2 }), userMark, 1, true));
    EXPECT_EQ(table->pendingPages(), 0);
    EXPECT_EQ(table->table()->item(1, 0)->background().color(), QColor(252, 15, 192));

    const int a = column(amplitude);
    table->table()->setColumnWidth(a, 177);
    manager->close(true);
    EXPECT_EQ(table->table()->columnCount(), 0);
    // The closed file has no reader left: no clone, no WAL beside it.
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter(QStringLiteral("SqlQueryThread")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fileName + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(fileName + QStringLiteral("-shm")));
    EXPECT_EQ(SSAttributesManager::readGeometry(fileName, GeophysicalFormat)[amplitude].width(), 177);
}

// A new column is wide enough for a projected coordinate of a real survey with its decimals.
TEST_F(AttributesTableTest, ADefaultColumnShowsAProjectedCoordinateWhole)
{
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 1, [](int) { return 6074734.80; });
    refresh();
    // Stored in single precision: 6,074,735 with its decimals.
    const QString shown = table->table()->item(0, column(amplitude))->text();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("%L1").arg(6074735))) << qPrintable(shown);
    for (int c = 0; c < table->table()->columnCount(); ++c)
        table->table()->setColumnHidden(c, c != column(amplitude));
    const QStringList cut = cutColumns(table->table());
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QStringLiteral("; ")));
}

// A width the user dragged outlives the refreshes of the shown table (a toggled order, a job's
// end); a geometry set afterwards (the table settings) replaces it.
TEST_F(AttributesTableTest, ADraggedWidthOutlivesARefreshUntilAGeometryReplacesIt)
{
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 3, [](int f) { return f; });
    refresh();
    const int a = column(amplitude);
    table->table()->setColumnWidth(a, 177);
    manager->setPutDownUnqualified(true);
    settle();
    EXPECT_EQ(table->table()->columnWidth(a), 177);
    manager->setPutDownUnqualified(false);
    settle();
    EXPECT_EQ(table->table()->columnWidth(a), 177);
    EXPECT_EQ(manager->geometry(GeophysicalFormat)[amplitude].width(), 177);

    AttributesGeometry geometry = manager->geometry(GeophysicalFormat);
    geometry[geometry.index(amplitude)].setWidth(133);
    ASSERT_TRUE(manager->setGeometry(geometry, GeophysicalFormat));
    refresh();
    EXPECT_EQ(table->table()->columnWidth(a), 133);
    EXPECT_EQ(SSAttributesManager::readGeometry(fileName, GeophysicalFormat)[amplitude].width(), 133);
}

namespace {

// The amplitude measured over the stored windows of those ids.
void measureInWindows(SSAttributesManager *manager, const QList<int> &ids)
{
    AttributesParameters parameters = manager->parameters(GeophysicalFormat).clone();
    auto *windows = dynamic_cast<WindowsParameters *>(parameters.value(amplitude));
    ASSERT_TRUE(windows);
    windows->setEnabled(true);
    windows->setWindowIds(ids);
    ASSERT_TRUE(manager->setParameters(parameters, GeophysicalFormat));
}

} // namespace

// The blank amplitude of a calculated record outside every window in use says so in its tool
// tip; a measured record and one not calculated yet (blank flag) say nothing.
TEST_F(AttributesTableTest, ABlankAmplitudeOfARecordOutsideEveryWindowSaysSo)
{
    const double blank = AttributesData::blankValue().toDouble();
    measureInWindows(manager, { 4, 7 });
    ASSERT_FALSE(HasFatalFailure());
    // FFID 1 outside, 2 measured, 3 not calculated.
    const int line = addDataset(DBNameSpace::Line, QStringLiteral("L"), 3,
                                [&](int f) { return f == 2 ? 5.0 : blank; });
    ASSERT_TRUE(manager->setValue(line, keys({ 3 }), flag, blank, true));
    refresh();
    const QString outside =
        QCoreApplication::translate("SSAttributesTableWidget", "outside every time window");
    const QVector<QPair<int, int>> page = pageRecords();
    const int a = column(amplitude);
    for (int row = 0; row < page.size(); ++row) {
        const QTableWidgetItem *item = table->table()->item(row, a);
        EXPECT_EQ(item->toolTip(), page.at(row).second == 1 ? outside : QString())
            << "FFID " << page.at(row).second << ": " << qPrintable(item->text());
        EXPECT_TRUE(table->table()->item(row, column(flag))->toolTip().isEmpty());
    }
}

namespace {

// Opened windows as the trace display gives them: stored window id and limitation word.
class FakeWindowSource : public SSWindowSource
{
public:
    explicit FakeWindowSource(const QVector<QPair<int, WindowNameSpace::LimitationType>> &windows)
    {
        for (const auto &window : windows) {
            SSWindowGeometry geometry;
            geometry.id = window.first + 100;
            geometry.parentId = window.first;
            geometry.kind = WindowNameSpace::Quadrangle;
            geometry.limitationType = window.second;
            m_windows.append(geometry);
        }
        SSWindowSource::install(this);
    }
    ~FakeWindowSource() override { SSWindowSource::remove(this); }
    QVector<SSWindowGeometry> openedWindows() const override { return m_windows; }

private:
    QVector<SSWindowGeometry> m_windows;
};

DatasetHeaderWord recordedWord(const QString &name, double minimum, double maximum)
{
    DatasetHeaderWord word;
    word.setName(name);
    word.setMinimum(minimum);
    word.setMaximum(maximum);
    return word;
}

} // namespace

// A record outside every window whose dataset has one value of a window's limitation word on
// every trace (OFFSET before the geometry is assigned) says why in the tool tip; where the word
// varies, or the window is not open, the tip says only that the record is outside.
TEST_F(AttributesTableTest, AnOutsideRecordNamesALimitationWordOfOneValue)
{
    const double blank = AttributesData::blankValue().toDouble();
    measureInWindows(manager, { 4, 7 });
    ASSERT_FALSE(HasFatalFailure());
    const int line = addDataset(DBNameSpace::Line, QStringLiteral("L"), 1,
                                [&](int) { return blank; });
    const QString outside =
        QCoreApplication::translate("SSAttributesTableWidget", "outside every time window");
    const auto oneValue = [](const char *words) {
        return QCoreApplication::translate(
                   "SSAttributesTableWidget",
                   "outside every time window: %1 has one value on every trace")
            .arg(QLatin1String(words));
    };
    using Windows = QVector<QPair<int, WindowNameSpace::LimitationType>>;
    const auto offset = WindowNameSpace::OffsetLimitation;
    const auto channel = WindowNameSpace::ChannelLimitation;
    struct Case
    {
        const char *name;
        Windows windows;
        double offsetLo, offsetHi, channelLo, channelHi;
        QString tip;
    };
    const Case cases[] = {
        { "OFFSET 0", Windows { { 4, offset } }, 0, 0, 1, 24, oneValue("OFFSET") },
        { "OFFSET varies", Windows { { 4, offset } }, -300, 300, 1, 24, outside },
        { "both words", Windows { { 4, offset }, { 7, channel } }, 0, 0, 5, 5,
          oneValue("OFFSET, CHAN") },
        { "CHAN varies", Windows { { 7, channel } }, 0, 0, 1, 24, outside },
        { "no window open", Windows {}, 0, 0, 1, 24, outside },
    };
    for (const Case &c : cases) {
        DatasetHeader header;
        header.append(recordedWord(QStringLiteral("OFFSET"), c.offsetLo, c.offsetHi));
        header.append(recordedWord(QStringLiteral("CHAN"), c.channelLo, c.channelHi));
        static_cast<DBDataset *>(hub->object(line)->dbObject())->setHeader(header);
        const FakeWindowSource source(c.windows);
        refresh();
        EXPECT_EQ(table->table()->item(0, column(amplitude))->toolTip(), c.tip) << c.name;
    }
}

// A column nobody sized widens to show its limits line whole (limits of a real survey's
// coordinates run to millions); a width the user dragged stays through the next refresh.
TEST_F(AttributesTableTest, ALimitsLineFitsAnUnsizedColumnAndLeavesADraggedOne)
{
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 3, [](int f) { return f; });
    AttributeWordParameters *limits = manager->parameters(GeophysicalFormat).value(amplitude);
    ASSERT_TRUE(limits);
    limits->setApplyLimitations(true);
    limits->setMinimum(-1250000.5);
    limits->setMaximum(6074734.8);
    limits->setDecimals(2);
    refresh();
    const int a = column(amplitude);
    const QHeaderView *header = table->table()->horizontalHeader();
    ASSERT_TRUE(table->table()->horizontalHeaderItem(a)->text().contains(QStringLiteral("%L1").arg(6074734.8, 0, 'f', 2)));
    EXPECT_GT(header->sectionSize(a), int(AttributeWordGeometry::DefaultWidth));
    EXPECT_GE(header->sectionSize(a), header->sectionSizeHint(a));

    table->table()->setColumnWidth(a, 120);
    refresh();
    EXPECT_EQ(table->table()->columnWidth(a), 120);
}

// Runs an action once, when the first result of a query worker reaches the main thread.
class CloseBeforeDelivery : public QObject
{
public:
    explicit CloseBeforeDelivery(std::function<void()> action)
        : m_action(std::move(action))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall && qobject_cast<SqlQueryThread *>(watched)
            && m_action)
            std::exchange(m_action, nullptr)();
        return false;
    }

private:
    std::function<void()> m_action;
};

// Closing the store keeps the rows shown but deletes the parameters records; a page asked for
// before the close arrives afterwards and must not read them.
TEST_F(AttributesTableTest, APageArrivingAfterTheStoreClosedUsesNoDeletedParameters)
{
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 30, [](int f) { return f; });
    AttributeWordParameters *parameters = manager->parameters(GeophysicalFormat).value(amplitude);
    ASSERT_TRUE(parameters);
    parameters->setDecimals(6);
    refresh();
    const int a = column(amplitude);
    EXPECT_EQ(table->table()->item(0, a)->text(), QStringLiteral("1.000000"));
    // The store closes just before the table takes the page's rows in.
    CloseBeforeDelivery closer([this] { manager->close(false); });
    qApp->installEventFilter(&closer);
    table->setTopRecord(5);
    settle();
    EXPECT_FALSE(manager->isOpen());
    EXPECT_EQ(table->table()->item(0, a)->text(), QStringLiteral("6.000"));
}

TEST_F(AttributesTableTest, AFailingPageShowsItsError)
{
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 30, [](int f) { return f; });
    refresh();
    QSignalSpy status(table.get(), &SSAttributesTableWidget::changeStatus);
    // An unreadable table: the next page fails and the rows stay as they were.
    const QVector<QPair<int, int>> before = pageRecords();
    QSqlQuery drop(manager->database());
    ASSERT_TRUE(drop.exec(QStringLiteral("ALTER TABLE Attributes RENAME TO Gone")));
    table->setTopRecord(5);
    settle();
    EXPECT_EQ(pageRecords(), before);
    QStringList texts;
    for (const QList<QVariant> &emitted : status)
        texts << emitted.at(0).toString();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().contains(QLatin1String("no such table")))
        << qPrintable(texts.join(QLatin1Char('|')));
}

// The store deleted open (the main window goes without closing its project) takes the file
// from the table first: no copy of the connection is left in use when it is removed.
TEST_F(AttributesTableTest, AStoreDeletedOpenLeavesNoConnectionInUse)
{
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 3, [](int f) { return f; });
    refresh();
    previousHandler = qInstallMessageHandler(connectionWarningHandler);
    SSAttributesManager::deleteInstance();
    qInstallMessageHandler(previousHandler);
    manager = SSAttributesManager::instance(QString()); // closed, for the tear-down
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter(QStringLiteral(".att")).isEmpty())
        << qPrintable(QSqlDatabase::connectionNames().join(QLatin1Char(' ')));
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter(QStringLiteral("SqlQueryThread")).isEmpty());
}

TEST_F(AttributesTableTest, MarkingWhileTheWorkerPagesStaysInItsThreads)
{
    previousHandler = qInstallMessageHandler(connectionWarningHandler);
    const int line = addDataset(DBNameSpace::Line, QStringLiteral("L"), 40, [](int f) { return f; });
    refresh();
    for (int i = 0; i < 10; ++i) {
        table->setTopRecord(i * 3);
        manager->setValue(line, keys({ i + 1 }), userMark, 1, true);
    }
    settle();
    qInstallMessageHandler(previousHandler);
    EXPECT_EQ(manager->value(line, keys({ 5 }), userMark).toInt(), 1);
}

// The marking mode over a sorted, dataset-grouped view spanning pages.
TEST_F(AttributesTableTest, AShiftRangeMarksTheRecordsShownBetweenTheClicks)
{
    addDataset(DBNameSpace::Survey, QStringLiteral("B"), 12, [](int f) { return f % 5; });
    addDataset(DBNameSpace::Line, QStringLiteral("A"), 12, [](int f) { return f % 4; });
    StatusBar statusBar;
    auto *marking = new SSEditUnqualifiedAttributesMode(table.get(), &statusBar);
    manager->setSeparateFiles(true);
    table->sort(column(amplitude), Qt::DescendingOrder);
    settle();
    marking->activate(true);
    const auto click = [&](int top, int row, Qt::KeyboardModifiers modifiers) {
        table->setTopRecord(top);
        settle();
        const QRect cell = table->table()->visualItemRect(table->table()->item(row, 0));
        QTest::mouseClick(table->table()->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    // Which records the view shows at positions 2 to 17.
    QVector<QPair<int, int>> between;
    for (int top : { 2, 9 }) {
        table->setTopRecord(top);
        settle();
        between += pageRecords();
    }
    table->setTopRecord(16);
    settle();
    between += pageRecords().mid(0, 2);
    click(0, 2, Qt::NoModifier);
    click(14, 3, Qt::ShiftModifier);
    for (const TableRecord &r : qAsConst(records)) {
        const bool inRange = between.contains(qMakePair(r.objectId, r.ffid));
        EXPECT_EQ(manager->value(r.objectId, keys({ r.ffid }), userMark).toInt(), inRange ? 1 : 0)
            << qPrintable(r.name) << r.ffid;
    }
    marking->activate(false);
    delete marking;
}

// Clicks in the marking mode on one page, and the marks they leave (FFIDs 1..6 on rows 0..5).
TEST_F(AttributesTableTest, MarkingClicksTable)
{
    const int line = addDataset(DBNameSpace::Line, QStringLiteral("L"), 6, [](int f) { return f; });
    refresh();
    StatusBar statusBar;
    auto *marking = new SSEditUnqualifiedAttributesMode(table.get(), &statusBar);
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        const QRect cell = table->table()->visualItemRect(table->table()->item(row, 0));
        QTest::mouseClick(table->table()->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const struct
    {
        const char *what;
        QList<QPair<int, Qt::KeyboardModifiers>> clicks;
        QList<int> marked; // FFIDs
    } cases[] = {
        { "a Shift-click without an earlier click marks one", { { 3, shift } }, { 4 } },
        { "Ctrl+Shift acts as a plain click", { { 1, {} }, { 4, shift | Qt::ControlModifier } }, { 2, 5 } },
        { "a Shift range, both ends included", { { 1, {} }, { 4, shift } }, { 2, 3, 4, 5 } },
        { "unmark, then a range from there marks it all", { { 1, {} }, { 1, {} }, { 3, shift } }, { 2, 3, 4 } },
    };
    for (const auto &c : cases) {
        // A fresh start: no marks and no anchor.
        ASSERT_TRUE(manager->beginTransaction());
        for (int ffid = 1; ffid <= 6; ++ffid)
            manager->setValue(line, keys({ ffid }), userMark, 0, true);
        manager->commitTransaction(false, false);
        marking->activate(false); // sorting back on refreshes the page
        settle();
        marking->activate(true);
        QSignalSpy changed(manager, &SSAttributesManager::changed);
        for (const auto &step : c.clicks)
            click(step.first, step.second);
        EXPECT_EQ(changed.size(), c.clicks.size()) << c.what; // one commit per click
        AttributesFile *file = static_cast<HubDataset *>(hub->object(line))->attributesFile();
        for (const TableRecord &r : qAsConst(records)) {
            const int expected = c.marked.contains(r.ffid) ? 1 : 0;
            EXPECT_EQ(manager->value(line, keys({ r.ffid }), userMark).toInt(), expected)
                << c.what << " FFID " << r.ffid;
            EXPECT_EQ(file->data(r.offset).value(userMark).toInt(), expected)
                << c.what << " file, FFID " << r.ffid;
            // The row shows its colour at once.
            EXPECT_EQ(table->table()->item(r.ffid - 1, 0)->background().color() == QColor(252, 15, 192),
                      expected == 1)
                << c.what << " colour, FFID " << r.ffid;
        }
    }
    delete marking;
}

TEST_F(AttributesTableTest, TheRecordChoiceComesBackToItsRecordSilently)
{
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 30, [](int f) { return f; });
    refresh();
    StatusBar statusBar;
    auto *choice = new SSSelectCurrentAttributesMode(table.get(), &statusBar);
    choice->activate(true);
    QSignalSpy activated(manager, &SSAttributesManager::activated);
    table->setTopRecord(5);
    settle();
    table->selectRow(3, true);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.last().at(1).value<SSKeysData>().value(0).toInt(), 9);
    choice->activate(false);
    table->setTopRecord(0);
    settle();
    table->selectRow(0, true);
    EXPECT_EQ(activated.size(), 1); // not connected while off
    choice->activate(true);
    settle();
    EXPECT_EQ(table->topRecord(), 5);
    EXPECT_EQ(table->currentRow(), 3);
    EXPECT_EQ(activated.size(), 1);
    choice->activate(false);
    delete choice;
}

// The keys at the page edges, on the first, a middle and the last page (30 records, 7 rows).
TEST_F(AttributesTableTest, KeysAtThePageEdges)
{
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 30, [](int f) { return f; });
    refresh();
    const int max = 30 - rowsShown;
    const struct
    {
        int top;
        int row;
        Qt::Key key;
        int top2;
        int row2;
    } cases[] = {
        { 0, 0, Qt::Key_Up, 0, 0 },                      // first record: the table's own move
        { 10, 0, Qt::Key_Up, 9, 0 },                     // slides by one record
        { 10, rowsShown - 1, Qt::Key_Down, 11, rowsShown - 1 },
        { max, rowsShown - 1, Qt::Key_Down, max, rowsShown - 1 }, // last record: nothing moves
        { 10, 3, Qt::Key_PageUp, 10 - rowsShown, 3 },
        { 4, 3, Qt::Key_PageUp, 0, 0 },                  // r + (top - rows), at least 0
        { 0, 5, Qt::Key_PageUp, 0, 0 },
        { 10, 3, Qt::Key_PageDown, 10 + rowsShown, 3 },
        { max - 6, 0, Qt::Key_PageDown, max, 1 },       // the record one page further
        { max - 2, 3, Qt::Key_PageDown, max, rowsShown - 1 }, // fewer remain: the last row
        { max, 2, Qt::Key_PageDown, max, rowsShown - 1 }, // on the last page: by a page, at most the last row
    };
    for (const auto &c : cases) {
        table->setTopRecord(c.top);
        settle();
        table->selectRow(c.row, true);
        QTest::keyClick(table->table(), c.key);
        settle();
        EXPECT_EQ(table->topRecord(), c.top2) << c.top << " " << c.row << " " << c.key;
        EXPECT_EQ(table->currentRow(), c.row2) << c.top << " " << c.row << " " << c.key;
    }
}

// Rendering cases of words the default format lacks: a yes-or-no word, a real word without
// parameters, and a format without the two mark columns.
TEST_F(AttributesTableTest, RenderingOfCodingsAndMissingMarks)
{
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 2, [](int f) { return f; },
               [](int) { return 1; });
    AttributesFormat format = manager->format(GeophysicalFormat);
    format += AttributeWord(QStringLiteral("Checked"), 8, QStringLiteral("Checked"));
    format += AttributeWord(QStringLiteral("Ratio"), 4, QStringLiteral("Ratio"), QStringLiteral("dB"));
    ASSERT_TRUE(manager->updateTableStructure(format, GeophysicalFormat));
    QSqlQuery set(manager->database());
    ASSERT_TRUE(set.exec(QStringLiteral("UPDATE Attributes SET Checked=FFID-1, Ratio=2.5")));
    refresh();
    const QTableWidget *cells = table->table();
    EXPECT_EQ(cells->horizontalHeaderItem(column(QStringLiteral("Ratio")))->text(),
              QStringLiteral("Ratio [dB]"));
    const struct
    {
        int row;
        const char *word;
        QString text;
    } texts[] = {
        { 0, "Checked", QStringLiteral("no") },
        { 1, "Checked", QStringLiteral("yes") },
        { 0, "Ratio", QStringLiteral("2.500") },
    };
    for (const auto &t : texts)
        EXPECT_EQ(cells->item(t.row, column(QLatin1String(t.word)))->text(), t.text) << t.word;
    // Without the mark columns every row keeps the base colour.
    AttributesFormat unmarked = table->format();
    unmarked.remove(unmarked.index(userMark));
    unmarked.remove(unmarked.index(flag));
    table->setAttributesFormat(unmarked);
    table->update(false);
    settle();
    EXPECT_EQ(cells->item(0, 0)->background().color(), table->palette().color(QPalette::Base));
    // The limits line is appended: twice without a new format in between.
    AttributesParameters parameters = manager->parameters(GeophysicalFormat);
    AttributeWordParameters *limits = parameters.value(amplitude);
    ASSERT_TRUE(limits);
    limits->setApplyLimitations(true);
    table->setParameters(parameters);
    table->setParameters(parameters);
    EXPECT_EQ(cells->horizontalHeaderItem(column(amplitude))->text().count(QStringLiteral("Limitations")), 2);
}

// The locale's grouping and decimal signs reach every integer and real-number cell as a "%L1"
// argument of the value gives them, whatever the default locale.
TEST_F(AttributesTableTest, NumbersFollowTheDefaultLocale)
{
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 3,
               [](int f) { return f == 2 ? -1234567.0625 : 98765.4321 * f; });
    const QLocale previous;
    const int a = column(amplitude);
    const int ffid = column(QStringLiteral("FFID"));
    const AttributeWordParameters *p = manager->parameters(GeophysicalFormat).value(amplitude);
    const int decimals = p ? p->decimals() : 3;
    for (const QLocale::Language language :
         { QLocale::German, QLocale::Russian, QLocale::French, QLocale::English }) {
        QLocale::setDefault(QLocale(language));
        refresh(false);
        const QTableWidget *cells = table->table();
        ASSERT_GT(cells->rowCount(), 0);
        for (int row = 0; row < cells->rowCount(); ++row) {
            const QVariant real = cells->item(row, a)->data(Qt::UserRole);
            const QVariant integer = cells->item(row, ffid)->data(Qt::UserRole);
            EXPECT_EQ(cells->item(row, a)->text(),
                      QStringLiteral("%L1").arg(real.toDouble(), 0, 'f', decimals))
                << QLocale::languageToString(language).toStdString();
            EXPECT_EQ(cells->item(row, ffid)->text(),
                      QStringLiteral("%L1").arg(integer.toString().toLongLong()))
                << QLocale::languageToString(language).toStdString();
        }
    }
    QLocale::setDefault(previous);
}

// A calculation ends with a refresh whose page arrives later. A record activated from another
// window before that page is in stays active, and the table shows and selects it; without one,
// the refresh announces the record at the current row of the first page. Each case: the FFID
// activated from elsewhere (0: none), the FFID active afterwards.
TEST_F(AttributesTableTest, ARefreshAfterACalculationKeepsARecordActivatedMeanwhile)
{
    const int line = addDataset(DBNameSpace::Line, QStringLiteral("L"), 30, [](int f) { return f; });
    refresh();
    StatusBar statusBar;
    auto *choice = new SSSelectCurrentAttributesMode(table.get(), &statusBar);
    choice->activate(true);
    const QVector<QPair<int, int>> cases = { { 0, 3 }, { 20, 20 }, { 1, 1 }, { 27, 27 } };
    for (const auto &c : cases) {
        manager->activate(line, keys({ 13 }));
        settle();
        table->selectRow(2, true);
        ASSERT_EQ(manager->activatedKeys().value(0).toInt(), 15);
        QSignalSpy activated(manager, &SSAttributesManager::activated);
        manager->updateView(true);
        if (c.first > 0)
            manager->activate(line, keys({ c.first }));
        settle();
        ASSERT_FALSE(activated.isEmpty()) << "activated " << c.first;
        for (const QList<QVariant> &announced : qAsConst(activated))
            EXPECT_EQ(announced.at(1).value<SSKeysData>().value(0).toInt(), c.second)
                << "activated " << c.first;
        EXPECT_EQ(manager->activatedObjectId(), line);
        EXPECT_EQ(manager->activatedKeys().value(0).toInt(), c.second) << "activated " << c.first;
        ASSERT_GE(table->currentRow(), 0);
        EXPECT_EQ(pageRecords().value(table->currentRow()), qMakePair(line, c.second))
            << "activated " << c.first;
    }
    choice->activate(false);
    delete choice;
}

namespace {

// The horizontal range of a view scrolled a column at a time over the viewport it has: the
// columns from the maximum on are the last that fit whole.
int columnRange(const QTableView *view)
{
    const int viewport = view->viewport()->width();
    int visible = 0, fitting = 0, width = 0;
    for (int c = view->model()->columnCount() - 1; c >= 0; --c) {
        if (view->isColumnHidden(c))
            continue;
        ++visible;
        width += view->columnWidth(c);
        if (fitting == visible - 1 && width <= viewport)
            ++fitting;
    }
    return visible - qMax(fitting, 1);
}

} // namespace

// The row numbers grow a digit as the table pages down and shrink as it pages back: the
// horizontal scroll bar follows the view at once, so a full drag to the right shows the last
// column whole and the thumb stands where the view does.
TEST_F(AttributesTableTest, TheHorizontalScrollBarFollowsTheViewAsTheRowNumbersChange)
{
    addDataset(DBNameSpace::Line, QStringLiteral("L"), 300, [](int f) { return f; });
    refresh();
    QTableWidget *view = table->table();
    QScrollBar *bar = view->horizontalScrollBar();
    QHeaderView *rows = view->verticalHeader();
    for (const int top : { 5, 95, 250, 0, 95 }) {
        SCOPED_TRACE(top);
        table->setTopRecord(top);
        EXPECT_EQ(rows->width(), rows->sizeHint().width());
        EXPECT_EQ(bar->maximum(), columnRange(view));
        bar->setValue(bar->maximum());
        int last = view->model()->columnCount() - 1;
        while (last > 0 && view->isColumnHidden(last))
            --last;
        EXPECT_EQ(view->columnViewportPosition(last) + view->columnWidth(last),
                  view->viewport()->width());
        settle();
        EXPECT_EQ(bar->value(), bar->maximum());
        EXPECT_EQ(bar->maximum(), columnRange(view));
        bar->setValue(0);
    }
}
