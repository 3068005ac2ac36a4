/*
 * Drives the view templates dialog over a fake map window and checks each action in the dialog's
 * list, the manager's objects and the files on disk. The fixture signs in, makes a project that
 * shares its name with a template, and replaces the runner of modal dialogs with one that types
 * queued names. A test queues a name, clicks the dialog's real buttons and reads the outcome back.
 * The obstacles of the last test are lifted after each case, so that the next one meets only its
 * own.
 */
#include "hubfixture.h"
#include "mapviewfakes.h"

#include <enternamedialog.h>
#include <hubbody.h>
#include <mvdialogrunner.h>
#include <mvviewtemplatesdialog.h>
#include <negativelineedit.h>
#include <objectname.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QListWidget>
#include <QSettings>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace MVFakes;

namespace {

// A signed-in account's store with a project named like the templates, and a map window.
class MVViewTemplatesTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // The folder() helper spells this login in its path, so the store, the manager and the
        // helper have to agree on it.
        store->login = QStringLiteral("alice");
        manager->setLogin(QStringLiteral("alice"));
        HubObject *project = createWithFolder(DBNameSpace::Project, QStringLiteral("Same"));
        projectFolder = project->internalPath();
        // A template that went to this folder by mistake would add an .ini file to it, and a
        // removal that did so would take this file away; both show in the folder's listing.
        writeFile(QDir(projectFolder).filePath("Same.png"), "project's own");
        manager->setCurrentProjectId(project->objectId());
        window.resize(500, 400);
        window.show();
        QApplication::processEvents();
        // The proposed text is read before the answer replaces it. With no answer queued, or for
        // another kind of dialog, the runner rejects at once, so no test waits on a modal dialog.
        mvSetDialogRunner([this](QDialog *dialog) {
            auto *names = dynamic_cast<EnterNameDialog *>(dialog);
            if (!names || answers.isEmpty())
                return int(QDialog::Rejected);
            proposed << names->lineEdit()->text();
            names->lineEdit()->setText(answers.takeFirst());
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override
    {
        // The runner set in SetUp() captures this fixture and must not be called once the fixture
        // is gone.
        mvSetDialogRunner(MVDialogRunner());
        HubFixture::TearDown();
    }

    // A dialog on the window, listed.
    std::unique_ptr<MVViewTemplatesDialog> open()
    {
        // Each call builds a new dialog, so a second one shows what a fresh listing finds and not
        // what an earlier dialog holds in its widgets.
        auto dialog = std::make_unique<MVViewTemplatesDialog>(&window);
        dialog->setView(&window);
        dialog->fillList(-1);
        return dialog;
    }
    static QListWidget *list(MVViewTemplatesDialog *dialog)
    {
        return dialog->findChild<QListWidget *>("pListWidget");
    }
    static QToolButton *button(MVViewTemplatesDialog *dialog, const char *name)
    {
        return dialog->findChild<QToolButton *>(name);
    }
    static QStringList names(MVViewTemplatesDialog *dialog)
    {
        QStringList texts;
        for (int i = 0; i < list(dialog)->count(); ++i)
            texts << list(dialog)->item(i)->text();
        return texts;
    }
    void save(MVViewTemplatesDialog *dialog, const QString &name)
    {
        // Queued before the click, because the runner takes the name while the click is still
        // being handled.
        answers << name;
        button(dialog, "pToolButtonSave")->click();
    }
    // An empty name gives the folder that holds all of the account's templates.
    QString folder(const QString &name) const
    {
        return QDir(databasePath).filePath(QStringLiteral("alice/.viewtemplates/") + name);
    }
    // The user's in-place edit of the current item.
    static void rename(MVViewTemplatesDialog *dialog, const QString &name, bool accepted)
    {
        QListWidgetItem *item = list(dialog)->currentItem();
        // The helper works on the current item. Text and flag are set before the call, as the
        // dialog reads them when it hears that the editor closed. The method is looked up by name
        // at run time, so the compiler won't notice if it is renamed.
        item->setText(name);
        item->setData(EditAcceptedRole, accepted);
        QMetaObject::invokeMethod(dialog, "delegateCloseEditor");
    }

    // A member, so it outlives the dialogs that test bodies make on it.
    FakeMapWindow window;
    QString projectFolder;
    // Names to type, one for each name dialog, taken from the front.
    QStringList answers;
    // The names that the accepted dialogs offered, in order; a rejected one adds nothing.
    QStringList proposed;
};

} // namespace

TEST_F(MVViewTemplatesTest, EmptyListDisablesLoadAndRemove)
{
    auto dialog = open();
    EXPECT_EQ(list(dialog.get())->count(), 0);
    EXPECT_FALSE(button(dialog.get(), "pToolButtonLoad")->isEnabled());
    EXPECT_FALSE(button(dialog.get(), "pToolButtonRemove")->isEnabled());
    EXPECT_EQ(dialog->findChild<QGraphicsView *>("pGraphicsView")->scene()->sceneRect(),
              QRectF(0, 0, 0, 0));
    // A cancelled name dialog makes nothing.
    button(dialog.get(), "pToolButtonSave")->click();
    EXPECT_EQ(list(dialog.get())->count(), 0);
}

TEST_F(MVViewTemplatesTest, SaveProposesTheFirstFreeNameAndWritesTheFiles)
{
    auto dialog = open();
    save(dialog.get(), "Template 1");
    save(dialog.get(), "Template 3");
    save(dialog.get(), "Same");
    // With no template the offer is 1, and with 1 taken it is 2. The second answer was 3, so the
    // third offer is 2 again: the gap is filled before counting on.
    EXPECT_EQ(proposed, QStringList({ "Template 1", "Template 2", "Template 2" }));
    EXPECT_EQ(names(dialog.get()), QStringList({ "Template 1", "Template 3", "Same" }));
    EXPECT_EQ(list(dialog.get())->currentRow(), 2);
    EXPECT_TRUE(button(dialog.get(), "pToolButtonLoad")->isEnabled());

    // Looked up as a body, so the project of the same name can't satisfy the check.
    HubObject *object = manager->object(DBNameSpace::Body, "Same", -1);
    ASSERT_TRUE(object);
    EXPECT_EQ(static_cast<HubBody *>(object)->dataType(), DBNameSpace::MapViewTemplateBody);
    EXPECT_TRUE(QFileInfo(folder("Same") + "/Same.png").isFile());
    // The window hasn't changed since the save, so its present values are the expected ones. The
    // state is opaque bytes and is only checked for being there.
    QSettings ini(folder("Same") + "/Same.ini", QSettings::IniFormat);
    EXPECT_EQ(ini.value("ViewTemplate/Geometry").toRect(), window.geometry());
    EXPECT_FALSE(ini.value("ViewTemplate/State").toByteArray().isEmpty());
    EXPECT_EQ(ini.value("ViewTemplate/ViewRect").toRect(), window.viewRect().toRect());
    const QRectF shown = dialog->findChild<QGraphicsView *>("pGraphicsView")->scene()->sceneRect();
    EXPECT_EQ(shown.size(), QSizeF(window.size()));
    // The project of the same name keeps its folder as it was.
    EXPECT_EQ(files(projectFolder), QStringList({ "Same.png" }));

    // Listed in any project, in the store's order.
    manager->setCurrentProjectId(-1);
    // The temporary dialog lives until the end of the full expression, long enough for names() to
    // read it. Sorting keeps the store's order out of the comparison.
    QStringList listed = names(open().get());
    listed.sort();
    EXPECT_EQ(listed, QStringList({ "Same", "Template 1", "Template 3" }));
}

TEST_F(MVViewTemplatesTest, LoadAppliesWhatIsThere)
{
    auto dialog = open();
    window.setViewRect(QRectF(0, 0, 1000, 800));
    window.showMaximized();
    QApplication::processEvents();
    save(dialog.get(), "Wide");
    window.showNormal();
    window.setGeometry(10, 10, 300, 200);
    // The window now differs from what was saved, and the record of view rectangles is empty, so
    // the single entry expected below comes from the load.
    window.viewRects.clear();
    button(dialog.get(), "pToolButtonLoad")->click();
    EXPECT_TRUE(window.isMaximized());
    ASSERT_EQ(window.viewRects.size(), 1);

    // Missing keys apply nothing.
    window.showNormal();
    window.setGeometry(20, 20, 320, 240);
    QApplication::processEvents();
    // Read after the events are delivered, as the window system may still adjust the geometry that
    // was asked for.
    const QRect geometry = window.geometry();
    window.viewRects.clear();
    save(dialog.get(), "Bare");
    // Only the settings go. The template stays listed and, being the last one saved, is current,
    // so the click loads Bare and not Wide.
    QFile::remove(folder("Bare") + "/Bare.ini");
    button(dialog.get(), "pToolButtonLoad")->click();
    EXPECT_EQ(window.geometry(), geometry);
    EXPECT_FALSE(window.isMaximized());
    EXPECT_TRUE(window.viewRects.isEmpty());
}

TEST_F(MVViewTemplatesTest, RenameMovesTheTemplateFolderOnly)
{
    auto dialog = open();
    save(dialog.get(), "Draft");
    save(dialog.get(), "Other");
    // Saving left Other current, and rename() edits the current item.
    list(dialog.get())->setCurrentRow(0);

    // Refused by the delegate: nothing happens.
    rename(dialog.get(), "Other", false);
    EXPECT_TRUE(QFileInfo(folder("Draft") + "/Draft.ini").isFile());

    // A project has this name but no template does, so it is free. The folder and both files in it
    // follow: Draft/Draft.ini becomes Same/Same.ini.
    rename(dialog.get(), "Same", true);
    EXPECT_TRUE(manager->object(DBNameSpace::Body, "Same", -1));
    EXPECT_FALSE(QFileInfo::exists(folder("Draft")));
    EXPECT_EQ(files(folder("Same")), QStringList({ "Same.ini", "Same.png" }));
    EXPECT_FALSE(dialog->findChild<QGraphicsView *>("pGraphicsView")->scene()->sceneRect().isEmpty());
    EXPECT_EQ(files(projectFolder), QStringList({ "Same.png" }));

    // The store refuses: the files go back with the name.
    store->refuseUpdates = true;
    // The helper has already put Final into the item, so the dialog has to restore the old text as
    // well as the files.
    rename(dialog.get(), "Final", true);
    EXPECT_EQ(list(dialog.get())->currentItem()->text(), QStringLiteral("Same"));
    EXPECT_EQ(files(folder("Same")), QStringList({ "Same.ini", "Same.png" }));
    EXPECT_FALSE(QFileInfo::exists(folder("Final")));
}

TEST_F(MVViewTemplatesTest, RemoveTakesTheTemplateFolderOnly)
{
    auto dialog = open();
    save(dialog.get(), "Same");
    button(dialog.get(), "pToolButtonRemove")->click();
    EXPECT_FALSE(manager->object(DBNameSpace::Body, "Same", -1));
    EXPECT_FALSE(QFileInfo::exists(folder("Same")));
    EXPECT_EQ(files(projectFolder), QStringList({ "Same.png" }));
    EXPECT_EQ(list(dialog.get())->count(), 0);
    EXPECT_FALSE(button(dialog.get(), "pToolButtonLoad")->isEnabled());
    EXPECT_FALSE(button(dialog.get(), "pToolButtonRemove")->isEnabled());
    EXPECT_EQ(dialog->findChild<QGraphicsView *>("pGraphicsView")->scene()->sceneRect(),
              QRectF(0, 0, 0, 0));
}

// A template whose store write, folder, picture or settings file cannot be written is not saved:
// the box names what failed, and neither the object nor its files stay behind, nor an item.
TEST_F(MVViewTemplatesTest, AFailedWriteSavesNoHalfTemplate)
{
    const QString name = QStringLiteral("Broken");
    const QString native = QDir::toNativeSeparators(folder(name));
    // Each obstacle makes one step of the save fail. In the folder case a plain file takes the
    // path the template's folder needs, which fails whatever rights the test runs with.
    const struct
    {
        const char *what;
        std::function<void()> block;
        QString message;
    } cases[] = {
        { "store", [this] { store->refuseUpdates = true; },
          "Cannot store object 'Broken': updates refused" },
        { "folder", [this, &name] { writeFile(folder(name)); },
          "Cannot create folder '" + native + "'" },
        { "picture", [this, &name] { blockWithFolder(folder(name) + "/Broken.png"); },
          "Cannot write file '" + QDir::toNativeSeparators(folder(name) + "/Broken.png") + "'" },
        { "settings", [this, &name] { blockWithFolder(folder(name) + "/Broken.ini"); },
          "Cannot write file '" + QDir::toNativeSeparators(folder(name) + "/Broken.ini") + "'" },
    };
    ASSERT_TRUE(QDir().mkpath(folder(QString())));
    auto dialog = open();
    // A template saved beforehand shows that a failed save leaves the others alone.
    save(dialog.get(), "Kept");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.block();
        prompter.boxes.clear();
        save(dialog.get(), name);
        // An ASSERT, because first() below needs a box to read.
        ASSERT_EQ(prompter.boxes.size(), 1);
        EXPECT_EQ(prompter.boxes.first().title, "Error");
        EXPECT_EQ(prompter.boxes.first().text, c.message);
        EXPECT_EQ(names(dialog.get()), QStringList({ "Kept" }));
        EXPECT_EQ(names(open().get()), QStringList({ "Kept" }));
        EXPECT_FALSE(manager->object(DBNameSpace::Body, name, -1));
        // Asks for a folder and not for mere existence, since in the folder case the blocking
        // plain file is still there.
        EXPECT_FALSE(QFileInfo(folder(name)).isDir());

        // Lifts the obstacle of this case. The removal deletes the plain file of the folder case
        // and does nothing where the path is already gone.
        store->refuseUpdates = false;
        QFile::remove(folder(name));
    }
    // Nothing in the way: saved whole.
    save(dialog.get(), name);
    EXPECT_EQ(names(dialog.get()), QStringList({ "Kept", "Broken" }));
    EXPECT_EQ(files(folder(name)), QStringList({ "Broken.ini", "Broken.png" }));
}
