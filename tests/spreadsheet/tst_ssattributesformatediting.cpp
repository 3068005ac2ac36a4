/*
 * Drives the format editing widget and the dialog for adding a word through their child controls,
 * much as a user would, and reads the outcome back through their public getters. The fixture loads
 * three words and then their geometry; each test edits names, visibility or row order and checks
 * that table, buttons and returned data agree. Accepted names, from a rename or from the dialog,
 * also go to the front of the last used words, which are shared through the settings.
 */
#include "attributesformat.h"
#include "attributesgeometry.h"
#include "guinamespace.h"
#include "negativelineedit.h"
#include "ssaddattributeworddialog.h"
#include "ssattributesformatwidget.h"
#include "ssattriubutenamedelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace AttributesNameSpace;

namespace {

// Just the first word has a unit, so the tests can tell "Alpha [ms]" from a plain "Beta". Renaming
// changes the second name, while A, B and C stay fixed and identify the words.
AttributesFormat threeWords()
{
    return AttributesFormat { AttributeWord(QStringLiteral("A"), 2, QStringLiteral("Alpha"),
                                            QStringLiteral("ms")),
                              AttributeWord(QStringLiteral("B"), 2, QStringLiteral("Beta")),
                              AttributeWord(QStringLiteral("C"), 1, QStringLiteral("Gamma")) };
}

// Takes at most three flags, one per name. The widths are 40, 50 and 60, all different, so that a
// moved row can be recognised by its width.
AttributesGeometry geometryOf(const QList<bool> &visible)
{
    AttributesGeometry geometry;
    const QStringList names { "A", "B", "C" };
    for (int i = 0; i < visible.size(); ++i) {
        AttributeWordGeometry entry(names[i], visible[i]);
        entry.setWidth(40 + 10 * i);
        geometry.append(entry);
    }
    return geometry;
}

class FormatEditingTest : public ::testing::Test
{
protected:
    // The settings path is set before the format is loaded, because QSettings::setPath has no
    // effect on QSettings objects that already exist.
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        // The used words live in the program's settings file, which test processes running
        // beside this one write too; a private file keeps the checks on them about this test.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        widget.setRowCount(3);
        widget.setFormat(threeWords());
        // One hidden word among visible ones gives the mixed state from which
        // MarkAllVisibleCyclesFromMixed starts.
        widget.setAttributesGeometry(geometryOf({ true, false, true }));
        // The strings must equal the object names inside the widget, otherwise findChild returns
        // null. The widget keeps ownership of the children.
        table = widget.findChild<QTableWidget *>(QStringLiteral("pTableWidget"));
        box = widget.findChild<QCheckBox *>(QStringLiteral("pCheckBoxAllVisible"));
        up = widget.findChild<QToolButton *>(QStringLiteral("pToolButtonMoveUp"));
        down = widget.findChild<QToolButton *>(QStringLiteral("pToolButtonMoveDown"));
    }

    // Edits the name cell of the row through the installed delegate, as the view does.
    void rename(int row, const QString &text)
    {
        const QModelIndex index = table->model()->index(row, 1);
        QAbstractItemDelegate *delegate = table->itemDelegateForColumn(1);
        // No view is editing here to dispose of the editor, so the pointer deletes it when the
        // function ends.
        std::unique_ptr<QWidget> editor(
            delegate->createEditor(table->viewport(), QStyleOptionViewItem(), index));
        delegate->setEditorData(editor.get(), index);
        // The edit must start from the DisplayNameRole text. The static_cast relies on the
        // delegate creating a QLineEdit or a class derived from it.
        EXPECT_EQ(static_cast<QLineEdit *>(editor.get())->text(),
                  index.data(SSAttriubuteNameDelegate::DisplayNameRole).toString());
        // setText is not held back by a validator, so even an empty or taken name gets as far as
        // setModelData and has to be refused from there on.
        static_cast<QLineEdit *>(editor.get())->setText(text);
        delegate->setModelData(editor.get(), table->model(), index);
    }

    // Joins the fixed and the shown name, for example "A:Delay time", in format order, so one
    // comparison reveals both renames and moves.
    QStringList names() const
    {
        QStringList result;
        for (const AttributeWord &word : widget.format())
            result << word.name() + QLatin1Char(':') + word.realName();
        return result;
    }

    // Declared before the widget, so it is destroyed after it and the directory exists for the
    // widget's whole life.
    QTemporaryDir settingsDir;
    SSAttributesFormatWidget widget;
    QTableWidget *table = nullptr;
    QCheckBox *box = nullptr;
    QToolButton *up = nullptr;
    QToolButton *down = nullptr;
};

} // namespace

TEST_F(FormatEditingTest, RenamesRefuseEmptyAndTakenNamesAndKeepUnits)
{
    // Of the first three columns just column 1 stays visible; it carries both the name and the
    // check box.
    EXPECT_TRUE(table->isColumnHidden(0));
    EXPECT_TRUE(table->isColumnHidden(2));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("Alpha [ms]"));
    struct Case
    {
        int row;
        QString text;
        QString shown;
        QStringList format;
        bool used;
    };
    const QStringList original { "A:Alpha", "B:Beta", "C:Gamma" };
    // The cases share one widget, so their order matters: the last one still expects "Delay time"
    // from the case before. The first three must change nothing, as the name is the same, taken by
    // row 1, or empty.
    const Case cases[] = {
        { 0, QStringLiteral("Alpha"), QStringLiteral("Alpha [ms]"), original, false },
        { 0, QStringLiteral("Beta"), QStringLiteral("Alpha [ms]"), original, false },
        { 1, QString(), QStringLiteral("Beta"), original, false },
        { 0,
          QStringLiteral("Delay time"),
          QStringLiteral("Delay time [ms]"),
          { "A:Delay time", "B:Beta", "C:Gamma" },
          true },
        { 1,
          QStringLiteral("Beta 2"),
          QStringLiteral("Beta 2"),
          { "A:Delay time", "B:Beta 2", "C:Gamma" },
          true },
    };
    for (const Case &c : cases) {
        // Taken before the rename, so that a refused name can be shown to have left the list of
        // used words as it was.
        const QStringList before = GuiNameSpace::lastUsedWords();
        rename(c.row, c.text);
        EXPECT_EQ(table->item(c.row, 1)->text(), c.shown) << qPrintable(c.text);
        EXPECT_EQ(names(), c.format) << qPrintable(c.text);
        // value(0) gives an empty string if the list is empty, where at(0) would be out of range.
        if (c.used)
            EXPECT_EQ(GuiNameSpace::lastUsedWords().value(0), c.text);
        else
            EXPECT_EQ(GuiNameSpace::lastUsedWords(), before) << qPrintable(c.text);
    }
}

// The box and the rows act on each other: a click on the box sets every row, and a change in one
// row updates the box.
TEST_F(FormatEditingTest, MarkAllVisibleCyclesFromMixed)
{
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table->item(row, 1)->checkState(), Qt::Checked);
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table->item(row, 1)->checkState(), Qt::Unchecked);
    box->click(); // from unchecked: all shown again
    // By default a tristate QCheckBox steps from unchecked to partially checked. Here a click must
    // skip that state, which reflects the rows.
    EXPECT_EQ(box->checkState(), Qt::Checked);
    table->item(2, 1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
}

// The current row must follow the word being moved, so that repeated clicks carry the same word
// on, and each button must be disabled at its end of the table.
TEST_F(FormatEditingTest, MovesSwapWholeRowsAndReadBackKeepsWidths)
{
    EXPECT_EQ(table->currentRow(), 0);
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
    down->click(); // A to the middle
    EXPECT_EQ(table->currentRow(), 1);
    EXPECT_TRUE(up->isEnabled());
    down->click(); // A to the end
    EXPECT_EQ(table->currentRow(), 2);
    EXPECT_FALSE(down->isEnabled());
    // The words stand as B, C, A here. Two clicks bring back A, B, C, and the third does nothing
    // because click() is ignored on a disabled button.
    up->click();
    up->click();
    up->click(); // nothing above the first row
    EXPECT_EQ(table->currentRow(), 0);
    table->setCurrentCell(1, 1);
    up->click(); // B first
    EXPECT_EQ(names(), (QStringList { "B:Beta", "A:Alpha", "C:Gamma" }));
    const AttributesGeometry geometry = widget.attributesGeometry();
    ASSERT_EQ(geometry.size(), 3);
    // B keeps the hidden state and the width 50 it had as second row, and A its 40, so the
    // geometry travels with the word and not with the position.
    EXPECT_EQ(geometry[0].name(), QStringLiteral("B"));
    EXPECT_FALSE(geometry[0].isVisible());
    EXPECT_EQ(geometry[0].width(), 50);
    EXPECT_EQ(geometry[1].name(), QStringLiteral("A"));
    EXPECT_EQ(geometry[1].width(), 40);
    EXPECT_TRUE(geometry[1].isVisible());
    EXPECT_EQ(table->item(0, 1)->checkState(), Qt::Unchecked); // the check box moved too
}

// With no rows nothing is hidden, so the box counts as checked and not as mixed.
TEST(FormatEditingEmptyTest, EmptyFormatHasNoCurrentCellAndTheBoxChecked)
{
    SSAttributesFormatWidget widget;
    widget.setRowCount(0);
    widget.setFormat(AttributesFormat());
    widget.setAttributesGeometry(AttributesGeometry());
    auto *table = widget.findChild<QTableWidget *>(QStringLiteral("pTableWidget"));
    EXPECT_FALSE(table->currentIndex().isValid());
    EXPECT_EQ(widget.findChild<QCheckBox *>(QStringLiteral("pCheckBoxAllVisible"))->checkState(),
              Qt::Checked);
    EXPECT_TRUE(widget.format().isEmpty());
    EXPECT_FALSE(
        widget.findChild<QToolButton *>(QStringLiteral("pToolButtonMoveDown"))->isEnabled());
}

TEST(FormatEditingNameTest, AddDialogRefusesEmptyUsedAndMalformedNames)
{
    QStandardPaths::setTestModeEnabled(true);
    // What is typed, what the edit then holds, and whether OK may be pressed.
    struct Case
    {
        // Held as UTF-8 and decoded before typing, so that "Ёлка" goes in as four characters and
        // not as eight bytes.
        const char *typed;
        const char *held;
        bool ok;
    };
    // A leading blank and a dot are dropped as they are typed, so "a.b" becomes "ab". A trailing
    // blank and a used name stay in the edit, since more text may follow and make them valid, but
    // OK remains disabled.
    const Case cases[] = {
        { "", "", false },         { "Alpha", "Alpha", false },
        { " Lead", "Lead", true }, { "Inner blank", "Inner blank", true },
        { "Ёлка", "Ёлка", true },  { "a-b", "a-b", true },
        { "a.b", "ab", true },     { "Trail ", "Trail ", false },
    };
    for (const Case &c : cases) {
        // A new dialog for each case, so every one starts with an empty name and OK disabled.
        SSAddAttributeWordDialog dialog;
        dialog.setNegative({ QStringLiteral("Alpha") });
        auto *edit = dialog.findChild<NegativeLineEdit *>(QStringLiteral("lineEditName"));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
        EXPECT_FALSE(ok->isEnabled());
        // Typed character by character, each through the validator.
        for (const QChar ch : QString::fromUtf8(c.typed))
            edit->insert(ch);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.held)) << c.typed;
        EXPECT_EQ(ok->isEnabled(), c.ok) << c.typed;
    }
    SSAddAttributeWordDialog dialog;
    auto *types = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    // The order is that of the combo box: choosing index i must show the name of entry i and make
    // type() return it.
    const QList<AttributeType> expected { AmplitudeAttribute,          SpectrumWidthAttribute,
                                          DominantFrequencyAttribute,  LowCutFrequencyAttribute,
                                          HighCutFrequencyAttribute,   SignalNoiseAttribute,
                                          QualityCoefficientAttribute, AmplitudesRatioAttribute,
                                          HeaderWordAttribute };
    ASSERT_EQ(types->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        types->setCurrentIndex(i);
        EXPECT_EQ(types->currentText(), realAttributeName(expected[i], QVariant()));
        EXPECT_EQ(dialog.type(), expected[i]);
    }
    {
        // Here the dialog is accepted by its button without exec(), so result() and name() can be
        // read straight after the click.
        SSAddAttributeWordDialog accepted;
        QTest::keyClicks(accepted.findChild<NegativeLineEdit *>(QStringLiteral("lineEditName")),
                         QStringLiteral("Fresh word"));
        accepted.findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
        EXPECT_EQ(accepted.result(), QDialog::Accepted);
        EXPECT_EQ(accepted.name(), QStringLiteral("Fresh word"));
    }
    // Accepting the dialog must record the name as most recently used, just as a successful rename
    // does.
    EXPECT_EQ(GuiNameSpace::lastUsedWords().value(0), QStringLiteral("Fresh word"));
}
