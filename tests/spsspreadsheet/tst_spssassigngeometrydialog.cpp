/*
 * Drives the geometry assignment dialog through its own buttons and keys and checks the file
 * table, the warnings, the result code, the stored folder and the error balloons. The fixture
 * imports an SPS set of one receiver, one source and one relation, and gives its id to a fresh
 * dialog for each test. File choices and answers come from the fixture's prompter and must be
 * queued before the click that asks for them. Tests that need exec() schedule their steps with a
 * zero timer first, because exec() doesn't return until the dialog closes.
 */
#include "recordingrequester.h"
#include "spsfixtures.h"
#include "spssfixture.h"
#include "tracefixtures.h"

#include <bubbletip.h>
#include <guinamespace.h>
#include <hubsps.h>
#include <spssassigngeometrydialog.h>

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>
#include <thread>

using namespace SpsFixtures;
using TraceFixtures::SegyFixture;

namespace {

// The settings key the dialog keeps its folder under; the tests read it to see whether closing the
// dialog stored anything.
const char PathKey[] = "SEG_YPath";

} // namespace

class AssignGeometryDialogTest : public SpsSSFixture
{
protected:
    void SetUp() override
    {
        SpsSSFixture::SetUp();
        // Sends user-scope INI settings to the work folder. The key is then removed, so that a
        // folder stored by an earlier test can't make storedPath() true.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, work.path());
        GuiNameSpace::programSettings().remove(QLatin1String(PathKey));
        // The table shows numbers in the default locale; US English fixes the grouping that the
        // tests compare, such as "2,000".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        sps = importSps(QStringLiteral("Set"),
                        { pointRecord('R', "1001", "101", "500000.0", "6543210.0") },
                        { pointRecord('S', "2001", "201", "500010.0", "6543000.0") },
                        { relationRecord(1, "2001", "201", 1, 1, "1001", "101", "101") });
        ASSERT_NE(sps, nullptr);
        dialog.reset(new SpsSSAssignGeometryDialog);
        dialog->setSpsId(sps->objectId());
    }

    void TearDown() override
    {
        // The dialog goes before the base fixture is torn down, as it works on the SPS set and
        // prompter that the base provides.
        dialog.reset();
        QLocale::setDefault(QLocale::system());
        SpsSSFixture::TearDown();
    }

    // Writes one trace of record 1, channel 1, which the fixture's relation places on receiver
    // 101, so a run over this file has geometry to assign.
    QString segy(const QString &name, int interval = 2000, int samples = 4)
    {
        SegyFixture fixture;
        fixture.sampleInterval = interval;
        fixture.sampleCount = samples;
        TraceFixtures::SegyTrace trace;
        trace.words4[8] = 1;
        trace.words4[12] = 1;
        trace.samples = QVector<double>(samples, 1.0);
        fixture.traces = { trace };
        const QString path = workFile(name);
        EXPECT_TRUE(fixture.write(path));
        return path;
    }

    QPushButton *button(const char *name) const
    {
        return dialog->findChild<QPushButton *>(QLatin1String(name));
    }
    QTableWidget *table() const { return dialog->findChild<QTableWidget *>("pTableWidget"); }
    // Chooses the files through the Add button, so they pass the dialog's own checks; the prompter
    // returns them in place of a file dialog.
    void add(const QStringList &files)
    {
        prompter.openFiles = files;
        button("pPushButtonAddSEGYFiles")->click();
    }
    bool storedPath() const
    {
        return GuiNameSpace::programSettings().contains(QLatin1String(PathKey));
    }

    HubSps *sps = nullptr;
    std::unique_ptr<SpsSSAssignGeometryDialog> dialog;
};

TEST_F(AssignGeometryDialogTest, FileTableAndButtons)
{
    QPushButton *assign = button("pPushButtonAssignGeometry");
    EXPECT_FALSE(assign->isEnabled());
    EXPECT_EQ(table()->horizontalHeaderItem(1)->text(), QString::fromUtf8("Sample Rate [µsec]"));
    const QString a = segy("a.sgy", 2000, 1500);
    add({ a, a });
    // The same new file twice in one choice is added twice; it is then listed.
    ASSERT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(table()->item(0, 0)->text(), QDir::toNativeSeparators(a));
    EXPECT_EQ(table()->item(0, 1)->text(), QStringLiteral("2,000"));
    // The length is the sample count times the interval: 1500 x 2000 = 3,000,000 microseconds.
    EXPECT_EQ(table()->item(0, 2)->text(), QStringLiteral("3,000,000"));
    EXPECT_FALSE(table()->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(assign->isEnabled());
    // A file that is already listed is dropped silently: the row count stays at two and no box
    // appears.
    add({ a });
    EXPECT_EQ(table()->rowCount(), 2);
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_EQ(prompter.shown.last().at(0), QStringLiteral("Select SEG-Y Files"));

    table()->selectRow(0);
    EXPECT_TRUE(button("pPushButtonRemove")->isEnabled());
    button("pPushButtonRemove")->click();
    EXPECT_EQ(table()->rowCount(), 1);
    // Taking out the last row must disable Assign and Clear again, just as clearing the table
    // does.
    table()->selectRow(0);
    button("pPushButtonRemove")->click();
    EXPECT_FALSE(assign->isEnabled());
    EXPECT_FALSE(button("pPushButtonClear")->isEnabled());

    add({ a });
    EXPECT_TRUE(assign->isEnabled());
    button("pPushButtonClear")->click();
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_FALSE(assign->isEnabled());
    EXPECT_FALSE(button("pPushButtonRemove")->isEnabled());

    // Nothing chosen changes nothing.
    add({});
    EXPECT_EQ(table()->rowCount(), 0);
}

TEST_F(AssignGeometryDialogTest, UnreadableFilesInOneWarning)
{
    const QString good = segy("good.sgy");
    const QString folder = workFile(QStringLiteral("folder.sgy"));
    // A folder bearing the file's name exists but can't be opened as a file, which gives the
    // "cannot open" half of the warning.
    QDir().mkpath(folder);
    const QString cut = workFile(QStringLiteral("cut.sgy"));
    // 3700 bytes are longer than the 3600 bytes of file headers, so the file opens and it is its
    // content that can't be parsed.
    writeFile(cut, QByteArray(3700, 'x'));
    add({ folder, good, cut });
    // The readable file is added although it stands between two bad ones, and both failures share
    // one box.
    EXPECT_EQ(table()->rowCount(), 1);
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes.first().title, QStringLiteral("Warning"));
    EXPECT_EQ(prompter.boxes.first().text,
              QStringLiteral("Cannot open SEG-Y files:<b><br />'%1'</b><br /><br />"
                             "Cannot parse SEG-Y files:<b><br />'%2'</b>")
                  .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(cut)));
}

TEST_F(AssignGeometryDialogTest, CloseAfterARunStoresTheFolder)
{
    add({ segy("run.sgy") });
    QTimer::singleShot(0, [this] {
        button("pPushButtonAssignGeometry")->click();
        // The Assign button is hidden once the run is over, which serves as the end signal here;
        // the wait is bounded at about ten seconds.
        for (int i = 0; i < 2000 && button("pPushButtonAssignGeometry")->isVisible(); ++i)
            QTest::qWait(5);
        EXPECT_EQ(button("pPushButtonCancel")->text(), QStringLiteral("Close"));
        button("pPushButtonCancel")->click();
    });
    EXPECT_EQ(dialog->exec(), int(QDialog::Accepted));
    EXPECT_TRUE(QFile::exists(workFile(QStringLiteral("run~.sgy"))));
    // The dialog is destroyed before the setting is read, so the check holds whether the folder is
    // stored on closing or on destruction.
    dialog.reset();
    EXPECT_EQ(GuiNameSpace::programSettings().value(QLatin1String(PathKey)).toString(),
              work.path());
}

TEST_F(AssignGeometryDialogTest, ClosingBeforeARunRejectsAndKeepsTheFolder)
{
    add({ segy("idle.sgy") });
    // Without a job running, Escape closes the dialog straight away: no question is asked and no
    // folder is stored.
    QTimer::singleShot(0, [this] { QTest::keyClick(dialog.get(), Qt::Key_Escape); });
    EXPECT_EQ(dialog->exec(), int(QDialog::Rejected));
    EXPECT_TRUE(prompter.boxes.isEmpty());
    dialog.reset();
    EXPECT_FALSE(storedPath());
}

TEST_F(AssignGeometryDialogTest, EscapeWhileRunningAsks)
{
    const QString path = segy("fifo.sgy");
    add({ path });
    // A source nobody writes keeps the job waiting in its open until the test lets it go.
    QFile::remove(path);
    // Opening a FIFO for reading blocks until someone opens it for writing, so the job stays in
    // its open and the dialog keeps running.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Declared outside the lambda so that it can be joined after exec() returns; destroying a
    // thread that is still joinable would end the program.
    std::thread writer;
    QTimer::singleShot(0, [&] {
        button("pPushButtonAssignGeometry")->click();
        for (int i = 0; i < 100 && !dialog->isRunning(); ++i)
            QTest::qWait(5);
        ASSERT_TRUE(dialog->isRunning());
        // Answering No must leave both the dialog and its job as they were.
        prompter.answers << QMessageBox::No;
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->isRunning());
        prompter.answers << QMessageBox::Yes;
        // The writer sleeps 200 ms so that the cancel request comes first. Its open then releases
        // the blocked job, and closing without writing gives the job an end of file.
        writer = std::thread([path] {
            QThread::msleep(200);
            QFile end(path);
            end.open(QIODevice::WriteOnly);
        });
        dialog->close();
    });
    EXPECT_EQ(dialog->exec(), int(QDialog::Rejected));
    writer.join();
    EXPECT_FALSE(dialog->isRunning());
    // One question for Escape and one for close(): both ways out ask while a job runs.
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes.first().text,
              QStringLiteral("Do You want to cancel geometry assignment?"));
    dialog.reset();
    EXPECT_FALSE(storedPath());
}

TEST_F(AssignGeometryDialogTest, BalloonsForFailuresWhileTheLogIsHidden)
{
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // The tip is shared by the whole program, so one left from earlier would spoil the checks on
    // current().
    BubbleTip::hideTip();
    dialog->scanMessage(ExeMessage(ExeMessage::Warning, QStringLiteral("warned")), QString());
    EXPECT_EQ(BubbleTip::current(), nullptr);
    dialog->scanMessage(ExeMessage(ExeMessage::Error, QStringLiteral("failed")), QString());
    EXPECT_NE(BubbleTip::current(), nullptr);
    QPushButton *showLog = button("pPushButtonShowLog");
    // No run has been made that would enable the button, and click() does nothing on a disabled
    // button or one inside a disabled parent.
    showLog->setEnabled(true);
    showLog->parentWidget()->setEnabled(true);
    showLog->click();
    EXPECT_EQ(BubbleTip::current(), nullptr);
    EXPECT_EQ(showLog->text(), QStringLiteral("Hide Log"));
    // With the log open the same error raises no balloon, as it can be read there.
    dialog->scanMessage(ExeMessage(ExeMessage::Error, QStringLiteral("failed")), QString());
    EXPECT_EQ(BubbleTip::current(), nullptr);
}
