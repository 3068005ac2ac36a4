/*
 * Runs HubProjectManagerDialog on projects placed in the store beforehand and checks its table,
 * its buttons and what its actions do to records and folders. A project here is a record with a
 * folder and, if keys were given, an attributes database that fills the second column. Export,
 * Import and New open a modal dialog inside the click, so a zero timer is set before the click to
 * find that dialog and end it from its own event loop. Answers for the prompter must likewise be
 * set before Remove is clicked.
 */
#include "hubprojectfixture.h"

#include <attributeword.h>
#include <datasetnamespace.h>
#include <hubcreateprojectdialog.h>
#include <hubexportprojectwizard.h>
#include <hubimportprojectwizard.h>
#include <hubprojectmanagerdialog.h>
#include <mvgeometryattributesmanager.h>
#include <negativelineedit.h>
#include <objectname.h>
#include <ssattributesmanager.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// Makes the projects and works the table by row number, so a test's row numbers depend on the
// order in which the dialog lists its projects.
class ProjectManagerDialogTest : public HubProjectFixture
{
protected:
    // A project with its folder and, when keys are given, its attributes database.
    HubObject *project(const QString &name, const QStringList &keys = {})
    {
        HubObject *object = createWithFolder(DBNameSpace::Project, name);
        if (object && !keys.isEmpty()) {
            SSKeysFormat format;
            for (const QString &key : keys)
                format += AttributeWord::fromHeaderWord(DatasetNameSpace::headerWord(key));
            // The file's path is looked up through the store by name, so the record has to exist
            // before the keys are written.
            EXPECT_TRUE(SSAttributesManager::writeKeysFormat(attributesFile(name), format));
        }
        return object;
    }

    // The project made current with both of its databases open.
    void openAsCurrent(HubObject *object)
    {
        manager->setCurrentProjectId(object->objectId());
        // Both managers are shared instances and stay open after this returns; the removal test
        // asks the same two whether they were closed.
        SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        attributes->setFileName(attributesFile(object->name()));
        EXPECT_TRUE(attributes->open());
        MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance(QString());
        // The geometry database sits in the project's folder under the project's name: for project
        // A it is A.gaf.
        geometry->setFileName(object->internalPath() + QLatin1Char('/') + object->name()
                              + QStringLiteral(".gaf"));
        EXPECT_TRUE(geometry->open());
    }

    static QTableWidget *table(const QDialog &d)
    {
        return d.findChild<QTableWidget *>(QStringLiteral("pTableWidget"));
    }
    static QPushButton *button(const QDialog &d, const char *name)
    {
        QPushButton *b = d.findChild<QPushButton *>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    static QStringList column(const QDialog &d, int c)
    {
        QStringList texts;
        // Reads an item from each row, so a project without keys must have an item with empty
        // text, not a missing one.
        for (int row = 0; row < table(d)->rowCount(); ++row)
            texts << table(d)->item(row, c)->text();
        return texts;
    }
    // Which of Open, Join, Remove, Export, Import can be clicked, as "OJRXI" letters.
    static QString enabledButtons(const QDialog &d)
    {
        QString result;
        // Letters are added in this order, so an expected string has to follow it as well: "JRI",
        // not "RJI".
        const std::pair<const char *, char> buttons[] = { { "pPushButtonOpen", 'O' },
                                                          { "pPushButtonJoin", 'J' },
                                                          { "pPushButtonRemove", 'R' },
                                                          { "pPushButtonExport", 'X' },
                                                          { "pPushButtonImport", 'I' } };
        for (const auto &b : buttons) {
            if (button(d, b.first)->isEnabled())
                result += QLatin1Char(b.second);
        }
        return result;
    }
    static void selectRows(const QDialog &d, const QList<int> &rows)
    {
        // Select adds to the selection instead of replacing it, so the old one is cleared first
        // and the rows then add up. The last row listed becomes the current one.
        QTableWidget *t = table(d);
        t->clearSelection();
        for (int row : rows) {
            t->setCurrentCell(row, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // Edits the name cell in place and commits (Return) or drops (Escape) the editor, then lets
    // the queued rename run.
    static void editName(const QDialog &d, int row, const QString &text, int key)
    {
        QTableWidget *t = table(d);
        t->setCurrentCell(row, 0);
        t->editItem(t->item(row, 0));
        // The table creates the editor as a child of its viewport, and only once editing has
        // begun. A failed ASSERT leaves this helper alone; the calling test goes on to its own
        // checks.
        auto *editor = t->viewport()->findChild<NegativeLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key(key));
        QCoreApplication::processEvents();
        // A second round picks up what the first one left queued.
        QCoreApplication::processEvents();
    }
};

} // namespace

// Opening must not preselect a project, so the buttons that act on a selection start disabled and
// of the five in enabledButtons() only Import is on.
TEST_F(ProjectManagerDialogTest, OpensWithNothingSelectedAndOneRowPerProject)
{
    HubObject *a = project(QStringLiteral("A"), { "FFID", "SOU_X", "SOU_Y" });
    HubObject *b = project(QStringLiteral("B"), { "REC_X", "REC_Y" });
    HubProjectManagerDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("HubProjectManagerDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
    EXPECT_EQ(dialog.size(), QSize(401, 278));
    QTableWidget *t = table(dialog);
    EXPECT_EQ(t->horizontalHeaderItem(0)->text(), QStringLiteral("Project Name"));
    EXPECT_EQ(t->horizontalHeaderItem(1)->text(), QStringLiteral("Indexing Keys"));
    EXPECT_EQ(column(dialog, 0), QStringList({ "A", "B" }));
    EXPECT_EQ(column(dialog, 1), QStringList({ "FFID, SOU_X, SOU_Y", "REC_X, REC_Y" }));
    // The project's id is carried in the item type, offset by 1000, which is
    // QTableWidgetItem::UserType, the first value free for custom types. An id of 7 would give
    // 1007.
    EXPECT_EQ(t->item(0, 0)->type(), 1000 + a->objectId());
    EXPECT_EQ(t->item(1, 0)->type(), 1000 + b->objectId());
    EXPECT_TRUE(t->item(0, 0)->data(EditableRole).toBool());
    EXPECT_FALSE(t->item(0, 0)->icon().isNull());
    // Only the name can be edited in place; the keys column is for reading.
    EXPECT_FALSE(t->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(t->rowHeight(0), 20);
    EXPECT_EQ(t->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_TRUE(t->horizontalHeader()->stretchLastSection());
    EXPECT_FALSE(t->isCornerButtonEnabled());

    EXPECT_TRUE(t->selectedItems().isEmpty());
    EXPECT_FALSE(t->currentIndex().isValid());
    EXPECT_EQ(enabledButtons(dialog), QStringLiteral("I"));
    EXPECT_TRUE(button(dialog, "pPushButtonNew")->isEnabled());
    EXPECT_TRUE(button(dialog, "pushButtonClose")->isEnabled());
    // Join is hidden, yet its enabled state is still kept up to date, which is why the letters of
    // enabledButtons() include it.
    EXPECT_TRUE(button(dialog, "pPushButtonJoin")->isHidden());
}

// The project has a folder but no attributes database. Looking for its keys to fill the column
// must not create that file.
TEST_F(ProjectManagerDialogTest, ListingCreatesNoFiles)
{
    project(QStringLiteral("Lost"));
    const QString folder = projectFolder(QStringLiteral("Lost"));
    HubProjectManagerDialog dialog;
    EXPECT_EQ(column(dialog, 1), QStringList({ QString() }));
    EXPECT_TRUE(files(folder).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(attributesFile(QStringLiteral("Lost"))));
}

// The file exists but does not hold readable keys. The project keeps its row and shows the same
// empty cell as one with no file.
TEST_F(ProjectManagerDialogTest, UnreadableAttributesFileShowsAnEmptyCell)
{
    project(QStringLiteral("Broken"));
    writeForeignFile(attributesFile(QStringLiteral("Broken")));
    HubProjectManagerDialog dialog;
    EXPECT_EQ(column(dialog, 1), QStringList({ QString() }));
}

// Open and Export need exactly one row, and Open also needs a project other than the current one.
// Join needs at least two rows, Remove at least one, and Import does not depend on the selection.
// Selecting a row selects both of its cells, so one row already counts as two items and two rows
// as four.
TEST_F(ProjectManagerDialogTest, ButtonsFollowTheSelection)
{
    HubObject *open = project(QStringLiteral("A"), { "FFID" });
    for (const char *name : { "B", "C", "D" })
        project(QString::fromLatin1(name));
    manager->setCurrentProjectId(open->objectId());
    HubProjectManagerDialog dialog;
    const struct
    {
        QList<int> rows;
        const char *enabled;
    } cases[] = {
        { { 1 }, "ORXI" }, // another project
        { { 0 }, "RXI" }, // the open one
        { { 1, 2 }, "JRI" }, // two rows: four items
        { { 3 }, "ORXI" },    { { 0, 1, 3 }, "JRI" }, { {}, "I" },
    };
    for (const auto &c : cases) {
        selectRows(dialog, c.rows);
        EXPECT_EQ(enabledButtons(dialog), QString::fromLatin1(c.enabled)) << c.rows.size();
    }
    // The last case selects nothing. Clearing a selection leaves a view's current index where it
    // was, so the dialog has to reset it itself, or a row would remain current with nothing
    // selected.
    EXPECT_FALSE(table(dialog)->currentIndex().isValid());
}

// The row is selected first because click() does nothing on a disabled button. The dialog is never
// run, so result() shows directly that Open accepted it.
TEST_F(ProjectManagerDialogTest, OpenNamesTheCurrentRowsProjectAndCloses)
{
    project(QStringLiteral("A"));
    HubObject *b = project(QStringLiteral("B"));
    HubProjectManagerDialog dialog;
    QSignalSpy opened(&dialog, &HubProjectManagerDialog::openProject);
    selectRows(dialog, { 1 });
    button(dialog, "pPushButtonOpen")->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).toInt(), b->objectId());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

// A is the open project and B is not. The wizard's two signals are emitted by hand, which tests
// the forwarding without a real export: for A the manager dialog passes both on with A's id, for B
// it passes on neither.
TEST_F(ProjectManagerDialogTest, ExportRunsTheWizardOnTheChosenProject)
{
    HubObject *a = project(QStringLiteral("A"));
    HubObject *b = project(QStringLiteral("B"));
    manager->setCurrentProjectId(a->objectId());
    // Only the open project is closed for the export and opened again after it.
    const struct
    {
        int row;
        int id;
        bool forwarded;
    } cases[] = { { 0, a->objectId(), true }, { 1, b->objectId(), false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        // A new dialog for each case, so its signal spies start from zero.
        HubProjectManagerDialog dialog;
        QSignalSpy closed(&dialog, &HubProjectManagerDialog::closeProject);
        QSignalSpy opened(&dialog, &HubProjectManagerDialog::openProject);
        selectRows(dialog, { c.row });
        // Stays -1 if no export wizard comes up, so the id check fails in that case.
        int shownFor = -1;
        QTimer::singleShot(0, &dialog, [&] {
            auto *wizard = qobject_cast<HubExportProjectWizard *>(QApplication::activeModalWidget());
            ASSERT_NE(wizard, nullptr);
            shownFor = wizard->projectId();
            emit wizard->closeProject(shownFor, false);
            emit wizard->openProject(shownFor);
            wizard->reject();
        });
        // Returns only when the wizard has ended, so the timer's lambda has run by then and the
        // locals it refers to are still alive.
        button(dialog, "pPushButtonExport")->click();
        EXPECT_EQ(shownFor, c.id);
        EXPECT_EQ(closed.size(), c.forwarded ? 1 : 0);
        EXPECT_EQ(opened.size(), c.forwarded ? 1 : 0);
        if (c.forwarded) {
            EXPECT_EQ(closed.at(0).at(0).toInt(), c.id);
            EXPECT_EQ(opened.at(0).at(0).toInt(), c.id);
        }
        // Exporting leaves the manager dialog open, unlike Open, which accepts it.
        EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    }
}

// Import works without a selected row, and a cancelled wizard leaves the list as it was.
TEST_F(ProjectManagerDialogTest, ImportRunsTheWizardWithNothingChosen)
{
    project(QStringLiteral("A"));
    HubProjectManagerDialog dialog;
    QString shown;
    QTimer::singleShot(0, &dialog, [&] {
        auto *wizard = qobject_cast<HubImportProjectWizard *>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        shown = wizard->windowTitle();
        wizard->reject();
    });
    button(dialog, "pPushButtonImport")->click();
    EXPECT_EQ(shown, QStringLiteral("Import Project"));
    EXPECT_EQ(column(dialog, 0), QStringList({ "A" }));
}

// The steps share one dialog and one project, so each starts from the name the previous one left.
// The renames column is a running total of objectUpdated: it goes from 0 to 1 with "Alpha" and
// stays there, as neither the dropped "Other" nor the refused "Gamma" adds to it.
TEST_F(ProjectManagerDialogTest, InPlaceRenameRenamesOnlyAcceptedNames)
{
    HubObject *a = project(QStringLiteral("A"), { "FFID" });
    project(QStringLiteral("B"));
    HubProjectManagerDialog dialog;
    // Attached after the projects are made, so updates from their creation are not counted.
    QSignalSpy updated(manager, &HubObjectManager::objectUpdated);
    const struct
    {
        const char *typed;
        int key;
        bool refuseStore;
        const char *cell;
        const char *stored;
        int renames;
    } steps[] = {
        // A name of the column: the delegate refuses it and no rename is tried.
        { "B", Qt::Key_Return, false, "A", "A", 0 },
        { "Alpha", Qt::Key_Return, false, "Alpha", "Alpha", 1 },
        // An editor closed without a commit after a rename: no second rename.
        { "Other", Qt::Key_Escape, false, "Alpha", "Alpha", 1 },
        // The store refuses: the row shows the real name again.
        { "Gamma", Qt::Key_Return, true, "Alpha", "Alpha", 1 },
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.typed);
        // Set anew in each step, so the refusal applies to "Gamma" alone.
        store->refuseUpdates = s.refuseStore;
        editName(dialog, 0, QString::fromLatin1(s.typed), s.key);
        EXPECT_EQ(table(dialog)->item(0, 0)->text(), QString::fromLatin1(s.cell));
        EXPECT_EQ(a->name(), QString::fromLatin1(s.stored));
        EXPECT_EQ(updated.size(), s.renames);
        // The accepted mark must be down again after each step, whether the edit was refused,
        // stored or dropped; it cannot carry over into the next edit.
        EXPECT_FALSE(table(dialog)->item(0, 0)->data(EditAcceptedRole).toBool());
    }
    // The folder moves with the name. The refused "Gamma" must leave no folder, and the attributes
    // database has to be found under the new name with its key intact.
    EXPECT_TRUE(QFileInfo(projectFolder(QStringLiteral("Alpha"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(projectFolder(QStringLiteral("Gamma"))));
    EXPECT_EQ(keyNames(attributesFile(QStringLiteral("Alpha"))), QStringList({ "FFID" }));
}

// After a No the record, the row and the folder are all still there.
TEST_F(ProjectManagerDialogTest, RemoveAsksFirst)
{
    project(QStringLiteral("A"));
    HubProjectManagerDialog dialog;
    selectRows(dialog, { 0 });
    prompter.answers = { QMessageBox::No };
    button(dialog, "pPushButtonRemove")->click();
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes.at(0).title, QStringLiteral("Remove Projects"));
    EXPECT_EQ(prompter.boxes.at(0).text,
              QStringLiteral("Do You want to remove projects from database?"));
    EXPECT_EQ(projectNames(), QStringList({ "A" }));
    EXPECT_EQ(column(dialog, 0), QStringList({ "A" }));
    EXPECT_TRUE(QFileInfo(projectFolder(QStringLiteral("A"))).isDir());
}

// Project A is current with both of its databases open, and it is removed together with C while B
// between them stays. The handler looks at the databases just before A's record goes, which is
// when they must already be closed.
TEST_F(ProjectManagerDialogTest, RemoveClosesTheOpenProjectsDatabasesFirst)
{
    HubObject *a = project(QStringLiteral("A"), { "FFID" });
    project(QStringLiteral("B"));
    project(QStringLiteral("C"));
    openAsCurrent(a);
    // Copied now, because the object does not outlast the removal and the handler must not read
    // from it.
    const int openId = a->objectId();
    QList<bool> openWhenRemoved;
    QObject::connect(manager, &HubObjectManager::aboutToRemoveObject, [&](int id) {
        if (id == openId)
            openWhenRemoved << SSAttributesManager::instance(QString())->isOpen()
                            << MVGeometryAttributesManager::instance(QString())->isOpen();
    });
    HubProjectManagerDialog dialog;
    selectRows(dialog, { 0, 2 });
    prompter.answers = { QMessageBox::Yes };
    button(dialog, "pPushButtonRemove")->click();
    // Two entries also show that the signal came exactly once for A: no signal would leave the
    // list empty and a second would make it four long.
    EXPECT_EQ(openWhenRemoved, QList<bool>({ false, false }));
    EXPECT_EQ(projectNames(), QStringList({ "B" }));
    EXPECT_EQ(column(dialog, 0), QStringList({ "B" }));
    EXPECT_FALSE(QFileInfo::exists(projectFolder(QStringLiteral("A"))));
    EXPECT_FALSE(QFileInfo::exists(projectFolder(QStringLiteral("C"))));
    // The removed rows take the selection with them, so the buttons return to their opening state.
    EXPECT_EQ(enabledButtons(dialog), QStringLiteral("I"));
    // One question covers both projects.
    EXPECT_EQ(prompter.boxes.size(), 1);
}

// The user agrees but the store refuses. The question is the first box and the error the second,
// naming the project and giving the store's reason; row and folder stay because the record does.
TEST_F(ProjectManagerDialogTest, ARefusedRemovalIsReportedAndItsRowStays)
{
    project(QStringLiteral("A"));
    project(QStringLiteral("B"));
    store->refuseRemovals = true;
    HubProjectManagerDialog dialog;
    selectRows(dialog, { 1 });
    prompter.answers = { QMessageBox::Yes };
    button(dialog, "pPushButtonRemove")->click();
    EXPECT_EQ(column(dialog, 0), QStringList({ "A", "B" }));
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes.at(1).title, QStringLiteral("Error"));
    EXPECT_EQ(prompter.boxes.at(1).text,
              QStringLiteral("Cannot remove project 'B': removals refused"));
    EXPECT_TRUE(QFileInfo(projectFolder(QStringLiteral("B"))).isDir());
}

// The new row goes to its place in the order and is selected there, not appended. Upper case sorts
// before lower case: "b" lands between "B" and "c", and "a" comes after "B". A cancelled creation
// changes neither the rows nor the selection, so "b" stays selected in the second step.
TEST_F(ProjectManagerDialogTest, NewSelectsTheRowOfTheNewProject)
{
    project(QStringLiteral("B"));
    project(QStringLiteral("c"));
    HubProjectManagerDialog dialog;
    const struct
    {
        const char *name; // null: the creation is cancelled
        QStringList rows;
        QStringList selected;
    } steps[] = {
        { "b", { "B", "b", "c" }, { "b" } },
        { nullptr, { "B", "b", "c" }, { "b" } },
        { "a", { "B", "a", "b", "c" }, { "a" } },
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name ? s.name : "cancelled");
        // Set before the click, which blocks until the creation dialog ends. That dialog is found
        // as a child of the manager dialog.
        QTimer::singleShot(0, &dialog, [&] {
            auto *creation = dialog.findChild<HubCreateProjectDialog *>();
            ASSERT_NE(creation, nullptr);
            creation->findChild<QLineEdit *>(QStringLiteral("pLineEditName"))
                ->setText(QString::fromLatin1(s.name));
            if (s.name)
                creation->accept();
            else
                creation->reject();
        });
        button(dialog, "pPushButtonNew")->click();
        EXPECT_EQ(column(dialog, 0), s.rows);
        QStringList selected;
        // A selected row yields an item for each column, so only the name column is counted.
        for (const QTableWidgetItem *item : table(dialog)->selectedItems()) {
            if (item->column() == 0)
                selected << item->text();
        }
        EXPECT_EQ(selected, s.selected);
    }
    // The key choice was never touched, so the project got the source keys the creation dialog
    // starts with.
    EXPECT_EQ(keyNames(attributesFile(QStringLiteral("a"))), sourceKeys);
}
