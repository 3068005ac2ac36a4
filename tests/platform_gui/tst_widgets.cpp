/*
 * Drives the small input widgets and dialogs through their setters, child widgets and simulated
 * keys, then compares their state with what their signals reported. The colour box and the value
 * widget share one rule: setters stay quiet, and only user actions emit. The name widgets share
 * another: a text is accepted only if it matches the pattern in full and is not in use. The
 * selection dialogs are read through row indexes, which come back in ascending order whatever the
 * order they were set in.
 */
#include "checkitemsdialog.h"
#include "combocolorbox.h"
#include "doublevaluewidget.h"
#include "enternamedialog.h"
#include "explainingvalidator.h"
#include "negativelineedit.h"
#include "selectitemsdialog.h"

#include <QCompleter>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Replaces the colour picker with a prepared answer, so that the test never blocks on a modal
// dialog.
class ScriptedColorBox : public ComboColorBox
{
public:
    // An invalid colour, which is also the default, plays the part of a cancelled picker.
    QColor next;
    // Emits the signal that QComboBox sends for user choices only. The current index is not
    // touched here, so the box has to act on the index it receives.
    void pick(int index) { emit activated(index); }

protected:
    QColor chooseColor(const QColor &) override { return next; }
};

} // namespace

TEST(ComboColorBox, SettersAreQuietAndOpaque)
{
    ComboColorBox box;
    QSignalSpy spy(&box, &ComboColorBox::currentColorChanged);
    EXPECT_EQ(ComboColorBox::standardColorCount(), 17);
    // The 17 standard colours are followed by one item that opens the picker.
    EXPECT_EQ(box.count(), 18);
    box.setCustomColorItemText(QStringLiteral("Custom Color..."));
    EXPECT_EQ(box.itemText(box.count() - 1), QStringLiteral("Custom Color..."));
    EXPECT_EQ(box.color(), QColor(Qt::black));

    box.setColor(Qt::red);
    EXPECT_EQ(box.color(), QColor(Qt::red));
    EXPECT_EQ(box.count(), 18);
    // The alpha value is dropped. The colour is not a standard one, so it gets an item of its own
    // and the count grows to 19; setting it again by name reuses that item.
    box.setColor(QColor(1, 2, 3, 100));
    EXPECT_EQ(box.color(), QColor(1, 2, 3));
    EXPECT_EQ(box.colorName(), QStringLiteral("#010203"));
    EXPECT_EQ(box.count(), 19);
    box.setColorName(QStringLiteral("#010203"));
    EXPECT_EQ(box.count(), 19);
    // A name that is not a colour falls back to black and does not keep the previous colour.
    box.setColorName(QStringLiteral("no colour"));
    EXPECT_EQ(box.color(), QColor(Qt::black));
    EXPECT_EQ(box.customColorItemText(), QStringLiteral("Custom Color..."));
    EXPECT_EQ(spy.count(), 0);
}

TEST(ComboColorBox, UserPicksSignal)
{
    ScriptedColorBox box;
    QSignalSpy spy(&box, &ComboColorBox::currentColorChanged);
    box.pick(5); // a standard colour
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.last().at(0).value<QColor>(), box.color());

    box.next = QColor(10, 20, 30, 40);
    // The last item is the one that opens the picker. Its answer loses its alpha, and 10, 20, 30
    // is shown in hexadecimal as #0a141e.
    box.pick(box.count() - 1);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(box.color(), QColor(10, 20, 30));
    EXPECT_EQ(box.currentText(), QStringLiteral("#0a141e"));

    box.next = QColor(); // picker cancelled: back to the previous colour
    box.pick(box.count() - 1);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(box.color(), QColor(10, 20, 30));
    // Index count - 2 is the item of the colour picked before, just ahead of the picker item. The
    // box must not stay on the picker item after a cancel.
    EXPECT_EQ(box.currentIndex(), box.count() - 2);
}

TEST(DoubleValueWidget, CommittedChangesOnly)
{
    DoubleValueWidget widget;
    QSignalSpy spy(&widget, &DoubleValueWidget::valueChanged);
    // The third argument is the step of the spin box, which is why one stepUp goes from 3 to 3.5.
    widget.setRange(0, 10, 0.5);
    widget.setDecimals(2);
    widget.setValue(3);
    EXPECT_DOUBLE_EQ(widget.value(), 3);
    EXPECT_DOUBLE_EQ(widget.minimum(), 0);
    EXPECT_DOUBLE_EQ(widget.maximum(), 10);
    EXPECT_EQ(spy.count(), 0);

    widget.spinBox()->stepUp();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.last().at(0).toDouble(), 3.5);

    // Dragging the slider emits on release in the default mode.
    QSlider *slider = widget.slider();
    // Setting the slider down first makes the following setValue calls look like a drag. The
    // widget's value follows at once, position 600 being 6 in the range 0 to 10, but the signal
    // waits for the release.
    slider->setSliderDown(true);
    slider->setValue(500);
    slider->setValue(600);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(widget.value(), 6);
    slider->setSliderDown(false);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_DOUBLE_EQ(spy.last().at(0).toDouble(), 6);

    widget.setEmitMode(DoubleValueWidget::EmitWhileSliding);
    slider->setSliderDown(true);
    slider->setValue(700);
    EXPECT_EQ(spy.count(), 3);
    slider->setSliderDown(false);
    // In this mode the move has already reported the value, so the release must not report it a
    // second time.
    EXPECT_EQ(spy.count(), 3);
}

TEST(DoubleValueWidget, TypedValueCommitsOnEnter)
{
    DoubleValueWidget widget;
    widget.setRange(0, 100, 1);
    widget.show();
    QSignalSpy spy(&widget, &DoubleValueWidget::valueChanged);
    QDoubleSpinBox *spin = widget.spinBox();
    spin->setFocus();
    // Selecting the old text lets the typed digits replace it. Without this they would be inserted
    // into the existing number.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("42"));
    // Silent until Enter, otherwise the half typed 4 would be reported before 42.
    EXPECT_EQ(spy.count(), 0);
    QTest::keyClick(spin, Qt::Key_Enter);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(widget.value(), 42);
}

TEST(DoubleValueWidget, ClipRangeKeepsValue)
{
    DoubleValueWidget widget;
    widget.setRange(0, 10, 1);
    // The bounds are given in descending order on purpose. They still limit values to 2 to 4, so 9
    // becomes 4 and -3 becomes 2.
    widget.setClipRange(4, 2);
    widget.setValue(9);
    EXPECT_DOUBLE_EQ(widget.value(), 4);
    widget.setValue(-3);
    EXPECT_DOUBLE_EQ(widget.value(), 2);
    QSignalSpy spy(&widget, &DoubleValueWidget::valueChanged);
    // The step would lead to 1, which is clipped back to 2. As the value does not change, nothing
    // is emitted.
    widget.spinBox()->stepDown();
    EXPECT_DOUBLE_EQ(widget.value(), 2);
    EXPECT_EQ(spy.count(), 0);
}

// A cleared widget shows nothing and emits nothing; the next value set shows again, the same
// value as before included.
TEST(DoubleValueWidget, ClearShowsNoValueUntilTheNextOne)
{
    DoubleValueWidget widget;
    widget.setRange(0, 10, 1);
    widget.setDecimals(0);
    widget.setValue(6);
    QSignalSpy spy(&widget, &DoubleValueWidget::valueChanged);
    widget.clear();
    EXPECT_TRUE(widget.spinBox()->text().isEmpty());
    EXPECT_EQ(widget.slider()->value(), widget.slider()->minimum());
    EXPECT_EQ(spy.count(), 0);
    // The value equals the one held before clear, so skipping the update for an unchanged value
    // would leave the field empty.
    widget.setValue(6);
    EXPECT_EQ(widget.spinBox()->text(), QStringLiteral("6"));
    EXPECT_EQ(widget.slider()->value(), 600);
    EXPECT_EQ(spy.count(), 0);
}

TEST(NegativeLineEdit, RefusalTable)
{
    struct Case
    {
        const char *pattern; // empty: no validator
        const char *text;
        bool refused;
    };
    // Allows a name, optionally followed by one dot and an extension, neither part empty. That
    // refuses ".png", which has nothing before the dot, and "a(1).png" because of its parentheses.
    const char *folder = "[^\\\\/:*?\"<>|().]+(\\.[^\\\\/:*?\"<>|().]+)?";
    // An empty text is refused even without a validator. The used names are compared with case, so
    // "line1" passes while "Line1" is refused although the pattern allows it.
    const Case cases[] = {
        { "", "", true },          { "", "Line1", true },          { "", "line1", false },
        { "", "B", true },         { "", "Survey", false },        { folder, "", true },
        { folder, ".png", true },  { folder, "a(1).png", true },   { folder, "a1.png", false },
        { folder, "Line1", true }, { folder, "Project 7", false },
    };
    for (const Case &c : cases) {
        NegativeLineEdit edit({ QStringLiteral("Line1"), QStringLiteral("B") });
        if (*c.pattern)
            edit.setValidator(new QRegularExpressionValidator(
                QRegularExpression(QString::fromLatin1(c.pattern)), &edit));
        QSignalSpy spy(&edit, &NegativeLineEdit::negated);
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.isNegated(), c.refused) << c.pattern << " / " << c.text;
        // Setting an empty text on a new, empty edit changes nothing, so a signal is expected only
        // for the other cases.
        if (*c.text) {
            ASSERT_EQ(spy.count(), 1);
            EXPECT_EQ(spy.last().at(0).toBool(), c.refused);
        }
    }
}

TEST(NegativeLineEdit, SetNegativeSignals)
{
    NegativeLineEdit edit;
    edit.setText(QStringLiteral("Name"));
    EXPECT_FALSE(edit.isNegated());
    QSignalSpy spy(&edit, &NegativeLineEdit::negated);
    // A new list is applied to the text already in the field, so the state can change and be
    // signalled without any typing.
    edit.setNegative({ QStringLiteral("Name") });
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.last().at(0).toBool());
    EXPECT_EQ(edit.negative(), QStringList { QStringLiteral("Name") });
}

TEST(EnterNameDialog, OkOnlyForFreeFullMatch)
{
    const QStringList inUse { QStringLiteral("Line1") };
    const QStringList words { QStringLiteral("Line"), QStringLiteral("Survey") };
    const QString pattern = QStringLiteral("[A-Za-z0-9_]+");
    struct Case
    {
        const char *text;
        bool ok;
    };
    const Case cases[] = { { "", false },     { "Line1", false }, { "Line2", true },
                           { "line1", true }, { "a(1)", false },  { "Survey_3", true } };
    // The three arguments play different parts: names in use block OK, words only feed the
    // completer, and the pattern has to match the whole text.
    EnterNameDialog dialog(inUse, words, pattern);
    EXPECT_FALSE(dialog.isOkEnabled());
    for (const Case &c : cases) {
        dialog.lineEdit()->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(dialog.isOkEnabled(), c.ok) << c.text;
    }
    dialog.lineEdit()->setText(QStringLiteral("Line2"));
    EXPECT_EQ(dialog.name(), QStringLiteral("Line2"));
    ASSERT_NE(dialog.lineEdit()->completer(), nullptr);
    EXPECT_EQ(dialog.lineEdit()->completer()->model()->rowCount(), 2);

    // A proposed name is judged on construction, so OK is already disabled when the proposal is
    // taken.
    EnterNameDialog proposedInUse(QStringLiteral("Line1"), inUse, words, pattern);
    EXPECT_FALSE(proposedInUse.isOkEnabled());
    EnterNameDialog proposedFree(QStringLiteral("Line9"), inUse, words, pattern);
    EXPECT_TRUE(proposedFree.isOkEnabled());
    EXPECT_EQ(proposedFree.name(), QStringLiteral("Line9"));
}

// The small dialog keeps room for its title, short or long, beside the title bar's buttons.
TEST(EnterNameDialog, KeepsRoomForItsTitle)
{
    EnterNameDialog dialog({}, {}, QString());
    // The title is measured in bold, the wider case, and 100 pixels are demanded on top of it for
    // the buttons.
    QFont bold = dialog.font();
    bold.setBold(true);
    for (const QString &title :
         { QStringLiteral("Add"), QStringLiteral("Добавление сетки бинирования"),
           QStringLiteral("Добавление окна по годографу с очень длинным названием") }) {
        dialog.setWindowTitle(title);
        EXPECT_GT(dialog.minimumWidth(), QFontMetrics(bold).horizontalAdvance(title) + 100)
            << qPrintable(title);
    }
    dialog.show();
    EXPECT_GE(dialog.width(), dialog.minimumWidth());
}

TEST(ExplainingValidator, ARefusedCharacterShowsTheRule)
{
    QLineEdit edit;
    // The edit is the parent and deletes the validator, so the pointer stays usable to the end of
    // the test.
    auto *validator =
        new ExplainingValidator(QStringLiteral("[0-9-]+"), QStringLiteral("Digits only."), &edit);
    edit.setValidator(validator);
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("0.3-1"));
    EXPECT_EQ(edit.text(), QStringLiteral("03-1"));
    // Only the dot is refused; the characters after it are still taken, which leaves "03-1".
    EXPECT_EQ(validator->refusalCount(), 1);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Digits only."));
    // The tool tip is global to the application, so it is hidden before the next check or test.
    QToolTip::hideText();

    // Without a rule it refuses as a plain validator does, without a word.
    validator->setRule(QString());
    QTest::keyClicks(&edit, QStringLiteral("x2"));
    EXPECT_EQ(edit.text(), QStringLiteral("03-12"));
    // The "x" is dropped as before, but the counter covers only refusals that were explained, so
    // it stays at 1.
    EXPECT_EQ(validator->refusalCount(), 1);
}

TEST(EnterNameDialog, ARuleExplainsTheRefusedCharacters)
{
    EnterNameDialog dialog(QStringList(), QStringList(), QStringLiteral("[A-Za-z0-9-]+"));
    dialog.setPatternRule(QStringLiteral("Letters, digits and \"-\"."));
    auto *validator = qobject_cast<const ExplainingValidator *>(dialog.lineEdit()->validator());
    ASSERT_NE(validator, nullptr);
    dialog.show();
    QTest::keyClicks(dialog.lineEdit(), QStringLiteral("0.3-1.5s"));
    EXPECT_EQ(dialog.name(), QStringLiteral("03-15s"));
    // Both dots in "0.3-1.5s" are refused and counted separately, leaving "03-15s".
    EXPECT_EQ(validator->refusalCount(), 2);
    EXPECT_EQ(validator->rule(), QStringLiteral("Letters, digits and \"-\"."));
    EXPECT_TRUE(dialog.isOkEnabled());
    QToolTip::hideText();
}

TEST(SelectItemsDialog, SelectionAscending)
{
    SelectItemsDialog dialog;
    dialog.setItems({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    EXPECT_EQ(dialog.count(), 3);
    EXPECT_EQ(dialog.itemText(1), QStringLiteral("b"));
    // An index past the end gives an empty text.
    EXPECT_EQ(dialog.itemText(7), QString());
    dialog.setSelectedItems({ 2, 0 });
    // With single selection the first index of the list wins; with multiple selection both are
    // kept and come back sorted.
    EXPECT_EQ(dialog.selectedItems(), QList<int> { 2 });
    dialog.setMultiSelection(true);
    dialog.setSelectedItems({ 2, 0 });
    EXPECT_EQ(dialog.selectedItems(), (QList<int> { 0, 2 }));
}

// The row the list shows highlighted is the chosen one: Enter without a click accepts it.
TEST(SelectItemsDialog, EnterTakesTheHighlightedRow)
{
    SelectItemsDialog dialog;
    dialog.setItems({ QStringLiteral("a"), QStringLiteral("b") });
    EXPECT_EQ(dialog.selectedItems(), QList<int> { 0 });
    dialog.show();
    // The key press is sent only once the window is really on screen, so that focus and key
    // handling work as they do for a user.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.listWidget()->setFocus();
    QTest::keyClick(dialog.listWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.selectedItems(), QList<int> { 0 });

    SelectItemsDialog empty;
    empty.setItems({});
    EXPECT_TRUE(empty.selectedItems().isEmpty());
    // With several rows to choose nothing is chosen for the user.
    SelectItemsDialog several;
    // Switched on before the rows are added, because in single mode setItems already chooses row
    // 0.
    several.setMultiSelection(true);
    several.setItems({ QStringLiteral("a"), QStringLiteral("b") });
    EXPECT_TRUE(several.selectedItems().isEmpty());
}

// Fills one dialog in a single call with a parallel list of check states, and the other row by
// row. Both have to report the checked rows in the same way, and a row that does not exist counts
// as unchecked.
TEST(CheckItemsDialog, BothForms)
{
    CheckItemsDialog set;
    set.setItems({ QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z") },
                 { true, false, true });
    EXPECT_EQ(set.count(), 3);
    EXPECT_EQ(set.checkedItems(), (QList<int> { 0, 2 }));
    EXPECT_TRUE(set.isItemChecked(2));
    EXPECT_FALSE(set.isItemChecked(1));
    EXPECT_FALSE(set.isItemChecked(9));
    EXPECT_EQ(set.itemText(1), QStringLiteral("y"));

    CheckItemsDialog added;
    added.addItem(QStringLiteral("first"), QIcon(), false);
    added.addItem(QStringLiteral("second"), QIcon(), true);
    added.addItem(QStringLiteral("third"), QIcon(), true);
    added.setItemChecked(0, true);
    EXPECT_EQ(added.checkedItems(), (QList<int> { 0, 1, 2 }));
    added.setItemChecked(1, false);
    EXPECT_EQ(added.checkedItems(), (QList<int> { 0, 2 }));
}
