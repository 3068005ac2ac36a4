/*
 * Checks a tree widget of named, checkable rows through its own calls and through the model behind
 * its view. The first tests cover row ids, where rows are placed, the columns and which cells open
 * an editor. The parameterised test builds one fixed tree, changes check states or texts in the
 * model as a click or an edit would, and then compares the state of each row and the number of
 * signals sent. Each test makes its own widget, so ids start at 0 again and no state passes
 * between tests.
 */
#include <hubobjecttreemodel.h>
#include <hubobjecttreewidget.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Takes the first QTreeView among the widget's children; a second one in the widget would make the
// choice uncertain.
QTreeView *viewOf(HubObjectTreeWidget &widget)
{
    return widget.findChild<QTreeView *>();
}

// Null when the model is of another class, and the callers use the result unchecked.
QStandardItemModel *modelOf(HubObjectTreeWidget &widget)
{
    return qobject_cast<QStandardItemModel *>(viewOf(widget)->model());
}

} // namespace

// Ids count on for the life of the widget: 0 to 4, then after a clear 5 and 6, then 7. An id kept
// from before a clear can therefore not point at a newer row.
TEST(HubObjectTreeWidget, IdsRiseAndAreNotReusedAfterClear)
{
    HubObjectTreeWidget widget;
    QList<int> ids;
    for (int i = 0; i < 5; ++i)
        ids << widget.addItem(QStringLiteral("row %1").arg(i), QIcon(), 2, QString(), false, -1);
    EXPECT_EQ(ids, QList<int>({ 0, 1, 2, 3, 4 }));

    widget.clear();
    EXPECT_EQ(modelOf(widget)->rowCount(), 0);
    // An id of the earlier filling names no row any more.
    EXPECT_TRUE(widget.itemData(2).name.isEmpty());
    EXPECT_EQ(widget.addItem(QStringLiteral("again"), QIcon(), 2, QString(), false, -1), 5);
    // The new id 5 works as a parent at once, although its row is the first in the model again:
    // ids are not row numbers.
    EXPECT_EQ(widget.addItem(QStringLiteral("child"), QIcon(), 2, QString(), false, 5), 6);
    widget.clear();
    EXPECT_EQ(widget.addItem(QStringLiteral("third"), QIcon(), 2, QString(), false, -1), 7);
}

TEST(HubObjectTreeWidget, NegativeParentsAppendTopLevelRowsAndEveryRowStartsChecked)
{
    HubObjectTreeWidget widget;
    const int first =
        widget.addItem(QStringLiteral("a"), QIcon(), 0, QStringLiteral("x"), false, -1);
    // -7 is treated like -1: the row lands at the top level, after "a".
    const int second = widget.addItem(QStringLiteral("b"), QIcon(), 1, QString(), false, -7);
    const int child = widget.addItem(QStringLiteral("c"), QIcon(), 0, QString(), false, first);
    QStandardItemModel *model = modelOf(widget);
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->item(1)->text(), QStringLiteral("b"));
    EXPECT_EQ(model->item(0)->child(0)->text(), QStringLiteral("c"));
    for (int id : { first, second, child })
        EXPECT_EQ(widget.itemData(id).checkState, int(Qt::Checked)) << id;

    const HubObjectTreeItemData data = widget.itemData(first);
    EXPECT_EQ(data.name, QStringLiteral("a"));
    EXPECT_EQ(data.extra, QStringLiteral("x"));
    EXPECT_TRUE(data.editable);
    // The parent row shows its children.
    EXPECT_TRUE(viewOf(widget)->isExpanded(model->item(0)->index()));
}

TEST(HubObjectTreeWidget, ViewSetUp)
{
    HubObjectTreeWidget widget;
    QTreeView *view = viewOf(widget);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->columnWidth(0), 200);
    EXPECT_FALSE(view->header()->sectionsMovable());
    QStandardItemModel *model = modelOf(widget);
    EXPECT_NE(qobject_cast<HubObjectTreeModel *>(model), nullptr);
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Extra"));

    // Section 1 is the "Extra" column; both directions are tried, as a call that only hides would
    // pass the first check.
    widget.setExtraVisible(false);
    EXPECT_TRUE(view->header()->isSectionHidden(1));
    widget.setExtraVisible(true);
    EXPECT_FALSE(view->header()->isSectionHidden(1));
}

// An editor is a QLineEdit created as a child of the view, so finding one or none tells whether
// editing began. The refused cells come first, since an open editor would still be found by the
// checks after it.
TEST(HubObjectTreeWidget, OnlyEditableRowsOpenAnEditor)
{
    HubObjectTreeWidget widget;
    widget.resize(400, 300);
    widget.show();
    widget.addItem(QStringLiteral("fixed"), QIcon(), 2, QString(), false, -1);
    widget.addItem(QStringLiteral("open"), QIcon(), 2, QString(), true, -1);
    QTreeView *view = viewOf(widget);
    QStandardItemModel *model = modelOf(widget);

    view->edit(model->item(0)->index());
    EXPECT_EQ(view->findChild<QLineEdit *>(), nullptr);
    // The extra column never edits.
    view->edit(model->item(1, 1)->index());
    EXPECT_EQ(view->findChild<QLineEdit *>(), nullptr);
    view->edit(model->item(1)->index());
    auto *editor = view->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("open"));
}

// A tree of three levels:
//   R - A - a1, a2, a3
//     - B - b1 - b11
struct PropagationCase
{
    const char *name;
    // Rows set in turn to a state, as a user or the code would.
    QList<QPair<QString, Qt::CheckState>> changes;
    // Rows renamed after the changes (text changes run the propagation too).
    QStringList renamed;
    // Rows not named here must be checked, so an empty map expects the whole tree checked.
    QMap<QString, Qt::CheckState> expected;
};

void PrintTo(const PropagationCase &c, std::ostream *os)
{
    *os << c.name;
}

class HubObjectTreePropagation : public ::testing::TestWithParam<PropagationCase>
{
};

TEST_P(HubObjectTreePropagation, KeepsTheTreeConsistent)
{
    const PropagationCase &c = GetParam();
    HubObjectTreeWidget widget;
    QMap<QString, int> ids;
    // A parent must be added before its children: looking up an unknown name in the map would
    // insert id 0, which is R, and the row would silently hang there.
    auto add = [&](const QString &name, const QString &parent) {
        ids[name] =
            widget.addItem(name, QIcon(), 2, QString(), false, parent.isEmpty() ? -1 : ids[parent]);
    };
    add(QStringLiteral("R"), QString());
    add(QStringLiteral("A"), QStringLiteral("R"));
    for (const char *child : { "a1", "a2", "a3" })
        add(QLatin1String(child), QStringLiteral("A"));
    add(QStringLiteral("B"), QStringLiteral("R"));
    add(QStringLiteral("b1"), QStringLiteral("B"));
    add(QStringLiteral("b11"), QStringLiteral("b1"));

    QStandardItemModel *model = modelOf(widget);
    // Finds a row by its current text, so after a rename the old name gives null. That is why the
    // check changes run before the renames.
    auto item = [&](const QString &name) {
        const QList<QStandardItem *> found =
            model->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    };
    // Both spies start after the tree is built, so signals from adding the rows are not counted.
    QSignalSpy layouts(model, &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(model, &QStandardItemModel::itemChanged);
    for (const auto &change : c.changes)
        model->setData(item(change.first)->index(), change.second, Qt::CheckStateRole);
    for (const QString &name : c.renamed)
        item(name)->setText(name + QStringLiteral(" renamed"));
    // One report per change made from outside: the propagated states make none.
    const int outside = c.changes.size() + c.renamed.size();
    // Unchecking A, for example, also changes a1, a2, a3 and R, yet each signal may come once
    // only.
    EXPECT_EQ(layouts.count(), outside);
    EXPECT_EQ(changed.count(), outside);

    // Goes by id and not by text, because a renamed row keeps its id while its text no longer
    // matches the key.
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        const Qt::CheckState expected = c.expected.value(it.key(), Qt::Checked);
        EXPECT_EQ(widget.itemData(it.value()).checkState, int(expected)) << qPrintable(it.key());
    }
}

const Qt::CheckState U = Qt::Unchecked;
const Qt::CheckState P = Qt::PartiallyChecked;
const Qt::CheckState C = Qt::Checked;

// A state goes down to all descendants, and the ancestors are then worked out from their children.
// With a2 unchecked, A has mixed children and turns partial, and so does R. With a1 to a3
// unchecked A is unchecked, but R stays partial because B is checked. Checking B also checks b1
// and b11, while the unchecked a1 keeps A and R partial. In the rename case a1 has made A partial;
// the new text pushes that state down, so a1, a2 and a3 become partial too.
INSTANTIATE_TEST_SUITE_P(
    Cases, HubObjectTreePropagation,
    ::testing::Values(
        PropagationCase {
            "OneOfThreeUnchecked", { { "a2", U } }, {}, { { "a2", U }, { "A", P }, { "R", P } } },
        PropagationCase { "AllThreeUnchecked",
                          { { "a1", U }, { "a2", U }, { "a3", U } },
                          {},
                          { { "a1", U }, { "a2", U }, { "a3", U }, { "A", U }, { "R", P } } },
        PropagationCase { "EverythingUncheckedBelowTheRoot",
                          { { "a1", U }, { "a2", U }, { "a3", U }, { "b11", U } },
                          {},
                          { { "a1", U },
                            { "a2", U },
                            { "a3", U },
                            { "A", U },
                            { "b11", U },
                            { "b1", U },
                            { "B", U },
                            { "R", U } } },
        PropagationCase { "GroupUncheckedCarriesDown",
                          { { "A", U } },
                          {},
                          { { "a1", U }, { "a2", U }, { "a3", U }, { "A", U }, { "R", P } } },
        PropagationCase {
            "CheckingARowOverMixedDescendants", { { "a1", U }, { "b11", U }, { "R", C } }, {}, {} },
        PropagationCase { "CheckingAMiddleRowRecomputesAncestors",
                          { { "a1", U }, { "b11", U }, { "B", C } },
                          {},
                          { { "a1", U }, { "A", P }, { "R", P } } },
        PropagationCase { "PartialPushedDown",
                          { { "B", P } },
                          {},
                          { { "B", P }, { "b1", P }, { "b11", P }, { "R", P } } },
        PropagationCase { "TextChangePushesTheCurrentState",
                          { { "a1", U } },
                          { QStringLiteral("A") },
                          { { "a1", P }, { "a2", P }, { "a3", P }, { "A", P }, { "R", P } } }),
    [](const ::testing::TestParamInfo<PropagationCase> &info) {
        return std::string(info.param.name);
    });
