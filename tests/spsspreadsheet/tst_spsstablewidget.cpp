/*
 * Tests how the table widget cuts a table into pages and moves between them by scrolling, keys,
 * wheel, sorting and activate(). load() writes a fresh point file, shows it in a widget sized to a
 * given number of rows and waits for the first page; the tests then act, wait again and compare
 * the page with the records. Each record's line index equals its position in the file, so the
 * LineIndex column tells which records are shown. Several tests look before the wait as well,
 * because row numbers must be right at once while values and activation signals come later.
 */
#include "spssfixture.h"

#include <geonamespace.h>
#include <geopointfile.h>
#include <spsnamespace.h>
#include <spsstablewidget.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// An R table's words: easting repeats every 7 records so that sorting by it has ties.
GeoFormat receiverFormat()
{
    const auto word = [](SpsNameSpace::Word w) {
        return GeoWord(SpsNameSpace::toString(w), SpsNameSpace::realWordName(w),
                       SpsNameSpace::dataCoding(w));
    };
    // The order is that of the values in receiverRows(), which are matched to these words by
    // place.
    return { word(SpsNameSpace::RecordIdentification),
             word(SpsNameSpace::ReceiverLine),
             word(SpsNameSpace::PointNumber),
             word(SpsNameSpace::PointCode),
             word(SpsNameSpace::Easting),
             word(SpsNameSpace::Northing),
             word(SpsNameSpace::DayOfYear),
             word(SpsNameSpace::LineIndex) };
}

// Record i has point number 101 + i and line index i. For i = 999 the northing is 6543210.5 + 999
// = 6544209.5 and the day 1 + 999 % 365 = 270.
QList<QVector<QVariant>> receiverRows(int count)
{
    QList<QVector<QVariant>> rows;
    for (int i = 0; i < count; ++i)
        rows << QVector<QVariant> {
            "R", 1001.0, 101.0 + i, "PM", 524925.126 + 25.0 * (i % 7), 6543210.5 + i, 1 + i % 365, i
        };
    return rows;
}

// In pixels. load() measures the viewport in this unit even when it is given another row height.
const int RowHeight = 20;

} // namespace

class SpsTableWidgetTest : public SpsSSFixture
{
protected:
    // Runs after a failed ASSERT too, so a default locale that a test has changed does not reach
    // the next one.
    void TearDown() override
    {
        widget.reset();
        file.reset();
        QLocale::setDefault(startLocale);
        SpsSSFixture::TearDown();
    }

    // Shows RECORDS receivers in a widget whose viewport is VISIBLEROWS rows of 20 pixels high.
    void load(int records, double visibleRows = 10, int rowHeight = RowHeight)
    {
        // The widget goes first, because it was given the database connection that belongs to the
        // file.
        widget.reset();
        file.reset();
        // The counter gives each call a name of its own, r1.db, r2.db and so on, so a test can
        // load several times.
        file = writePointFile(workFile(QStringLiteral("r%1.db").arg(++files)), receiverFormat(),
                              receiverRows(records));
        ASSERT_NE(file, nullptr);
        widget = std::make_unique<SpsSSTableWidget>();
        widget->setFileType(SpsSSNameSpace::RFile);
        widget->setDatabase(file->database());
        widget->setFormat(file->format());
        widget->setRowHeight(rowHeight);
        widget->resize(700, 300);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        // The viewport's height, whatever the header and scroll bar take.
        const int frame = widget->height() - widget->table()->viewport()->height();
        // 10.5 visible rows make a viewport of 210 pixels, 10 rows one of 200. The factor is
        // RowHeight and not the rowHeight passed in, so a row height of 201 leaves the viewport
        // one pixel lower than a row.
        widget->resize(700, frame + int(visibleRows * RowHeight));
        QCoreApplication::processEvents();
        widget->update(true);
        waitLoaded(widget.get());
    }

    void moveTo(int value, int row, int column = 1)
    {
        // The scroll position comes first, since the row counts from the top of the page it
        // brings. The events processed at the end deliver anything that the change of the current
        // cell has queued.
        widget->setScrollValue(value);
        waitLoaded(widget.get());
        widget->table()->setCurrentCell(row, column);
        QCoreApplication::processEvents();
    }
    // The record the current row shows, by its line index; -1 without a current row.
    int currentRecord() const
    {
        const int row = widget->currentRow();
        if (row < 0)
            return -1;
        // The raw number in Qt::UserRole, not the text, which is formatted for the locale. The
        // page must be loaded, since the cell's item is used without a check.
        return widget->table()
            ->item(row, column(SpsNameSpace::LineIndex))
            ->data(Qt::UserRole)
            .toInt();
    }
    int column(SpsNameSpace::Word word) const
    {
        return widget->format().index(SpsNameSpace::toString(word));
    }
    // The point file as stored, its write-ahead log applied: what another reader would see.
    QByteArray fileBytes() const
    {
        // In write-ahead mode recent changes can sit in a separate log. The checkpoint copies them
        // into the main file and empties the log, so the bytes read next include them.
        QSqlQuery(*file->database()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        QFile stored(file->fileName());
        return stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
    }
    QStringList headerTexts() const
    {
        // The row header numbers the records from 1, so the first text is the scroll position plus
        // one, written in the locale.
        QStringList texts;
        for (int r = 0; r < widget->table()->rowCount(); ++r)
            texts << widget->table()->verticalHeaderItem(r)->text();
        return texts;
    }
    // The line indexes of the page's rows.
    QList<int> pageRecords() const
    {
        QList<int> records;
        for (int r = 0; r < widget->table()->rowCount(); ++r)
            records << widget->table()
                           ->item(r, column(SpsNameSpace::LineIndex))
                           ->data(Qt::UserRole)
                           .toInt();
        return records;
    }
    void wheel(int delta)
    {
        QWidget *viewport = widget->table()->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        // The turn goes in as an angle delta, in which 120 is one notch of a common mouse wheel;
        // the pixel delta stays null.
        QWheelEvent event(at, viewport->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent() returns only when the event has been handled, so the wait after it follows
        // whatever the turn has started.
        QApplication::sendEvent(viewport, &event);
        waitLoaded(widget.get());
    }
    void clickHeader(int section)
    {
        QHeaderView *header = widget->table()->horizontalHeader();
        // The middle of the section in the header viewport's own coordinates, which mouseClick()
        // takes; the section has to be in view.
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        waitLoaded(widget.get());
    }

    // Takes the default locale when the fixture is built, before a test can change it.
    const QLocale startLocale;
    int files = 0;
    std::unique_ptr<GeoPointFile> file;
    std::unique_ptr<SpsSSTableWidget> widget;
};

TEST_F(SpsTableWidgetTest, PagesOfTablesOfEverySize)
{
    struct Case
    {
        const char *name;
        int records;
        double visibleRows;
        int rowHeight;
        int rows;
        int maximum;
        int activations; // after update(true): without a current record, an empty one
    };
    // A viewport of 200 pixels holds ten rows of 20, and one of 210 still only ten, as a half row
    // does not count. The maximum is the records less the rows, 1000 - 10 = 990; of rows 201
    // pixels high none fits, and it is 1000 - 0.
    const Case cases[] = {
        { "no records", 0, 10, 20, 0, 0, 0 },
        { "one record", 1, 10, 20, 1, 0, 1 },
        { "exactly a page", 10, 10, 20, 10, 0, 1 },
        { "a page and a half row", 10, 10.5, 20, 10, 0, 1 },
        { "1,000 records", 1000, 10, 20, 10, 990, 1 },
        { "lower than a row", 1000, 10, 201, 0, 1000, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.records, c.visibleRows, c.rowHeight);
        // Attached after load(), so that the activations of the second update(true) are counted
        // and not those of the first.
        QSignalSpy spy(widget.get(), &SpsSSTableWidget::activated);
        widget->update(true);
        waitLoaded(widget.get());
        EXPECT_EQ(widget->rowCount(), c.records);
        EXPECT_EQ(widget->table()->rowCount(), c.rows);
        EXPECT_EQ(widget->scrollMaximum(), c.maximum);
        EXPECT_EQ(widget->scrollValue(), 0);
        ASSERT_EQ(spy.size(), c.activations);
        if (c.activations) {
            // Without a current record the signal carries no words and no values.
            EXPECT_TRUE(spy.first().at(0).toStringList().isEmpty());
            EXPECT_TRUE(spy.first().at(1).value<QVector<QVariant>>().isEmpty());
        }
        QList<int> expected;
        for (int i = 0; i < c.rows; ++i)
            expected << i;
        EXPECT_EQ(pageRecords(), expected);
        EXPECT_TRUE(widget->table()->isEnabled());
    }
}

TEST_F(SpsTableWidgetTest, NothingHappensBeforeAConnection)
{
    SpsSSTableWidget bare;
    bare.setFormat(receiverFormat());
    bare.resize(600, 300);
    bare.show();
    QSignalSpy activated(&bare, &SpsSSTableWidget::activated);
    QSignalSpy status(&bare, &SpsSSTableWidget::changeStatus);
    bare.update(true);
    bare.activate({ SpsNameSpace::toString(SpsNameSpace::PointNumber) }, { 101.0 });
    // Runs the event loop for a moment, so that a signal put off until later would still have a
    // chance to show up.
    QTest::qWait(20);
    EXPECT_EQ(bare.table()->rowCount(), 0);
    EXPECT_EQ(bare.rowCount(), 0);
    EXPECT_TRUE(activated.isEmpty());
    EXPECT_TRUE(status.isEmpty());
}

// Sorting reads the table in another order and writes nothing: the file keeps its schema (no
// index of its own for the order) and its bytes.
TEST_F(SpsTableWidgetTest, SortCycleReloadsFromTheFirstRecordWithoutWritingTheFile)
{
    load(1000);
    widget->setSortingEnabled(true);
    const int easting = column(SpsNameSpace::Easting);
    // sqlite_master lists indexes as well as tables, so an index made for sorting would appear as
    // an extra row.
    const auto schema = [this] {
        return tableRows(file->database(), QStringLiteral("sqlite_master"), " ORDER BY name");
    };
    const QStringList startSchema = schema();
    const QByteArray startBytes = fileBytes();
    struct Step
    {
        const char *name;
        bool sorted;
        Qt::SortOrder order;
        QString orderBy;
    };
    // The steps build on each other: each clicks the same header section once more, and the sort
    // state carries over. Equal eastings keep their ascending line index in both directions, so
    // the first page is 0, 7, 14 and on to 63 ascending, and 6, 13, 20 and on to 69 descending.
    const Step steps[] = {
        { "ascending", true, Qt::AscendingOrder, "ORDER BY Easting ASC, LineIndex ASC, ROWID ASC" },
        { "descending", true, Qt::DescendingOrder,
          "ORDER BY Easting DESC, LineIndex ASC, ROWID ASC" },
        { "none", false, Qt::AscendingOrder, "ORDER BY LineIndex ASC, ROWID ASC" },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Away from the top and with a current record, so that the return to the first page and
        // the loss of the current row are real changes.
        moveTo(500, 3);
        QSignalSpy activated(widget.get(), &SpsSSTableWidget::activated);
        clickHeader(easting);
        QHeaderView *header = widget->table()->horizontalHeader();
        EXPECT_EQ(header->sortIndicatorSection(), step.sorted ? easting : -1);
        if (step.sorted) {
            EXPECT_EQ(header->sortIndicatorOrder(), step.order);
        }
        EXPECT_EQ(widget->scrollValue(), 0);
        EXPECT_EQ(widget->currentRow(), -1);
        EXPECT_EQ(headerTexts().first(), QStringLiteral("1"));
        QSqlQuery query(*file->database());
        ASSERT_TRUE(query.exec("SELECT LineIndex FROM Point " + step.orderBy));
        QList<int> expected;
        while (query.next())
            expected << query.value(0).toInt();
        EXPECT_EQ(pageRecords(), expected.mid(0, 10));
        ASSERT_FALSE(activated.isEmpty());
        // The last page and a record of the order found by its words.
        moveTo(widget->scrollMaximum(), 0);
        EXPECT_EQ(pageRecords(), expected.mid(expected.size() - 10));
        // From the last page activate() has to turn back to position 617. In the ascending step
        // the four lowest eastings take 4 * 143 = 572 places, and 45 places further on is record 4
        // + 7 * 45 = 319, so point 420 is sought.
        const int wanted = expected.at(617);
        widget->activate({ SpsNameSpace::toString(SpsNameSpace::PointNumber) }, { 101.0 + wanted });
        waitLoaded(widget.get());
        EXPECT_EQ(widget->pageOffset() + widget->currentRow(), 617);
        EXPECT_EQ(currentRecord(), wanted);
        EXPECT_EQ(schema(), startSchema);
    }
    // Compared once after all three steps, so a lasting change by any of them would show.
    EXPECT_EQ(fileBytes(), startBytes);
}

TEST_F(SpsTableWidgetTest, KeysPageTheTable)
{
    load(1000);
    ASSERT_EQ(widget->pageSize(), 10);
    ASSERT_EQ(widget->scrollMaximum(), 990);
    struct Case
    {
        const char *name;
        int value;
        int row;
        int key;
        int toValue;
        int toRow;
    };
    // Keys move the record by 1 or by a page of 10 and hold it between 0 and 999, and paging
    // scrolls by ten as far as the ends allow. Page up from 4 + 8 = 12 reaches record 2, row 2 of
    // the first page; page down from 985 + 3 = 988 reaches 998, row 8 of the last page.
    const Case cases[] = {
        { "up, first row of the first page", 0, 0, Qt::Key_Up, 0, 0 },
        { "up, first row", 10, 0, Qt::Key_Up, 9, 0 },
        { "up, inside the page", 10, 4, Qt::Key_Up, 10, 3 },
        { "down, last row", 0, 9, Qt::Key_Down, 1, 9 },
        { "down, last row of the last page", 990, 9, Qt::Key_Down, 990, 9 },
        { "down, inside the page", 990, 4, Qt::Key_Down, 990, 5 },
        { "page up, a whole page", 25, 3, Qt::Key_PageUp, 15, 3 },
        { "page up, to the first page", 4, 3, Qt::Key_PageUp, 0, 0 },
        { "page up, to the first page, lower row", 4, 8, Qt::Key_PageUp, 0, 2 },
        { "page up, on the first page", 0, 5, Qt::Key_PageUp, 0, 0 },
        { "page up, first row of the first page", 0, 0, Qt::Key_PageUp, 0, 0 },
        { "page down, a whole page", 0, 3, Qt::Key_PageDown, 10, 3 },
        { "page down, to the last page", 985, 3, Qt::Key_PageDown, 990, 8 },
        { "page down, on the last page", 990, 3, Qt::Key_PageDown, 990, 9 },
        { "page down, last row of the last page", 990, 9, Qt::Key_PageDown, 990, 9 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(c.value, c.row);
        QSignalSpy activated(widget.get(), &SpsSSTableWidget::activated);
        QTest::keyClick(widget->table(), Qt::Key(c.key));
        waitLoaded(widget.get());
        EXPECT_EQ(widget->scrollValue(), c.toValue);
        EXPECT_EQ(widget->currentRow(), c.toRow);
        // In the natural order the line index is the position, so the scroll value plus the row
        // names the record.
        EXPECT_EQ(currentRecord(), c.toValue + c.toRow);
        // A key at an end of the table may change nothing, and then no signal is demanded.
        const bool moved = c.toValue != c.value || c.toRow != c.row;
        if (moved) {
            // The record the key made current, once its page has come.
            ASSERT_FALSE(activated.isEmpty());
            // value() gives an invalid variant when the signal carries no values, so an empty
            // activation fails the comparison instead of reading past the end.
            EXPECT_EQ(activated.last().at(1).value<QVector<QVariant>>().value(
                          column(SpsNameSpace::LineIndex)),
                      QVariant(c.toValue + c.toRow));
        }
    }
}

TEST_F(SpsTableWidgetTest, WheelMovesThreeRecordsWhateverItsTurn)
{
    load(1000);
    struct Case
    {
        const char *name;
        int value;
        int delta;
        int toValue;
    };
    // Only the sign of the turn counts: 1 and 120 both move three records up, and -960 moves three
    // down. The ends limit the move: 1 - 3 becomes 0 and 989 + 3 becomes 990.
    const Case cases[] = {
        { "up a notch", 100, 120, 97 },
        { "down a notch", 100, -120, 103 },
        { "up a fine step", 100, 1, 97 },
        { "down eight notches", 100, -960, 103 },
        { "no turn", 100, 0, 100 },
        { "up at the top", 1, 120, 0 },
        { "down at the bottom", 989, -120, 990 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(c.value, 0);
        wheel(c.delta);
        EXPECT_EQ(widget->scrollValue(), c.toValue);
        // A plain number will do here, since the top row's number is at most 991 and needs no
        // group separator.
        EXPECT_EQ(headerTexts().first(), QString::number(c.toValue + 1));
        EXPECT_EQ(pageRecords().first(), c.toValue);
    }
}

TEST_F(SpsTableWidgetTest, SelectedRecordComesBackSelectedAndCurrent)
{
    load(1000);
    widget->table()->selectRow(4);
    QCoreApplication::processEvents();
    ASSERT_EQ(currentRecord(), 4);
    // Four turns of three records scroll to 12, so the page shows records 12 to 21 and record 4
    // has left it.
    for (int i = 0; i < 4; ++i)
        wheel(-120);
    EXPECT_EQ(widget->scrollValue(), 12);
    EXPECT_EQ(widget->currentRow(), -1);
    EXPECT_TRUE(widget->table()->selectedItems().isEmpty());
    for (int i = 0; i < 4; ++i)
        wheel(120);
    EXPECT_EQ(widget->scrollValue(), 0);
    // The widget has to remember the record by itself, because the table had neither a selection
    // nor a current row while the record was off the page.
    EXPECT_EQ(currentRecord(), 4);
    ASSERT_FALSE(widget->table()->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(widget->table()->selectionModel()->selectedRows().first().row(), 4);

    // On a page that still shows it, the record keeps its place among the rows.
    wheel(-120);
    EXPECT_EQ(widget->currentRow(), 1);
    EXPECT_EQ(currentRecord(), 4);

    // Another record chosen meanwhile: the first is forgotten.
    for (int i = 0; i < 3; ++i)
        wheel(-120);
    // The page starts at 12 again, so row 2 is record 14.
    widget->table()->selectRow(2);
    QCoreApplication::processEvents();
    ASSERT_EQ(currentRecord(), 14);
    for (int i = 0; i < 4; ++i)
        wheel(120);
    // The page shows records 0 to 9: record 14 is not among them, and record 4 is no longer the
    // chosen one.
    EXPECT_EQ(widget->currentRow(), -1);
    EXPECT_TRUE(widget->table()->selectionModel()->selectedRows().isEmpty());
}

TEST_F(SpsTableWidgetTest, NumbersInTheLocale)
{
    struct Case
    {
        const char *locale;
        QString lastRecord;
        QString easting;
        QString northing;
        QString day;
    };
    const Case cases[] = {
        { "en_US", "1,000", "524,925.13", "6,544,209.50", "270" },
        { "de_DE", "1.000", "524.925,13", "6.544.209,50", "270" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // Set before load(), which builds a new widget, so that the header and cells are written
        // in this locale from the start.
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
        load(1000);
        widget->setScrollValue(widget->scrollMaximum());
        waitLoaded(widget.get());
        const int last = widget->table()->rowCount() - 1;
        EXPECT_EQ(headerTexts().last(), c.lastRecord);
        // Record 994 has the first easting again (every 7th repeats).
        const QTableWidgetItem *easting =
            widget->table()->item(994 - widget->pageOffset(), column(SpsNameSpace::Easting));
        EXPECT_EQ(easting->text(), c.easting);
        // The text rounds 524925.126 to two decimals, while the item keeps the full number beside
        // it.
        EXPECT_EQ(easting->data(Qt::UserRole), QVariant(524925.126));
        EXPECT_EQ(widget->table()->item(last, column(SpsNameSpace::Northing))->text(), c.northing);
        EXPECT_EQ(widget->table()->item(last, column(SpsNameSpace::DayOfYear))->text(), c.day);
        EXPECT_EQ(widget->table()->item(last, column(SpsNameSpace::PointCode))->text(), "PM");
        EXPECT_EQ(widget->table()->horizontalHeaderItem(column(SpsNameSpace::Easting))->text(),
                  SpsNameSpace::translatedWordName(SpsNameSpace::Easting));
        // Hidden, yet its items are there: currentRecord() and pageRecords() read them.
        EXPECT_TRUE(widget->table()->isColumnHidden(column(SpsNameSpace::LineIndex)));
    }
}

// The row header widens when a page's numbers grow a digit and narrows when they lose it, at
// once: the horizontal scroll bar's range is that of the new width while the rows are read.
TEST_F(SpsTableWidgetTest, TheRowHeaderFitsTheNumbersOfEachPage)
{
    load(1000);
    QHeaderView *rows = widget->table()->verticalHeader();
    int threeDigits = 0;
    // The pages are numbered 1 to 10, 986 to 995 and 991 to 1,000, so each step of the loop that
    // changes the page adds or drops a digit in its largest number.
    for (const int top : { 0, 985, 990, 985, 0 }) {
        SCOPED_TRACE(top);
        widget->setScrollValue(top);
        // Looked at before the wait: numbers and width must be right as soon as setScrollValue()
        // returns.
        EXPECT_EQ(headerTexts().first(), QLocale().toString(top + 1));
        EXPECT_EQ(rows->width(), rows->sizeHint().width());
        waitLoaded(widget.get());
        if (top == 985)
            threeDigits = rows->width();
    }
    // Back to the page that ends in 1,000, whose header has to be wider than the one measured at
    // 985.
    widget->setScrollValue(990);
    EXPECT_GT(rows->width(), threeDigits);
    waitLoaded(widget.get());
}

TEST_F(SpsTableWidgetTest, StatusWhileAPageIsRead)
{
    load(1000);
    QSignalSpy status(widget.get(), &SpsSSTableWidget::changeStatus);
    widget->setScrollValue(500);
    // qWaitFor() runs the event loop while it polls, so the load can finish meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widget->isLoading(); }, 5000));
    QCoreApplication::processEvents();
    const QString wait = QStringLiteral("Please, wait while the query is executed...");
    // Two messages for one page: the text while it is read, and an empty one that clears it.
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status.at(0).at(0).toString(), wait);
    EXPECT_EQ(status.at(1).at(0).toString(), QString());
    EXPECT_TRUE(widget->table()->isEnabled());
    // Qt takes the keyboard focus from a widget that is disabled, so the focus is checked along
    // with the enabled state.
    EXPECT_TRUE(widget->table()->hasFocus());
}

TEST_F(SpsTableWidgetTest, RowsOfAnOlderWordListFillOnlyTheirCells)
{
    load(1000);
    // A page is under way when a longer word list comes: its rows are one value short.
    widget->setScrollValue(500);
    GeoFormat longer = file->format();
    longer.append(GeoWord(SpsNameSpace::toString(SpsNameSpace::FieldTapeNumber),
                          SpsNameSpace::realWordName(SpsNameSpace::FieldTapeNumber),
                          GeoNameSpace::TextCoding));
    // There has been no wait since setScrollValue(), so the page asked for with eight words meets
    // a list of nine.
    widget->setFormat(longer);
    waitLoaded(widget.get());
    ASSERT_EQ(widget->table()->columnCount(), longer.size());
    EXPECT_EQ(pageRecords().first(), 500);
    for (int r = 0; r < widget->table()->rowCount(); ++r) {
        const QTableWidgetItem *item = widget->table()->item(r, longer.size() - 1);
        // The cell exists but has neither text nor raw value: the ninth value is missing and must
        // not be read from beyond the row's end.
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->text().isEmpty());
        EXPECT_FALSE(item->data(Qt::UserRole).isValid());
    }
}

TEST_F(SpsTableWidgetTest, ActivationWaitsForTheRowsOfItsPage)
{
    load(1000);
    ASSERT_EQ(widget->table()->rowCount(), 10);
    // The page grows to 20 rows; their values are still being read when row 15 is chosen.
    widget->resize(widget->width(), widget->height() + 10 * RowHeight);
    ASSERT_EQ(widget->table()->rowCount(), 20);
    // Makes sure the test hits the moment it is about: the rows are there, their values are not.
    ASSERT_TRUE(widget->isLoading());
    QSignalSpy activated(widget.get(), &SpsSSTableWidget::activated);
    widget->table()->selectRow(15);
    // A signal at this point would announce the record before its values had been read.
    EXPECT_TRUE(activated.isEmpty());
    waitLoaded(widget.get());
    // One signal in all, not one for the choice and another for the page, and it carries record
    // 15.
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(
        activated.first().at(1).value<QVector<QVariant>>().value(column(SpsNameSpace::LineIndex)),
        QVariant(15));
}
