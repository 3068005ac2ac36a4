/*
 * Runs three item delegates without a view, calling by hand what a view would call: createEditor,
 * setEditorData, a change in the editor, then setModelData, after which the model is read back.
 * The number delegate is checked for locale text, live writes and clamping, the colour delegate
 * for the roles it writes, and the name delegate for refusing names already taken by siblings. The
 * last tests tie the object name pattern to its validator and to the rule text shown to users.
 * Editors are created with no parent, so each test owns and deletes them.
 */
#include "colordelegate.h"
#include "combocolorbox.h"
#include "doublevaluedelegate.h"
#include "doublevaluewidget.h"
#include "guinamespace.h"
#include "negativelineedit.h"
#include "uniquetextdelegate.h"

#include <QCompleter>
#include <QDoubleSpinBox>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <testsupport.h>

using TestSupport::LocaleScope;

TEST(DoubleValueDelegate, WritesInTheLocaleAndReadsBack)
{
    const struct
    {
        QLocale::Language language;
        QLocale::Country country;
        const char *text;
    } cases[] = {
        { QLocale::English, QLocale::UnitedStates, "1,234.500" },
        { QLocale::German, QLocale::Germany, "1.234,500" },
    };
    for (const auto &c : cases) {
        // The scope has to be in place before the delegate and its editors are used, since the
        // same locale must both write the text and read it back.
        LocaleScope scope(QLocale(c.language, c.country));
        QStandardItemModel model(1, 1);
        DoubleValueDelegate delegate;
        delegate.setEditorType(1);
        delegate.setDecimals(3);
        // A QDoubleSpinBox stops at 99.99 by default and would clamp 1234.5, so the delegate has
        // to pass its range on to the editor.
        delegate.setRange(-1e9, 1e9);
        const QModelIndex index = model.index(0, 0);
        std::unique_ptr<QWidget> editor(
            delegate.createEditor(nullptr, QStyleOptionViewItem(), index));
        auto *spin = qobject_cast<QDoubleSpinBox *>(editor.get());
        ASSERT_NE(spin, nullptr);
        spin->setValue(1234.5);
        delegate.setModelData(spin, &model, index);
        EXPECT_EQ(index.data().toString(), QLatin1String(c.text));

        // A second, fresh editor starts without the value, so 1234.5 can only come from parsing
        // the stored text. With German separators that text is "1.234,500", which has to be read
        // as grouping dot and decimal comma.
        std::unique_ptr<QWidget> again(
            delegate.createEditor(nullptr, QStyleOptionViewItem(), index));
        delegate.setEditorData(again.get(), index);
        EXPECT_DOUBLE_EQ(qobject_cast<QDoubleSpinBox *>(again.get())->value(), 1234.5);
    }
}

TEST(DoubleValueDelegate, EditorTypes)
{
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    DoubleValueDelegate delegate;
    delegate.setRange(0, 100);
    delegate.setDecimals(0);
    // No editor type is set yet, so this is the default one. Type 1 gives the spin box and type 2
    // no editor at all.
    std::unique_ptr<QWidget> widget(delegate.createEditor(nullptr, QStyleOptionViewItem(), index));
    EXPECT_NE(qobject_cast<DoubleValueWidget *>(widget.get()), nullptr);
    // An editor that does not fill its background would let the text of the cell show through.
    EXPECT_TRUE(widget->autoFillBackground());
    delegate.setEditorType(1);
    std::unique_ptr<QWidget> spin(delegate.createEditor(nullptr, QStyleOptionViewItem(), index));
    EXPECT_NE(qobject_cast<QDoubleSpinBox *>(spin.get()), nullptr);
    delegate.setEditorType(2);
    EXPECT_EQ(delegate.createEditor(nullptr, QStyleOptionViewItem(), index), nullptr);
    model.setData(index, QStringLiteral("keep"));
    delegate.setModelData(nullptr, &model, index);
    EXPECT_TRUE(index.data().toString().isEmpty()); // the null text is written all the same
}

TEST(DoubleValueDelegate, LiveWritesInsideTheRangeOnly)
{
    LocaleScope scope(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    model.setData(index, QStringLiteral("50.0"));
    DoubleValueDelegate delegate;
    delegate.setEditorType(1);
    delegate.setRange(0, 100);
    delegate.setDecimals(1);
    QSignalSpy changed(&delegate, &DoubleValueDelegate::valueChanged);
    QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
    std::unique_ptr<QWidget> editor(delegate.createEditor(nullptr, QStyleOptionViewItem(), index));
    auto *spin = qobject_cast<QDoubleSpinBox *>(editor.get());
    delegate.setEditorData(spin, index);
    // A view may load an open editor more than once. A second connection would make the single
    // change below count as 2.
    delegate.setEditorData(spin, index); // connected once only
    // Loading the editor may already have emitted the signal, so counting starts afresh here.
    changed.clear();

    spin->setValue(42.24); // the spin box keeps 42.2
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(index.data().toString(), QStringLiteral("42.2"));
    // The model already holds 42.2, but code that waits for dataChanged does not learn of a live
    // edit.
    EXPECT_EQ(dataChanged.count(), 0); // views are not told
    // Live writes need a value strictly between the ends: 0.0 and 100.0 are both left out, so the
    // count stays at 1 and the model at 42.2.
    for (double end : { 0.0, 100.0 }) {
        spin->setValue(end);
        EXPECT_EQ(changed.count(), 1) << end;
    }
    EXPECT_EQ(index.data().toString(), QStringLiteral("42.2"));
    // The loop left the spin box at 100, which the commit writes with one decimal.
    delegate.setModelData(spin, &model, index); // the commit writes the end
    EXPECT_EQ(index.data().toString(), QStringLiteral("100.0"));
    // 10 lies inside the range and would be written live if the editor were still connected.
    spin->setValue(10);
    EXPECT_EQ(changed.count(), 1); // disconnected by the commit
}

TEST(DoubleValueDelegate, UnreadableTextOpensAtZeroClamped)
{
    LocaleScope scope(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    // This is German notation for 1234.5. The US locale cannot read it, so the value falls back to
    // 0, which the range 5 to 10 raises to 5.
    model.setData(index, QStringLiteral("1.234,5"));
    DoubleValueDelegate delegate;
    delegate.setEditorType(1);
    delegate.setRange(5, 10);
    std::unique_ptr<QWidget> editor(delegate.createEditor(nullptr, QStyleOptionViewItem(), index));
    delegate.setEditorData(editor.get(), index);
    EXPECT_DOUBLE_EQ(qobject_cast<QDoubleSpinBox *>(editor.get())->value(), 5.0);
}

TEST(ColorDelegate, CommitSetsNameAndDecoration)
{
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    model.setData(index, QStringLiteral("#ff0000"));
    ColorDelegate delegate;
    std::unique_ptr<QWidget> editor(delegate.createEditor(nullptr, QStyleOptionViewItem(), index));
    auto *box = qobject_cast<ComboColorBox *>(editor.get());
    ASSERT_NE(box, nullptr);
    delegate.setEditorData(box, index);
    EXPECT_EQ(box->color(), QColor(Qt::red));
    box->setColorName(QStringLiteral("#00ff00"));
    delegate.setModelData(box, &model, index);
    // Compared with the box's own name and not with the literal, so the spelling of the colour is
    // left to the box.
    EXPECT_EQ(index.data(Qt::EditRole).toString(), box->colorName());
    // Qt's standard delegate paints a QColor in this role as a swatch, so name and swatch have to
    // change together.
    EXPECT_EQ(index.data(Qt::DecorationRole).value<QColor>(), QColor(Qt::green));

    QStyleOptionViewItem option;
    option.rect = QRect(3, 4, 50, 20);
    delegate.updateEditorGeometry(box, option, index);
    EXPECT_EQ(box->geometry(), option.rect);
}

namespace {

class UniqueTextDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Used words go to the program settings: keep them in a folder of the test's own.
        ASSERT_TRUE(config.isValid());
        // setPath only affects QSettings objects created later, so it has to come before the
        // delegate stores its first word.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        QStandardItem *root = model.invisibleRootItem();
        for (const char *name : { "Line 1", "Line 2", "Line 3" }) {
            auto *item = new QStandardItem(QLatin1String(name));
            item->setData(true, EditableRole);
            root->appendRow({ item, new QStandardItem(QStringLiteral("Line 9")) });
        }
        auto *other = new QStandardItem(QStringLiteral("Line 4"));
        root->child(0)->appendRow(other); // another parent
        auto *locked = new QStandardItem(QStringLiteral("Locked"));
        root->appendRow(locked);
    }

    void TearDown() override
    {
        // googletest calls TearDown before the members are destroyed, so the path is changed while
        // the temporary folder still exists.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString());
    }

    QModelIndex line(int row) { return model.index(row, 0); }

    QTemporaryDir config;
    QStandardItemModel model;
    UniqueTextDelegate delegate;
};

} // namespace

TEST_F(UniqueTextDelegateTest, OnlyEditableItemsGetAnEditor)
{
    EXPECT_EQ(delegate.createEditor(nullptr, QStyleOptionViewItem(), model.index(3, 0)), nullptr);
    std::unique_ptr<QWidget> editor(
        delegate.createEditor(nullptr, QStyleOptionViewItem(), line(1)));
    ASSERT_NE(qobject_cast<NegativeLineEdit *>(editor.get()), nullptr);
    delegate.setEditorData(editor.get(), line(1));
    EXPECT_EQ(qobject_cast<QLineEdit *>(editor.get())->text(), QStringLiteral("Line 2"));
}

TEST_F(UniqueTextDelegateTest, CommitsAcceptOnlyNewNames)
{
    const struct
    {
        const char *text;
        bool accepted;
        const char *stored;
    } cases[] = {
        { "Line 4", true, "Line 4" }, // other parent and column do not count
        { "Line 4", false, "Line 4" }, // unchanged now
        { "Line 3", false, "Line 4" }, { "", false, "Line 4" },
        { "line 1", true, "line 1" }, // case-sensitive
        { "Line 9", true, "Line 9" },
    };
    for (const auto &c : cases) {
        // Made directly and not by createEditor, so no validator from there is involved:
        // setModelData itself has to refuse a bad name.
        NegativeLineEdit editor;
        editor.setText(QLatin1String(c.text));
        delegate.setModelData(&editor, &model, line(1));
        // Each commit has to write this role, also on refusal, or the true of an earlier commit
        // would remain.
        EXPECT_EQ(line(1).data(EditAcceptedRole).toBool(), c.accepted) << c.text;
        EXPECT_EQ(line(1).data().toString(), QLatin1String(c.stored)) << c.text;
    }
    // An accepted name stays in the used words although the item has been renamed twice since.
    EXPECT_TRUE(GuiNameSpace::lastUsedWords().contains(QStringLiteral("Line 4")));
}

TEST_F(UniqueTextDelegateTest, NegativeListAndCompleter)
{
    GuiNameSpace::appendUsedWord(QStringLiteral("zeta"));
    GuiNameSpace::appendUsedWord(QStringLiteral("Alpha"));
    GuiNameSpace::appendUsedWord(QStringLiteral("beta"));
    std::unique_ptr<QWidget> editor(
        delegate.createEditor(nullptr, QStyleOptionViewItem(), line(1)));
    auto *line2 = qobject_cast<NegativeLineEdit *>(editor.get());
    QSignalSpy negated(line2, &NegativeLineEdit::negated);
    line2->setText(QStringLiteral("Line 3"));
    // setText may emit more than once, so only the last state is compared.
    ASSERT_GE(negated.count(), 1);
    EXPECT_TRUE(negated.last().at(0).toBool());
    line2->setText(QStringLiteral("Line 2")); // its own name is not refused
    EXPECT_FALSE(negated.last().at(0).toBool());

    auto *words = qobject_cast<QStringListModel *>(line2->completer()->model());
    ASSERT_NE(words, nullptr);
    QStringList sorted = words->stringList();
    // QString's < compares code units, so capitals come before small letters: "Zeta" would have to
    // stand before "alpha".
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    EXPECT_TRUE(sorted.contains(QStringLiteral("zeta")));
}

TEST(ObjectNamePattern, ValidatorCases)
{
    const QRegularExpressionValidator validator { QRegularExpression(objectNamePattern) };
    // The letters "Ё" and "ё" lie outside the Unicode run from "А" to "я", so a pattern with that
    // range alone would refuse them. They have cases of their own for this reason.
    const struct
    {
        QString text;
        bool acceptable;
    } cases[] = {
        { "Line 1", true },  { "a", true },      { "Профиль Ёлки ё-1_~", true },
        { "Ё", true },       { " Line", false }, { "Line ", false },
        { "Line.1", false }, { "a/b", false },   { "", false },
    };
    for (const auto &c : cases) {
        QString text = c.text;
        int pos = 0;
        // validate takes its arguments by non-const reference, hence the local copies.
        // Intermediate counts as not acceptable here.
        EXPECT_EQ(validator.validate(text, pos) == QValidator::Acceptable, c.acceptable)
            << c.text.toStdString();
    }
    // Fixes the role numbers, which lie below Qt::UserRole (256); renumbering the roles fails the
    // test.
    EXPECT_EQ(int(EditableRole), 133);
    EXPECT_EQ(int(EditAcceptedRole), 132);
}

// Every claim of the rule shown beside a refused character holds for the pattern.
TEST(ObjectNamePattern, TheRuleSaysWhatThePatternTakes)
{
    const QString rule = objectNameRule();
    const struct
    {
        const char *claim;
        QStringList takes;
        QStringList refuses;
    } claims[] = {
        { "spaces inside it, one or more", { "a b", "a  b", "Line   5 a" }, {} },
        { "but not at its start or end", {}, { " a", "a ", "  a  b" } },
        { "digits, \"-\", \"_\" and \"~\"", { "1-2_3~" }, {} },
        { "such as \".\", cannot be typed", {}, { "a.b" } },
    };
    for (const auto &c : claims) {
        // The claim has to occur word for word in the rule, so rewording the rule means changing
        // this table as well.
        EXPECT_TRUE(rule.contains(QLatin1String(c.claim))) << c.claim;
        for (const QString &name : c.takes)
            EXPECT_TRUE(isObjectName(name)) << qPrintable(name);
        for (const QString &name : c.refuses)
            EXPECT_FALSE(isObjectName(name)) << qPrintable(name);
    }
}

TEST(UniqueTextDelegate, PatternCanBeReplaced)
{
    UniqueTextDelegate delegate;
    EXPECT_EQ(delegate.pattern(), objectNamePattern);
    // Has to come before createEditor, which builds the validator from the pattern.
    delegate.setPattern(QStringLiteral("[0-9]+"));
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), true, EditableRole);
    std::unique_ptr<QWidget> editor(
        delegate.createEditor(nullptr, QStyleOptionViewItem(), model.index(0, 0)));
    auto *validator = qobject_cast<const QRegularExpressionValidator *>(
        qobject_cast<QLineEdit *>(editor.get())->validator());
    ASSERT_NE(validator, nullptr);
    EXPECT_EQ(validator->regularExpression().pattern(), QStringLiteral("[0-9]+"));
}
