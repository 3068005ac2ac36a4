#include "mainwindowfixture.h"

#include <amplitudeparameters.h>
#include <amplitudesratioparameters.h>
#include <attributesdata.h>
#include <attributesfile.h>
#include <autoprogressdialog.h>
#include <checkitemsdialog.h>
#include <datasettracelist.h>
#include <dbdataset.h>
#include <dbmanager.h>
#include <dbobject.h>
#include <exeabstractexecutor.h>
#include <exesignalrequester.h>
#include <geonamespace.h>
#include <hubbody.h>
#include <hubobject.h>
#include <jprocedure.h>
#include <noisetracesparameters.h>
#include <spectrumparameters.h>
#include <ssaddattributeworddialog.h>
#include <ssattributescalculator.h>
#include <ssattributescleaner.h>
#include <ssattributesinspector.h>
#include <ssattributesmanager.h>
#include <ssattributesparameterscheckdialog.h>
#include <ssattributesparametersdialog.h>
#include <ssattributesparameterswidget.h>
#include <ssattributesquery.h>
#include <ssattributestablerebuilder.h>
#include <ssattributestablewidget.h>
#include <ssindexingkeysdialog.h>
#include <ssjobrunner.h>
#include <ssrealtimemonitor.h>
#include <sssettingsreader.h>
#include <sssettingswriter.h>
#include <ssstatisticsdialog.h>
#include <sstable.h>
#include <sstablesettingsdialog.h>
#include <tdtracemanager.h>
#include <windowsparameters.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMutex>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>

namespace {

SSAttributesManager *attributes()
{
    return SSAttributesManager::instance(QString());
}

// The name of the word of that attribute type in the store's format of that type.
QString wordName(int attributeType, AttributesNameSpace::FormatType formatType)
{
    for (const AttributeWord &word : attributes()->format(formatType)) {
        if (word.type() == attributeType)
            return word.name();
    }
    return QString();
}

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
        if (auto *check = qobject_cast<SSAttributesParametersCheckDialog *>(modal)) {
            check->accept();
            return true;
        }
        auto *list = qobject_cast<CheckItemsDialog *>(modal);
        if (!list || !list->isVisible())
            return false;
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
        sawCancel = isCancelled();
        release.acquire();
        return succeed;
    }

    QSemaphore reached;
    QSemaphore latch;
    QSemaphore release;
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
    JProcedure *clone() const override { return new NotingProcedure; }
    bool execute(ExeSignalRequester *) override
    {
        seen << input()->count();
        return true;
    }

    // Written by the job's thread, read once the command has waited for it.
    QList<int> seen;
};

// What a settings body holds.
struct StoredSettings
{
    bool applyJob;
    bool showVerdict;
    SSRealTimeMonitoringParameters monitoring;
    int rowHeight;
};

StoredSettings storedSettings(const HubBody *body)
{
    QByteArray bytes = body->data().toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    SSSettingsReader reader(&buffer);
    reader.read();
    return { reader.applyJob(), reader.showMessageInTraceDisplay(),
             reader.realTimeMonitoringParameters(), reader.tableSettings().rowHeight() };
}

} // namespace

// The window without a project.
class JobWindow : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window = SSTable::instance();
    }

    SSTable *window = nullptr;
};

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
        EXPECT_EQ(bool(qobject_cast<AutoProgressDialog *>(dialog.get())), c.automatic);
        EXPECT_EQ(dialog->parentWidget(), window);
        EXPECT_EQ(dialog->windowTitle(), c.title);
        EXPECT_EQ(dialog->labelText(), c.label);
        EXPECT_EQ(dialog->minimum(), 0);
        EXPECT_EQ(dialog->maximum(), 100);
        EXPECT_EQ(dialog->value(), 0);
        QPushButton *cancel = button(dialog.get());
        EXPECT_EQ(cancel ? cancel->text() : QString(), c.button);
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
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->value() >= 10; }, 3000));
        EXPECT_EQ(dialog->value() % 10, 0);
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
        QObject::connect(runner.thread(), &ExeExecutableThread::emitProgress, dialog,
                         &QProgressDialog::setValue);
        QObject::connect(dialog, &QProgressDialog::canceled, runner.thread(),
                         &ExeExecutableThread::cancel);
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
        job.latch.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 5000));
        hidden = true;
        // The job has not returned: the run must still be waiting for it.
        EXPECT_TRUE(runner.thread()->isRunning());
        job.release.release();
    });
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(runner.thread()->isFinished());
}

TEST_F(JobProtocol, TheJobsEndClosesTheDialogAndItsErrorComesBack)
{
    LatchJob job;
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
        button(dialog)->click();
        job.latch.release();
        job.release.release();
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(job.sawCancel);
}

// A project of two surveys open in the window, imported in an order unlike their names.
class JobProject : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openDatabase();
        project = createProject("P");
        datasets = importDatasets(
            project,
            { writeSegy("segy", "b.sgy", records / 2), writeSegy("segy", "a.sgy", records / 2) });
        window = SSTable::instance();
        window->resize(900, 500);
        window->show();
        window->openProject(project);
        waitForPages();
        thread = window->findChild<ExeExecutableThread *>(QStringLiteral("JobThread"));
        initial = rows();
    }

    void waitForPages()
    {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->tableWidget()->pendingPages() == 0; }, 20000));
        QCoreApplication::processEvents();
    }

    // Gives the records distinct values of the word, in an order unlike the records' own, then
    // sorts the table on it as a click on its header does and waits for the page.
    void sortTable(const QString &word, Qt::SortOrder order)
    {
        QSqlQuery scramble(attributes()->database());
        ASSERT_TRUE(scramble.exec(QStringLiteral("UPDATE Attributes SET \"%1\"=(rowid * 7) % %2")
                                      .arg(word)
                                      .arg(records)));
        SSAttributesTableWidget *table = window->tableWidget();
        table->sort(table->format().index(word), order);
        waitForPages();
        ASSERT_TRUE(table->query().contains(word)) << qPrintable(table->query());
    }

    QAction *resume() const { return action(QStringLiteral("Resume Calculation...")); }

    // Cancels the next run at its nth progress report, in the job's own thread; the reports.
    std::shared_ptr<std::atomic<int>> cancelAtReport(int n, QMetaObject::Connection *connection)
    {
        auto reports = std::make_shared<std::atomic<int>>(0);
        *connection = QObject::connect(
            thread, &ExeExecutableThread::emitProgress, thread,
            [this, reports, n](int) {
                if (++*reports == n)
                    thread->cancel();
            },
            Qt::DirectConnection);
        return reports;
    }

    void setResumeRow(int row)
    {
        attributes()->setFromRowCalculation(row);
        window->updateResumeCalculationActionState();
    }

    // The stored values of each record, in the calculator's order.
    static QList<QVariantList> rows()
    {
        const AttributesFormat format =
            attributes()->tableFormat(AttributesNameSpace::GeophysicalFormat);
        std::unique_ptr<SSAttributesQuery> query(attributes()->select(format, 0, -1, false, false));
        QList<QVariantList> values;
        while (query->next()) {
            QVariantList row;
            for (int i = 0; i < format.size(); ++i)
                row << query->current().value(i);
            values << row;
        }
        return values;
    }

    // For each record, whether the calculation changed it since the project was opened.
    QList<bool> computed() const
    {
        const QList<QVariantList> now = rows();
        QList<bool> changed;
        for (int r = 0; r < now.size(); ++r)
            changed << (r >= initial.size() || now.at(r) != initial.at(r));
        return changed;
    }

    // Each dataset's attribute file ("baf"), read from the disk, by dataset id.
    QMap<int, QByteArray> attributeFiles() const
    {
        QMap<int, QByteArray> files;
        for (int id : datasets) {
            QFile file(static_cast<const DBDataset *>(manager()->object(id)->dbObject())
                           ->attributesFileName());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
            files.insert(id, file.readAll());
        }
        return files;
    }

    // The first progress of the next run, which tells its start row.
    std::shared_ptr<std::atomic<int>> firstProgress()
    {
        auto first = std::make_shared<std::atomic<int>>(-1);
        QObject::connect(
            thread, &ExeExecutableThread::emitProgress, thread,
            [first](int percent) {
                int none = -1;
                first->compare_exchange_strong(none, percent);
            },
            Qt::DirectConnection);
        return first;
    }

    static constexpr int records = 20;
    int project = -1;
    QList<int> datasets;
    SSTable *window = nullptr;
    ExeExecutableThread *thread = nullptr;
    QList<QVariantList> initial;
};

TEST_F(JobProject, TheAttributesMenuAndItsStates)
{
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
        EXPECT_EQ(first->load(), c.startPercent);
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
        if (!dialog || pressed || !held.tryAcquire())
            return false;
        EXPECT_EQ(button(dialog)->text(), QStringLiteral("Pause"));
        button(dialog)->click();
        pressed = true;
        go.release();
        return true;
    });
    window->resumeCalculationTriggered();
    QObject::disconnect(thread, &ExeExecutableThread::emitProgress, thread, nullptr);
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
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
    EXPECT_EQ(first->load(), qRound((4 + paused) * 99.0 / records));
    EXPECT_EQ(attributes()->fromRowCalculation(), records);
    QTest::qWait(50);
    EXPECT_FALSE(resume()->isEnabled());
    for (int row = 0; row < records; ++row)
        expected[row] = row >= 4;
    EXPECT_EQ(computed(), expected);
}

TEST_F(JobProject, TheCheckListSetsTheStoresParametersItemByItem)
{
    const AttributesParameters before =
        attributes()->parameters(AttributesNameSpace::GeophysicalFormat)
        + attributes()->parameters(AttributesNameSpace::TechnicalFormat);
    ASSERT_GE(before.size(), 2);
    ASSERT_TRUE(before.at(1)->isEnabled());
    QList<bool> shown;
    ModalScript script(acceptList([&](CheckItemsDialog *list) {
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Attributes Calculation"));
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
        if (!check || checked)
            return false;
        checked = true;
        EXPECT_EQ(check->windowTitle(), QStringLiteral("Warning"));
        auto *list = check->findChild<QListWidget *>();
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
    attributes()->activate(b->objectId(), keys);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return attributes()->activatedObjectId() == b->objectId()
                && attributes()->activatedKeys() == keys;
        },
        5000));
    const int row = attributes()->activatedRow(AttributesFormat());
    // "a" comes first in the calculator's order, then record 3 of "b".
    EXPECT_EQ(row, records / 2 + 2);
    const qint64 offset = attributes()->fileOffset(b->objectId(), keys);
    ASSERT_GE(offset, 0);
    const QMap<int, QByteArray> filesBefore = attributeFiles();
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
            const int recordSize = before.size() / (records / 2);
            EXPECT_NE(after.mid(offset, recordSize), before.mid(offset, recordSize));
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
    QSqlQuery remove(attributes()->database());
    ASSERT_TRUE(remove.exec(
        QStringLiteral("DELETE FROM Attributes WHERE ObjId=%1 AND FFID=3").arg(b->objectId())));
    ASSERT_EQ(attributes()->activatedObjectId(), b->objectId());
    ASSERT_EQ(attributes()->activatedKeys(), keys);
    EXPECT_EQ(attributes()->activatedRow(AttributesFormat()), -1);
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
    activePattern->trigger();
    EXPECT_TRUE(step->seen.isEmpty());
    action(QStringLiteral("Apply Processing"))->setChecked(true);
    activePattern->trigger();
    // The two channels of the activated record.
    EXPECT_EQ(step->seen, QList<int>({ 2 }));
}

TEST_F(JobProject, ExportCancelledOnceThenWholeAndIntoBadFiles)
{
    const QString path = QDir(folder("out")).filePath("t.txt");
    // The first run is stopped after 10 records, in the job's own thread.
    QMetaObject::Connection connection;
    const auto reports = cancelAtReport(11, &connection);
    m_environment.prompter.saveFiles = QStringList { path };
    window->exportToTextFileTriggered();
    QObject::disconnect(connection);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("\r\n"), 1 + 10);
    file.close();

    m_environment.prompter.saveFiles = QStringList { path };
    window->exportToTextFileTriggered();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    EXPECT_EQ(lines.size(), 1 + records + 1);
    EXPECT_TRUE(lines.first().endsWith('\r'));
    EXPECT_TRUE(lines.at(1).contains("---"));
    EXPECT_TRUE(lines.at(1).contains('\t'));
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());

    // Each later chooser starts in the folder of the last good export.
    const QString good = QFileInfo(path).absolutePath();
    struct BadCase
    {
        QString file;
        QString text;
    };
    const QString blocked = QDir(folder("out")).filePath("blocked");
    QDir().mkpath(blocked);
    const BadCase cases[] = {
        { blocked, QStringLiteral("Cannot open file '%1'").arg(blocked) },
        { QStringLiteral("/dev/full"), QStringLiteral("Cannot write file '/dev/full'") },
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(qPrintable(c.file));
        m_environment.prompter.boxes.clear();
        m_environment.prompter.saveFolders.clear();
        m_environment.prompter.saveFiles = QStringList { c.file };
        window->exportToTextFileTriggered();
        ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
        EXPECT_EQ(m_environment.prompter.boxes[0].title, QStringLiteral("Error"));
        EXPECT_EQ(m_environment.prompter.boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(m_environment.prompter.boxes[0].text, c.text);
        EXPECT_EQ(m_environment.prompter.saveFolders, QStringList { good });
    }
    // A cancelled chooser writes nothing and keeps the folder.
    m_environment.prompter.saveFolders.clear();
    window->exportToTextFileTriggered();
    window->exportToTextFileTriggered();
    EXPECT_EQ(m_environment.prompter.saveFolders, QStringList({ good, good }));
}

// Records that cannot all be read (a damaged attributes file) fail the export with the store's
// error, and the file chosen keeps what it held: nothing short passes for a finished export.
TEST_F(JobProject, AnExportThatCannotReadEveryRecordLeavesTheFileAsItWas)
{
    const QString path = QDir(folder("out")).filePath("t.txt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write("kept"), 4);
    }
    QSqlQuery damage(attributes()->database());
    ASSERT_TRUE(damage.exec(QStringLiteral("ALTER TABLE Attributes RENAME TO Kept")));
    ASSERT_TRUE(damage.exec(QStringLiteral("CREATE VIEW Attributes AS SELECT * FROM Kept WHERE "
                                           "abs(-9223372036854775807 - (rowid > 3)) > 0")));
    m_environment.prompter.saveFiles = QStringList { path };
    window->exportToTextFileTriggered();
    ASSERT_TRUE(damage.exec(QStringLiteral("DROP VIEW Attributes")));
    ASSERT_TRUE(damage.exec(QStringLiteral("ALTER TABLE Kept RENAME TO Attributes")));
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    EXPECT_EQ(m_environment.prompter.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(m_environment.prompter.boxes[0].text.contains(QStringLiteral("integer overflow")))
        << qPrintable(m_environment.prompter.boxes[0].text);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
    EXPECT_EQ(QDir(folder("out")).entryList(QDir::Files), QStringList { "t.txt" });
}

TEST_F(JobProject, ExportWritesTheVisibleWordsOfTheTabInTheTablesOrder)
{
    action(QStringLiteral("Separate Files"))->trigger();
    sortTable(
        wordName(AttributesNameSpace::AmplitudeAttribute, AttributesNameSpace::GeophysicalFormat),
        Qt::DescendingOrder);
    // Hide one word and drop the geometry entry of another.
    const AttributesNameSpace::FormatType type = attributes()->formatType();
    const AttributesFormat format = attributes()->format(type);
    AttributesGeometry geometry = attributes()->geometry(type);
    ASSERT_GE(format.size(), 4);
    const QString hidden = format.at(1).name();
    const QString missing = format.at(2).name();
    geometry[geometry.index(hidden)].setVisible(false);
    geometry.remove(geometry.index(missing));
    ASSERT_TRUE(attributes()->setGeometry(geometry, type));

    const QString path = QDir(folder("out")).filePath("g.txt");
    m_environment.prompter.saveFiles = QStringList { path };
    window->exportToTextFileTriggered();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 1 + records + 1);
    // The flag columns are hidden from the start.
    QStringList header;
    AttributesFormat words;
    const AttributesGeometry shown =
        attributes()->defaultGeometry(attributes()->keysFormat(), type);
    for (const AttributeWord &word : format) {
        if (word.name() != hidden && word.name() != missing && shown[word.name()].isVisible()) {
            header << word.realName();
            words << word;
        }
    }
    EXPECT_EQ(lines.first().toStdString(), header.join('\t').toStdString());
    // The records as the sorted table pages them, top to end.
    std::unique_ptr<SSAttributesQuery> query(attributes()->select(words, 0, -1, true, true));
    const int nameColumn = words.index(QStringLiteral("ObjName"));
    for (int row = 1; row <= records; ++row) {
        ASSERT_TRUE(query->next());
        const QStringList fields = lines.at(row).split('\t');
        ASSERT_EQ(fields.size(), words.size());
        if (nameColumn >= 0)
            EXPECT_EQ(fields.at(nameColumn), query->current().value(nameColumn).toString());
        const int type = words.index(QStringLiteral("TypeId"));
        if (type >= 0)
            EXPECT_EQ(fields.at(type),
                      manager()->typeName(DBNameSpace::Survey, RussianNameSpace::Nominative, 1));
    }
    EXPECT_EQ(lines.last(), QString());

    // The same records as the table widget shows them, page by page: an export that ignored the
    // view's order or read other values would differ here.
    SSAttributesTableWidget *table = window->tableWidget();
    ASSERT_EQ(table->recordCount(), records);
    ASSERT_LT(table->visibleRowCount(), records);
    const AttributesParameters parameters = attributes()->parameters(type);
    int pages = 0;
    for (int record = 0; record < records; ++record) {
        if (record == 0 || record >= table->topRecord() + table->table()->rowCount()) {
            table->setTopRecord(record);
            waitForPages();
            ++pages;
        }
        SCOPED_TRACE(record);
        const QStringList fields = lines.at(1 + record).split('\t');
        ASSERT_EQ(fields.size(), words.size());
        for (int i = 0; i < words.size(); ++i) {
            const AttributeWord &word = words.at(i);
            const int column = table->format().index(word.name());
            ASSERT_GE(column, 0) << qPrintable(word.name());
            const QVariant value =
                table->table()->item(record - table->topRecord(), column)->data(Qt::UserRole);
            const QString &field = fields.at(i);
            if (AttributesData::isBlank(value)) {
                EXPECT_EQ(field, QStringLiteral("---")) << qPrintable(word.name());
            } else if (word.name() == QLatin1String("TypeId")) {
                EXPECT_EQ(field,
                          manager()->typeName(DBNameSpace::ObjectType(value.toInt()),
                                              RussianNameSpace::Nominative, 1));
            } else if (word.dataCoding() == 2 || word.dataCoding() == 4) {
                const AttributeWordParameters *p = parameters.value(word.name());
                const int decimals = p ? p->decimals() : 3;
                EXPECT_NEAR(field.toDouble(), value.toDouble(), 0.51 * std::pow(10.0, -decimals))
                    << qPrintable(word.name());
            } else {
                EXPECT_EQ(field, value.toString()) << qPrintable(word.name());
            }
        }
    }
    EXPECT_GT(pages, 1);
}

TEST_F(JobProject, SettingsRoundTripThroughTheProject)
{
    SSRealTimeMonitoringParameters monitoring;
    monitoring.setMonitoringPath(QStringLiteral("/in"));
    monitoring.setStoragePath(QStringLiteral("/keep"));
    monitoring.setStorageMaximumSize(3000000000LL);
    // No body yet: closing creates it with the current values.
    action(QStringLiteral("Apply Processing"))->setChecked(true);
    window->tableWidget()->setRowHeight(33);
    window->closeProject(project);
    HubObject *object = manager()->object(DBNameSpace::Body, "SpreadSheetSettings", project);
    ASSERT_TRUE(object);
    auto *body = static_cast<HubBody *>(object);
    EXPECT_EQ(body->dataType(), DBNameSpace::SettingsBody);
    const StoredSettings created = storedSettings(body);
    EXPECT_TRUE(created.applyJob);
    EXPECT_TRUE(created.showVerdict);
    EXPECT_EQ(created.rowHeight, 33);
    // A stored body with other values and a large storage limit comes back unchanged.
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        SSSettingsWriter writer(&buffer);
        writer.setApplyJob(false);
        writer.setShowMessageInTraceDisplay(false);
        writer.setRealTimeMonitoringParameters(monitoring);
        SSTableSettings table;
        table.setRowHeight(0);
        writer.setTableSettings(table);
        ASSERT_TRUE(writer.write());
        body->setData(QString::fromUtf8(buffer.data()));
        ASSERT_TRUE(manager()->updateObject(body->objectId()));
    }
    window->openProject(project);
    EXPECT_FALSE(window->isApplyProcessingChecked());
    EXPECT_EQ(window->tableSettings().rowHeight(), 10);
    window->closeProject(project);
    const StoredSettings written = storedSettings(body);
    EXPECT_FALSE(written.applyJob);
    EXPECT_FALSE(written.showVerdict);
    EXPECT_EQ(written.monitoring.storageMaximumSize(), 3000000000LL);
    EXPECT_EQ(written.monitoring.monitoringPath(), QStringLiteral("/in"));
    EXPECT_EQ(written.monitoring.storagePath(), QStringLiteral("/keep"));
    EXPECT_EQ(written.rowHeight, 10);
}

TEST_F(JobProject, AProjectWithoutSettingsKeepsTheCurrentValues)
{
    action(QStringLiteral("Apply Processing"))->setChecked(true);
    window->tableWidget()->setRowHeight(27);
    window->closeProject(project);
    const int other = createProject("Q");
    window->openProject(other);
    EXPECT_TRUE(window->isApplyProcessingChecked());
    EXPECT_EQ(window->tableSettings().rowHeight(), 27);
    window->closeProject(other);
    EXPECT_TRUE(manager()->object(DBNameSpace::Body, "SpreadSheetSettings", other));
}

TEST_F(JobProject, ClosingWithACalculationToResumeAsksFirst)
{
    setResumeRow(5);
    ASSERT_TRUE(resume()->isEnabled());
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
        SSJobRunner runner;
        ASSERT_TRUE(runner.run(&monitor)) << qPrintable(runner.errors().join(QLatin1Char('\n')));
        emit window->realTimeMonitor()->fileTaken(QString(), added);
        const int moved = c.moved < 0 ? count + 4 : c.moved;
        EXPECT_EQ(attributes()->fromRowCalculation(), moved);
        EXPECT_EQ(resume()->isEnabled(), moved != 0 && moved != count + 4);
    }
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(m_environment.prompter.boxes.isEmpty());
}

// The store is gone while a project is open: closing it on the way out asks the store nothing
// more, and the program ends after one box.
TEST_F(JobProject, AStoreFailureWithAProjectOpenEndsAfterOneBox)
{
    QTimer::singleShot(0, [this] {
        m_server.kill();
        manager()->objects(DBNameSpace::Project, -1, DBNameSpace::AnyState);
    });
    EXPECT_EQ(QCoreApplication::exec(), 1);
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    EXPECT_EQ(m_environment.prompter.boxes[0].title, QStringLiteral("Error"));
    EXPECT_FALSE(attributes()->isOpen());
}

// The settings are not written once the store has failed, even while it would still take them:
// on the way out a write to a gone store would block the exit.
TEST_F(JobProject, AStoreFailureWritesNoSettings)
{
    ASSERT_FALSE(manager()->object(DBNameSpace::Body, "SpreadSheetSettings", project));
    QTimer::singleShot(0, [] { emit manager()->failed(); });
    EXPECT_EQ(QCoreApplication::exec(), 1);
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    // The project was closed on the failure, which is when its settings would be written.
    EXPECT_FALSE(attributes()->isOpen());
    for (HubObject *object : manager()->objects(DBNameSpace::Body, project, DBNameSpace::AnyState))
        EXPECT_NE(object->name(), QStringLiteral("SpreadSheetSettings"));
    EXPECT_FALSE(manager()->object(DBNameSpace::Body, "SpreadSheetSettings", project));
}

namespace {

using AttributesNameSpace::GeophysicalFormat;
using AttributesNameSpace::TechnicalFormat;

// The jobs the window starts from now on, by kind, until the recorder goes.
class JobLog
{
public:
    explicit JobLog(ExeExecutableThread *thread)
    {
        m_connection = QObject::connect(
            thread, &QThread::started, thread,
            [this, thread] {
                ExeAbstractExecutor *job = thread->executor();
                QMutexLocker locker(&m_mutex);
                if (dynamic_cast<SSAttributesTableRebuilder *>(job))
                    m_jobs << QStringLiteral("rebuild");
                else if (dynamic_cast<SSAttributesCleaner *>(job))
                    m_jobs << QStringLiteral("clean");
                else if (dynamic_cast<SSAttributesInspector *>(job))
                    m_jobs << QStringLiteral("inspect");
                else
                    m_jobs << QStringLiteral("other");
            },
            Qt::DirectConnection);
    }
    ~JobLog() { QObject::disconnect(m_connection); }

    QStringList jobs() const
    {
        QMutexLocker locker(&m_mutex);
        return m_jobs;
    }

private:
    QMetaObject::Connection m_connection;
    mutable QMutex m_mutex;
    QStringList m_jobs;
};

// Runs the command while a timer answers its visible dialog of class T once; false when it
// never came.
template<typename T>
bool answerDialog(const std::function<void()> &command, const std::function<void(T *)> &answer)
{
    bool seen = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = dynamic_cast<T *>(widget);
            if (dialog && dialog->isVisible() && !seen) {
                seen = true;
                answer(dialog);
                return;
            }
        }
    });
    timer.start(5);
    command();
    return seen;
}

} // namespace

struct EditCase
{
    const char *label;
    std::function<void(AttributesParameters &geophysical, AttributesParameters &technical)> edit;
    QMessageBox::StandardButton answer;
    bool asked;
    QStringList jobs;
    // Attribute types (with their format type) whose stored values are blanked.
    QList<QPair<int, AttributesNameSpace::FormatType>> cleaned;
};

TEST_F(JobProject, ParameterEditsAskCleanAndInspectAsTheyMust)
{
    using namespace AttributesNameSpace;
    const auto setLevel = [](AttributesParameters &geophysical, AttributesParameters &) {
        static_cast<SpectrumParameters *>(
            geophysical.value(wordName(DominantFrequencyAttribute, GeophysicalFormat)))
            ->setMeasurementLevel(60);
    };
    const QList<QPair<int, FormatType>> watched = {
        { DominantFrequencyAttribute, GeophysicalFormat },
        { QualityCoefficientAttribute, GeophysicalFormat },
        { AmplitudeAttribute, GeophysicalFormat },
        { NoiseTracesAttribute, TechnicalFormat },
        { TechnicalQualityCoefficientAttribute, TechnicalFormat },
    };
    const EditCase cases[] = {
        { "no change",
          [](AttributesParameters &, AttributesParameters &) {},
          QMessageBox::Yes,
          false,
          {},
          {} },
        { "limits only",
          [](AttributesParameters &geophysical, AttributesParameters &) {
              AttributeWordParameters *record =
                  geophysical.value(wordName(AmplitudeAttribute, GeophysicalFormat));
              record->setApplyLimitations(true);
              record->setMaximum(1000);
          },
          QMessageBox::Yes,
          false,
          { "inspect" },
          {} },
        { "dominant frequency, No", setLevel, QMessageBox::No, true, {}, {} },
        { "dominant frequency",
          setLevel,
          QMessageBox::Yes,
          true,
          { "clean" },
          { watched[0], watched[1] } },
        { "noise traces",
          [](AttributesParameters &, AttributesParameters &technical) {
              static_cast<NoiseTracesParameters *>(
                  technical.value(wordName(NoiseTracesAttribute, TechnicalFormat)))
                  ->setAmplitudesRatio(5);
          },
          QMessageBox::Yes,
          true,
          { "clean" },
          { watched[3], watched[4] } },
    };
    QStringList columns;
    for (const auto &word : watched) {
        columns << wordName(word.first, word.second);
        ASSERT_FALSE(columns.last().isEmpty()) << word.first;
    }
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.label);
        QSqlQuery query(attributes()->database());
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE Attributes SET %1=1")
                                   .arg(columns.join(QStringLiteral("=1, ")))));
        setResumeRow(5);
        const QString before =
            attributes()->parameters(GeophysicalFormat).value(columns[0])->toString();
        m_environment.prompter.boxes.clear();
        m_environment.prompter.choices = { c.answer };
        JobLog log(thread);
        EXPECT_TRUE(answerDialog<SSAttributesParametersDialog>(
            [this] { window->attributesParametersTriggered(); },
            [&c](SSAttributesParametersDialog *dialog) {
                AttributesParameters geophysical = dialog->parameters(GeophysicalFormat).clone();
                AttributesParameters technical = dialog->parameters(TechnicalFormat).clone();
                c.edit(geophysical, technical);
                dialog->setParameters(geophysical, GeophysicalFormat);
                dialog->setParameters(technical, TechnicalFormat);
                dialog->accept();
            }));
        EXPECT_EQ(log.jobs(), c.jobs);
        ASSERT_EQ(m_environment.prompter.boxes.size(), c.asked ? 1 : 0);
        if (c.asked)
            EXPECT_EQ(m_environment.prompter.boxes[0].text,
                      QStringLiteral("Attributes has been edited. Press Yes to accept the "
                                     "editing (this operation may take some time). Press No to "
                                     "cancel."));
        EXPECT_EQ(attributes()->fromRowCalculation(), c.cleaned.isEmpty() ? 5 : 0);
        if (c.answer != QMessageBox::Yes)
            EXPECT_EQ(attributes()->parameters(GeophysicalFormat).value(columns[0])->toString(),
                      before);
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT %1 FROM Attributes LIMIT 1")
                                   .arg(columns.join(QLatin1Char(',')))));
        ASSERT_TRUE(query.next());
        for (int i = 0; i < watched.size(); ++i)
            EXPECT_EQ(query.value(i).toDouble() == AttributesData::blankValue().toDouble(),
                      c.cleaned.contains(watched[i]))
                << qPrintable(columns[i]);
    }
}

TEST_F(JobProject, AWordAddedInTheConfigurationAsksAndRebuilds)
{
    AttributesGeometry geometry = attributes()->geometry(GeophysicalFormat);
    geometry[0].setWidth(77);
    geometry[0].setVisible(false);
    attributes()->setGeometry(geometry, GeophysicalFormat);
    const QString kept = geometry[0].name();
    const AttributeWord word(attributes()->nextAttributeName(), 2, QStringLiteral("Fresh"),
                             QString(), AttributesNameSpace::AmplitudeAttribute);
    m_environment.prompter.choices = { QMessageBox::Yes };
    JobLog log(thread);
    EXPECT_TRUE(answerDialog<SSAttributesParametersDialog>(
        [this] { window->attributesParametersTriggered(); },
        [&word](SSAttributesParametersDialog *dialog) {
            AttributesParameters records = dialog->parameters(GeophysicalFormat).clone();
            records.append(SSAttributesParametersWidget::createWordParameters(word));
            dialog->setFormat(dialog->format(GeophysicalFormat) + word, GeophysicalFormat);
            dialog->setParameters(records, GeophysicalFormat);
            dialog->accept();
        }));
    EXPECT_EQ(m_environment.prompter.boxes.size(), 1);
    // The list of limits changed too: the new word's record.
    EXPECT_EQ(log.jobs(), QStringList({ "rebuild", "inspect" }));
    EXPECT_TRUE(attributes()->tableFormat(GeophysicalFormat).contains(word.name()));
    const AttributesGeometry after = attributes()->geometry(GeophysicalFormat);
    EXPECT_TRUE(after[word.name()].isVisible());
    EXPECT_EQ(after[kept].width(), 77);
    EXPECT_FALSE(after[kept].isVisible());
    EXPECT_TRUE(attributes()->parameters(GeophysicalFormat).contains(word.name()));
}

TEST_F(JobProject, ARejectedConfigurationChangesNothing)
{
    const QString before = attributes()->parameters(GeophysicalFormat).at(0)->toString();
    JobLog log(thread);
    EXPECT_TRUE(answerDialog<SSAttributesParametersDialog>(
        [this] { window->attributesParametersTriggered(); },
        [](SSAttributesParametersDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Attributes Configuration"));
            dialog->reject();
        }));
    EXPECT_TRUE(log.jobs().isEmpty());
    EXPECT_EQ(attributes()->parameters(GeophysicalFormat).at(0)->toString(), before);
}

TEST_F(JobProject, AddAttributeAppendsAShownWordWithItsRecordAndRebuilds)
{
    const AttributesFormat before = attributes()->format(GeophysicalFormat);
    JobLog log(thread);
    EXPECT_TRUE(answerDialog<SSAddAttributeWordDialog>(
        [this] { window->addAttributeTriggered(); },
        [](SSAddAttributeWordDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Attribute"));
            dialog->findChild<QLineEdit *>()->setText(QStringLiteral("Fresh"));
            dialog->accept();
        }));
    EXPECT_EQ(log.jobs(), QStringList { "rebuild" });
    const AttributesFormat after = attributes()->format(GeophysicalFormat);
    ASSERT_EQ(after.size(), before.size() + 1);
    const AttributeWord word = after.last();
    EXPECT_EQ(word.realName(), QStringLiteral("Fresh"));
    EXPECT_FALSE(before.contains(word.name()));
    EXPECT_TRUE(attributes()->geometry(GeophysicalFormat)[word.name()].isVisible());
    EXPECT_TRUE(dynamic_cast<AmplitudeParameters *>(
        attributes()->parameters(GeophysicalFormat).value(word.name())));
    EXPECT_TRUE(attributes()->tableFormat(GeophysicalFormat).contains(word.name()));
}

namespace {

// The table configuration's two kinds of change: the attribute files keep their layout, or
// they are re-laid.
struct TableCase
{
    const char *label;
    bool move;
    QStringList jobs;
};
const TableCase tableCases[] = { { "names or visibility", false, {} },
                                 { "moved", true, { "rebuild" } } };

// "Table Configuration..." answered OK with this geophysical format and geometry and the row
// height; the jobs it ran.
QStringList configureTable(SSTable *window, ExeExecutableThread *thread,
                           const AttributesFormat &format, const AttributesGeometry &geometry,
                           int rowHeight)
{
    JobLog log(thread);
    EXPECT_TRUE(answerDialog<SSTableSettingsDialog>(
        [window] { window->tableConfigurationTriggered(); },
        [&](SSTableSettingsDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Attributes Table Configuration"));
            dialog->setFormat(format, GeophysicalFormat);
            dialog->setAttributesGeometry(geometry, GeophysicalFormat);
            SSTableSettings settings;
            settings.setRowHeight(rowHeight);
            dialog->setTableSettings(settings);
            dialog->accept();
        }));
    return log.jobs();
}

} // namespace

TEST_F(JobProject, TableConfigurationRebuildsOnlyWhenTheOrderChanges)
{
    for (const TableCase &c : tableCases) {
        SCOPED_TRACE(c.label);
        AttributesFormat format = attributes()->format(GeophysicalFormat);
        AttributesGeometry geometry = attributes()->geometry(GeophysicalFormat);
        geometry[0].setVisible(!geometry[0].isVisible());
        if (c.move)
            std::swap(format[format.size() - 1], format[format.size() - 2]);
        EXPECT_EQ(configureTable(window, thread, format, geometry, 31), c.jobs);
        EXPECT_EQ(attributes()->format(GeophysicalFormat).names(), format.names());
        EXPECT_EQ(window->tableWidget()->rowHeight(), 31);
    }
}

TEST_F(JobProject, StatisticsListEveryRecordOfBothTypes)
{
    const int expected = attributes()->parameters(GeophysicalFormat).size()
        + attributes()->parameters(TechnicalFormat).size();
    EXPECT_TRUE(answerDialog<SSStatisticsDialog>(
        [this] { window->statisticsTriggered(); },
        [expected](SSStatisticsDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Attributes Statistics"));
            EXPECT_EQ(dialog->findChild<QTableWidget *>()->rowCount(), expected);
            dialog->reject();
        }));
}

TEST_F(JobProject, CancelledStatisticsShowTheValuesOfTheRecordsRead)
{
    const QString amplitude = wordName(AttributesNameSpace::AmplitudeAttribute, GeophysicalFormat);
    QSqlQuery query(attributes()->database());
    ASSERT_TRUE(query.exec(QStringLiteral("UPDATE Attributes SET %1=3").arg(amplitude)));
    // Stopped after 10 records, in the job's own thread.
    QMetaObject::Connection connection;
    const auto reports = cancelAtReport(11, &connection);
    const QString firstName =
        attributes()
            ->format(GeophysicalFormat)[attributes()->parameters(GeophysicalFormat).at(0)->name()]
            .realName();
    QStringList shown;
    QString first;
    EXPECT_TRUE(answerDialog<SSStatisticsDialog>(
        [this] { window->statisticsTriggered(); },
        [&](SSStatisticsDialog *dialog) {
            auto *table = dialog->findChild<QTableWidget *>();
            first = table->item(0, 0)->text();
            for (int row = 0; row < table->rowCount(); ++row) {
                if (!table->item(row, 0)->text().startsWith(
                        attributes()->format(GeophysicalFormat)[amplitude].realName()))
                    continue;
                for (int column = 1; column < 5; ++column)
                    shown << table->item(row, column)->text();
            }
            dialog->reject();
        }));
    QObject::disconnect(connection);
    EXPECT_LT(reports->load(), records + 1);
    EXPECT_TRUE(first.startsWith(firstName)) << qPrintable(first);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_NE(shown[0], QStringLiteral("---"));
    EXPECT_EQ(shown, QStringList({ shown[0], shown[0], shown[0], shown[0] }));
}

TEST_F(JobWindow, GroupingKeysOpenWithoutAProject)
{
    openDatabase();
    EXPECT_TRUE(answerDialog<SSIndexingKeysDialog>(
        [] { action("Grouping Keys...")->trigger(); },
        [](SSIndexingKeysDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Grouping Keys Editor"));
            dialog->reject();
        }));
}

namespace {

// Every record the store holds, written out: a freed or foreign record shows under a sanitizer.
QStringList storedRecords()
{
    QStringList texts;
    for (AttributesNameSpace::FormatType type : { GeophysicalFormat, TechnicalFormat }) {
        for (const AttributeWordParameters *record : attributes()->parameters(type))
            texts << record->name() + QLatin1Char(':') + record->toString();
    }
    return texts;
}

SpectrumParameters *dominantFrequency(const AttributesParameters &records)
{
    return static_cast<SpectrumParameters *>(records.value(
        wordName(AttributesNameSpace::DominantFrequencyAttribute, GeophysicalFormat)));
}

} // namespace

// Accepted with Yes, accepted then No, rejected: each record is freed by its one owner.
TEST_F(JobProject, EveryAnswerToTheConfigurationLeavesOneOwnerPerRecord)
{
    const struct
    {
        const char *label;
        bool accept;
        QMessageBox::StandardButton answer;
        int level;
        int stored;
    } cases[] = { { "Yes", true, QMessageBox::Yes, 60, 60 },
                  { "No", true, QMessageBox::No, 70, 60 },
                  { "rejected", false, QMessageBox::Yes, 80, 60 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        m_environment.prompter.choices = { c.answer };
        EXPECT_TRUE(answerDialog<SSAttributesParametersDialog>(
            [this] { window->attributesParametersTriggered(); },
            [&c](SSAttributesParametersDialog *dialog) {
                AttributesParameters records = dialog->parameters(GeophysicalFormat).clone();
                dominantFrequency(records)->setMeasurementLevel(c.level);
                dialog->setParameters(records, GeophysicalFormat);
                c.accept ? dialog->accept() : dialog->reject();
            }));
        EXPECT_EQ(
            dominantFrequency(attributes()->parameters(GeophysicalFormat))->measurementLevel(),
            c.stored);
        const QStringList before = storedRecords();
        QCoreApplication::processEvents();
        EXPECT_EQ(storedRecords(), before);
    }
}

TEST_F(JobProject, AddAttributeRefusesADisplayNameAGeophysicalWordHas)
{
    const AttributesFormat before = attributes()->format(GeophysicalFormat);
    const QString taken = before.at(0).realName();
    JobLog log(thread);
    EXPECT_TRUE(answerDialog<SSAddAttributeWordDialog>(
        [this] { window->addAttributeTriggered(); },
        [&taken](SSAddAttributeWordDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>();
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
            name->setText(QStringLiteral("Fresh"));
            EXPECT_TRUE(ok->isEnabled());
            name->setText(taken);
            EXPECT_FALSE(ok->isEnabled());
            QTest::mouseClick(ok, Qt::LeftButton);
            QTest::keyClick(name, Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible());
            dialog->reject();
        }));
    EXPECT_TRUE(log.jobs().isEmpty());
    EXPECT_EQ(attributes()->format(GeophysicalFormat).names(), before.names());
}

TEST_F(JobProject, AWindowWordAddedGetsTheEnabledWindowsOnly)
{
    using namespace AttributesNameSpace;
    const struct
    {
        const char *label;
        bool window;
        bool enabled;
    } states[] = { { "no window", false, false },
                   { "a disabled window", true, false },
                   { "an enabled window", true, true } };
    int windowId = -1;
    for (const auto &state : states) {
        SCOPED_TRACE(state.label);
        if (state.window && windowId < 0) {
            DBObject *created = manager()->dbManager()->createObject(DBNameSpace::Window,
                                                                     QStringLiteral("W1"), project);
            ASSERT_TRUE(created);
            windowId = created->objectId();
        }
        if (windowId >= 0) {
            manager()->object(windowId)->setEnabled(state.enabled);
            ASSERT_TRUE(manager()->updateObject(windowId));
        }
        const QList<int> expected = state.enabled ? QList<int> { windowId } : QList<int>();
        for (AttributeType type : { AmplitudeAttribute, DominantFrequencyAttribute,
                                    SignalNoiseAttribute, AmplitudesRatioAttribute }) {
            EXPECT_TRUE(answerDialog<SSAddAttributeWordDialog>(
                [this] { window->addAttributeTriggered(); },
                [type](SSAddAttributeWordDialog *dialog) {
                    auto *kinds = dialog->findChild<QComboBox *>();
                    kinds->setCurrentIndex(kinds->findData(int(type)));
                    dialog->findChild<QLineEdit *>()->setText(
                        QStringLiteral("Word %1").arg(attributes()->nextAttributeName()));
                    dialog->accept();
                }));
            const AttributeWordParameters *record =
                attributes()
                    ->parameters(GeophysicalFormat)
                    .value(attributes()->format(GeophysicalFormat).last().name());
            ASSERT_TRUE(record) << type;
            if (auto *ratio = dynamic_cast<const AmplitudesRatioParameters *>(record)) {
                EXPECT_EQ(ratio->windowIds1(), expected);
                EXPECT_EQ(ratio->windowIds2(), expected);
            } else {
                ASSERT_TRUE(dynamic_cast<const WindowsParameters *>(record)) << type;
                EXPECT_EQ(static_cast<const WindowsParameters *>(record)->windowIds(), expected)
                    << type;
            }
        }
    }
}

namespace {

// The words of the table format a record file holds as numbers, but the user's mark.
QStringList numberWords(const AttributesFormat &format)
{
    QStringList names;
    for (const AttributeWord &word : format) {
        if (word.dataCoding() != GeoNameSpace::TextCoding
            && word.type() != AttributesNameSpace::UserUnqualifiedAttribute)
            names << word.name();
    }
    return names;
}

// Each dataset's records as the store keys them, in file order.
QList<SSKeysData> datasetKeys(int dataset)
{
    std::unique_ptr<SSAttributesQuery> query(
        attributes()->records(attributes()->keysFormat(), dataset, 0, -1));
    QList<SSKeysData> keys;
    while (query->next())
        keys << SSKeysData(query->current());
    return keys;
}

} // namespace

// A move changes the record layout of the attribute files; a rename or a hidden column does not.
TEST_F(JobProject, AfterAMoveEveryDatasetsFileReadsAsTheDatabaseHolds)
{
    const AttributesFormat words =
        attributes()->attributeWords(attributes()->tableFormat(GeophysicalFormat));
    AttributesFormat written;
    for (const QString &name : numberWords(words))
        written += words[name];
    int n = 0;
    for (int dataset : datasets) {
        for (const SSKeysData &key : datasetKeys(dataset)) {
            AttributesData data(written);
            ++n;
            for (int i = 0; i < written.size(); ++i)
                data.setValue(i, 1000 * i + n);
            ASSERT_TRUE(attributes()->setData(dataset, key, data, false));
        }
    }
    const auto fileName = [this](int dataset) {
        return static_cast<const DBDataset *>(manager()->object(dataset)->dbObject())
            ->attributesFileName();
    };
    const auto contents = [](const QString &name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Each record read from the file through the table format (the keys, then the attribute
    // words) has the database's values.
    const auto readsAsTheDatabase = [&] {
        const AttributesFormat layout = attributes()->keysFormat()
            + attributes()->attributeWords(attributes()->tableFormat(GeophysicalFormat));
        for (int dataset : datasets) {
            AttributesFile file(fileName(dataset));
            file.setFormat(layout);
            ASSERT_TRUE(file.open());
            const QList<SSKeysData> keys = datasetKeys(dataset);
            ASSERT_FALSE(keys.isEmpty());
            for (const SSKeysData &key : keys) {
                const int offset = attributes()->fileOffset(dataset, key);
                const AttributesData inFile = file.data(offset);
                const AttributesData inDatabase = attributes()->data(dataset, key, layout);
                for (const QString &name : numberWords(layout))
                    EXPECT_EQ(inFile.value(name).toDouble(), inDatabase.value(name).toDouble())
                        << qPrintable(name) << " at " << offset;
            }
        }
    };
    readsAsTheDatabase();
    QList<QByteArray> files;
    for (int dataset : datasets)
        files << contents(fileName(dataset));

    for (const TableCase &c : tableCases) {
        SCOPED_TRACE(c.label);
        AttributesFormat format = attributes()->format(GeophysicalFormat);
        AttributesGeometry geometry = attributes()->geometry(GeophysicalFormat);
        const int first = format.index(words.at(0).name());
        const int second = format.index(words.at(1).name());
        format[first].setRealName(QStringLiteral("Renamed"));
        geometry[geometry.index(words.at(1).name())].setVisible(false);
        if (c.move)
            std::swap(format[first], format[second]);
        EXPECT_EQ(configureTable(window, thread, format, geometry, 20), c.jobs);
        if (!c.move) {
            for (int i = 0; i < datasets.size(); ++i)
                EXPECT_EQ(contents(fileName(datasets[i])), files[i]) << i;
        }
    }

    const AttributesFormat stored =
        attributes()->attributeWords(attributes()->tableFormat(GeophysicalFormat));
    ASSERT_EQ(stored.names().mid(0, 2), (QStringList { words.at(1).name(), words.at(0).name() }));
    readsAsTheDatabase();
}

// Cancelled after ten of the twenty records: the four values of those ten, in the job's order.
TEST_F(JobProject, CancelledStatisticsAreThoseOfTheRecordsReadBeforeTheCancel)
{
    const QString amplitude = wordName(AttributesNameSpace::AmplitudeAttribute, GeophysicalFormat);
    QSqlQuery query(attributes()->database());
    // Distinct values in an order unlike the records'.
    ASSERT_TRUE(query.exec(QStringLiteral("UPDATE Attributes SET ") + amplitude
                           + QStringLiteral("=(rowid*7)%23")));
    const int column = attributes()->tableFormat(GeophysicalFormat).index(amplitude);
    QList<double> read;
    for (const QVariantList &row : rows().mid(0, 10))
        read << row.at(column).toDouble();
    ASSERT_EQ(read.size(), 10);
    double sum = 0, squares = 0;
    for (double v : read) {
        sum += v;
        squares += v * v;
    }
    const int decimals = attributes()->parameters(GeophysicalFormat).value(amplitude)->decimals();
    const auto text = [decimals](double v) {
        return QStringLiteral("%L1").arg(v, 0, 'f', decimals);
    };
    const QStringList expected = { text(*std::min_element(read.begin(), read.end())),
                                   text(*std::max_element(read.begin(), read.end())),
                                   text(sum / read.size()),
                                   text(std::sqrt(squares / read.size())) };
    const QString shownName = attributes()->format(GeophysicalFormat)[amplitude].realName();
    QMetaObject::Connection connection;
    cancelAtReport(11, &connection); // report 1 is the start, then one per record
    QStringList shown;
    EXPECT_TRUE(answerDialog<SSStatisticsDialog>(
        [this] { window->statisticsTriggered(); },
        [&](SSStatisticsDialog *dialog) {
            auto *table = dialog->findChild<QTableWidget *>();
            for (int row = 0; row < table->rowCount(); ++row) {
                if (table->item(row, 0)->text().startsWith(shownName)) {
                    for (int c = 1; c < 5; ++c)
                        shown << table->item(row, c)->text();
                }
            }
            dialog->reject();
        }));
    QObject::disconnect(connection);
    EXPECT_EQ(shown, expected);
}
