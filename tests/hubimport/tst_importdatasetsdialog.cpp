/*
 * Drives the dataset import dialog through its widgets, found by object name, over the fixture's
 * local store and input files the tests write. A dialog is either built directly, so that the test
 * keeps hold of it, or opened by addObjects(), which blocks in the modal loop; for the second way
 * answerModal() has to be queued first and does the clicking from inside that loop. The import
 * runs in a job thread, so tests poll the text of the last button to see it end, or hold the job
 * with a RegistrationGate to look at it half way. Messages and questions go to the scripted
 * prompter, whose boxes the tests read back.
 */
#include "importdialogfixture.h"
#include "modalanswer.h"

#include <bubbletip.h>
#include <hubbody.h>
#include <hubimportdatasetsdialog.h>
#include <hubobjectcreation.h>
#include <hubremapsdialog.h>
#include <hubviewebcdicdialog.h>
#include <messageviewerwidget.h>
#include <selectfileswidget.h>

#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace DBNameSpace;

namespace {

// What the user sees of the dialog's state.
struct Look
{
    bool working;
    bool log;
    bool importEnabled;
    // Taken from the button's own hidden flag, so it does not depend on whether the dialog around
    // it is on screen.
    bool importShown;
    QString lastButton;

    bool operator==(const Look &o) const
    {
        return working == o.working && log == o.log && importEnabled == o.importEnabled
            && importShown == o.importShown && lastButton == o.lastButton;
    }
};

// GoogleTest finds this by argument-dependent lookup when a comparison of two looks fails, so it
// has to stay in the namespace of Look. Without it the failure would show the raw bytes of the
// struct.
void PrintTo(const Look &look, std::ostream *os)
{
    *os << "{working " << look.working << ", log " << look.log << ", import " << look.importEnabled
        << "/" << look.importShown << ", " << look.lastButton.toStdString() << "}";
}

class DatasetsDialogTest : public ImportDialogTest
{
protected:
    // Looks the widget up by its object name and its type, so a renamed widget or a changed class
    // fails here with the name in the message. The expectation does not end the test, and the null
    // pointer is still returned.
    template<typename T> static T *child(QWidget *dialog, const char *name)
    {
        T *widget = dialog->findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The values are listed in the order of Look's fields; four of them are bools, so a swapped
    // pair would compile without a word.
    static Look look(QWidget *dialog)
    {
        auto *import = child<QPushButton>(dialog, "pPushButtonImport");
        return { child<QWidget>(dialog, "pWidgetWorkingWidgetsContainer")->isEnabled(),
                 child<QWidget>(dialog, "pWidgetLogWidgetsContainer")->isEnabled(),
                 import->isEnabled(), !import->isHidden(),
                 child<QPushButton>(dialog, "pPushButtonCancel")->text() };
    }

    static SelectFilesWidget *fileList(QWidget *dialog)
    {
        return child<SelectFilesWidget>(dialog, "pWidgetFiles");
    }

    static void click(QWidget *dialog, const char *button)
    {
        child<QPushButton>(dialog, button)->click();
    }

    // The last button reads "Cancel" until the job has ended and "Close" after it, which makes its
    // text the signal that waitUntil() polls for.
    static bool isDone(QWidget *dialog)
    {
        return child<QPushButton>(dialog, "pPushButtonCancel")->text() == QStringLiteral("Close");
    }

    // Keeps the order of the objects, so a comparison with a list also checks the order in which
    // they were created.
    QStringList names(const QVector<HubObject *> &objects) const
    {
        QStringList result;
        for (HubObject *object : objects)
            result << object->name();
        return result;
    }

    // Sorted: the store's order is its own.
    QStringList surveys()
    {
        QStringList result;
        for (HubObject *object : manager->objects(Survey, projectId, AnyState))
            result << object->name();
        // QStringList sorts by character code here, so capitals come before small letters:
        // "Second" stands before "a".
        result.sort();
        return result;
    }

    // The four looks follow the dialog's life: files are chosen in the working part while the log
    // part is off, and from the start of the import it is the other way round. This first one
    // differs from choosing in the Import button alone, which stays off while no file is listed.
    const Look choosingEmpty { true, false, false, true, QStringLiteral("Cancel") };
    const Look choosing { true, false, true, true, QStringLiteral("Cancel") };
    const Look importing { false, true, false, true, QStringLiteral("Cancel") };
    // After the run Import is hidden as well as disabled, so the same dialog cannot start a second
    // one.
    const Look done { false, true, false, false, QStringLiteral("Close") };
};

} // namespace

TEST_F(DatasetsDialogTest, ImportRunsThroughTheStatesAndAcceptsOnClose)
{
    const QStringList segy = { writeSegy(QStringLiteral("a.sgy")),
                               writeSegy(QStringLiteral("b.sgy"), 3, 2) };
    HubImportDatasetsDialog dialog(Survey, projectId, nullptr);
    dialog.show();
    EXPECT_EQ(look(&dialog), choosingEmpty);
    EXPECT_TRUE(child<QRadioButton>(&dialog, "pRadioButtonStandardRemap")->isChecked());
    // The store holds no template yet, so there is nothing a custom choice could point to.
    EXPECT_FALSE(child<QRadioButton>(&dialog, "pRadioButtonCustomTemplate")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&dialog, "pPushButtonViewEbcdicHeader")->isEnabled());
    EXPECT_TRUE(child<MessageViewerWidget>(&dialog, "pWidgetLog")->isHidden());

    ASSERT_EQ(fileList(&dialog)->addFiles(segy), 2);
    EXPECT_EQ(look(&dialog), choosing);
    // The index counts from 0, so this renames the object of b.sgy; a.sgy keeps the name taken
    // from its file.
    ASSERT_TRUE(fileList(&dialog)->setObjectName(1, QStringLiteral("Second")));

    RegistrationGate gate;
    // Armed before the click, since the job may register its first object at any moment after it.
    // Held there, the job cannot end, so the look compared below is certain to be that of a
    // running import.
    gate.arm(1);
    click(&dialog, "pPushButtonImport");
    ASSERT_TRUE(gate.waitUntilHeld());
    EXPECT_EQ(look(&dialog), importing);
    gate.release();

    // The wait runs events, which the dialog needs in order to hear from the job thread that it
    // has ended.
    ASSERT_TRUE(waitUntil([&] { return isDone(&dialog); }));
    EXPECT_EQ(look(&dialog), done);
    EXPECT_EQ(child<QProgressBar>(&dialog, "pProgressBar")->value(), 100);
    // Creation follows the order of the file list, while surveys() sorts; hence the two different
    // orders for the same pair of names.
    EXPECT_EQ(names(dialog.createdObjectIds()),
              (QStringList { QStringLiteral("a"), QStringLiteral("Second") }));
    EXPECT_EQ(surveys(), (QStringList { QStringLiteral("Second"), QStringLiteral("a") }));
    EXPECT_TRUE(files.boxes.isEmpty()) << "nothing asked after the import";

    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(DatasetsDialogTest, ClosingWithoutImportRejectsWithNothingCreated)
{
    HubImportDatasetsDialog dialog(Line, projectId, nullptr);
    dialog.show();
    // A file is listed on purpose: even with something ready to import, leaving by Cancel must
    // create nothing and ask nothing.
    fileList(&dialog)->addFiles({ writeSegy(QStringLiteral("a.sgy")) });
    click(&dialog, "pPushButtonCancel");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.createdObjectIds().isEmpty());
    EXPECT_TRUE(files.boxes.isEmpty());
}

// No keeps the import going; Yes cancels, waits for the thread and rejects, and what the job
// kept is still handed over and opened by the caller.
TEST_F(DatasetsDialogTest, CancelAsksWhileTheImportRuns)
{
    const QStringList segy = { writeSegy(QStringLiteral("first.sgy")),
                               writeSegy(QStringLiteral("second.sgy")) };
    RegistrationGate gate;
    // The first survey gets through and the job stops at the registration of the second, so the
    // cancel finds one finished file and one in work.
    gate.arm(2);
    QSignalSpy opened(manager, &HubObjectManager::objectOpened);
    bool stillRunningAfterNo = false;
    bool visibleAfterNo = false;
    // Queued before addObjects(), which does not return until its dialog closes. The locals
    // captured by reference are still alive when the answer runs, because it runs inside that
    // call.
    answerModal<HubImportDatasetsDialog>([&](HubImportDatasetsDialog *dialog) {
        fileList(dialog)->addFiles(segy);
        click(dialog, "pPushButtonImport");
        ASSERT_TRUE(gate.waitUntilHeld());
        // One answer is scripted for each question about to come. With No the dialog has to stay
        // visible and its last button must not have turned to "Close".
        files.answers = { QMessageBox::No };
        dialog->close();
        visibleAfterNo = dialog->isVisible();
        stillRunningAfterNo = !isDone(dialog);
        // Escape takes the same road; this time the answer is Yes and the job goes on to see it.
        files.answers = { QMessageBox::Yes };
        // The dialog waits for the job thread after a Yes, and that thread is still held at the
        // gate. Letting it go from the question hook is what allows the wait to end; a release
        // placed after the key click would come too late.
        files.onQuestion = [&gate] { gate.release(); };
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    const QVector<HubObject *> created = addObjects(Survey, projectId, nullptr);

    EXPECT_TRUE(visibleAfterNo);
    EXPECT_TRUE(stillRunningAfterNo);
    // One box for close() and one for Escape, with the same title and text.
    ASSERT_EQ(files.boxes.size(), 2);
    for (const ScriptedPrompter::Box &box : files.boxes) {
        EXPECT_EQ(box.title, QStringLiteral("Warning"));
        EXPECT_EQ(box.text, QStringLiteral("Do You want to cancel import?"));
    }
    EXPECT_EQ(names(created), QStringList { QStringLiteral("first") });
    EXPECT_EQ(surveys(), QStringList { QStringLiteral("first") }) << "the file in work is dropped";
    // The survey finished before the cancel is opened although the dialog was rejected, and it is
    // opened once.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).toInt(), created.value(0)->objectId());
    EXPECT_TRUE(created.value(0)->isOpen());
}

TEST_F(DatasetsDialogTest, AddObjectsOpensWhatTheImportCreated)
{
    const QString segy = writeSegy(QStringLiteral("line.sgy"));
    QSignalSpy opened(manager, &HubObjectManager::objectOpened);
    QString title;
    answerModal<HubImportDatasetsDialog>([&](HubImportDatasetsDialog *dialog) {
        // Read here because the dialog belongs to addObjects() and cannot be reached once that has
        // returned.
        title = dialog->windowTitle();
        fileList(dialog)->addFiles({ segy });
        click(dialog, "pPushButtonImport");
        // Runs events inside the modal loop that is already running. A failed ASSERT leaves just
        // this lambda, not the test.
        ASSERT_TRUE(waitUntil([dialog] { return isDone(dialog); }));
        click(dialog, "pPushButtonCancel");
    });
    const QVector<HubObject *> created = addObjects(Line, projectId, nullptr);
    ASSERT_EQ(names(created), QStringList { QStringLiteral("line") });
    EXPECT_EQ(created.at(0)->typeId(), Line);
    EXPECT_TRUE(created.at(0)->isOpen());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(title,
              QStringLiteral("Add %1 for %2 '%3'")
                  .arg(manager->typeNames(Line, RussianNameSpace::Genitive),
                       manager->typeName(Project, RussianNameSpace::Genitive, 1),
                       project->dbPath()));
}

// A template that went away or cannot be read must not start a run with an empty layout.
TEST_F(DatasetsDialogTest, UnusableTemplateKeepsTheDialogChoosing)
{
    // The spoilers are std::function rather than plain function pointers because the "removed" one
    // captures the fixture.
    struct Case
    {
        const char *name;
        std::function<void(HubBody *)> spoil;
    };
    const Case cases[] = {
        { "garbage", [](HubBody *body) { body->setData(QStringLiteral("not a layout")); } },
        { "empty", [](HubBody *body) { body->setData(QString()); } },
        { "retyped", [](HubBody *body) { body->setDataType(KeysTemplateBody); } },
        { "removed",
          [this](HubBody *body) {
              // With its signals blocked the manager tells nobody of the removal, so the dialog
              // goes on listing a template that is gone. Without the blocker the entry would drop
              // out of the combo box and the case would test the standard layout instead.
              const QSignalBlocker quiet(manager);
              ASSERT_TRUE(manager->removeObject(body->objectId()));
          } },
    };
    const QString segy = writeSegy(QStringLiteral("a.sgy"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The prompter is shared by all cases, and each has to count its own single box.
        files.boxes.clear();
        const QString name = QString::fromLatin1(c.name);
        auto *body = static_cast<HubBody *>(createStandardTemplate(name));
        ASSERT_NE(body, nullptr);
        // Built while the template is still sound, so that it gets into the list; it is spoiled
        // after it has been selected.
        HubImportDatasetsDialog dialog(Survey, projectId, nullptr);
        dialog.show();
        fileList(&dialog)->addFiles({ segy });
        child<QRadioButton>(&dialog, "pRadioButtonCustomTemplate")->setChecked(true);
        auto *combo = child<QComboBox>(&dialog, "pComboBoxTemplates");
        // Looked up by name because templates of earlier cases are left in the store and may stand
        // in the list too.
        combo->setCurrentIndex(combo->findText(name));
        // Changed behind the dialog's back, as another session of the store would.
        c.spoil(body);

        click(&dialog, "pPushButtonImport");
        ASSERT_EQ(files.boxes.size(), 1);
        EXPECT_EQ(files.boxes.at(0).title, QStringLiteral("Error"));
        EXPECT_TRUE(files.boxes.at(0).text.contains(QStringLiteral("'%1'").arg(name)))
            << qPrintable(files.boxes.at(0).text);
        EXPECT_EQ(look(&dialog), choosing);
        // A run started by mistake would report through the event loop, so events get a turn
        // before the dialog is checked once more.
        QCoreApplication::processEvents();
        EXPECT_FALSE(isDone(&dialog));
        EXPECT_TRUE(surveys().isEmpty());
    }
}

TEST_F(DatasetsDialogTest, StoredTemplateLayoutIsUsed)
{
    // An unspoiled template, the counterpart of the test above: the same clicks must now lead to a
    // finished import.
    createStandardTemplate(QStringLiteral("Standard copy"));
    HubImportDatasetsDialog dialog(Survey, projectId, nullptr);
    dialog.show();
    fileList(&dialog)->addFiles({ writeSegy(QStringLiteral("a.sgy")) });
    child<QRadioButton>(&dialog, "pRadioButtonCustomTemplate")->setChecked(true);
    EXPECT_TRUE(child<QComboBox>(&dialog, "pComboBoxTemplates")->isEnabled());
    click(&dialog, "pPushButtonImport");
    ASSERT_TRUE(waitUntil([&] { return isDone(&dialog); }));
    EXPECT_EQ(names(dialog.createdObjectIds()), QStringList { QStringLiteral("a") });
}

TEST_F(DatasetsDialogTest, TemplateListFollowsTheStore)
{
    HubImportDatasetsDialog dialog(Survey, projectId, nullptr);
    auto *custom = child<QRadioButton>(&dialog, "pRadioButtonCustomTemplate");
    auto *standard = child<QRadioButton>(&dialog, "pRadioButtonStandardRemap");
    auto *combo = child<QComboBox>(&dialog, "pComboBoxTemplates");
    EXPECT_FALSE(custom->isEnabled());

    HubObject *first = createStandardTemplate(QStringLiteral("T1"));
    // Events are run before the widgets are read, so that a change passed on through the event
    // loop has arrived as well.
    QCoreApplication::processEvents();
    EXPECT_TRUE(custom->isEnabled());
    EXPECT_FALSE(combo->isEnabled()) << "until the option is chosen";
    ASSERT_EQ(combo->count(), 1);
    // Each entry carries the object id of its template, which still identifies it when the listed
    // name is out of date.
    EXPECT_EQ(combo->itemData(0).toInt(), first->objectId());

    // A renamed template keeps its listed name.
    first->setName(QStringLiteral("Renamed"));
    ASSERT_TRUE(manager->updateObject(first->objectId()));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("T1"));
    // Other bodies are not listed.
    create(Body, QStringLiteral("Settings"), -1);
    EXPECT_EQ(combo->count(), 1);

    custom->setChecked(true);
    EXPECT_TRUE(combo->isEnabled());
    // Removing the template while it is the chosen one must also move the choice: the standard
    // layout is checked again, and both the option and its combo box go off.
    ASSERT_TRUE(manager->removeObject(first->objectId()));
    EXPECT_EQ(combo->count(), 0);
    EXPECT_TRUE(standard->isChecked());
    EXPECT_FALSE(custom->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
}

TEST_F(DatasetsDialogTest, ErrorBalloonOnlyWhileTheLogIsHidden)
{
    HubImportDatasetsDialog dialog(Survey, projectId, nullptr);
    dialog.show();
    // A hundred bytes of text make no SEG-Y file, so the job ends with an error of its own and
    // without a question.
    fileList(&dialog)->addFiles({ writeInput(QStringLiteral("junk.sgy"), QByteArray(100, 'x')) });
    click(&dialog, "pPushButtonImport");
    ASSERT_TRUE(waitUntil([&] { return isDone(&dialog); }));
    ASSERT_NE(BubbleTip::current(), nullptr) << "the job's error shows at \"Show Log\"";

    auto *showLog = child<QPushButton>(&dialog, "pPushButtonShowLog");
    showLog->click();
    EXPECT_EQ(BubbleTip::current(), nullptr);
    EXPECT_EQ(showLog->text(), QStringLiteral("Hide Log"));
    EXPECT_FALSE(child<MessageViewerWidget>(&dialog, "pWidgetLog")->isHidden());

    for (int type : { int(ExeMessage::Error), int(ExeMessage::Debug) }) {
        // Calls the slot by name through the meta-object system. The dialog lives in the calling
        // thread, so the call is direct and its effect can be checked on the next line.
        QMetaObject::invokeMethod(
            &dialog, "scanMessage",
            Q_ARG(ExeMessage, ExeMessage(ExeMessage::Type(type), QStringLiteral("late"))),
            Q_ARG(QString, QString()));
        EXPECT_EQ(BubbleTip::current(), nullptr) << type;
    }
    // With the log hidden again the balloon is allowed once more, but by type of message: the
    // warning below raises none, the debug message does.
    showLog->click();
    EXPECT_EQ(showLog->text(), QStringLiteral("Show Log"));
    QMetaObject::invokeMethod(
        &dialog, "scanMessage",
        Q_ARG(ExeMessage, ExeMessage(ExeMessage::Warning, QStringLiteral("w"))),
        Q_ARG(QString, QString()));
    EXPECT_EQ(BubbleTip::current(), nullptr) << "warnings make no balloon";
    QMetaObject::invokeMethod(&dialog, "scanMessage",
                              Q_ARG(ExeMessage, ExeMessage(ExeMessage::Debug, QStringLiteral("d"))),
                              Q_ARG(QString, QString()));
    EXPECT_NE(BubbleTip::current(), nullptr);
    // The current balloon is static state and would otherwise outlast this test.
    BubbleTip::hideTip();
}

TEST_F(DatasetsDialogTest, EbcdicHeaderNeedsThe3200Bytes)
{
    // One byte short of the limit against exactly the limit: 3199 bytes must be refused and 3200
    // shown.
    const QString shortFile = writeInput(QStringLiteral("short.sgy"), QByteArray(3199, 0x40));
    const QString fullFile = writeInput(QStringLiteral("full.sgy"), QByteArray(3200, 0x40));
    HubImportDatasetsDialog dialog(Survey, projectId, nullptr);
    dialog.show();
    fileList(&dialog)->addFiles({ shortFile, fullFile });
    auto *view = child<QPushButton>(&dialog, "pPushButtonViewEbcdicHeader");

    fileList(&dialog)->tableWidget()->selectRow(0);
    ASSERT_TRUE(view->isEnabled());
    view->click();
    ASSERT_EQ(files.boxes.size(), 1);
    EXPECT_EQ(files.boxes.at(0).text,
              QStringLiteral("Invalid EBCDIC header size of SEG-Y file '%1'")
                  .arg(QDir::toNativeSeparators(shortFile)));

    QString title;
    // Queued before the click that opens the viewer, since that click returns only when the viewer
    // has closed.
    answerModal<HubViewEbcdicDialog>([&title](HubViewEbcdicDialog *viewer) {
        title = viewer->windowTitle();
        viewer->accept();
    });
    fileList(&dialog)->tableWidget()->selectRow(1);
    view->click();
    // Still the one box from the short file; the full file added none.
    EXPECT_EQ(files.boxes.size(), 1);
    EXPECT_EQ(title,
              QStringLiteral("View EBCDIC Header of SEG-Y file '%1'")
                  .arg(QDir::toNativeSeparators(fullFile)));
}

TEST_F(DatasetsDialogTest, FolderIsStoredByTheDestructorAndOfferedNext)
{
    {
        HubImportDatasetsDialog dialog(Survey, projectId, nullptr);
        EXPECT_EQ(fileList(&dialog)->defaultFileDir(), QString());
        fileList(&dialog)->setDefaultFileDir(input.path());
        // Nothing is written while the dialog lives, so the inner block is needed to get its
        // destructor to run before the settings are read.
        EXPECT_FALSE(settings().contains(QStringLiteral("SEG_YPath")));
    }
    EXPECT_EQ(settings().value(QStringLiteral("SEG_YPath")).toString(), input.path());
    // Built for lines instead of surveys to show that both types share the stored folder.
    HubImportDatasetsDialog next(Line, projectId, nullptr);
    EXPECT_EQ(fileList(&next)->defaultFileDir(), input.path());
}

TEST_F(DatasetsDialogTest, NamesOfTheTypeUnderTheParentAreTaken)
{
    create(Survey, QStringLiteral("S1"), projectId);
    create(Line, QStringLiteral("L1"), projectId);
    HubImportDatasetsDialog dialog(Survey, projectId, nullptr);
    // L1 has the same parent but another type, so its name stays free for a survey.
    EXPECT_EQ(fileList(&dialog)->usedObjectNames(), QStringList { QStringLiteral("S1") });
}

TEST_F(DatasetsDialogTest, EditOpensTheRemapsEditorAtTheChosenTemplate)
{
    createStandardTemplate(QStringLiteral("First"));
    createStandardTemplate(QStringLiteral("Second"));
    HubImportDatasetsDialog dialog(Survey, projectId, nullptr);
    dialog.show();
    auto *combo = child<QComboBox>(&dialog, "pComboBoxTemplates");
    // The custom option is not checked here; the editor has to open at the combo box's current
    // entry all the same.
    combo->setCurrentIndex(combo->findText(QStringLiteral("First")));
    QString title;
    QString current;
    answerModal<HubRemapsDialog>([&](HubRemapsDialog *editor) {
        title = editor->windowTitle();
        current = editor->findChild<QListWidget *>(QStringLiteral("pListWidgetTemplates"))
                      ->currentItem()
                      ->text();
        // Ends the editor's modal loop, which lets the click below return.
        editor->reject();
    });
    click(&dialog, "pPushButtonEditTemplates");
    EXPECT_EQ(title, QStringLiteral("Remaps Editor"));
    EXPECT_EQ(current, QStringLiteral("First"));
}
