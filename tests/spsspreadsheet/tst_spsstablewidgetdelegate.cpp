/*
 * Exercises editing and painting of cells in an SPS table. The fixture writes a two-record point
 * file that holds every SPS word, shows it in a table widget set up for editing, and takes both
 * down after each test. The editing tests open a cell's editor, act on it with keys or setters,
 * and compare up to three witnesses: the count on the undo stack, the value read straight from the
 * database, and the text in the cell. The paint test stands apart: it needs no file and compares
 * pictures made with two delegates.
 */
#include "spssfixture.h"

#include <geopointfile.h>
#include <spsnamespace.h>
#include <spssstablesql.h>
#include <spsstablewidget.h>
#include <spsstablewidgetdelegate.h>

#include <QComboBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QItemDelegate>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace {

// Every SPS word, each in its own coding.
GeoFormat everyWord()
{
    GeoFormat format;
    // Both bounds are included and no word is skipped, so a word's column is its number less
    // FirstWord; column() and recordValues() rely on this order.
    for (int w = SpsNameSpace::FirstWord; w <= SpsNameSpace::LastWord; ++w)
        format.append(GeoWord(SpsNameSpace::toString(w), SpsNameSpace::realWordName(w),
                              SpsNameSpace::dataCoding(w)));
    return format;
}

// One value per word, in the order everyWord() lays out the format. Three decimals in the
// coordinates, the unlisted code and the day 1000 are values their editors cannot hold as they
// are, which PassingThroughACellWritesNothing depends on.
QVector<QVariant> recordValues(int lineIndex)
{
    QVector<QVariant> values;
    for (int w = SpsNameSpace::FirstWord; w <= SpsNameSpace::LastWord; ++w) {
        switch (w) {
        case SpsNameSpace::RecordIdentification:
            values << "R";
            break;
        case SpsNameSpace::PointCode:
            values << "Q7"; // none of the list's codes
            break;
        case SpsNameSpace::FieldTapeNumber:
            values << "T1";
            break;
        case SpsNameSpace::Easting:
            values << 524925.126;
            break;
        case SpsNameSpace::Northing:
            values << 6543210.126;
            break;
        case SpsNameSpace::DayOfYear:
            values << 1000; // beyond its editor's range
            break;
        case SpsNameSpace::LineIndex:
            // The only value in which the two records differ.
            values << lineIndex;
            break;
        default:
            values << 1;
        }
    }
    return values;
}

} // namespace

class SpsCellEditorTest : public SpsSSFixture
{
protected:
    void SetUp() override
    {
        SpsSSFixture::SetUp();
        // Fixes the group and decimal signs, so that expected texts such as "524,930.50" hold on a
        // machine with another locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        file = writePointFile(workFile(QStringLiteral("every.db")), everyWord(),
                              { recordValues(0), recordValues(1) });
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs; it
        // copes with a widget that was never made.
        ASSERT_NE(file, nullptr);
        widget = std::make_unique<SpsSSTableWidget>();
        widget->setFileType(SpsSSNameSpace::RFile);
        widget->setUndoStack(&stack);
        widget->setDatabase(file->database());
        widget->setFormat(file->format());
        widget->resize(900, 200);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        widget->update(true);
        waitLoaded(widget.get());
        // As the edit mode sets it.
        widget->setSortingEnabled(false);
        widget->setSelectionMode(QAbstractItemView::NoSelection);
        widget->setEditTriggers(QAbstractItemView::DoubleClicked
                                | QAbstractItemView::AnyKeyPressed);
    }

    void TearDown() override
    {
        // The widget works on the file's database, so it has to go before the file does.
        widget.reset();
        file.reset();
        QLocale::setDefault(startLocale);
        SpsSSFixture::TearDown();
    }

    int column(int word) const { return word - SpsNameSpace::FirstWord; }
    QModelIndex cell(int row, int word) const
    {
        return widget->table()->model()->index(row, column(word));
    }
    // Opens the cell's editor as the user would; null when the cell has none.
    QWidget *openEditor(int row, int word)
    {
        // The cell is made current first, then edited. indexWidget() returns the editor the view
        // has placed on the cell, or null if none was opened, which is how the tests tell that a
        // word is read-only.
        widget->setCurrentCell(row, column(word));
        widget->table()->edit(cell(row, word));
        QCoreApplication::processEvents();
        return widget->table()->indexWidget(cell(row, word));
    }
    // Sends a key and waits until all it set off is over. Qt's delegates queue the commit on
    // Return, hence processEvents(); closed editors are deleted later, and processEvents() alone
    // does not deliver those deletions, hence sendPostedEvents(). After Return, Tab or Escape the
    // editor pointer must not be used again.
    void press(QWidget *editor, Qt::Key key)
    {
        QTest::keyClick(editor, key);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        waitLoaded(widget.get());
    }
    // Asks the database itself, so a cell that shows the right text over a wrong stored value is
    // found out. The position counts from 0 in natural order; an invalid value comes back when the
    // query fails or has no such row.
    QVariant stored(int position, int word) const
    {
        QSqlQuery query(*file->database());
        query.exec(QStringLiteral("SELECT %1 FROM Point%2 LIMIT 1 OFFSET %3")
                       .arg(SpsNameSpace::toString(word), SpsSSTableSql::naturalOrder())
                       .arg(position));
        return query.next() ? query.value(0) : QVariant();
    }

    // A default-constructed QLocale takes the default in force when the fixture is constructed,
    // which is before SetUp() changes it.
    const QLocale startLocale;
    QUndoStack stack;
    std::unique_ptr<GeoPointFile> file;
    std::unique_ptr<SpsSSTableWidget> widget;
};

// Opens each word's editor in the first row and leaves it with Escape, so that no case commits and
// the undo stack is still empty at the end.
TEST_F(SpsCellEditorTest, EditorOfEveryWord)
{
    struct Case
    {
        int word;
        const char *editor; // class, or empty for none
        double minimum;
        double maximum;
        int decimals;
    };
    // The limits and decimals are compared for spin boxes alone; beside the other editors the
    // zeros are fillers. For word 27 they are real: its spin box accepts nothing but 0.
    const Case cases[] = {
        { 1, "", 0, 0, 0 },
        { 2, "QDoubleSpinBox", -999999.99, 9999999.99, 2 },
        { 3, "QDoubleSpinBox", -999999.99, 9999999.99, 2 },
        { 4, "QDoubleSpinBox", -999999.99, 9999999.99, 2 },
        { 5, "QDoubleSpinBox", 1, 9, 0 },
        { 6, "QComboBox", 0, 0, 0 },
        { 7, "QDoubleSpinBox", -999, 999, 0 },
        { 8, "QDoubleSpinBox", 0, 99.9, 1 },
        { 9, "QDoubleSpinBox", -999, 9999, 0 },
        { 10, "QDoubleSpinBox", 0, 99, 0 },
        { 11, "QDoubleSpinBox", 0, 9999.9, 1 },
        { 12, "QDoubleSpinBox", -1000000000, 1000000000, 2 },
        { 13, "QDoubleSpinBox", -1000000000, 1000000000, 2 },
        { 14, "QDoubleSpinBox", -999.9, 9999.9, 1 },
        { 15, "QDoubleSpinBox", 1, 999, 0 },
        { 16, "QDoubleSpinBox", 0, 235959, 0 },
        { 17, "QLineEdit", 0, 0, 0 },
        { 18, "QDoubleSpinBox", 0, 16777216, 0 },
        { 19, "QDoubleSpinBox", 1, 9, 0 },
        { 20, "QDoubleSpinBox", 1, 9, 0 },
        { 21, "QDoubleSpinBox", 1, 99999, 0 },
        { 22, "QDoubleSpinBox", 1, 99999, 0 },
        { 23, "QDoubleSpinBox", 1, 9, 0 },
        { 24, "QDoubleSpinBox", -999999.99, 9999999.99, 2 },
        { 25, "QDoubleSpinBox", -999999.99, 9999999.99, 2 },
        { 26, "QDoubleSpinBox", 1, 9, 0 },
        { 27, "QDoubleSpinBox", 0, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(SpsNameSpace::toString(c.word).toStdString());
        QWidget *editor = openEditor(0, c.word);
        if (!*c.editor) {
            EXPECT_EQ(editor, nullptr);
            continue;
        }
        ASSERT_NE(editor, nullptr);
        // inherits() goes up the class chain by name, so a subclass of the expected editor passes
        // too.
        EXPECT_TRUE(editor->inherits(c.editor)) << editor->metaObject()->className();
        if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(editor)) {
            EXPECT_DOUBLE_EQ(spinBox->minimum(), c.minimum);
            EXPECT_DOUBLE_EQ(spinBox->maximum(), c.maximum);
            EXPECT_EQ(spinBox->decimals(), c.decimals);
        }
        press(editor, Qt::Key_Escape);
    }
    EXPECT_EQ(stack.count(), 0);
}

// The list must offer exactly these codes in this order, and a stored code outside it must leave
// the box without a choice instead of falling on the first item.
TEST_F(SpsCellEditorTest, PointCodesInTheirOrder)
{
    const QStringList codes =
        QStringLiteral(
            "PM KL G1 G2 G3 G4 G5 G6 G7 G8 G9 H1 H2 H3 H4 H5 H6 H7 H8 H9 R1 R2 R3 R4 R5 R6 R7 R8 "
            "R9 "
            "V1 V2 V3 V4 V5 V6 V7 V8 V9 E1 E2 E3 E4 E5 E6 E7 E8 E9 A1 A2 A3 A4 A5 A6 A7 A8 A9 "
            "W1 W2 W3 W4 W5 W6 W7 W8 W9 S1 S2 S3 S4 S5 S6 S7 S8 S9")
            .split(' ');
    // PM and KL plus eight letters with nine digits each: 2 + 8 * 9 = 74. It guards the literal
    // above against a slip.
    ASSERT_EQ(codes.size(), 74);
    auto *comboBox = qobject_cast<QComboBox *>(openEditor(0, SpsNameSpace::PointCode));
    ASSERT_NE(comboBox, nullptr);
    QStringList items;
    for (int i = 0; i < comboBox->count(); ++i) {
        items << comboBox->itemText(i);
        EXPECT_FALSE(comboBox->itemData(i).isValid());
    }
    EXPECT_EQ(items, codes);
    // "Q7" is none of them.
    EXPECT_EQ(comboBox->currentIndex(), -1);
    press(comboBox, Qt::Key_Escape);
}

// Each case edits the second record and confirms with Return. The first record is left alone and
// checked at the end, so that an update reaching more than its own row would show.
TEST_F(SpsCellEditorTest, OneCommitOneCommandAndTheValueVerbatim)
{
    struct Case
    {
        const char *name;
        int word;
        // Puts the new value into the editor. The casts inside are unchecked and hold only while
        // the word keeps the editor class that EditorOfEveryWord expects.
        std::function<void(QWidget *)> type;
        QVariant stored;
        QString text;
    };
    // The quote would end a string literal if the value were pasted into the SQL text. It has to
    // arrive as plain text, with the Point table and its two rows still there.
    const QString drop = QStringLiteral("x'); DROP TABLE Point; --");
    const Case cases[] = {
        { "spin box", SpsNameSpace::Easting,
          [](QWidget *e) { static_cast<QDoubleSpinBox *>(e)->setValue(524930.5); }, 524930.5,
          "524,930.50" },
        { "point code", SpsNameSpace::PointCode,
          [](QWidget *e) { static_cast<QComboBox *>(e)->setCurrentText("G5"); }, "G5", "G5" },
        { "text with a quote", SpsNameSpace::FieldTapeNumber,
          [](QWidget *e) { static_cast<QLineEdit *>(e)->setText("O'Brien"); }, "O'Brien",
          "O'Brien" },
        { "text that reads as a statement", SpsNameSpace::FieldTapeNumber,
          [&](QWidget *e) { static_cast<QLineEdit *>(e)->setText(drop); }, drop, drop },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // undo() leaves the undone command in count(), so without clearing, a later edit that
        // pushed nothing would still seem to have pushed one.
        stack.clear();
        const QVariant before = stored(1, c.word);
        QWidget *editor = openEditor(1, c.word);
        ASSERT_NE(editor, nullptr);
        c.type(editor);
        press(editor, Qt::Key_Return);
        EXPECT_EQ(stack.count(), 1);
        // The database holds the bare number 524930.5, while the cell shows it with grouping and
        // two decimals as 524,930.50.
        EXPECT_EQ(stored(1, c.word), c.stored);
        EXPECT_EQ(widget->table()->item(1, column(c.word))->text(), c.text);
        EXPECT_EQ(tableRows(file->database(), "Point", SpsSSTableSql::naturalOrder()).size(), 2);
        // Undone, the stored value comes back whole, decimals beyond the cell's included.
        stack.undo();
        waitLoaded(widget.get());
        // For the easting this means 524925.126 again, not the 524925.13 that two decimals would
        // leave.
        EXPECT_EQ(stored(1, c.word), before);
    }
    EXPECT_EQ(stored(0, SpsNameSpace::FieldTapeNumber), QVariant("T1"));
    EXPECT_EQ(stored(0, SpsNameSpace::Easting), QVariant(524925.126));
}

// Opens an editor and presses Return without typing. The spin boxes cannot hold what is stored:
// 6543210.126 becomes 6543210.13 at two decimals, and 1000 is cut to the box's maximum. Writing
// back whatever the editor shows would therefore change data the user never touched.
TEST_F(SpsCellEditorTest, PassingThroughACellWritesNothing)
{
    struct Case
    {
        const char *name;
        int word;
        QVariant stored;
    };
    const Case cases[] = {
        { "more decimals than the spin box", SpsNameSpace::Northing, 6543210.126 },
        { "beyond the spin box's range", SpsNameSpace::DayOfYear, 1000 },
        { "a code the list lacks", SpsNameSpace::PointCode, "Q7" },
        { "text", SpsNameSpace::FieldTapeNumber, "T1" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = widget->table()->item(0, column(c.word))->text();
        QWidget *editor = openEditor(0, c.word);
        ASSERT_NE(editor, nullptr);
        press(editor, Qt::Key_Return);
        // The stack is not cleared between cases, since none of them may push anything.
        EXPECT_EQ(stack.count(), 0);
        EXPECT_EQ(stored(0, c.word), c.stored);
        EXPECT_EQ(widget->table()->item(0, column(c.word))->text(), text);
    }
}

// closeEditor() is called in both states: after Escape has already closed and deleted the editor,
// and while one is open.
TEST_F(SpsCellEditorTest, CloseEditorAfterEscapeTouchesNothing)
{
    QWidget *editor = openEditor(0, SpsNameSpace::Easting);
    ASSERT_NE(editor, nullptr);
    press(editor, Qt::Key_Escape);
    EXPECT_EQ(widget->table()->indexWidget(cell(0, SpsNameSpace::Easting)), nullptr);
    // Nothing is open at this point, so the call must neither reach for the deleted editor nor
    // commit its value.
    widget->closeEditor();
    QCoreApplication::processEvents();
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(stored(0, SpsNameSpace::Easting), QVariant(524925.126));

    // The view may destroy the editor it loses.
    const QPointer<QWidget> open = openEditor(0, SpsNameSpace::Northing);
    ASSERT_FALSE(open.isNull());
    widget->closeEditor();
    QCoreApplication::processEvents();
    // The QPointer turns null if the editor is destroyed, so both outcomes can be checked without
    // touching a dead object.
    EXPECT_TRUE(open.isNull() || !open->isVisible());
}

namespace {

// A table of CELLS (one row) with DELEGATE, painted with the first cell selected and current,
// enabled or not.
QImage paintedCells(QAbstractItemDelegate *delegate, const QStringList &cells, bool enabled)
{
    QTableWidget table(1, cells.size());
    // The table does not take ownership of the delegate; the caller keeps it alive until this
    // function returns.
    table.setItemDelegate(delegate);
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        // The look hangs on the column: 2 is right-aligned, 3 has a yellow background and 4 red
        // text. The caller's strings must keep their places for these cases to be covered.
        if (c == 2)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == 3)
            item->setBackground(Qt::yellow);
        if (c == 4)
            item->setForeground(Qt::red);
        table.setItem(0, c, item);
    }
    // Too narrow for "6,543,210.50", which forces the text to be elided.
    table.setColumnWidth(1, 30);
    // A fixed size gives both delegates pictures of equal dimensions, which the comparison needs.
    table.resize(700, 80);
    table.setCurrentCell(0, 0);
    table.setEnabled(enabled);
    table.show();
    QApplication::processEvents();
    // Only the viewport is grabbed, so headers and scroll bars stay out of the comparison.
    return table.viewport()->grab().toImage();
}

} // namespace

// The delegate draws one-line cells itself; they look exactly as QItemDelegate draws them:
// selected and current, elided, right-aligned, with a background and a text colour of their own,
// enabled or not, and a cell of two lines, which QItemDelegate draws.
TEST(SpsCellPaint, CellsLookAsQItemDelegateDrawsThem)
{
    const QStringList cells = { QStringLiteral("1,001.00"), QStringLiteral("6,543,210.50"),
                                QStringLiteral("12.50"), QStringLiteral("G1"),
                                QStringLiteral("T1"), QStringLiteral("two\nlines") };
    for (bool enabled : { true, false }) {
        SpsSSTableWidgetDelegate ours;
        QItemDelegate plain;
        // QImage compares contents, so a single pixel of another colour fails the test.
        EXPECT_EQ(paintedCells(&ours, cells, enabled), paintedCells(&plain, cells, enabled))
            << (enabled ? "enabled" : "disabled");
    }
}

// A spin box the user empties puts its last value back before the commit comes: the edit must
// not end as if nothing was typed. An easting or northing is refused with the reason; another
// number is stored as an empty cell, as an inserted row has it.
TEST_F(SpsCellEditorTest, AnEmptiedNumberIsRefusedWithItsReasonOrStoredEmpty)
{
    struct Case
    {
        int word;
        Qt::Key confirm;
        // Empty when the edit is taken.
        QString refusal;
    };
    const QString origin =
        QStringLiteral("%1 cannot be empty: the point would move to the origin of the map");
    // Return and Tab are both used to confirm, because each takes its own way through the
    // delegate.
    const Case cases[] = {
        { SpsNameSpace::Easting, Qt::Key_Return,
          origin.arg(SpsNameSpace::translatedWordName(SpsNameSpace::Easting)) },
        { SpsNameSpace::Northing, Qt::Key_Tab,
          origin.arg(SpsNameSpace::translatedWordName(SpsNameSpace::Northing)) },
        { SpsNameSpace::StaticCorrection, Qt::Key_Return, QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(SpsNameSpace::toString(c.word).toStdString());
        stack.clear();
        // Message boxes pile up in the prompter; clearing them makes the one counted below belong
        // to this case.
        prompter.boxes.clear();
        const QVariant before = stored(1, c.word);
        const QString text = widget->table()->item(1, column(c.word))->text();
        auto *spinBox = qobject_cast<QDoubleSpinBox *>(openEditor(1, c.word));
        ASSERT_NE(spinBox, nullptr);
        spinBox->selectAll();
        QTest::keyClick(spinBox, Qt::Key_Delete);
        // Proves that the box is really blank before the confirming key; otherwise the case would
        // only repeat a confirm without typing.
        ASSERT_EQ(spinBox->cleanText(), QString());
        press(spinBox, c.confirm);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(prompter.boxes.isEmpty());
            EXPECT_EQ(stack.count(), 1);
            // An emptied number must become NULL in the database, not 0.
            EXPECT_TRUE(stored(1, c.word).isNull());
            EXPECT_EQ(widget->table()->item(1, column(c.word))->text(), QString());
            stack.undo();
            waitLoaded(widget.get());
        } else {
            // An assertion that stops the test, since first() on an empty list would be invalid.
            ASSERT_EQ(prompter.boxes.size(), 1);
            EXPECT_EQ(prompter.boxes.first().title, QStringLiteral("Warning"));
            EXPECT_EQ(prompter.boxes.first().text, c.refusal);
            EXPECT_EQ(stack.count(), 0);
        }
        // Reached on both paths: after a refusal nothing may have changed, and after an accepted
        // edit the undo must have restored both value and text.
        EXPECT_EQ(stored(1, c.word), before);
        EXPECT_EQ(widget->table()->item(1, column(c.word))->text(), text);
    }
}
