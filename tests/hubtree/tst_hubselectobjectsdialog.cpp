/*
 * Runs the object selection dialog on objects made through the fixture and checks which rows it
 * lists, how ticks spread through its tree and which ids it hands back. A test creates objects,
 * sets the project and the type mask, queues a zero timer and then blocks in exec(); the timer's
 * code runs inside that call and closes the dialog, in the table cases after changing ticks and
 * recording the tree. The ids are read once exec() has returned. The table covers content and
 * ticks, while the last two tests cover ids that are no project and a dialog used more than once.
 */
#include "../hub/hubfixture.h"

#include <hubselectobjectsdialog.h>

#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

namespace {

using Type = DBNameSpace::ObjectType;

// Cases are built by position, so a field added or moved here shifts the values in every case of
// the table below.
struct SelectCase
{
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char *name;
    // Objects created under the project, in order.
    QList<QPair<Type, QString>> objects;
    // Type values joined as bits: 12 is 4 + 8 and lists lines and surveys, while 0 leaves the
    // project row alone.
    int mask;
    // Rows unticked while the dialog runs; a group row as "[type]".
    QStringList untick;
    bool accept;
    // Expected rows, depth-first: indentation by depth, group rows as "[type]", then "=" and the
    // check state (0, 1, 2).
    QStringList tree;
    // Names in the order the dialog returns them, which follows the tree and not the order of
    // creation.
    QStringList selected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SelectCase.
void PrintTo(const SelectCase &c, std::ostream *os)
{
    *os << c.name;
}

class HubSelectObjects : public HubFixture, public ::testing::WithParamInterface<SelectCase>
{
protected:
    // The rows of the dialog's tree in the notation of SelectCase::tree.
    QStringList treeRows(HubSelectObjectsDialog &dialog)
    {
        QStringList rows;
        // The view must hold the item model directly; with a proxy in between, the cast would give
        // null.
        auto *model = qobject_cast<QStandardItemModel *>(dialog.findChild<QTreeView *>()->model());
        walk(model->invisibleRootItem(), 0, &rows);
        return rows;
    }

    // Writes a row before its children, so the list reads from top to bottom like the fully opened
    // tree. The project is at depth 0, groups are at 1 and objects at 2.
    void walk(QStandardItem *parent, int depth, QStringList *rows)
    {
        for (int row = 0; row < parent->rowCount(); ++row) {
            QStandardItem *item = parent->child(row);
            QString text = item->text();
            for (Type t :
                 { DBNameSpace::Line, DBNameSpace::Survey, DBNameSpace::Sps, DBNameSpace::Basemap,
                   DBNameSpace::BinningGrid, DBNameSpace::Window, DBNameSpace::Body }) {
                // Group rows carry the type's display name, swapped here for its number so that
                // the expected trees do not depend on wording. The depth test leaves alone an
                // object that happens to be named like a type.
                if (depth == 1 && text == manager->typeNames(t, RussianNameSpace::Nominative))
                    text = QStringLiteral("[%1]").arg(int(t));
            }
            *rows << QString(depth, QLatin1Char(' ')) + text + QLatin1Char('=')
                    + QString::number(item->checkState());
            walk(item, depth + 1, rows);
        }
    }

    // Runs the dialog; while it shows, unticks the rows and presses OK or Cancel.
    int run(HubSelectObjectsDialog &dialog, const QStringList &untick, bool accept,
            QStringList *shown = nullptr)
    {
        // Must be queued before exec(), which blocks in its own event loop; the timer fires once
        // that loop runs. Capturing by reference works because exec() returns only after the click
        // below, while the arguments are still alive.
        QTimer::singleShot(0, &dialog, [&] {
            auto *model =
                qobject_cast<QStandardItemModel *>(dialog.findChild<QTreeView *>()->model());
            for (QString name : untick) {
                // For "[4]", mid(1) gives "4]" and chopped(1) gives "4", which is turned back into
                // the display name of that type. The loop variable is a copy, so the case itself
                // stays unchanged.
                if (name.startsWith(QLatin1Char('[')))
                    name = manager->typeNames(Type(name.mid(1).chopped(1).toInt()),
                                              RussianNameSpace::Nominative);
                const QList<QStandardItem *> found =
                    model->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
                // Names to untick must occur once in the whole tree. The check is not fatal on
                // purpose of control flow: leaving the lambda here would skip the click and exec()
                // would never return.
                EXPECT_EQ(found.size(), 1) << qPrintable(name);
                // Only this one row is set; the changes in its parents and children that the
                // expected trees show have to come from the dialog.
                if (!found.isEmpty())
                    model->setData(found.first()->index(), Qt::Unchecked, Qt::CheckStateRole);
            }
            // Taken after the unticking and before the click, so it shows the final ticks while
            // the dialog is still open.
            if (shown)
                *shown = treeRows(dialog);
            dialog
                .findChild<QPushButton *>(accept ? QStringLiteral("pushButton")
                                                 : QStringLiteral("pushButton_2"))
                ->click();
        });
        return dialog.exec();
    }

    // Keeps the order of the ids. Each id must belong to an existing object, since the result of
    // the lookup is used directly.
    QStringList names(const QList<int> &ids)
    {
        QStringList result;
        for (int id : ids)
            result << manager->object(id)->name();
        return result;
    }
};

} // namespace

TEST_P(HubSelectObjects, ListsAndReturnsTheTickedObjects)
{
    const SelectCase &c = GetParam();
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    ASSERT_TRUE(project);
    // Objects of another project never show.
    HubObject *other = create(DBNameSpace::Project, QStringLiteral("Other"));
    create(DBNameSpace::Line, QStringLiteral("Foreign"), other->objectId());
    for (const auto &object : c.objects)
        ASSERT_TRUE(create(object.first, object.second, project->objectId()));

    HubSelectObjectsDialog dialog;
    // Read before the dialog is shown, when no window system has had a chance to resize it.
    EXPECT_EQ(dialog.size(), QSize(362, 286));
    dialog.setProjectId(project->objectId());
    dialog.setObjectTypes(c.mask);
    QStringList shown;
    EXPECT_EQ(run(dialog, c.untick, c.accept, &shown), c.accept ? 1 : 0);
    EXPECT_EQ(shown, c.tree);
    // Read after exec() and also for a cancelled run, so the dialog has to keep its ticks after
    // closing.
    EXPECT_EQ(names(dialog.selectedObjects()), c.selected);
}

const Type L = DBNameSpace::Line;
const Type S = DBNameSpace::Survey;

// Objects are often created out of tree order to show that groups follow the type number: "W" is
// made first in EveryTypeButBodies but comes last, under 128, and the body "Settings" gets no row.
// Ticks are traced both ways. In GroupUnticked, clearing "[4]" sets L1 and L2 to 0, and P drops to
// 1 because "[8]" is still 2. In OneOfTwoUnticked, clearing L1 alone leaves both "[4]" and P at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HubSelectObjects,
    ::testing::Values(SelectCase { "TwoLinesNoSurvey",
                                   { { L, "L1" }, { L, "L2" } },
                                   12,
                                   {},
                                   true,
                                   { "P=2", " [4]=2", "  L1=2", "  L2=2" },
                                   { "L1", "L2" } },
                      SelectCase { "EveryTypeButBodies",
                                   { { DBNameSpace::Window, "W" },
                                     { DBNameSpace::BinningGrid, "G" },
                                     { DBNameSpace::Basemap, "M" },
                                     { DBNameSpace::Sps, "X" },
                                     { DBNameSpace::Body, "Settings" },
                                     { S, "S1" },
                                     { L, "L1" } },
                                   255,
                                   {},
                                   true,
                                   { "P=2", " [4]=2", "  L1=2", " [8]=2", "  S1=2", " [16]=2",
                                     "  X=2", " [32]=2", "  M=2", " [64]=2", "  G=2", " [128]=2",
                                     "  W=2" },
                                   { "L1", "S1", "X", "M", "G", "W" } },
                      SelectCase { "MaskZero", { { L, "L1" } }, 0, {}, true, { "P=2" }, {} },
                      SelectCase { "MaskLeavesOtherTypesOut",
                                   { { L, "L1" }, { DBNameSpace::Sps, "X" } },
                                   16,
                                   {},
                                   true,
                                   { "P=2", " [16]=2", "  X=2" },
                                   { "X" } },
                      SelectCase { "GroupUnticked",
                                   { { L, "L1" }, { L, "L2" }, { S, "S1" } },
                                   12,
                                   { "[4]" },
                                   true,
                                   { "P=1", " [4]=0", "  L1=0", "  L2=0", " [8]=2", "  S1=2" },
                                   { "S1" } },
                      SelectCase { "OneOfTwoUnticked",
                                   { { L, "L1" }, { L, "L2" } },
                                   12,
                                   { "L1" },
                                   true,
                                   { "P=1", " [4]=1", "  L1=0", "  L2=2" },
                                   { "L2" } },
                      SelectCase { "CancelStillReportsTheTickedRows",
                                   { { S, "S1" }, { L, "L1" }, { L, "L2" } },
                                   12,
                                   { "L2" },
                                   false,
                                   { "P=1", " [4]=1", "  L1=2", "  L2=0", " [8]=2", "  S1=2" },
                                   { "L1", "S1" } }),
    [](const ::testing::TestParamInfo<SelectCase> &info) { return std::string(info.param.name); });

TEST_F(HubFixture, SelectObjectsWithoutAProjectShowsAnEmptyTree)
{
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    // Gives the store something to list, so an empty tree comes from the id passed and not from
    // missing objects. The line's own id also serves as an id that exists but is no project.
    HubObject *line = create(DBNameSpace::Line, QStringLiteral("L1"), project->objectId());
    for (int id : { -1, 9999, line->objectId() }) {
        HubSelectObjectsDialog dialog;
        dialog.setProjectId(id);
        dialog.setObjectTypes(255);
        // Starts at -1 so that a timer that never ran cannot pass for an empty tree.
        int rows = -1;
        QTimer::singleShot(0, &dialog, [&] {
            rows = dialog.findChild<QTreeView *>()->model()->rowCount();
            dialog.accept();
        });
        EXPECT_EQ(dialog.exec(), 1);
        EXPECT_EQ(rows, 0) << id;
        EXPECT_TRUE(dialog.selectedObjects().isEmpty()) << id;
    }
}

TEST_F(HubFixture, SelectObjectsSecondExecStartsAfresh)
{
    HubObject *first = create(DBNameSpace::Project, QStringLiteral("P1"));
    HubObject *second = create(DBNameSpace::Project, QStringLiteral("P2"));
    for (const char *name : { "A", "B", "C" })
        create(DBNameSpace::Line, QLatin1String(name), first->objectId());
    create(DBNameSpace::Survey, QStringLiteral("Z"), second->objectId());

    HubSelectObjectsDialog dialog;
    // Set once for all three runs; the dialog has to keep the mask when the project changes.
    dialog.setObjectTypes(12);
    dialog.setProjectId(first->objectId());
    // A single-shot timer serves one exec() only, so each run below queues its own; without it the
    // call would block.
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    dialog.exec();
    EXPECT_EQ(dialog.selectedObjects().size(), 3);

    dialog.setProjectId(second->objectId());
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    dialog.exec();
    const QList<int> selected = dialog.selectedObjects();
    // Fatal because first() below needs a non-empty list. Rows kept from the first run would give
    // 4 here, three lines and one survey.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(manager->object(selected.first())->name(), QStringLiteral("Z"));

    // A project that is gone leaves nothing of the earlier filling behind.
    dialog.setProjectId(-1);
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    dialog.exec();
    EXPECT_TRUE(dialog.selectedObjects().isEmpty());
}
