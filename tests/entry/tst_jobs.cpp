/*
 * Drives the background jobs: their progress dialogs, the protocol between a job's thread and its
 * modal dialog, and the Attributes commands with pause, resume, failure and closing. A command
 * blocks in a nested event loop until its job ends, so the answers are prepared beforehand, as a
 * ModalScript or as choices of the prompter. Semaphores stop a job at a known point. Many tests
 * turn on the row to resume from: 0 means nothing to resume, the record count means finished, and
 * a row between them can be resumed.
 */
#include "jobsfixture.h"

#include <autoprogressdialog.h>
#include <checkitemsdialog.h>
#include <exeabstractexecutor.h>
#include <exesignalrequester.h>
#include <hubobject.h>
#include <jprocedure.h>
#include <ssattributescalculator.h>
#include <ssattributesparameterscheckdialog.h>
#include <ssindexingkeysdialog.h>
#include <ssjobrunner.h>
#include <ssrealtimemonitor.h>
#include <tdtracemanager.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

namespace {

// Takes the first push button found, which is enough for a progress dialog with a single button;
// null when there is none.
QPushButton *button(QWidget *dialog)
{
    return dialog->findChild<QPushButton *>();
}

// Answers each modal dialog that comes up from the event loop, until stopped; the handler
// gets the dialog and returns whether it dealt with it.
class ModalScript
{
public:
    explicit ModalScript(std::function<bool(QWidget *)> handler)
        : m_handler(std::move(handler))
    {
        // The timer also fires in the nested event loop of a modal dialog, so the handler runs
        // while the command under test is still blocked. A dialog left open is offered again 5 ms
        // later, so a handler must cope with seeing the same one many times. The timer is a
        // member: polling ends when the script goes out of scope.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget())
                m_handler(modal);
        });
        m_timer.start(5);
    }

private:
    std::function<bool(QWidget *)> m_handler;
    QTimer m_timer;
};

// Accepts the check list as it stands (or after changing it) and the check dialog of invalid
// parameters, and lets progress dialogs run.
std::function<bool(QWidget *)> acceptList(std::function<void(CheckItemsDialog *)> change = {})
{
    return [change](QWidget *modal) {
        // Tried first because it is another type than the check list. Whatever is neither of the
        // two, such as a progress dialog, falls through to false and stays open.
        if (auto *check = qobject_cast<SSAttributesParametersCheckDialog *>(modal)) {
            check->accept();
            return true;
        }
        auto *list = qobject_cast<CheckItemsDialog *>(modal);
        if (!list || !list->isVisible())
            return false;
        // The change must come before accept(), which ends the dialog with the checks as they are
        // then.
        if (change)
            change(list);
        list->accept();
        return true;
    };
}

// A job that reports what it is told and waits on a latch in the middle.
class LatchJob : public ExeAbstractExecutor
{
public:
    // Runs in the job's thread. It reports 40, signals "reached", then blocks on "latch" until the
    // test lets it go; "release" holds it a second time just before it returns, so a test can look
    // at the dialog while the job is still alive. A semaphore keeps its permits, so releasing
    // "latch" or "release" early is fine, but leaving one unreleased blocks the run for good.
    bool execute(ExeSignalRequester *requester) override
    {
        requester->setProgress(40);
        reached.release();
        latch.acquire();
        if (reportEnd)
            requester->setProgress(100);
        if (!error.isEmpty())
            requester->setMessage(ExeMessage(ExeMessage::Error, error));
        // A cancelled job returns as soon as it sees its flag.
        while (waitForCancel && !isCancelled())
            QThread::msleep(1);
        // Noted before the second block, so it tells what the job saw up to that point.
        sawCancel = isCancelled();
        release.acquire();
        return succeed;
    }

    // Released by the job and acquired by the test; the other two semaphores work the opposite
    // way.
    QSemaphore reached;
    QSemaphore latch;
    QSemaphore release;
    // These switches are plain members read by the job's thread, so they must be set before the
    // run starts.
    bool reportEnd = true;
    bool waitForCancel = false;
    bool succeed = true;
    QString error;
    std::atomic<bool> sawCancel { false };
};

// A job step that notes the trace count of each seismogram it gets and leaves the traces as
// they are.
class NotingProcedure : public JProcedure
{
public:
    NotingProcedure()
        : JProcedure(nullptr)
    { }
    int type() const override { return AgcType; }
    // A clone starts with an empty list of its own. A test that reads "seen" from the step it
    // created therefore relies on that very object being run.
    JProcedure *clone() const override { return new NotingProcedure; }
    bool execute(ExeSignalRequester *) override
    {
        // Counts the traces of the input without touching them; one entry is added per call, so
        // the length of the list is the number of seismograms processed.
        seen << input()->count();
        return true;
    }

    // Written by the job's thread, read once the command has waited for it.
    QList<int> seen;
};

} // namespace

struct KindCase
{
    int kind;
    bool automatic;
    QString title;
    QString label;
    QString button;
};

TEST_F(JobWindow, ProgressDialogKinds)
{
    // With the customize hint a window gets just the parts named: a title and a system menu, but
    // no close button. All three flags have to be set for a dialog to count as restricted.
    const Qt::WindowFlags restricted =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    const KindCase cases[] = {
        { 0, false, "Export Attributes", "Export attributes is in progress...", "Cancel" },
        { 1, false, "Attributes Calculation", "Attributes calculation is in progress...", "Pause" },
        { 2, false, "Attributes Inspection", "Attributes inspection is in progress...", "" },
        { 3, false, "Attributes Statistics Calculation",
          "Attributes statistics calculation is in progress...", "Cancel" },
        { 4, true, "Attributes Table Rebuilding", "Attributes table rebuilding is in progress...",
          "" },
        { 5, true, "Attributes Cleaning", "Attributes cleaning is in progress...", "" },
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<QProgressDialog> dialog(window->createProgressDialog(c.kind));
        ASSERT_TRUE(dialog);
        // Kinds 4 and 5 are the dialogs that advance by themselves; the others wait for values
        // reported by a job.
        EXPECT_EQ(bool(qobject_cast<AutoProgressDialog *>(dialog.get())), c.automatic);
        EXPECT_EQ(dialog->parentWidget(), window);
        EXPECT_EQ(dialog->windowTitle(), c.title);
        EXPECT_EQ(dialog->labelText(), c.label);
        EXPECT_EQ(dialog->minimum(), 0);
        EXPECT_EQ(dialog->maximum(), 100);
        EXPECT_EQ(dialog->value(), 0);
        QPushButton *cancel = button(dialog.get());
        EXPECT_EQ(cancel ? cancel->text() : QString(), c.button);
        // A button and the freedom to dismiss the dialog go together: kinds 0, 1 and 3 can be
        // closed by the user, while 2, 4 and 5 must stay until the job ends.
        const bool dismissable = !c.button.isEmpty();
        EXPECT_EQ((dialog->windowFlags() & restricted) == restricted, !dismissable);
        // Escape and a close request: like the button where there is one, nothing otherwise.
        for (int attempt = 0; attempt < 2; ++attempt) {
            dialog->show();
            if (attempt == 0)
                QTest::keyClick(dialog.get(), Qt::Key_Escape);
            else
                dialog->close();
            EXPECT_EQ(dialog->isVisible(), !dismissable) << attempt;
        }
    }
    // Kinds run from 0 to 5; a value just outside either end gives null instead of a dialog.
    EXPECT_EQ(window->createProgressDialog(6), nullptr);
    EXPECT_EQ(window->createProgressDialog(-1), nullptr);
}

TEST_F(JobWindow, AutomaticDialogsStepOnTheirOwnAndHideWhenTheJobEnds)
{
    auto *thread = window->findChild<ExeExecutableThread *>(QStringLiteral("JobThread"));
    ASSERT_TRUE(thread);
    for (int kind : { 4, 5 }) {
        std::unique_ptr<QProgressDialog> dialog(window->createProgressDialog(kind));
        dialog->show();
        // No job runs here, so the value can only come from the dialog's own stepping, which goes
        // in tens.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->value() >= 10; }, 3000));
        EXPECT_EQ(dialog->value() % 10, 0);
        // Emitted by hand in place of a job's end. The dialog must be hidden before the emission
        // returns, as no event loop runs before the check.
        emit thread->exited();
        EXPECT_FALSE(dialog->isVisible());
    }
}

// The protocol on a dialog wired as the window wires its own.
class JobProtocol : public ::testing::Test
{
protected:
    // Runs the job under a cancellable dialog; the script acts on the shown dialog.
    bool run(LatchJob &job, const std::function<void(QProgressDialog *)> &script)
    {
        auto *dialog = new QProgressDialog;
        dialog->setRange(0, 100);
        // The signal comes from the job's thread and the dialog lives in the GUI thread, so the
        // value is queued and set by the event loop. By default a QProgressDialog resets and hides
        // itself on reaching its maximum, which is how a report of 100 closes it.
        QObject::connect(runner.thread(), &ExeExecutableThread::emitProgress, dialog,
                         &QProgressDialog::setValue);
        QObject::connect(dialog, &QProgressDialog::canceled, runner.thread(),
                         &ExeExecutableThread::cancel);
        // Queued before the run, so it fires inside the run's own event loop, when the modal
        // dialog is already up. It then blocks the GUI thread until the job stands at its latch,
        // so each script starts from the same point. The job is captured by reference and must
        // outlive the run.
        QTimer::singleShot(0, [&job, script] {
            auto *shown = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            job.reached.acquire();
            script(shown);
        });
        return runner.run(&job, dialog);
    }

    SSJobRunner runner;
};

TEST_F(JobProtocol, OneHundredEndsTheDialogWhileTheRunStillWaits)
{
    LatchJob job;
    bool hidden = false;
    const bool ok = run(job, [&](QProgressDialog *dialog) {
        // The job now reports 100 and stops at its second semaphore. The dialog hides on that
        // value alone, while the thread is still running.
        job.latch.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 5000));
        hidden = true;
        // The job has not returned: the run must still be waiting for it.
        EXPECT_TRUE(runner.thread()->isRunning());
        // Without this the job would never return, nor would the run.
        job.release.release();
    });
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(runner.thread()->isFinished());
}

TEST_F(JobProtocol, TheJobsEndClosesTheDialogAndItsErrorComesBack)
{
    LatchJob job;
    // With no report of 100, the end of the job is the one thing left that can close the dialog.
    job.reportEnd = false;
    job.succeed = false;
    job.error = QStringLiteral("Failed: cannot read seismogram.");
    const bool ok = run(job, [&](QProgressDialog *) {
        job.latch.release();
        job.release.release();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(runner.errors(), QStringList { job.error });

    // A later run starts without the old errors.
    LatchJob clean;
    // The same runner is used again with a fresh job, so an error list that was not emptied at the
    // start of a run would show here.
    EXPECT_TRUE(run(clean, [&](QProgressDialog *) {
        clean.latch.release();
        clean.release.release();
    }));
    EXPECT_TRUE(runner.errors().isEmpty());
}

TEST_F(JobProtocol, CancelThenTheWaitReturnsOnceTheJobSawItsFlag)
{
    LatchJob job;
    job.reportEnd = false;
    job.waitForCancel = true;
    const bool ok = run(job, [&](QProgressDialog *dialog) {
        // The click sets the cancel flag while the job still stands at its latch, so the job finds
        // it as soon as it goes on.
        button(dialog)->click();
        job.latch.release();
        job.release.release();
    });
    // Cancelling alone does not make a run fail: the result is what execute returned, and this job
    // returns true.
    EXPECT_TRUE(ok);
    EXPECT_TRUE(job.sawCancel);
}

TEST_F(JobProject, TheAttributesMenuAndItsStates)
{
    // Qualified because the new variable is already in scope in its own initializer and hides the
    // fixture's function of the same name.
    QMenu *menu = MainWindowTest::menu(QStringLiteral("Attributes"));
    ASSERT_TRUE(menu);
    QStringList entries;
    for (QAction *entry : menu->actions())
        entries << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
    EXPECT_EQ(entries,
              QStringList({ "Calculate...", "Resume Calculation...", "|",
                            "Calculate for Active Pattern...", "|", "Apply Processing", "|",
                            "Parameters...", "Add Attribute...", "|", "Statistics..." }));
    EXPECT_EQ(MainWindowTest::menu(QStringLiteral("Tools"))->actions().at(0),
              action("Table Configuration..."));
    EXPECT_TRUE(MainWindowTest::menu(QStringLiteral("Tools"))->actions().at(1)->isSeparator());
    EXPECT_EQ(MainWindowTest::menu(QStringLiteral("Templates"))->actions().at(0),
              action("Grouping Keys..."));
    // These need an open project: they are checked here as enabled and again as disabled after the
    // project is closed.
    const char *const projectCommands[] = {
        "Calculate...",          "Apply Processing", "Save Spreadsheet to Text File...",
        "Parameters...",         "Add Attribute...", "Statistics...",
        "Table Configuration..."
    };
    for (const char *text : projectCommands)
        EXPECT_TRUE(action(text)->isEnabled()) << text;
    EXPECT_FALSE(resume()->isEnabled());
    // Not opening the project but the first record's seismogram enables it, once the record
    // choice has announced that record.
    const bool loaded = !TDTraceManager::instance()->traces(TDTraceManager::RawTraces).isEmpty();
    EXPECT_EQ(action("Calculate for Active Pattern...")->isEnabled(), loaded);

    // Walks through the states of the row with 20 records: 5 can be resumed, 20 is finished, and
    // clearing the attributes puts the row back to 0. Resuming is offered in the first of these
    // alone.
    setResumeRow(5);
    EXPECT_TRUE(resume()->isEnabled());
    setResumeRow(records);
    EXPECT_FALSE(resume()->isEnabled());
    setResumeRow(5);
    window->attributesCleared();
    EXPECT_EQ(attributes()->fromRowCalculation(), 0);
    EXPECT_FALSE(resume()->isEnabled());

    setResumeRow(5);
    window->closeProject(project);
    for (const char *text : projectCommands)
        EXPECT_FALSE(action(text)->isEnabled()) << text;
    EXPECT_FALSE(resume()->isEnabled());
    EXPECT_TRUE(action("Grouping Keys...")->isEnabled());
}

// One row of the decision table: "answer" is what the user would reply, "asked" whether the
// question comes up at all, and "startPercent" the first progress the run reports.
struct QuestionCase
{
    bool resumeEnabled;
    QMessageBox::StandardButton answer;
    bool asked;
    int startPercent; // -1: nothing runs
};

TEST_F(JobProject, CalculateAsksOnlyWhileResumeIsOffered)
{
    // Resume row 10 of 20 reports qRound(10 * 99 / 20) first.
    const QuestionCase cases[] = {
        { false, QMessageBox::Yes, false, 0 },    { false, QMessageBox::No, false, 0 },
        { false, QMessageBox::Cancel, false, 0 }, { true, QMessageBox::Yes, true, 50 },
        { true, QMessageBox::No, true, 0 },       { true, QMessageBox::Cancel, true, -1 },
    };
    for (const QuestionCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.resumeEnabled << " " << c.answer);
        setResumeRow(c.resumeEnabled ? 10 : 0);
        m_environment.prompter.boxes.clear();
        // Set in the cases without a question too: whatever the prepared answer, the calculation
        // must then start at 0.
        m_environment.prompter.choices = { c.answer };
        const auto first = firstProgress();
        ModalScript script(acceptList());
        window->calculateTriggered();
        const bool asked = !m_environment.prompter.boxes.isEmpty();
        EXPECT_EQ(asked, c.asked);
        if (asked) {
            EXPECT_EQ(m_environment.prompter.boxes[0].title, QStringLiteral("Warning"));
            EXPECT_EQ(m_environment.prompter.boxes[0].text,
                      QStringLiteral("Attributes calculation has been launched. Do You want to "
                                     "resume calculation?"));
        }
        // Resuming at row 10 gives 10 * 99 / 20 = 49.5, rounded to 50. "No" starts over at 0, and
        // "Cancel" leaves the -1 because no progress was ever reported.
        EXPECT_EQ(first->load(), c.startPercent);
        // Drops the handlers bound to the thread object itself and leaves those of other
        // receivers, so probes do not pile up from case to case.
        QObject::disconnect(thread, &ExeExecutableThread::emitProgress, thread, nullptr);
    }
}

TEST_F(JobProject, PauseStoresTheReachedRowAndResumeGoesOnFromIt)
{
    setResumeRow(4);
    const int paused = 3;
    // Holds the job at its third record until the GUI has pressed "Pause".
    QSemaphore held;
    QSemaphore go;
    auto reports = std::make_shared<std::atomic<int>>(0);
    // The direct connection runs the handler in the job's thread, so go.acquire() halts the job
    // and not the GUI. The first report gives the starting position, so the fourth comes with
    // three records done: rows 4, 5 and 6.
    QObject::connect(
        thread, &ExeExecutableThread::emitProgress, thread,
        [&, reports](int) {
            if (++*reports == paused + 1) {
                held.release();
                go.acquire();
            }
        },
        Qt::DirectConnection);
    bool pressed = false;
    ModalScript script([&](QWidget *modal) {
        if (acceptList()(modal))
            return true;
        auto *dialog = qobject_cast<QProgressDialog *>(modal);
        // tryAcquire does not block: until the job is held, the handler returns and the event loop
        // keeps running. A plain acquire() here would stop the GUI thread that the dialog needs.
        if (!dialog || pressed || !held.tryAcquire())
            return false;
        EXPECT_EQ(button(dialog)->text(), QStringLiteral("Pause"));
        // Pressed before the job is let go, so that the pause is already requested when the job
        // moves on and no fourth record is computed.
        button(dialog)->click();
        pressed = true;
        go.release();
        return true;
    });
    window->resumeCalculationTriggered();
    // The handler refers to the local semaphores, so it must be gone before they are.
    QObject::disconnect(thread, &ExeExecutableThread::emitProgress, thread, nullptr);
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
    // Three records from row 4 on: the stored row is 7, the first one not yet computed.
    EXPECT_EQ(attributes()->fromRowCalculation(), 4 + paused);
    // Rule R3 runs from the event loop, after the command.
    EXPECT_FALSE(resume()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return resume()->isEnabled(); }, 2000));
    QList<bool> expected;
    for (int row = 0; row < records; ++row)
        expected << (row >= 4 && row < 4 + paused);
    EXPECT_EQ(computed(), expected);

    // "Resume Calculation..." asks nothing and goes on from the stored row to the end.
    const auto first = firstProgress();
    resume()->trigger();
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
    // Row 7 of 20 gives 7 * 99 / 20 = 34.65, rounded to 35; a start from row 4 would have reported
    // 20.
    EXPECT_EQ(first->load(), qRound((4 + paused) * 99.0 / records));
    EXPECT_EQ(attributes()->fromRowCalculation(), records);
    // The state of the action is updated later from the event loop, so it gets time to run;
    // checked at once, the action could be disabled just because no update had come yet.
    QTest::qWait(50);
    EXPECT_FALSE(resume()->isEnabled());
    // Rows 0 to 3 stay uncomputed, as the run started at row 4 and went to the end.
    for (int row = 0; row < records; ++row)
        expected[row] = row >= 4;
    EXPECT_EQ(computed(), expected);
}

TEST_F(JobProject, TheCheckListSetsTheStoresParametersItemByItem)
{
    // Joined in this order, the index in the list is also the index of the item in the dialog,
    // which is what lets the test compare item 1 with parameter 1.
    const AttributesParameters before =
        attributes()->parameters(AttributesNameSpace::GeophysicalFormat)
        + attributes()->parameters(AttributesNameSpace::TechnicalFormat);
    ASSERT_GE(before.size(), 2);
    ASSERT_TRUE(before.at(1)->isEnabled());
    QList<bool> shown;
    ModalScript script(acceptList([&](CheckItemsDialog *list) {
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Attributes Calculation"));
        // The checks are noted before item 1 is changed, so "shown" holds the state in which the
        // dialog opened.
        shown.clear();
        for (int i = 0; i < list->count(); ++i)
            shown << list->isItemChecked(i);
        list->setItemChecked(1, false);
    }));
    window->resumeCalculationTriggered(false);
    EXPECT_FALSE(attributes()
                     ->parameters(AttributesNameSpace::GeophysicalFormat)
                     .value(before.at(1)->name())
                     ->isEnabled());
    // The second run shows what the first one stored: item 1 now opens unchecked and item 0 is
    // still checked.
    window->resumeCalculationTriggered(false);
    ASSERT_GE(shown.size(), 2);
    EXPECT_FALSE(shown.at(1));
    EXPECT_TRUE(shown.at(0));
}

TEST_F(JobProject, InvalidParametersAskFirstAndARejectionStartsNothing)
{
    const AttributesParameters parameters =
        attributes()->parameters(AttributesNameSpace::GeophysicalFormat)
        + attributes()->parameters(AttributesNameSpace::TechnicalFormat);
    ASSERT_GE(parameters.size(), 3);
    // A minimum of 2 above a maximum of 1 makes parameters 0 and 2 invalid once limits apply.
    // Parameter 1 between them keeps its values and is unchecked in the list instead, to see
    // whether that choice survives the rejection.
    for (int i : { 0, 2 }) {
        parameters.at(i)->setApplyLimitations(true);
        parameters.at(i)->setMinimum(2);
        parameters.at(i)->setMaximum(1);
    }
    QStringList listed;
    QString reasons;
    bool checked = false;
    ModalScript script([&](QWidget *modal) {
        if (auto *list = qobject_cast<CheckItemsDialog *>(modal)) {
            list->setItemChecked(1, false);
            list->accept();
            return true;
        }
        auto *check = qobject_cast<SSAttributesParametersCheckDialog *>(modal);
        // The flag limits the script to the first check dialog.
        if (!check || checked)
            return false;
        checked = true;
        EXPECT_EQ(check->windowTitle(), QStringLiteral("Warning"));
        auto *list = check->findChild<QListWidget *>();
        // The item data hold the parameter names, in the order in which the dialog lists them.
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->data(Qt::UserRole).toString();
        reasons = check->findChild<QPlainTextEdit *>()->toPlainText();
        check->reject();
        return true;
    });
    const auto first = firstProgress();
    window->resumeCalculationTriggered(false);
    ASSERT_TRUE(checked);
    // The enabled records that fail, in order; the reasons of the first.
    QStringList invalid;
    // Worked out from the parameters rather than written down, so one that fails with the values
    // it already had is expected in the list too.
    for (const AttributeWordParameters *p : parameters) {
        if (p->isEnabled() && !p->isValid(nullptr))
            invalid << p->name();
    }
    EXPECT_TRUE(invalid.contains(parameters.at(0)->name()));
    EXPECT_TRUE(invalid.contains(parameters.at(2)->name()));
    EXPECT_EQ(listed, invalid);
    EXPECT_TRUE(reasons.contains(QStringLiteral("The minimum is above the maximum.")));
    EXPECT_EQ(first->load(), -1);
    // The choice made in the list stays.
    EXPECT_FALSE(parameters.at(1)->isEnabled());
}

TEST_F(JobProject, AnUnreadableSeismogramEndsTheRunWithItsErrorAndOffersResume)
{
    // The later dataset in the calculator's order ("a" before "b") loses its file's traces.
    const QString file = QDir(folder("segy")).filePath("b.sgy");
    QFile segy(file);
    ASSERT_TRUE(segy.open(QIODevice::ReadWrite));
    // A SEG-Y file starts with 3600 bytes of text and binary headers, and a trace with a header of
    // 240 bytes. At 3840 bytes the file keeps these and not one sample, so it can be opened but
    // its first seismogram cannot be read.
    ASSERT_TRUE(segy.resize(3600 + 240));
    segy.close();
    ModalScript script(acceptList());
    window->resumeCalculationTriggered(false);
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    const ScriptedPrompter::Box &box = m_environment.prompter.boxes[0];
    EXPECT_EQ(box.title, QStringLiteral("Error"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_TRUE(box.text.contains(QStringLiteral("cannot read seismogram")))
        << qPrintable(box.text);
    EXPECT_TRUE(box.text.contains(QStringLiteral("'b'"))) << qPrintable(box.text);
    // The ten records of "a" were computed before the first of "b" failed, so the row stays at 10
    // and the run can be resumed from there.
    EXPECT_EQ(attributes()->fromRowCalculation(), records / 2);
    EXPECT_TRUE(resume()->isEnabled());
}

TEST_F(JobProject, ActivePatternComputesTheActivatedRecordOnly)
{
    // Sorted on an attribute descending: the table's order is not the calculator's.
    sortTable(
        wordName(AttributesNameSpace::AmplitudeAttribute, AttributesNameSpace::GeophysicalFormat),
        Qt::DescendingOrder);
    initial = rows();
    HubObject *b = manager()->object(DBNameSpace::Survey, QStringLiteral("b"), project);
    ASSERT_TRUE(b);
    SSKeysData keys(attributes()->keysFormat());
    keys.setValue(0, 3);
    // The activation is completed in the event loop, so both the dataset and the keys are waited
    // for; either alone could still belong to the earlier activation.
    attributes()->activate(b->objectId(), keys);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return attributes()->activatedObjectId() == b->objectId()
                && attributes()->activatedKeys() == keys;
        },
        5000));
    // The default format asks for the position in the calculator's order, whatever the table is
    // sorted on: 10 records of "a" and two of "b" come before it, which gives row 12.
    const int row = attributes()->activatedRow(AttributesFormat());
    // "a" comes first in the calculator's order, then record 3 of "b".
    EXPECT_EQ(row, records / 2 + 2);
    const qint64 offset = attributes()->fileOffset(b->objectId(), keys);
    ASSERT_GE(offset, 0);
    const QMap<int, QByteArray> filesBefore = attributeFiles();
    // A calculation stopped at row 5 is put in place to show that computing one record leaves it
    // as it was.
    setResumeRow(5);
    ModalScript script(acceptList());
    window->calculateForActivePatternTriggered();
    QList<bool> expected;
    for (int r = 0; r < records; ++r)
        expected << (r == row);
    EXPECT_EQ(computed(), expected);
    // In the datasets' attribute files too: that record's bytes, and no other byte.
    const QMap<int, QByteArray> filesAfter = attributeFiles();
    ASSERT_EQ(filesAfter.keys(), filesBefore.keys());
    for (int id : filesBefore.keys()) {
        SCOPED_TRACE(id);
        QByteArray before = filesBefore.value(id);
        QByteArray after = filesAfter.value(id);
        ASSERT_EQ(after.size(), before.size());
        if (id == b->objectId()) {
            // The file size divided by the ten records of the dataset is right because the file
            // holds nothing but records of equal size.
            const int recordSize = before.size() / (records / 2);
            EXPECT_NE(after.mid(offset, recordSize), before.mid(offset, recordSize));
            // Once the bytes of the record are cut out of both copies, the rest has to match, as
            // do the whole files of the other datasets.
            before.remove(offset, recordSize);
            after.remove(offset, recordSize);
        }
        EXPECT_TRUE(after == before);
    }
    EXPECT_EQ(attributes()->fromRowCalculation(), 5);
    EXPECT_TRUE(resume()->isEnabled());
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());

    // The activated record leaves the table behind its back (the refresh after the run has
    // announced the record at the current row; the record is activated again first): the
    // activation now names keys that no record has, and nothing is computed, record 0 included.
    waitForPages();
    attributes()->activate(b->objectId(), keys);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return attributes()->activatedObjectId() == b->objectId()
                && attributes()->activatedKeys() == keys;
        },
        5000));
    // The row is deleted by plain SQL on the store's own connection, so the attributes manager is
    // not told and goes on naming the deleted record as active.
    QSqlQuery remove(attributes()->database());
    ASSERT_TRUE(remove.exec(
        QStringLiteral("DELETE FROM Attributes WHERE ObjId=%1 AND FFID=3").arg(b->objectId())));
    ASSERT_EQ(attributes()->activatedObjectId(), b->objectId());
    ASSERT_EQ(attributes()->activatedKeys(), keys);
    EXPECT_EQ(attributes()->activatedRow(AttributesFormat()), -1);
    // Taken after the deletion, so that any later difference comes from the command itself.
    const QList<QVariantList> rowsBefore = rows();
    const QMap<int, QByteArray> filesKept = attributeFiles();
    window->calculateForActivePatternTriggered();
    EXPECT_EQ(attributes()->activatedKeys(), keys);
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_TRUE(attributeFiles() == filesKept);
    EXPECT_EQ(attributes()->fromRowCalculation(), 5);
    EXPECT_TRUE(resume()->isEnabled());
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
}

TEST_F(JobProject, ActivePatternWithProcessingRunsTheTraceManagersJob)
{
    QAction *activePattern = action(QStringLiteral("Calculate for Active Pattern..."));
    // Enabled once the trace manager holds the activated seismogram.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activePattern->isEnabled(); }, 5000));
    auto *step = new NotingProcedure;
    JProcedures job;
    job.append(step);
    TDTraceManager::instance()->setProcedures(job);
    ModalScript script(acceptList());
    // Triggered first with "Apply Processing" off: the step must not be called, although the
    // manager already holds it.
    activePattern->trigger();
    EXPECT_TRUE(step->seen.isEmpty());
    action(QStringLiteral("Apply Processing"))->setChecked(true);
    // One entry in the list means one seismogram processed, and its value 2 the number of traces.
    activePattern->trigger();
    // The two channels of the activated record.
    EXPECT_EQ(step->seen, QList<int>({ 2 }));
}

TEST_F(JobProject, ClosingWithACalculationToResumeAsksFirst)
{
    setResumeRow(5);
    ASSERT_TRUE(resume()->isEnabled());
    // "No" keeps the application: close() returns false and the window stays on screen. The
    // question is asked once for each attempt to close, so the second answer has to be set before
    // the next call.
    m_environment.prompter.choices = { QMessageBox::No };
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    EXPECT_EQ(m_environment.prompter.boxes[0].text,
              QStringLiteral("Table contains uncalculated attributes. Do You want to exit "
                             "application?"));
    m_environment.prompter.choices = { QMessageBox::Yes };
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(attributes()->isOpen());
}

// The real-time monitor adds datasets and computes their records itself: the row a calculation
// reached moves with the records before it, so a finished calculation stays finished and a
// stopped one resumes where it stopped; closing asks only while a calculation is unfinished.
TEST_F(JobProject, RecordsTheMonitorComputedMoveTheRowToResumeFrom)
{
    // Each case adds four records to the project that the cases before it have already enlarged.
    // "0q" comes after "0p", at rows 4 to 7, which is still before row 5, so the row moves to 9.
    // "cq" comes after row 5 and leaves it alone. With row 0 nothing was reached, so nothing
    // moves.
    const struct
    {
        const char *dataset; // "0..." come before the project's datasets, "c..." after them
        int row; // -1: the calculation went to the end
        int moved; // -1: to the end again
    } cases[] = {
        { "0p", -1, -1 }, { "cp", -1, -1 }, { "0q", 5, 9 }, { "cq", 5, 5 }, { "0r", 0, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dataset);
        // Counted before the import, so the end of the enlarged table is this number plus four.
        const int count = attributes()->recordCount(false);
        setResumeRow(c.row < 0 ? count : c.row);
        const int added = importIntoOpenProject(
                              project, { writeSegy("more", c.dataset + QStringLiteral(".sgy"), 4) })
                              .first();
        // As the monitor does: the dataset opened, then its records computed.
        ASSERT_TRUE(manager()->object(added)->open());
        SSAttributesCalculator monitor;
        monitor.setObjectId(project);
        monitor.setDatasetId(added);
        monitor.setFormat(attributes()->tableFormat(AttributesNameSpace::GeophysicalFormat));
        for (AttributesNameSpace::FormatType type :
             { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat })
            monitor.setParameters(attributes()->parameters(type), type);
        // A runner apart from the window's own, so the window learns of these records through the
        // monitor's signal, emitted by hand below.
        SSJobRunner runner;
        ASSERT_TRUE(runner.run(&monitor)) << qPrintable(runner.errors().join(QLatin1Char('\n')));
        emit window->realTimeMonitor()->fileTaken(QString(), added);
        const int moved = c.moved < 0 ? count + 4 : c.moved;
        EXPECT_EQ(attributes()->fromRowCalculation(), moved);
        // Resuming is offered strictly between the two ends: row 9 enables it, while 0 and the new
        // record count do not.
        EXPECT_EQ(resume()->isEnabled(), moved != 0 && moved != count + 4);
    }
    // The last case leaves the row at 0, so no calculation is unfinished and the window closes
    // without a question.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
}

TEST_F(JobWindow, GroupingKeysOpenWithoutAProject)
{
    openDatabase();
    // The command needs the database but no project. The dialog is modal, so the first function
    // opens it and the second answers it from inside its event loop; rejecting it lets the trigger
    // return.
    EXPECT_TRUE(answerDialog<SSIndexingKeysDialog>(
        [] { action("Grouping Keys...")->trigger(); },
        [](SSIndexingKeysDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Grouping Keys Editor"));
            dialog->reject();
        }));
}
