/*
 * Drives the object manager dialog as a user would, through its tree, check boxes, in-place editor
 * and buttons, and compares the rows, the pane beside them and the stored objects. Each test
 * creates its objects first and then calls setCurrentObject, which fills the tree for a project;
 * later changes reach the rows through the manager that the dialog follows. The store can be told
 * to refuse updates and the prompter is given its answers beforehand, so failures and
 * confirmations run without a user. Rows are looked up by their text, so the names in one test
 * must differ.
 */
#include "panesfixture.h"

#include <dbprojecttype.h>
#include <dbunreadableobject.h>
#include <hubobjectmanagerdialog.h>
#include <hubobjectoperations.h>
#include <hubobjecttreeitem.h>
#include <objectname.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// Holds a new dialog for each test. The raw pointers are children of that dialog, found by object
// name, and are valid only from SetUp until TearDown resets it.
class ObjectManagerDialog : public PanesFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because it creates the project and sets projectId.
        PanesFixture::SetUp();
        dialog = std::make_unique<HubObjectManagerDialog>();
        tree = dialog->findChild<QTreeWidget *>(QStringLiteral("pTreeWidget"));
        stack = dialog->findChild<QStackedWidget *>(QStringLiteral("pStackedWidget"));
        removeButton = dialog->findChild<QToolButton *>(QStringLiteral("pToolButtonRemove"));
        newButton = dialog->findChild<QToolButton *>(QStringLiteral("pToolButtonNew"));
        // findChild returns null for an object name that does not exist, so a renamed widget stops
        // here and not at a later null pointer.
        ASSERT_TRUE(tree && stack && removeButton && newButton);
    }

    void TearDown() override
    {
        // The dialog goes before the base fixture is torn down, so it does not outlive the objects
        // it shows.
        dialog.reset();
        PanesFixture::TearDown();
    }

    HubObjectTreeItem *row(const QString &text) const
    {
        // The search covers all levels and compares the text exactly. No match and several matches
        // both give null, so a name that is also a group title, or is used twice, can't be found.
        const QList<QTreeWidgetItem *> found =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? static_cast<HubObjectTreeItem *>(found.first()) : nullptr;
    }

    QTreeWidgetItem *group(DBNameSpace::ObjectType type) const
    {
        // A group has no object id to search by, so it is found by its title, which the manager
        // supplies.
        return row(manager->typeNames(type, RussianNameSpace::Nominative));
    }

    QStringList rowTexts(QTreeWidgetItem *parent) const
    {
        // A null parent gives an empty list, the same as a group without rows.
        QStringList texts;
        for (int i = 0; parent && i < parent->childCount(); ++i)
            texts.append(parent->child(i)->text(0));
        return texts;
    }

    QString shownText() const
    {
        // Empty when the current page is no tab widget, such as the empty page.
        QTextBrowser *shown = browser(currentPane(stack));
        return shown ? shown->toPlainText() : QString();
    }

    // Types an in-place edit of the row and closes the editor with the key.
    void edit(QTreeWidgetItem *item, const QString &text, int key = Qt::Key_Return)
    {
        tree->setCurrentItem(item);
        tree->editItem(item, 0);
        // The item view creates its editor as a child of the viewport, so it can be found there as
        // soon as editItem returns.
        auto *editor = tree->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        // Return commits the text and closes the editor; Escape closes it without a commit.
        QTest::keyClick(editor, Qt::Key(key));
        // The delegate commits queued, and the rename follows the closed editor queued.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }

    // The store reports the parent updated too.
    static int updatesOf(const QSignalSpy &spy, int id)
    {
        // Each comparison adds 0 or 1: reported ids 7, 1, 7 give 2 for id 7. The parent's own
        // reports are thus left out.
        int count = 0;
        for (const QList<QVariant> &arguments : spy)
            count += arguments.first().toInt() == id;
        return count;
    }

    std::unique_ptr<HubObjectManagerDialog> dialog;
    QTreeWidget *tree = nullptr;
    QStackedWidget *stack = nullptr;
    QToolButton *removeButton = nullptr;
    QToolButton *newButton = nullptr;
};

TEST_F(ObjectManagerDialog, FormAndNewActions)
{
    EXPECT_EQ(dialog->size(), QSize(841, 491));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Form"));
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(tree->header()->sectionsMovable());
    EXPECT_EQ(tree->headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(newButton->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_FALSE(removeButton->icon().isNull());

    struct Case
    {
        const char *name;
        const char *text;
        int type;
    };
    const Case cases[] = {
        { "pActionNew2DLine", "New 2D Line...", DBNameSpace::Line },
        { "pActionNew3DSurvey", "New 3D Survey...", DBNameSpace::Survey },
        { "pActionNewSps", "New SPS...", DBNameSpace::Sps },
    };
    // Collected in the order of the cases, so the list comparison below also checks the order of
    // the button's menu.
    QList<QAction *> actions;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *action = dialog->findChild<QAction *>(QLatin1String(c.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QLatin1String(c.text));
        // The action carries its object type as data, which ties the menu entry to what it
        // creates.
        EXPECT_EQ(action->data().toInt(), c.type);
        EXPECT_FALSE(action->icon().isNull());
        actions.append(action);
    }
    EXPECT_EQ(newButton->actions(), actions);
    // Before any choice is made, the 2D line is what a plain click would create.
    EXPECT_EQ(newButton->defaultAction(), actions.first());
}

TEST_F(ObjectManagerDialog, ProjectWithoutObjectsShowsAGroupPerChildTypeButBodies)
{
    dialog->setCurrentObject(projectId);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    auto *top = static_cast<HubObjectTreeItem *>(tree->topLevelItem(0));
    EXPECT_EQ(top->text(0), QStringLiteral("P"));
    EXPECT_EQ(top->objectType(), int(DBNameSpace::Project));
    EXPECT_EQ(top->objectId(), projectId);
    EXPECT_TRUE(top->isExpanded());
    EXPECT_EQ(tree->currentItem(), top);

    const auto *projectType =
        static_cast<const DBProjectType *>(manager->objectType(DBNameSpace::Project));
    // Bodies are a child type of the project, so their absence from the list below is the dialog's
    // choice and not a gap in the type.
    ASSERT_TRUE(projectType->childTypes().contains(DBNameSpace::Body));
    // The order counts: the loop compares the group at index i with the type at index i.
    const QList<int> expected {
        DBNameSpace::Line,    DBNameSpace::Survey,      DBNameSpace::Sps,
        DBNameSpace::Basemap, DBNameSpace::BinningGrid, DBNameSpace::Window
    };
    // Has to hold before the loop, which uses child(i) without a null check.
    ASSERT_EQ(top->childCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        auto *group = static_cast<HubObjectTreeItem *>(top->child(i));
        const auto type = DBNameSpace::ObjectType(expected.at(i));
        SCOPED_TRACE(type);
        EXPECT_EQ(group->objectType(), type);
        // The id -1 tells a group from an object row, which carries the id of its object.
        EXPECT_EQ(group->objectId(), -1);
        EXPECT_EQ(group->text(0), manager->typeNames(type, RussianNameSpace::Nominative));
        EXPECT_TRUE(group->isExpanded());
        EXPECT_EQ(group->childCount(), 0);
        EXPECT_FALSE(group->flags() & Qt::ItemIsEditable);
    }
}

TEST_F(ObjectManagerDialog, ObjectRowsAreEditableAndCheckedWhenEnabled)
{
    child(DBNameSpace::Window, QStringLiteral("W1"));
    HubObject *off = child(DBNameSpace::Window, QStringLiteral("W2"));
    off->setEnabled(false);
    // setEnabled changes only the object in memory; updateObject passes the change on to the
    // store. Both happen before the tree is filled, so the row starts out unchecked.
    ASSERT_TRUE(manager->updateObject(off->objectId()));
    // Bodies have no group, so this one must not turn up anywhere in the tree.
    child(DBNameSpace::Body, QStringLiteral("Hidden"));
    dialog->setCurrentObject(projectId);

    EXPECT_EQ(rowTexts(group(DBNameSpace::Window)), (QStringList { "W1", "W2" }));
    EXPECT_EQ(row(QStringLiteral("Hidden")), nullptr);
    struct Case
    {
        const char *name;
        Qt::CheckState state;
    };
    for (const Case &c : { Case { "W1", Qt::Checked }, Case { "W2", Qt::Unchecked } }) {
        SCOPED_TRACE(c.name);
        HubObjectTreeItem *item = row(QLatin1String(c.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->checkState(0), c.state);
        EXPECT_TRUE(item->data(0, EditableRole).toBool());
        EXPECT_TRUE(item->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(item->flags() & Qt::ItemIsUserCheckable);
    }
}

TEST_F(ObjectManagerDialog, SelectionChoosesThePaneAndRemove)
{
    child(DBNameSpace::Line, QStringLiteral("L"));
    dialog->setCurrentObject(projectId);
    QWidget *empty = dialog->findChild<QWidget *>(QStringLiteral("pWidgetEmpty"));
    struct Case
    {
        const char *what;
        QTreeWidgetItem *item;
        bool emptyPage;
        const char *shown; // text the information shows
        bool removable;
    };
    // The rows are looked up here, after setCurrentObject has filled the tree; the pointers stay
    // good because the loop only changes the selection.
    const Case cases[] = {
        { "object row", row(QStringLiteral("L")), false, "L", true },
        { "group row", group(DBNameSpace::Line), true, "", false },
        { "project row", row(QStringLiteral("P")), false, "P", false },
        { "no row", nullptr, true, "", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A null item clears the current row, which is the "no row" case.
        tree->setCurrentItem(c.item);
        EXPECT_EQ(stack->currentWidget() == empty, c.emptyPage);
        if (!c.emptyPage) {
            EXPECT_TRUE(shownText().contains(QLatin1String(c.shown)));
        }
        // Only a row of an object below the project can be removed; the project itself has a pane
        // but can't be removed here.
        EXPECT_EQ(removeButton->isEnabled(), c.removable);
    }
}

TEST_F(ObjectManagerDialog, CheckBoxWritesTheEnabledFlag)
{
    // The id is kept and not the object, because manager->clear() in the loop drops the cached
    // objects.
    const int id = child(DBNameSpace::Window, QStringLiteral("W"))->objectId();
    dialog->setCurrentObject(projectId);
    QSignalSpy updated(manager, &HubObjectManager::objectUpdated);
    struct Case
    {
        const char *what;
        Qt::CheckState set;
        bool refuse;
        bool enabled; // afterwards: the cached record, the row and the store
        int updates;
    };
    // The cases build on each other: the first leaves the object disabled, the second enables it
    // again, and the refused third starts enabled and must end so.
    const Case cases[] = {
        { "uncheck", Qt::Unchecked, false, false, 1 },
        { "check again", Qt::Checked, false, true, 1 },
        { "store refuses", Qt::Unchecked, true, true, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        updated.clear();
        // The refusal lasts only for the click, so the checks that follow work with a store that
        // behaves normally.
        store->refuseUpdates = c.refuse;
        // Setting the state in code changes the item as a click on its box does, and so reaches
        // the dialog's handler.
        row(QStringLiteral("W"))->setCheckState(0, c.set);
        store->refuseUpdates = false;
        EXPECT_EQ(manager->object(id)->isEnabled(), c.enabled);
        // After a refusal the row has to return to Checked, or it would show a state that the
        // store doesn't hold.
        EXPECT_EQ(row(QStringLiteral("W"))->checkState(0), c.enabled ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(updatesOf(updated, id), c.updates);
        // What the store holds, read anew.
        manager->clear();
        EXPECT_EQ(manager->object(id)->isEnabled(), c.enabled);
    }
}

TEST_F(ObjectManagerDialog, RenameInPlace)
{
    struct Case
    {
        const char *what;
        const char *typed;
        bool refuse;
        const char *name; // of the object and its row afterwards
        int updates;
    };
    // Only the accepted name reaches the store and is reported once. The name of a sibling and a
    // refused update both leave "L" in the object and in its row.
    const Case cases[] = {
        { "accepted", "Renamed", false, "Renamed", 1 },
        { "name of a sibling", "Other", false, "L", 0 },
        { "store refuses", "Refused", true, "L", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both objects are created anew in each round and removed at its end, so every case starts
        // from the rows "L" and "Other" whatever the one before did.
        HubObject *line = child(DBNameSpace::Line, QStringLiteral("L"));
        HubObject *other = child(DBNameSpace::Line, QStringLiteral("Other"));
        dialog->setCurrentObject(projectId);
        QSignalSpy updated(manager, &HubObjectManager::objectUpdated);
        // The refusal must stay on until edit() returns, because the rename runs from the queued
        // events that edit() processes.
        store->refuseUpdates = c.refuse;
        edit(row(QStringLiteral("L")), QLatin1String(c.typed));
        store->refuseUpdates = false;

        EXPECT_EQ(line->name(), QLatin1String(c.name));
        // The group is read in order, so a renamed row must also keep its place before "Other".
        EXPECT_EQ(rowTexts(group(DBNameSpace::Line)), (QStringList { c.name, "Other" }));
        EXPECT_EQ(updatesOf(updated, line->objectId()), c.updates);
        HubObjectTreeItem *item = row(QLatin1String(c.name));
        ASSERT_NE(item, nullptr);
        // A mark that stayed set would make a later edit closed with Escape look accepted; the
        // next test covers that sequence.
        EXPECT_FALSE(item->data(0, EditAcceptedRole).toBool()) << "cleared after use";
        EXPECT_TRUE(removeObject(line));
        EXPECT_TRUE(removeObject(other));
    }
}

TEST_F(ObjectManagerDialog, EditorClosedWithoutCommitAfterARenameRenamesNothing)
{
    HubObject *line = child(DBNameSpace::Line, QStringLiteral("L"));
    dialog->setCurrentObject(projectId);
    // A successful rename comes first, so that anything left over from it would show in the
    // cancelled edit below.
    edit(row(QStringLiteral("L")), QStringLiteral("M"));
    ASSERT_EQ(line->name(), QStringLiteral("M"));

    QSignalSpy updated(manager, &HubObjectManager::objectUpdated);
    QSignalSpy closing(manager, &HubObjectManager::aboutToCloseObject);
    edit(row(QStringLiteral("M")), QStringLiteral("Dropped"), Qt::Key_Escape);
    EXPECT_EQ(line->name(), QStringLiteral("M"));
    EXPECT_EQ(row(QStringLiteral("M"))->text(0), QStringLiteral("M"));
    EXPECT_EQ(updatesOf(updated, line->objectId()), 0);
    // A cancelled edit must not even begin a rename: the object is not about to be closed, and no
    // message box comes up.
    EXPECT_EQ(closing.count(), 0);
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

// Rejects each modal dialog as it comes up, noting its class and title.
class ModalCloser
{
public:
    ModalCloser()
    {
        // The lambda uses this, which is sound because the timer is a member: the connection ends
        // with the object.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The cast gives null both when no modal widget is up and when it is no QDialog, and
            // then the tick does nothing.
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                seen.append({ modal->metaObject()->className(), modal->windowTitle() });
                modal->reject();
            }
        });
        // A modal dialog blocks its caller but runs its own event loop, in which this timer goes
        // on firing every 10 ms.
        m_timer.start(10);
    }

    QList<QPair<QString, QString>> seen;

private:
    QTimer m_timer;
};

TEST_F(ObjectManagerDialog, NewActionsImportTheirTypeAndBecomeTheDefault)
{
    dialog->setCurrentObject(projectId);
    struct Case
    {
        const char *action;
        DBNameSpace::ObjectType type;
        const char *window;
    };
    // The 2D line is the default at the start, so it comes last; that way each case has to change
    // the default action.
    const Case cases[] = {
        { "pActionNew3DSurvey", DBNameSpace::Survey, "HubImportDatasetsDialog" },
        { "pActionNewSps", DBNameSpace::Sps, "HubImportSpsWizard" },
        { "pActionNew2DLine", DBNameSpace::Line, "HubImportDatasetsDialog" },
    };
    // Has to exist before the first trigger, because the call doesn't return until the modal
    // window is closed.
    ModalCloser closer;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        auto *action = dialog->findChild<QAction *>(QLatin1String(c.action));
        ASSERT_NE(action, nullptr);
        closer.seen.clear();
        // As chosen from the button's menu, then a plain click on the button.
        action->trigger();
        EXPECT_EQ(newButton->defaultAction(), action);
        newButton->click();
        // One window comes from the menu action and one from the plain click, which shows that the
        // click repeats the chosen type.
        ASSERT_EQ(closer.seen.size(), 2);
        for (const auto &seen : closer.seen) {
            EXPECT_EQ(seen.first, QLatin1String(c.window));
            // The title names the type in the genitive and the project in quotes, so a window
            // opened for the wrong type or parent fails here.
            EXPECT_TRUE(
                seen.second.contains(manager->typeNames(c.type, RussianNameSpace::Genitive)))
                << qPrintable(seen.second);
            EXPECT_TRUE(seen.second.contains(QStringLiteral("'P'"))) << qPrintable(seen.second);
        }
    }
    // Nothing imported, nothing new in the tree.
    EXPECT_EQ(manager->objects(DBNameSpace::AllTypes, projectId, DBNameSpace::AnyState).size(), 0);
}

TEST_F(ObjectManagerDialog, RemovingTheCurrentRowLetsThePaneFollowTheNewOne)
{
    struct Case
    {
        const char *what;
        QMessageBox::StandardButton answer;
        QStringList rows; // of the group afterwards
    };
    // The declined case runs first and must leave both rows, so the confirmed case finds W1 still
    // there to remove.
    const Case cases[] = {
        { "declined", QMessageBox::No, { "W1", "W2" } },
        { "confirmed", QMessageBox::Yes, { "W2" } },
    };
    child(DBNameSpace::Window, QStringLiteral("W1"));
    child(DBNameSpace::Window, QStringLiteral("W2"));
    dialog->setCurrentObject(projectId);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tree->setCurrentItem(row(QStringLiteral("W1")));
        // The answer is laid down before the click, because the question is asked and answered
        // while click() runs.
        prompter.answers = { c.answer };
        removeButton->click();
        // Lets queued work finish before the rows are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(rowTexts(group(DBNameSpace::Window)), c.rows);
    }
    // The test doesn't fix which row becomes current after the removal; it only requires one, and
    // that the pane and the button agree with it.
    auto *current = static_cast<HubObjectTreeItem *>(tree->currentItem());
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current->text(0), QStringLiteral("W1"));
    // A negative id means a group, which has the empty page; otherwise the pane must show the text
    // of the row.
    if (current->objectId() < 0)
        EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("pWidgetEmpty"));
    else
        EXPECT_TRUE(shownText().contains(current->text(0)));
    EXPECT_EQ(removeButton->isEnabled(),
              current->objectId() >= 0 && current->objectType() != DBNameSpace::Project);
}

TEST_F(ObjectManagerDialog, FollowsOpenedRemovedAndUpdatedObjectsOnly)
{
    HubObject *first = child(DBNameSpace::Window, QStringLiteral("W1"));
    dialog->setCurrentObject(projectId);
    // This pointer is good only until the tree is rebuilt.
    QTreeWidgetItem *windows = group(DBNameSpace::Window);

    // Created and closed objects are not followed.
    HubObject *second = child(DBNameSpace::Window, QStringLiteral("W2"));
    // Creating an object alone adds no row; W2 is in the store but has not been opened.
    EXPECT_EQ(rowTexts(group(DBNameSpace::Window)), QStringList { "W1" });
    // Opened while the project is closed: no row, and none current.
    manager->openObject(second->objectId());
    EXPECT_EQ(rowTexts(windows), QStringList { "W1" });
    EXPECT_EQ(tree->currentItem(), nullptr);

    // The project opened rebuilds the tree with every object.
    manager->openObject(projectId);
    // Looked up again, because the rebuild replaced the rows and the old pointer no longer leads
    // to one.
    windows = group(DBNameSpace::Window);
    EXPECT_EQ(rowTexts(windows), (QStringList { "W1", "W2" }));
    EXPECT_EQ(tree->currentItem(), row(QStringLiteral("P")));

    // Opened in the open project: appended once, and made current.
    HubObject *third = child(DBNameSpace::Window, QStringLiteral("W3"));
    manager->openObject(third->objectId());
    // W1 already has a row, so opening it adds none and only moves the current row there.
    manager->openObject(first->objectId());
    EXPECT_EQ(rowTexts(windows), (QStringList { "W1", "W2", "W3" }));
    EXPECT_EQ(tree->currentItem(), row(QStringLiteral("W1")));
    // Closing an object doesn't delete it, so its row stays.
    manager->closeObject(first->objectId());
    EXPECT_EQ(rowTexts(windows), (QStringList { "W1", "W2", "W3" }));

    // Updated elsewhere: the row takes the flag.
    second->setEnabled(false);
    ASSERT_TRUE(manager->updateObject(second->objectId()));
    // The row follows a change that was made through the manager and not through the check box.
    EXPECT_EQ(row(QStringLiteral("W2"))->checkState(0), Qt::Unchecked);

    // Removed elsewhere: the row goes.
    ASSERT_TRUE(removeObject(third));
    EXPECT_EQ(rowTexts(windows), (QStringList { "W1", "W2" }));
}

TEST_F(ObjectManagerDialog, ObjectOfAnotherProjectGetsNoRow)
{
    HubObject *otherProject = createWithFolder(DBNameSpace::Project, QStringLiteral("Q"));
    // F belongs to Q, so its group in the tree of P must stay empty even when F is opened.
    HubObject *foreign =
        createWithFolder(DBNameSpace::Window, QStringLiteral("F"), otherProject->objectId());
    dialog->setCurrentObject(projectId);
    manager->openObject(projectId);
    manager->openObject(otherProject->objectId());
    manager->openObject(foreign->objectId());
    EXPECT_TRUE(rowTexts(group(DBNameSpace::Window)).isEmpty());
    // Opening a second project must not replace the one that the tree shows.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("P"));
}

TEST_F(ObjectManagerDialog, UnknownProjectLeavesTheTreeEmpty)
{
    child(DBNameSpace::Window, QStringLiteral("W"));
    dialog->setCurrentObject(projectId);
    // The list is built once, before the first pass, so the id of W is read while its row still
    // exists; the first pass empties the tree. The second id belongs to a real object, but to one
    // that is no project.
    for (int id : { 9999, row(QStringLiteral("W"))->objectId() }) {
        SCOPED_TRACE(id);
        dialog->setCurrentObject(id);
        // The tree must lose the rows of the project shown before, not just fail to gain new ones.
        EXPECT_EQ(tree->topLevelItemCount(), 0);
        EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("pWidgetEmpty"));
        EXPECT_FALSE(removeButton->isEnabled());
    }
}

} // namespace

// A grid whose record cannot be read keeps a row: marked, with the reason, neither renamed nor
// switched, and removed like any other.
TEST_F(ObjectManagerDialog, AnUnreadableObjectHasARowToRemoveItBy)
{
    child(DBNameSpace::BinningGrid, QStringLiteral("A"));
    const int g = child(DBNameSpace::BinningGrid, QStringLiteral("G"))->objectId();
    // Changes the record past the store, before the dialog reads it, since a count of -1 columns
    // makes the grid unreadable.
    execBehindTheStore(
        QStringLiteral("UPDATE BinningGrid SET ColumnCount = -1 WHERE ObjId = %1").arg(g));
    dialog->setCurrentObject(projectId);
    // The unreadable grid keeps its place among the readable ones.
    EXPECT_EQ(rowTexts(group(DBNameSpace::BinningGrid)), (QStringList { "A", "G" }));
    HubObjectTreeItem *item = row(QStringLiteral("G"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->objectId(), g);
    // Only the start is compared, so the message may go on after the counts.
    EXPECT_TRUE(item->toolTip(0).startsWith(
        "This object cannot be read: Binning grid 'G' has 0 rows and -1 columns"))
        << qPrintable(item->toolTip(0));
    EXPECT_FALSE(item->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(item->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(item->icon(0).isNull());

    tree->setCurrentItem(item);
    // The page is a plain label in place of the usual tabs, so shownText() would be empty here.
    auto *why = qobject_cast<QLabel *>(stack->currentWidget());
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(why->text(), item->toolTip(0));
    EXPECT_TRUE(removeButton->isEnabled());
    prompter.answers = { QMessageBox::Yes };
    removeButton->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(rowTexts(group(DBNameSpace::BinningGrid)), QStringList { "A" });
    // Removing the row must also clear the manager's note of the unreadable object, not only the
    // tree.
    EXPECT_FALSE(manager->unreadableObject(g).isValid());
}
