/*
 * Tests the undo commands that change, insert and remove rows of an SPS table, together with the
 * table widget they act on, against the database itself. The fixture imports 30 receiver records,
 * shows them ten to a page and gives the widget an undo stack; pushing a command runs it, and the
 * tests then read the table back with their own queries. Commands address a record by its row on
 * the page plus the page's offset. Pages load asynchronously, so the fixture's push, undo and redo
 * helpers wait for the load before the next step.
 */
#include "spsfixtures.h"
#include "spssfixture.h"

#include <geopointfile.h>
#include <georelationfile.h>
#include <geosql.h>
#include <hubsps.h>
#include <spsnamespace.h>
#include <spsschangevalueundocommand.h>
#include <spssinsertrowundocommand.h>
#include <spssremoverowundocommand.h>
#include <spssstablesql.h>
#include <spsstablewidget.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>

using namespace SpsFixtures;

namespace {

// Reads the line index values alone, which dump() leaves out, so that a test can check the numbers
// behind the order as well as the order itself.
QList<double> orderValues(QSqlDatabase *database, const QString &table)
{
    QSqlQuery query(*database);
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value and
    // compile only in void functions; a failed query is reported and yields an empty list.
    // naturalOrder() begins with its own space, which is why %2 and %3 touch.
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT %1 FROM %2%3")
                               .arg(GeoSql::quote(SpsSSTableSql::orderColumn()),
                                    GeoSql::quote(table), SpsSSTableSql::naturalOrder())));
    QList<double> values;
    while (query.next())
        values << query.value(0).toDouble();
    return values;
}

} // namespace

class SpsTableTest : public SpsSSFixture
{
protected:
    void SetUp() override
    {
        SpsSSFixture::SetUp();
        QList<QByteArray> r;
        for (int i = 0; i < Points; ++i)
            r << pointRecord('R', "1001", QString::number(101 + i),
                             QString::number(500000.25 + 25 * i, 'f', 2),
                             QString::number(6543210.5 + (i % 7), 'f', 2));
        sps = importSps(QStringLiteral("Set"), r, {}, {});
        // A fatal failure in SetUp() keeps GoogleTest from running the test body, which would
        // otherwise use a widget without a database.
        ASSERT_NE(sps, nullptr);
        show(sps->rFile()->database(), sps->rFile()->format(), SpsSSNameSpace::RFile);
    }

    void show(QSqlDatabase *database, const GeoFormat &format, SpsSSNameSpace::FileType type)
    {
        widget.setFileType(type);
        widget.setUndoStack(&stack);
        widget.setDatabase(database);
        widget.setFormat(format);
        // Ten rows of 20 pixels and 60 more for what surrounds them; the paging test counts on
        // exactly ten rows to a page.
        widget.resize(600, 20 * 10 + 60);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        widget.update(true);
        waitLoaded(&widget);
    }

    // Every column but the line index, row by row in the natural order.
    QStringList rows() { return dump(widget.database(), QStringLiteral("Point")); }
    static QStringList dump(QSqlDatabase *database, const QString &table)
    {
        return tableRows(database, table, SpsSSTableSql::naturalOrder(),
                         SpsSSTableSql::orderColumn());
    }
    // Reads the stored value at a zero-based position in the natural order, whatever page the
    // widget shows. Tests hand it to a change command as the old value, so it has to be read
    // before the push. A position beyond the last row gives an invalid QVariant.
    QVariant value(int position, SpsNameSpace::Word word)
    {
        QSqlQuery query(*widget.database());
        query.exec(QStringLiteral("SELECT %1 FROM Point%2 LIMIT 1 OFFSET %3")
                       .arg(SpsNameSpace::toString(word), SpsSSTableSql::naturalOrder())
                       .arg(position));
        return query.next() ? query.value(0) : QVariant();
    }
    int column(SpsNameSpace::Word word) const
    {
        return widget.format().index(SpsNameSpace::toString(word));
    }
    void push(QUndoCommand *command)
    {
        // QUndoStack takes ownership of the command and calls its redo() at once, so the edit has
        // been tried when push() returns. The wait lets the page that follows it load.
        stack.push(command);
        waitLoaded(&widget);
    }
    void undoAll()
    {
        while (stack.canUndo()) {
            stack.undo();
            waitLoaded(&widget);
        }
    }
    void redoAll()
    {
        while (stack.canRedo()) {
            stack.redo();
            waitLoaded(&widget);
        }
    }

    static const int Points = 30;
    HubSps *sps = nullptr;
    // Declared before the widget and so destroyed after it: the pointer the widget got from
    // setUndoStack() stays valid for the widget's whole life.
    QUndoStack stack;
    SpsSSTableWidget widget;
};

// Each command works on the table that the ones before it left, so the seven undos have to pass
// back through the same states in reverse. A row restored wrongly on the way shows in the
// comparison with the start.
TEST_F(SpsTableTest, EditsUndoneToTheStartAndRedoneToTheEnd)
{
    const QStringList start = rows();
    const int easting = column(SpsNameSpace::Easting);
    push(new SpsSSChangeValueUndoCommand(&widget, value(2, SpsNameSpace::Easting), 123.45, 2,
                                         easting, 0));
    push(new SpsSSInsertRowUndoCommand(&widget, 0, 0, SpsSSInsertRowUndoCommand::Before));
    // Row 4 on a page that starts at 5 is position 9, so the new row lands at position 10.
    push(new SpsSSInsertRowUndoCommand(&widget, 4, 5, SpsSSInsertRowUndoCommand::After));
    push(new SpsSSRemoveRowUndoCommand(&widget, 7, 0));
    // Two rows added and one removed leave 31, so position 30 is the last one and the new row goes
    // to the very end.
    push(new SpsSSInsertRowUndoCommand(&widget, Points, 0, SpsSSInsertRowUndoCommand::After));
    // Removes the row that the first insert put before the old first row.
    push(new SpsSSRemoveRowUndoCommand(&widget, 0, 0));
    // Position 13 is row 3 of a page that starts at 10: the old value is looked up by position,
    // the edit is given by row and offset.
    push(new SpsSSChangeValueUndoCommand(&widget, value(13, SpsNameSpace::Northing), 7.5, 3,
                                         column(SpsNameSpace::Northing), 10));
    EXPECT_EQ(stack.count(), 7);
    const QStringList edited = rows();
    // 30 records, three inserted and two removed, make 31.
    EXPECT_EQ(edited.size(), Points + 1);
    EXPECT_NE(edited, start);
    undoAll();
    EXPECT_EQ(rows(), start);
    redoAll();
    EXPECT_EQ(rows(), edited);
}

// An edit of Easting or Northing must carry over to PointXCoordinate or PointYCoordinate, and its
// undo must take back both columns, since each edit is a single command on the stack.
TEST_F(SpsTableTest, EastingAndNorthingMirrorIntoCoordinates)
{
    QSqlDatabase *db = widget.database();
    auto coordinates = [db](int position) {
        QSqlQuery query(*db);
        query.exec(QStringLiteral("SELECT Easting, Northing, PointXCoordinate, PointYCoordinate "
                                  "FROM Point%1 LIMIT 1 OFFSET %2")
                       .arg(SpsSSTableSql::naturalOrder())
                       .arg(position));
        query.next();
        return QVector<double> { query.value(0).toDouble(), query.value(1).toDouble(),
                                 query.value(2).toDouble(), query.value(3).toDouble() };
    };
    const QVector<double> before = coordinates(4);
    push(new SpsSSChangeValueUndoCommand(&widget, before[0], 6543210.12, 4,
                                         column(SpsNameSpace::Easting), 0));
    push(new SpsSSChangeValueUndoCommand(&widget, before[1], 12.5, 4,
                                         column(SpsNameSpace::Northing), 0));
    // Compared as exact doubles, without a tolerance, so the edited column and its mirror have to
    // hold the very same number.
    EXPECT_EQ(coordinates(4), QVector<double>({ 6543210.12, 12.5, 6543210.12, 12.5 }));
    undoAll();
    EXPECT_EQ(coordinates(4), before);
}

// An easting or northing without a number would put the point at the map's origin.
TEST_F(SpsTableTest, AnEmptyEastingOrNorthingIsRefused)
{
    const QStringList start = rows();
    for (SpsNameSpace::Word word : { SpsNameSpace::Easting, SpsNameSpace::Northing }) {
        // An invalid variant, a null string, an empty string and a word that is no number: all
        // four hold no number and get the same answer.
        for (const QVariant &empty :
             { QVariant(), QVariant(QString()), QVariant(QLatin1String("")), QVariant("east") }) {
            push(new SpsSSChangeValueUndoCommand(&widget, value(3, word), empty, 3, column(word),
                                                 0));
            EXPECT_EQ(rows(), start) << word << " " << qPrintable(empty.toString());
            // The refused command does not stay on the stack, so the count is still 0 at the next
            // of the eight pushes.
            EXPECT_EQ(stack.count(), 0);
            // Guards last(), which must not be called on an empty list. The boxes add up over the
            // loop, so the newest one belongs to this push.
            ASSERT_FALSE(prompter.boxes.isEmpty());
            EXPECT_EQ(prompter.boxes.last().text,
                      QStringLiteral("%1 cannot be empty: the point would move to the origin of "
                                     "the map")
                          .arg(SpsNameSpace::translatedWordName(word)));
        }
    }
}

TEST_F(SpsTableTest, RemovedRowsComeBackWholeWithTheirLineIndex)
{
    const QStringList start = rows();
    const QList<double> order = orderValues(widget.database(), QStringLiteral("Point"));
    // The last, a middle and the first row: a missing neighbour bounds nothing.
    for (int position : { Points - 1, 3, 0 }) {
        // The expected table is the current one less a single line, taken before the push:
        // position 29 comes off 30 rows, then 3 off 29 and 0 off 28.
        QStringList left = rows();
        left.removeAt(position);
        // The row is given relative to the page, so that row plus offset is the position again
        // wherever the widget is scrolled.
        push(new SpsSSRemoveRowUndoCommand(&widget, position - widget.pageOffset(),
                                           widget.pageOffset()));
        EXPECT_EQ(rows(), left) << "the row at " << position << " removed";
    }
    ASSERT_EQ(stack.count(), 3);
    undoAll();
    EXPECT_EQ(rows(), start);
    // rows() leaves the line index out, so the numbers are compared on their own: a row put back
    // in the right place under a new number would pass the check above and fail here.
    EXPECT_EQ(orderValues(widget.database(), QStringLiteral("Point")), order);
}

TEST_F(SpsTableTest, SixtyInsertsAtOneRowKeepTheirOrderAcrossARenumbering)
{
    const QStringList start = rows();
    const int easting = column(SpsNameSpace::Easting);
    // Removed before the inserts, so that its undo, the last to run, has to find the old place
    // after the rows were renumbered.
    push(new SpsSSRemoveRowUndoCommand(&widget, 12, 0));
    const QString removedAt12 = start.at(12);
    // Each new row goes right after row 5, so the newest stands first.
    for (int i = 1; i <= 60; ++i) {
        push(new SpsSSInsertRowUndoCommand(&widget, 5, 0, SpsSSInsertRowUndoCommand::After));
        // The new row is at position 6 whatever i is, and its easting marks which insert made it.
        // After the loop 60 stands at position 6 and 1 at position 65.
        push(new SpsSSChangeValueUndoCommand(&widget, value(6, SpsNameSpace::Easting), double(i), 6,
                                             easting, 0));
    }
    // One removal and 60 pairs of insert and change make 121.
    ASSERT_EQ(stack.count(), 121);
    const QList<double> order = orderValues(widget.database(), QStringLiteral("Point"));
    // Strictly rising, because equal numbers would no longer decide the order of two rows. A gap
    // of 1 between doubles from 4 to 8, which are 2^-50 apart, is used up after 50 halvings, fewer
    // than the 60 inserts here.
    for (int i = 1; i < order.size(); ++i)
        ASSERT_LT(order.at(i - 1), order.at(i)) << i;
    QSqlQuery query(*widget.database());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT Easting FROM Point%1 LIMIT 60 OFFSET 6")
                               .arg(SpsSSTableSql::naturalOrder())));
    for (int i = 60; i >= 1; --i) {
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toDouble(), double(i));
    }
    // The numbers were renumbered on the way: no double fits between neighbours 60 halvings
    // apart.
    EXPECT_EQ(order.first(), 1.0);
    undoAll();
    EXPECT_EQ(rows(), start);
    EXPECT_EQ(rows().at(12), removedAt12);
}

// Once edited, the natural order is paged along the file's order index instead of by the
// positions taken: the pages after added and removed rows, natural and sorted, against the file
// read in the same order, and a record found there by its words.
TEST_F(SpsTableTest, PagesAfterAddedAndRemovedRowsShowTheFileInTheirOrder)
{
    const int easting = column(SpsNameSpace::Easting);
    push(new SpsSSInsertRowUndoCommand(&widget, 0, 0, SpsSSInsertRowUndoCommand::Before));
    push(new SpsSSRemoveRowUndoCommand(&widget, 5, 0));
    push(new SpsSSInsertRowUndoCommand(&widget, 7, 0, SpsSSInsertRowUndoCommand::After));
    // The row just added after row 7 stands at position 8. Its easting of 1.5 lies far below the
    // imported ones, which start at 500000.25, so the sort moves it well away from its natural
    // place.
    push(new SpsSSChangeValueUndoCommand(&widget, value(8, SpsNameSpace::Easting), 1.5, 8, easting,
                                         0));
    ASSERT_EQ(stack.count(), 4);
    // The precondition for what follows: without the index the pages below would not come by the
    // path this test is about.
    ASSERT_TRUE(SpsSSTableSql::hasOrderIndex(*widget.database(), QStringLiteral("Point")));
    const int lineIndex = widget.format().index(SpsSSTableSql::orderColumn());
    for (const bool sorted : { false, true }) {
        SCOPED_TRACE(sorted ? "sorted by easting" : "natural");
        if (sorted) {
            widget.setSortingEnabled(true);
            widget.sort(easting, Qt::DescendingOrder);
            waitLoaded(&widget);
        }
        QSqlQuery query(*widget.database());
        ASSERT_TRUE(query.exec(
            QStringLiteral("SELECT %1, PointNumber FROM Point%2")
                .arg(GeoSql::quote(SpsSSTableSql::orderColumn()),
                     SpsSSTableSql::orderClause(
                         sorted ? SpsNameSpace::toString(SpsNameSpace::Easting) : QString(),
                         Qt::DescendingOrder))));
        QList<double> expected;
        QVariantList pointNumbers;
        while (query.next()) {
            expected << query.value(0).toDouble();
            pointNumbers << query.value(1);
        }
        ASSERT_EQ(expected.size(), Points + 1);
        // 31 records at ten to a page give the offsets 0, 10 and 21: the first page, one in the
        // middle and the last, which shows positions 21 to 30.
        for (const int offset : { 0, widget.scrollMaximum() / 2, widget.scrollMaximum() }) {
            widget.setScrollValue(offset);
            waitLoaded(&widget);
            QList<double> shown;
            for (int r = 0; r < widget.table()->rowCount(); ++r)
                shown << widget.table()->item(r, lineIndex)->data(Qt::UserRole).toDouble();
            EXPECT_EQ(shown, expected.mid(offset, shown.size())) << offset;
            // Without this an empty page would pass, since mid(offset, 0) is empty too.
            EXPECT_EQ(shown.size(), 10);
        }
        // Back to the top, so that position 17 lies outside the page of positions 0 to 9 and
        // activate() has to turn to it. In the natural order that is point 117: the first added
        // row and the removed one cancel out, and the second added row shifts it by one.
        widget.setScrollValue(0);
        waitLoaded(&widget);
        widget.activate({ SpsNameSpace::toString(SpsNameSpace::PointNumber) },
                        { pointNumbers.at(17) });
        waitLoaded(&widget);
        EXPECT_EQ(widget.pageOffset() + widget.currentRow(), 17);
    }
}

TEST_F(SpsTableTest, QuotesAreStoredVerbatim)
{
    GeoRelationFile file(workFile(QStringLiteral("codes.x")));
    ASSERT_TRUE(file.open());
    const GeoFormat format { GeoWord(SpsNameSpace::toString(SpsNameSpace::PointCode), "Point Code",
                                     GeoNameSpace::TextCoding),
                             GeoWord(SpsSSTableSql::orderColumn(), "Line Index",
                                     GeoNameSpace::Int32Coding) };
    ASSERT_TRUE(file.setFormat(format));
    ASSERT_TRUE(file.addRelation({ "PM", 0 }));
    ASSERT_TRUE(file.addRelation({ "KL", 1 }));
    SpsSSTableWidget relations;
    relations.setFileType(SpsSSNameSpace::XFile);
    relations.setUndoStack(&stack);
    relations.setDatabase(file.database());
    relations.setFormat(format);
    // Pushed on the stack directly, because push() waits for the fixture's widget and this command
    // acts on another. An apostrophe closes a string literal in SQL, so the name comes through
    // whole only if it is bound or escaped.
    stack.push(new SpsSSChangeValueUndoCommand(&relations, "KL", "O'Brien", 1, 0, 0));
    stack.push(new SpsSSInsertRowUndoCommand(&relations, 0, 0, SpsSSInsertRowUndoCommand::Before));
    // One value to a row, since dump() leaves out the line index; the inserted relation has an
    // empty code and comes first.
    EXPECT_EQ(dump(file.database(), QStringLiteral("Relation")),
              QStringList({ "", "PM", "O'Brien" }));
    while (stack.canUndo())
        stack.undo();
    EXPECT_EQ(dump(file.database(), QStringLiteral("Relation")), QStringList({ "PM", "KL" }));
    relations.setDatabase(nullptr);
}

TEST_F(SpsTableTest, AbortingTriggerLeavesTableAndStackAsTheyWere)
{
    QSqlQuery query(*widget.database());
    for (const char *event : { "UPDATE", "INSERT", "DELETE" }) {
        // arg() replaces both places of %1, giving for instance a trigger RefuseUPDATE that runs
        // BEFORE UPDATE. RAISE(ABORT) makes SQLite back out the statement and hand on 'refused' as
        // the error text.
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TRIGGER Refuse%1 BEFORE %1 ON Point BEGIN "
                                              "SELECT RAISE(ABORT, 'refused'); END")
                                   .arg(event)));
    }
    const QStringList start = rows();
    push(new SpsSSChangeValueUndoCommand(&widget, 0, 1.0, 1, column(SpsNameSpace::Easting), 0));
    push(new SpsSSInsertRowUndoCommand(&widget, 1, 0, SpsSSInsertRowUndoCommand::After));
    push(new SpsSSRemoveRowUndoCommand(&widget, 1, 0));
    EXPECT_EQ(rows(), start);
    // A command whose statement failed must not remain on the stack, or an undo would reverse a
    // change that was never made.
    EXPECT_EQ(stack.count(), 0);
    // One box for each of the three pushes, the first carrying the database's own message.
    ASSERT_EQ(prompter.boxes.size(), 3);
    EXPECT_EQ(prompter.boxes.first().title, QStringLiteral("Warning"));
    EXPECT_TRUE(prompter.boxes.first().text.contains("refused"));
}

TEST_F(SpsTableTest, CommittedCellKeepsItsRawOldValue)
{
    const int easting = column(SpsNameSpace::Easting);
    push(new SpsSSChangeValueUndoCommand(&widget, 0, 6543210.12, 0, easting, 0));
    widget.update(false);
    waitLoaded(&widget);
    const QModelIndex index = widget.table()->model()->index(0, easting);
    // Plays the commit of an edited cell. The widget makes the undo command itself and has to take
    // the old value from the raw number, not from the cell's formatted text.
    widget.dataChanged(index, 1.0);
    waitLoaded(&widget);
    // One undo takes back only the commit, so the value of the first change is expected and not
    // the imported 500000.25.
    stack.undo();
    waitLoaded(&widget);
    QSqlQuery query(*widget.database());
    query.exec(
        QStringLiteral("SELECT Easting FROM Point%1 LIMIT 1").arg(SpsSSTableSql::naturalOrder()));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toDouble(), 6543210.12);
}

// activate() against a plain walk of the whole table in the same order.
TEST_F(SpsTableTest, ActivateFindsWhatAWalkFinds)
{
    // Duplicated northings make several records match.
    struct Case
    {
        const char *name;
        QStringList words;
        QVector<QVariant> values;
        int sortColumn; // -1: natural order
        Qt::SortOrder order;
    };
    const QString northing = SpsNameSpace::toString(SpsNameSpace::Northing);
    const QString point = SpsNameSpace::toString(SpsNameSpace::PointNumber);
    // Positions count from 0: point 128 is at 27, point 103 at 2. Northing 6543213.5 belongs to
    // records 3, 10, 17 and 24. In the natural order the first of them is at 3; in descending
    // order 12 records have a higher northing, so it is at 12. Point 110 is record 9 and comes to
    // 29 - 9 = 20 by descending easting.
    const QList<Case> cases = {
        { "last page", { point }, { 128.0 }, -1, Qt::AscendingOrder },
        { "first page", { point }, { 103.0 }, -1, Qt::AscendingOrder },
        { "empty list", {}, {}, -1, Qt::AscendingOrder },
        { "duplicates natural", { northing }, { 6543213.5 }, -1, Qt::AscendingOrder },
        { "duplicates sorted",
          { northing },
          { 6543213.5 },
          column(SpsNameSpace::Northing),
          Qt::DescendingOrder },
        { "sorted by easting",
          { point },
          { 110.0 },
          column(SpsNameSpace::Easting),
          Qt::DescendingOrder },
    };
    widget.setSortingEnabled(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The header cycles: a change after a descending sort clears it first.
        widget.table()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        widget.table()->horizontalHeader()->setSortIndicator(c.sortColumn, c.order);
        waitLoaded(&widget);
        // The walk.
        QString order = SpsSSTableSql::naturalOrder();
        // Written out here instead of taken from orderClause(), which keeps the walk independent
        // of it. Equal values fall back to the line index in ascending order, even in a descending
        // sort.
        if (c.sortColumn >= 0)
            order = QStringLiteral(" ORDER BY %1 %2, LineIndex ASC, ROWID ASC")
                        .arg(widget.format().at(c.sortColumn).name(),
                             c.order == Qt::AscendingOrder ? "ASC" : "DESC");
        QSqlQuery query(*widget.database());
        // Selecting the format's names in order makes column i of the result word i of the format,
        // which the lookups below depend on.
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT %1 FROM Point%2")
                                   .arg(widget.format().names().join(", "), order)));
        int expected = -1;
        QVector<QVariant> expectedValues;
        for (int position = 0; query.next(); ++position) {
            // Stays true when there are no words, so the empty list matches the first record.
            bool match = true;
            for (int i = 0; i < c.words.size(); ++i)
                match =
                    match && query.value(widget.format().index(c.words.at(i))) == c.values.at(i);
            if (match) {
                expected = position;
                for (int i = 0; i < widget.format().size(); ++i)
                    expectedValues << query.value(i);
                break;
            }
        }
        ASSERT_GE(expected, 0);
        // Set up once the sort has loaded, so that it records what activate() announces.
        QSignalSpy spy(&widget, &SpsSSTableWidget::activated);
        widget.activate(c.words, c.values);
        waitLoaded(&widget);
        EXPECT_EQ(widget.pageOffset() + widget.currentRow(), expected);
        ASSERT_FALSE(spy.isEmpty());
        EXPECT_EQ(spy.last().at(1).value<QVector<QVariant>>(), expectedValues);
    }
}

TEST_F(SpsTableTest, ActivateWithoutMatchAnnouncesTheCurrentRecordAgain)
{
    const QString point = SpsNameSpace::toString(SpsNameSpace::PointNumber);
    widget.activate({ point }, { 105.0 });
    waitLoaded(&widget);
    const int current = widget.pageOffset() + widget.currentRow();
    ASSERT_EQ(current, 4);
    // A value that no record has, then a word that the table does not have.
    for (const auto &miss : { std::make_pair(point, QVariant(999.0)),
                              std::make_pair(QStringLiteral("NoSuchWord"), QVariant(105.0)) }) {
        QSignalSpy spy(&widget, &SpsSSTableWidget::activated);
        widget.activate({ miss.first }, { miss.second });
        waitLoaded(&widget);
        EXPECT_EQ(widget.pageOffset() + widget.currentRow(), current);
        // Exactly one signal for each miss, with the values of point 105 again, though the current
        // row has not moved.
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy.first().at(1).value<QVector<QVariant>>().value(1), QVariant(105.0));
    }
}
