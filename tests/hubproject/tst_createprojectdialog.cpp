/*
 * Drives HubCreateProjectDialog through its child widgets, found by object name, and compares the
 * outcome with the store, the disk and the recorded message boxes. Tests of a whole creation go
 * through run(), which sets the name, queues the accept and enters exec(); 1 means a project was
 * made and 0 that none was. Since exec() blocks, answers for the prompter, forced paths and
 * blocking files have to be in place before run(). Other tests never show the dialog and read its
 * widgets while templates come and go in the store.
 */
#include "hubprojectfixture.h"

#include <attributesnamespace.h>
#include <dbmanager.h>
#include <filesystemnamespace.h>
#include <hubbody.h>
#include <hubcreateprojectdialog.h>
#include <negativelineedit.h>
#include <ssattributesmanager.h>

#include <guinamespace.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class CreateProjectDialogTest : public HubProjectFixture
{
protected:
    template<typename T> static T *child(const QDialog &dialog, const char *name)
    {
        // A missing widget is recorded under its object name and null goes back to the caller; an
        // ASSERT cannot be used here because the function returns a value.
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static NegativeLineEdit *nameField(const QDialog &d)
    {
        return child<NegativeLineEdit>(d, "pLineEditName");
    }
    static QListWidget *keysList(const QDialog &d)
    {
        return child<QListWidget>(d, "pListWidgetKeys");
    }
    static QComboBox *templates(const QDialog &d)
    {
        return child<QComboBox>(d, "pComboBoxTemplates");
    }
    static QRadioButton *radio(const QDialog &d, const char *name)
    {
        return child<QRadioButton>(d, name);
    }
    static QRadioButton *custom(const QDialog &d) { return radio(d, "pRadioButtonCustomTemplate"); }
    static QPushButton *okButton(const QDialog &d)
    {
        return child<QPushButton>(d, "pPushButtonOk");
    }

    // Runs the dialog to an accepted end with the name typed in.
    int run(HubCreateProjectDialog &dialog, const QString &name)
    {
        // Set directly rather than typed, so names the keyboard filter would never let through,
        // such as "a.b", still reach the accept.
        nameField(dialog)->setText(name);
        acceptSoon(&dialog);
        return dialog.exec();
    }

    QStringList comboTexts(const QDialog &d)
    {
        // Kept in the combo box's own order, so comparing the result checks the order of the
        // templates as well as their names.
        QStringList result;
        for (int i = 0; i < templates(d)->count(); ++i)
            result << templates(d)->itemText(i);
        return result;
    }

    // Neither record nor folder of the name exists.
    void expectNothingOf(const QString &name)
    {
        EXPECT_EQ(manager->object(DBNameSpace::Project, name, -1), nullptr);
        EXPECT_FALSE(QFileInfo::exists(projectFolder(name))) << qPrintable(projectFolder(name));
    }

    static QStringList entries(const QString &folder)
    {
        // Sorted by name, so two listings of an unchanged folder compare equal whatever order the
        // file system returns.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Types the text as key presses, the way a user enters it (any script).
    static void type(QWidget *widget, const QString &text)
    {
        // One event per character makes the field judge each intermediate text, as it does for a
        // user.
        for (const QChar ch : text) {
            // The key code is 0 and the character travels as the event's text, which is what a
            // line edit inserts; Cyrillic letters therefore need no key of their own.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(widget, &press);
        }
    }

    ScriptedPrompter::Box lastBox() const
    {
        // With no box shown, the empty default makes the title and text checks fail instead of
        // calling last() on an empty list.
        return prompter.boxes.isEmpty() ? ScriptedPrompter::Box() : prompter.boxes.last();
    }
};

} // namespace

// With no templates in the store, the custom choice and its combo box are both disabled, and OK
// waits for a name.
TEST_F(CreateProjectDialogTest, OpensWithTheSourceKeysAndNoTemplateChoice)
{
    HubCreateProjectDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("HubCreateProjectDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
    EXPECT_EQ(dialog.size(), QSize(389, 213));
    EXPECT_TRUE(radio(dialog, "pRadioButtonSources")->isChecked());
    EXPECT_EQ(texts(keysList(dialog)), sourceKeys);
    EXPECT_FALSE(custom(dialog)->isEnabled());
    EXPECT_FALSE(templates(dialog)->isEnabled());
    EXPECT_FALSE(okButton(dialog)->isEnabled());
    EXPECT_TRUE(okButton(dialog)->isDefault());
    // isHidden() is true only for a widget hidden explicitly. The dialog is not shown here, so
    // isVisible() would be false for the other buttons too and prove nothing.
    EXPECT_TRUE(child<QPushButton>(dialog, "pPushButtonEdit")->isHidden());
    EXPECT_EQ(keysList(dialog)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(dialog.project(), nullptr);
}

// The steps run in sequence on one dialog, each starting from the state the previous one left.
// "CDP,,R_LINE" must give three rows with an empty one in the middle, so empty parts between
// commas are kept.
TEST_F(CreateProjectDialogTest, EachChoiceShowsItsKeys)
{
    createTemplate(QStringLiteral("T1"), QStringLiteral("CHAN,OFFSET"));
    createTemplate(QStringLiteral("T2"), QStringLiteral("CDP,,R_LINE"));
    HubCreateProjectDialog dialog;
    const struct
    {
        const char *radio;
        // Minus one leaves the combo box alone. The third step thus shows T1, current from the
        // start; the fourth picks index 1, T2; and the last still finds T2 current after the
        // detour to the receivers.
        int templateIndex;
        QStringList keys;
    } steps[] = {
        { "pRadioButtonReceivers", -1, receiverKeys },
        { "pRadioButtonSources", -1, sourceKeys },
        { "pRadioButtonCustomTemplate", -1, { "CHAN", "OFFSET" } },
        { "pRadioButtonCustomTemplate", 1, { "CDP", "", "R_LINE" } },
        { "pRadioButtonReceivers", -1, receiverKeys },
        // Back to the template choice: the current template's keys again.
        { "pRadioButtonCustomTemplate", -1, { "CDP", "", "R_LINE" } },
    };
    for (const auto &step : steps) {
        radio(dialog, step.radio)->setChecked(true);
        if (step.templateIndex >= 0)
            templates(dialog)->setCurrentIndex(step.templateIndex);
        EXPECT_EQ(texts(keysList(dialog)), step.keys) << step.radio << step.templateIndex;
        // The combo box is usable exactly while the custom choice is checked, even though
        // templates exist throughout.
        EXPECT_EQ(templates(dialog)->isEnabled(), custom(dialog)->isChecked()) << step.radio;
    }
}

// Two records must be left out: Remap, a top-level body of another data type, and I, a keys
// template below project P. They are made between A and B, so B is listed second although its id
// does not directly follow A's.
TEST_F(CreateProjectDialogTest, ListsOnlyTopLevelKeysTemplatesInStoreOrderWithTheirIds)
{
    HubBody *a = createTemplate(QStringLiteral("A"), QStringLiteral("CHAN"));
    HubBody *remap = createTemplate(QStringLiteral("Remap"), QStringLiteral("x"));
    // It starts as a keys template like the others; only the saved update makes it something else
    // in the store.
    remap->setDataType(DBNameSpace::RemapTemplateBody);
    ASSERT_TRUE(manager->updateObject(remap->objectId()));
    HubObject *project = create(DBNameSpace::Project, QStringLiteral("P"));
    auto *inner = dynamic_cast<HubBody *>(
        create(DBNameSpace::Body, QStringLiteral("I"), project->objectId()));
    inner->setDataType(DBNameSpace::KeysTemplateBody);
    ASSERT_TRUE(manager->updateObject(inner->objectId()));
    HubBody *b = createTemplate(QStringLiteral("B"), QStringLiteral("CDP"));

    HubCreateProjectDialog dialog;
    EXPECT_EQ(comboTexts(dialog), QStringList({ "A", "B" }));
    EXPECT_EQ(templates(dialog)->itemData(0).toInt(), a->objectId());
    EXPECT_EQ(templates(dialog)->itemData(1).toInt(), b->objectId());
    EXPECT_TRUE(custom(dialog)->isEnabled());
    // Having templates enables the custom choice but does not switch to it.
    EXPECT_EQ(texts(keysList(dialog)), sourceKeys);
}

// The dialog stays open while the store changes under it. With the template choice checked the
// keys go from CHAN, unchanged by the second template, to CDP when the first is removed, and to
// the source keys when none is left. With the sources checked they never change.
TEST_F(CreateProjectDialogTest, FollowsTemplatesMadeAndRemovedThroughTheStore)
{
    struct Case
    {
        const char *name;
        bool customChecked; // with at least one template present at the start
        QStringList keysAfterCreate;
        QStringList keysAfterRemovingAll;
        bool sourcesCheckedAtEnd;
    };
    const Case cases[] = {
        { "sources checked", false, sourceKeys, sourceKeys, true },
        { "template checked", true, { "CHAN" }, sourceKeys, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the dialog, because the custom button is disabled while there are no
        // templates. Each case removes both templates again, so the next one starts from an empty
        // list.
        HubBody *first = createTemplate(QStringLiteral("first"), QStringLiteral("CHAN"));
        HubCreateProjectDialog dialog;
        if (c.customChecked)
            custom(dialog)->setChecked(true);
        HubBody *second = createTemplate(QStringLiteral("second"), QStringLiteral("CDP"));
        EXPECT_EQ(comboTexts(dialog), QStringList({ "first", "second" }));
        EXPECT_EQ(texts(keysList(dialog)), c.keysAfterCreate);

        ASSERT_TRUE(manager->removeObject(first->objectId()));
        EXPECT_EQ(comboTexts(dialog), QStringList({ "second" }));
        EXPECT_EQ(texts(keysList(dialog)),
                  c.customChecked ? QStringList({ "CDP" }) : c.keysAfterCreate);

        ASSERT_TRUE(manager->removeObject(second->objectId()));
        EXPECT_EQ(texts(keysList(dialog)), c.keysAfterRemovingAll);
        // With the last template gone the custom choice has nothing to show, so the check has to
        // move back to the sources along with the keys.
        EXPECT_EQ(radio(dialog, "pRadioButtonSources")->isChecked(), c.sourcesCheckedAtEnd);
        EXPECT_FALSE(custom(dialog)->isEnabled());
        EXPECT_FALSE(templates(dialog)->isEnabled());
    }
}

// Here the list is empty when the dialog opens. The first template enables the custom button, but
// the combo box stays disabled until that button is checked.
TEST_F(CreateProjectDialogTest, FirstTemplateMadeWhileSourcesCheckedKeepsTheSourceKeys)
{
    HubCreateProjectDialog dialog;
    createTemplate(QStringLiteral("new"), QStringLiteral("CHAN"));
    EXPECT_EQ(comboTexts(dialog), QStringList({ "new" }));
    EXPECT_TRUE(custom(dialog)->isEnabled());
    EXPECT_FALSE(templates(dialog)->isEnabled());
    EXPECT_TRUE(radio(dialog, "pRadioButtonSources")->isChecked());
    EXPECT_EQ(texts(keysList(dialog)), sourceKeys);
}

// The dialog goes on with what it read when it listed the template. After the update the store
// holds "renamed" with CDP, while the open dialog still offers "old" with CHAN.
TEST_F(CreateProjectDialogTest, ARenamedTemplateKeepsItsListedNameAndKeys)
{
    HubBody *t = createTemplate(QStringLiteral("old"), QStringLiteral("CHAN"));
    HubCreateProjectDialog dialog;
    custom(dialog)->setChecked(true);
    t->setName(QStringLiteral("renamed"));
    t->setData(QStringLiteral("CDP"));
    ASSERT_TRUE(manager->updateObject(t->objectId()));
    EXPECT_EQ(comboTexts(dialog), QStringList({ "old" }));
    EXPECT_EQ(texts(keysList(dialog)), QStringList({ "CHAN" }));
}

// Typing and OK follow different rules: the field takes a text that could still become a name,
// while OK needs a complete name that no project has yet. "a b" shows why: it passes through "a ",
// which must be admitted although it is not a name itself.
TEST_F(CreateProjectDialogTest, NameFieldAdmitsOnlyNewObjectNames)
{
    create(DBNameSpace::Project, QStringLiteral("Existing"));
    HubCreateProjectDialog dialog;
    const struct
    {
        const char *typed;
        const char *shown;
        bool okEnabled;
    } cases[] = {
        { "New", "New", true },   { "Existing", "Existing", false },
        { " New", "New", true }, // no space first
        { "a.b/c", "abc", true }, // characters outside the set are not taken
        { "ab ", "ab ", false }, // a trailing space is only a beginning
        { "a b", "a b", true },   { "Проект-1_~", "Проект-1_~", true },
    };
    for (const auto &c : cases) {
        nameField(dialog)->clear();
        type(nameField(dialog), QString::fromUtf8(c.typed));
        EXPECT_EQ(nameField(dialog)->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(okButton(dialog)->isEnabled(), c.okEnabled) << c.typed;
    }
    // The last case left OK enabled, so this sees it go off again when the name is emptied.
    nameField(dialog)->clear();
    EXPECT_FALSE(okButton(dialog)->isEnabled());
}

// run() never consults the OK button, so the name has to be checked again after the accept. Names
// such as ".." and "a/b" would otherwise lead to a folder other than one directly under the
// project's parent. A refusal is silent: no box, no record and no new entry in the database
// folder.
TEST_F(CreateProjectDialogTest, ExecRefusesNamesThatAreNotWholeObjectNames)
{
    const QStringList names = { "", "ab ", " ab", "a.b", "a/b", "..", "a  " };
    const QStringList before = entries(databasePath);
    for (const QString &name : names) {
        HubCreateProjectDialog dialog;
        EXPECT_EQ(run(dialog, name), 0) << qPrintable(name);
        EXPECT_EQ(dialog.project(), nullptr);
    }
    EXPECT_TRUE(projectNames().isEmpty());
    EXPECT_EQ(entries(databasePath), before);
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

// A cancelled name must also stay out of the last used words, where an accepted one goes to the
// front.
TEST_F(CreateProjectDialogTest, CancelCreatesNothing)
{
    HubCreateProjectDialog dialog;
    nameField(dialog)->setText(QStringLiteral("P"));
    rejectSoon(&dialog);
    EXPECT_EQ(dialog.exec(), 0);
    expectNothingOf(QStringLiteral("P"));
    EXPECT_FALSE(GuiNameSpace::lastUsedWords().contains(QStringLiteral("P")));
}

// One accepted run for each key choice, checked in four places: the returned project, its folder,
// its attributes database and the last used words.
TEST_F(CreateProjectDialogTest, AcceptedRunMakesFolderRecordAndKeys)
{
    createTemplate(QStringLiteral("T"), QStringLiteral("CHAN,OFFSET,R_LINE"));
    const struct
    {
        const char *radio;
        QStringList keys;
    } cases[] = {
        { "pRadioButtonSources", sourceKeys },
        { "pRadioButtonReceivers", receiverKeys },
        { "pRadioButtonCustomTemplate", { "CHAN", "OFFSET", "R_LINE" } },
    };
    int n = 0;
    for (const auto &c : cases) {
        // The projects of earlier rounds stay in the store, so each round needs a name of its own:
        // "Project 1", "Project 2", "Project 3".
        const QString name = QStringLiteral("Project %1").arg(++n);
        HubCreateProjectDialog dialog;
        radio(dialog, c.radio)->setChecked(true);
        ASSERT_EQ(run(dialog, name), 1) << c.radio;
        HubObject *project = dialog.project();
        ASSERT_NE(project, nullptr);
        // The dialog hands out the manager's own object, not a copy, so the pointers are compared.
        EXPECT_EQ(project, manager->object(DBNameSpace::Project, name, -1));
        EXPECT_EQ(project->parentId(), -1);
        EXPECT_TRUE(QFileInfo(projectFolder(name)).isDir());
        const SSKeysFormat keys = SSAttributesManager::readKeysFormat(attributesFile(name));
        // An ASSERT, because the loop below indexes the expected keys by the stored count.
        ASSERT_EQ(keys.size(), c.keys.size()) << c.radio;
        for (int i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys.at(i).name(), c.keys.at(i));
            EXPECT_EQ(keys.at(i).type(), int(AttributesNameSpace::HeaderWordAttribute));
            EXPECT_EQ(keys.at(i).realName(), c.keys.at(i));
            EXPECT_TRUE(keys.at(i).comment().isEmpty());
        }
        // The newest name comes first: after the second round entry 0 is "Project 2". value()
        // gives an empty string for an empty list, so that would fail the check rather than stop
        // the run.
        EXPECT_EQ(GuiNameSpace::lastUsedWords().value(0), name);
    }
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

// A folder without a record is what an earlier project can leave behind. No has to come before
// Yes: it creates no record, so the same name can be used again, whereas after Yes the name is
// taken.
TEST_F(CreateProjectDialogTest, LeftoverFolderIsReplacedOnlyWhenTheUserAgrees)
{
    const QString name = QStringLiteral("Old");
    const QString folder = projectFolder(name);
    const QString text = QStringLiteral("Previously there was a project with name 'Old'. Press "
                                        "Yes to delete old files and create project 'Old'. Press "
                                        "No to cancel.");
    const struct
    {
        QMessageBox::StandardButton answer;
        int result;
    } cases[] = { { QMessageBox::No, 0 }, { QMessageBox::Yes, 1 } };
    for (const auto &c : cases) {
        // mkpath() also succeeds when the folder is already there, as it is in the second round.
        ASSERT_TRUE(QDir().mkpath(folder));
        writeFile(folder + QStringLiteral("/stale.txt"));
        prompter.boxes.clear();
        prompter.answers = { c.answer };
        HubCreateProjectDialog dialog;
        EXPECT_EQ(run(dialog, name), c.result);
        ASSERT_EQ(prompter.boxes.size(), 1);
        EXPECT_EQ(prompter.boxes.at(0).title, QStringLiteral("Warning"));
        EXPECT_EQ(prompter.boxes.at(0).text, text);
        // The old file survives exactly when the user refused; agreeing empties the folder before
        // the project goes into it.
        EXPECT_EQ(QFileInfo::exists(folder + QStringLiteral("/stale.txt")), c.result == 0);
        EXPECT_EQ(manager->object(DBNameSpace::Project, name, -1) != nullptr, c.result == 1);
    }
    EXPECT_EQ(keyNames(attributesFile(name)), sourceKeys);
}

// The store is made to answer with a folder of the test's choosing: one beside the login's folder,
// one directly in the test directory, and the login's folder itself. The last is refused too,
// because a project must lie strictly below it; replacing that folder would take the login's other
// projects along.
TEST_F(CreateProjectDialogTest, FolderOutsideTheLoginTreeIsNeverTouched)
{
    const QString login = QStringLiteral("user");
    store->login = login;
    manager->setLogin(login);
    const QString beside = databasePath + QStringLiteral("/P");
    const QString above = dir.filePath(QStringLiteral("P"));
    for (const QString &forced : { beside, above, databasePath + QLatin1Char('/') + login }) {
        SCOPED_TRACE(qPrintable(forced));
        store->forcedPaths[QStringLiteral("P")] = forced;
        ASSERT_TRUE(QDir().mkpath(forced));
        writeFile(forced + QStringLiteral("/keep.txt"));
        prompter.boxes.clear();
        // A Yes is waiting, yet the only box is the error: the path is refused before the question
        // about old files is asked.
        prompter.answers = { QMessageBox::Yes };
        HubCreateProjectDialog dialog;
        EXPECT_EQ(run(dialog, QStringLiteral("P")), 0);
        EXPECT_TRUE(QFileInfo::exists(forced + QStringLiteral("/keep.txt")));
        EXPECT_EQ(manager->object(DBNameSpace::Project, QStringLiteral("P"), -1), nullptr);
        ASSERT_EQ(prompter.boxes.size(), 1);
        EXPECT_EQ(lastBox().title, QStringLiteral("Error"));
        EXPECT_EQ(lastBox().text, QStringLiteral("Cannot build database path of project 'P'"));
    }
    // Inside the login's tree the project is made there.
    store->forcedPaths.clear();
    // With the forced paths gone the store builds the path itself, and the same login now gets its
    // project.
    HubCreateProjectDialog dialog;
    EXPECT_EQ(run(dialog, QStringLiteral("Q")), 1);
    EXPECT_TRUE(FileSystemNameSpace::isStrictlyBelow(projectFolder(QStringLiteral("Q")),
                                                     databasePath + QLatin1Char('/') + login));
    EXPECT_TRUE(QFileInfo(projectFolder(QStringLiteral("Q"))).isDir());
}

// A directory cannot be made below a regular file, so creating the project's folder fails. The
// empty project list shows that the folder comes first and the record is not attempted without it.
TEST_F(CreateProjectDialogTest, UnbuildableFolderStopsBeforeTheStore)
{
    store->login = QStringLiteral("user");
    manager->setLogin(QStringLiteral("user"));
    writeFile(databasePath + QStringLiteral("/user")); // a file where the login folder goes
    HubCreateProjectDialog dialog;
    EXPECT_EQ(run(dialog, QStringLiteral("P")), 0);
    EXPECT_EQ(lastBox().title, QStringLiteral("Error"));
    EXPECT_EQ(lastBox().text, QStringLiteral("Cannot build database path of project 'P'"));
    EXPECT_TRUE(projectNames().isEmpty());
}

// The name was free when the dialog opened, so only the store can refuse it at the end. The folder
// made for the new project has to go again, and the record of the other session has to stay.
TEST_F(CreateProjectDialogTest, StoreRefusalLeavesNoFolder)
{
    HubCreateProjectDialog dialog;
    // Another session takes the name while the dialog is open, without a folder yet.
    create(DBNameSpace::Project, QStringLiteral("Taken"));
    EXPECT_EQ(run(dialog, QStringLiteral("Taken")), 0);
    EXPECT_EQ(dialog.project(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(projectFolder(QStringLiteral("Taken"))));
    EXPECT_EQ(projectNames(), QStringList({ "Taken" }));
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(lastBox().title, QStringLiteral("Error"));
    EXPECT_EQ(lastBox().text, manager->dbManager()->lastError());
    // Without this, the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(lastBox().text.isEmpty());
}

// The failure comes at the last step: folder and record exist when the keys are written, so both
// have to be undone. The handler runs on objectCreated, after the record is made and before the
// keys, and puts a folder where the file P.att should go.
TEST_F(CreateProjectDialogTest, FailedKeysWriteLeavesNoProject)
{
    const QString name = QStringLiteral("P");
    // The attributes database cannot be made once the record exists.
    QObject::connect(manager, &HubObjectManager::objectCreated,
                     [&] { blockWithFolder(projectFolder(name) + QStringLiteral("/P.att")); });
    HubCreateProjectDialog dialog;
    EXPECT_EQ(run(dialog, name), 0);
    EXPECT_EQ(dialog.project(), nullptr);
    expectNothingOf(name);
    EXPECT_TRUE(projectNames().isEmpty());
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(lastBox().title, QStringLiteral("Error"));
    EXPECT_EQ(lastBox().text, QStringLiteral("Cannot write grouping keys of project 'P'"));
}
