/*
 * Checks the delegate that edits the position, coding, scalar flag and scalar name of header words
 * in a table. WordTable builds a real table from Row values and installs the delegates; its
 * editor() makes and loads an editor as a view would. Tests then read the editor's range or
 * choices, or change it, write it back with setModelData() and compare the cells. Position and
 * coding limit each other, because a word must end within 240 bytes, and the scalar flags limit
 * which scalar names may be chosen. The last tests cover the check box's place, its opening by
 * mouse and its painting.
 */
#include "hubremapdelegate.h"

#include "datasetnamespace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace DatasetNameSpace;

namespace {

// The position is a text, so a row can also hold something that is not a number, such as "abc". An
// empty scalarName means the word has no link to a scalar word.
struct Row
{
    QString name;
    QString position;
    DataCoding coding;
    bool scalar;
    QString scalarName;
};

// A word table with the remap delegate on the four columns it serves.
class WordTable : public QTableWidget
{
public:
    explicit WordTable(const QList<Row> &rows)
        : QTableWidget(rows.size(), 7)
    {
        for (int column : { HubRemapDelegate::PositionColumn, HubRemapDelegate::CodingColumn,
                            HubRemapDelegate::ScalarNameColumn })
            setItemDelegateForColumn(column, new HubRemapDelegate(this));
        // This delegate gets the viewport as its parent and the others get the table. A view does
        // not own the delegates set on it, so it is this parent that deletes them together with
        // the table.
        setItemDelegateForColumn(HubRemapDelegate::ScalarColumn, new HubRemapDelegate(viewport()));
        for (int r = 0; r < rows.size(); ++r) {
            const Row &row = rows.at(r);
            setItem(r, 0, new QTableWidgetItem(row.name));
            setItem(r, 1, new QTableWidgetItem(row.position));
            setItem(r, 2, new QTableWidgetItem(toString(row.coding)));
            auto *scalar = new QTableWidgetItem;
            scalar->setFlags(scalar->flags() | Qt::ItemIsUserCheckable);
            // The flag is kept as the item's check state and the cell has no text, so tests read
            // it through checkState().
            scalar->setCheckState(row.scalar ? Qt::Checked : Qt::Unchecked);
            setItem(r, 3, scalar);
            setItem(r, 4, new QTableWidgetItem(row.scalarName));
        }
        resize(640, 240);
    }

    // The cast holds for the four columns set up in the constructor; a column without a delegate
    // of its own gives null.
    HubRemapDelegate *delegate(int column) const
    {
        return static_cast<HubRemapDelegate *>(itemDelegateForColumn(column));
    }

    // The editor the delegate makes for a cell, loaded with the cell's data.
    std::unique_ptr<QWidget> editor(int row, int column)
    {
        const QModelIndex index = model()->index(row, column);
        QStyleOptionViewItem option;
        // The viewport is the parent, but the returned pointer owns the editor and takes it out of
        // the viewport when deleted. It must go before the table does, so tests declare it after
        // the table.
        std::unique_ptr<QWidget> e(delegate(column)->createEditor(viewport(), option, index));
        // The delegate may refuse an editor for a cell; the null is then passed on for the test to
        // check.
        if (e)
            delegate(column)->setEditorData(e.get(), index);
        return e;
    }

    // Needs an item in each row of column c. The constructor fills columns 0 to 4 and leaves 5 and
    // 6 without items.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < rowCount(); ++r)
            texts << item(r, c)->text();
        return texts;
    }
};

// A null editor, or one that is not a combo box, gives an empty list, so a refused editor can be
// compared with an empty list of choices.
QStringList comboItems(QWidget *editor)
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    QStringList texts;
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

QStringList texts(const QList<DataCoding> &codings)
{
    QStringList result;
    for (DataCoding c : codings)
        result << toString(c);
    return result;
}

} // namespace

TEST(HubRemapDelegate, PositionRangeFollowsTheCodingSize)
{
    // Positions count from 1, so the last start is 241 minus the word's size: 240 for one byte,
    // 239 for two and 237 for four. NoneCoding gets the range of a single byte.
    const struct
    {
        DataCoding coding;
        int maximum;
    } cases[] = { { Integer1Coding, 240 }, { Integer2Coding, 239 },  { Integer4Coding, 237 },
                  { IbmFloatCoding, 237 }, { IeeeFloatCoding, 237 }, { NoneCoding, 240 } };
    for (const auto &c : cases) {
        WordTable table({ { QStringLiteral("W"), QStringLiteral("12"), c.coding, false, {} } });
        auto editor = table.editor(0, HubRemapDelegate::PositionColumn);
        auto *spin = qobject_cast<QSpinBox *>(editor.get());
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), c.maximum) << toString(c.coding).toStdString();
        EXPECT_EQ(spin->value(), 12);
    }
}

TEST(HubRemapDelegate, CodingsFollowThePosition)
{
    const QList<DataCoding> all = { Integer1Coding, Integer2Coding, Integer4Coding, IbmFloatCoding,
                                    IeeeFloatCoding };
    // The same limit seen from the other side: a word at 237 has four bytes left, which suits each
    // coding, 238 has three and 239 two, so four-byte codings drop out, and 240 has one. A
    // position that is not a number limits nothing.
    const struct
    {
        const char *position;
        QList<DataCoding> offered;
    } cases[] = { { "237", all },
                  { "238", { Integer1Coding, Integer2Coding } },
                  { "239", { Integer1Coding, Integer2Coding } },
                  { "240", { Integer1Coding } },
                  { "abc", all } };
    for (const auto &c : cases) {
        WordTable table({ { QStringLiteral("W"),
                            QString::fromLatin1(c.position),
                            Integer1Coding,
                            false,
                            {} } });
        auto editor = table.editor(0, HubRemapDelegate::CodingColumn);
        EXPECT_EQ(comboItems(editor.get()), texts(c.offered)) << c.position;
        // The row's coding is the one-byte integer, which stands first in each of the offered
        // lists.
        EXPECT_EQ(qobject_cast<QComboBox *>(editor.get())->currentIndex(), 0);
    }
}

TEST(HubRemapDelegate, NonNumericPositionStartsTheEditorAtOne)
{
    WordTable table({ { QStringLiteral("W"), QStringLiteral("abc"), Integer4Coding, false, {} } });
    auto editor = table.editor(0, HubRemapDelegate::PositionColumn);
    EXPECT_EQ(qobject_cast<QSpinBox *>(editor.get())->value(), 1);
}

TEST(HubRemapDelegate, WritesPositionAndCodingBack)
{
    WordTable table({ { QStringLiteral("W"), QStringLiteral("12"), Integer4Coding, false, {} } });
    auto position = table.editor(0, HubRemapDelegate::PositionColumn);
    qobject_cast<QSpinBox *>(position.get())->setValue(200);
    table.delegate(1)->setModelData(position.get(), table.model(), table.model()->index(0, 1));
    EXPECT_EQ(table.item(0, 1)->text(), QStringLiteral("200"));

    // Made after the position became 200, where four-byte codings still fit. setCurrentText() on a
    // combo box that cannot be edited does nothing for a text it does not list, so the coding must
    // be offered for the write below to succeed.
    auto codingEditor = table.editor(0, HubRemapDelegate::CodingColumn);
    qobject_cast<QComboBox *>(codingEditor.get())->setCurrentText(toString(IeeeFloatCoding));
    table.delegate(2)->setModelData(codingEditor.get(), table.model(), table.model()->index(0, 2));
    EXPECT_EQ(table.item(0, 2)->text(), toString(IeeeFloatCoding));
}

TEST(HubRemapDelegate, UnknownCodingOpensWithoutCurrentEntryAndWritesEmpty)
{
    WordTable table({ { QStringLiteral("W"), QStringLiteral("1"), NoneCoding, false, {} } });
    // Replaces the cell's text with one that names no coding. With no current entry the combo box
    // has an empty text, and writing that back clears the cell.
    table.item(0, 2)->setText(QStringLiteral("Bogus"));
    auto editor = table.editor(0, HubRemapDelegate::CodingColumn);
    EXPECT_EQ(qobject_cast<QComboBox *>(editor.get())->currentIndex(), -1);
    table.delegate(2)->setModelData(editor.get(), table.model(), table.model()->index(0, 2));
    EXPECT_EQ(table.item(0, 2)->text(), QString());
}

TEST(HubRemapDelegate, ScalarNameChoicesAreTheOtherScalarWords)
{
    WordTable table({ { QStringLiteral("A"), QStringLiteral("1"), Integer2Coding, true, {} },
                      { QStringLiteral("C"), QStringLiteral("3"), Integer4Coding, false, {} },
                      { QStringLiteral("B"), QStringLiteral("7"), Integer2Coding, true, {} },
                      { QStringLiteral("D"), QStringLiteral("9"), Integer4Coding, false, {} } });
    // A and B are scalar words themselves and get no editor. C and D are offered an empty entry,
    // which removes a link, and then the scalar words in row order, but not each other.
    const struct
    {
        int row;
        bool editor;
        QStringList offered;
    } cases[] = { { 0, false, {} },
                  { 1, true, { QString(), QStringLiteral("A"), QStringLiteral("B") } },
                  { 2, false, {} },
                  { 3, true, { QString(), QStringLiteral("A"), QStringLiteral("B") } } };
    for (const auto &c : cases) {
        auto editor = table.editor(c.row, HubRemapDelegate::ScalarNameColumn);
        EXPECT_EQ(editor != nullptr, c.editor) << "row " << c.row;
        EXPECT_EQ(comboItems(editor.get()), c.offered) << "row " << c.row;
    }
}

TEST(HubRemapDelegate, ScalarBoxKeepsTheLinksConsistent)
{
    // Gives each case a fresh set of rows. E starts with a link to C although C is not a scalar
    // word, which is the link the second case expects to vanish.
    const auto words = [] {
        return QList<Row> {
            { QStringLiteral("A"), QStringLiteral("1"), Integer2Coding, true, {} },
            { QStringLiteral("C"), QStringLiteral("3"), Integer4Coding, false,
              QStringLiteral("A") },
            { QStringLiteral("D"), QStringLiteral("9"), Integer4Coding, false,
              QStringLiteral("A") },
            { QStringLiteral("E"), QStringLiteral("13"), Integer4Coding, false,
              QStringLiteral("C") },
        };
    };
    const struct
    {
        int row;
        bool check;
        QStringList scalarNames;
        // Check states as numbers: 0 is Qt::Unchecked and 2 is Qt::Checked. Listing the whole
        // column also shows that no other row's flag has changed.
        QStringList checked;
    } cases[] = {
        // Unchecking A drops it from C and D.
        { 0, false, { {}, {}, {}, QStringLiteral("C") }, { "0", "0", "0", "0" } },
        // Checking C drops its own link; opening the box while C was not yet a scalar already
        // dropped E's link to it.
        { 1, true, { {}, {}, QStringLiteral("A"), {} }, { "2", "2", "0", "0" } },
    };
    for (const auto &c : cases) {
        WordTable table(words());
        auto editor = table.editor(c.row, HubRemapDelegate::ScalarColumn);
        auto *check = qobject_cast<QCheckBox *>(editor.get());
        ASSERT_NE(check, nullptr);
        check->setChecked(c.check);
        const QModelIndex index = table.model()->index(c.row, HubRemapDelegate::ScalarColumn);
        table.delegate(3)->setModelData(check, table.model(), index);
        // The view loads an open editor again after its cell changed.
        table.delegate(3)->setEditorData(check, index);
        EXPECT_EQ(table.column(HubRemapDelegate::ScalarNameColumn), c.scalarNames)
            << "row " << c.row;
        QStringList states;
        for (int r = 0; r < table.rowCount(); ++r)
            states << QString::number(table.item(r, 3)->checkState());
        EXPECT_EQ(states, c.checked) << "row " << c.row;
    }
}

TEST(HubRemapDelegate, CheckBoxRectIsCentredInTheCell)
{
    QStyleOptionButton button;
    // The indicator's size depends on the style, so it is asked for here and not written as a
    // number.
    const QSize indicator =
        QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &button).size();
    QStyleOptionViewItem option;
    option.rect = QRect(10, 20, 45, 21);
    const QRect rect = HubRemapDelegate::checkBoxRect(option);
    EXPECT_EQ(rect.size(), indicator);
    // Half of the free width is added and the sum cut to a whole pixel: an indicator 14 wide would
    // leave 31 free and start at 25.5, that is 25.
    EXPECT_EQ(rect.left(), int(10 + (45 - indicator.width()) * 0.5));
    EXPECT_EQ(rect.top(), int(20 + (21 - indicator.height()) * 0.5));
}

TEST(HubRemapDelegate, PressInScalarCellOpensCentredCheckBox)
{
    WordTable table({ { QStringLiteral("A"), QStringLiteral("1"), Integer2Coding, false, {} },
                      { QStringLiteral("B"), QStringLiteral("3"), Integer2Coding, false, {} } });
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    const QRect cell = table.visualItemRect(table.item(1, 3));
    // Presses near the cell's corner and not on the centred box, which shows that a press
    // elsewhere in the cell opens the editor too.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(3, 3));

    auto *check = table.viewport()->findChild<QCheckBox *>();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isVisible());
    // One pixel of play allows for centres rounded to whole pixels.
    EXPECT_LE(qAbs(check->geometry().center().x() - cell.center().x()), 1);
    EXPECT_LE(qAbs(check->geometry().center().y() - cell.center().y()), 1);
}

TEST(HubRemapDelegate, PaintsTheRowColourAndTheCheckState)
{
    WordTable table({ { QStringLiteral("A"), QStringLiteral("1"), Integer2Coding, true, {} } });
    table.item(0, 3)->setBackground(QColor(QStringLiteral("#7FFF00")));
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 45, 20);
    QImage image(45, 20, QImage::Format_ARGB32);
    // White differs from the row colour, so finding that colour at (1, 1) later shows that the
    // delegate filled the background.
    image.fill(Qt::white);
    QPainter painter(&image);
    table.delegate(3)->paint(&painter, option, table.model()->index(0, 3));
    // Painting must have ended before the pixels are read.
    painter.end();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(QStringLiteral("#7FFF00")));
    const QRect box = HubRemapDelegate::checkBoxRect(option);
    // The middle of the box must differ from the background, so the indicator was drawn on top of
    // it and not underneath.
    EXPECT_NE(image.pixelColor(box.center()), QColor(QStringLiteral("#7FFF00")));
}
