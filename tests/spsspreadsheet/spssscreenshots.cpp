// Pictures of the geometry assignment dialog and the SPS spreadsheet (sorted, its menus, the
// cell editors, the settings dialog and the edit question), for a look under a virtual
// display:
//   cmake --build build --target spssscreenshots
//   xvfb-run -a build/bin/spssscreenshots [folder]
#include "spsfixtures.h"
#include "spssfixture.h"
#include "tracefixtures.h"

#include <bubbletip.h>
#include <hubsps.h>
#include <hubspsnamespace.h>
#include <prompter.h>
#include <spsnamespace.h>
#include <spssassigngeometrydialog.h>
#include <spsstable.h>
#include <spsstablewidget.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace SpsFixtures;

namespace {

// An unset variable and an empty one both come back as an empty string, so either way the pictures
// go to the current directory.
QString outputFolder()
{
    const QString folder = qEnvironmentVariable("SPSS_SCREENSHOTS");
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

// The picture is cut out of the screen rather than rendered from the widget, so menus, balloons,
// popups and message boxes lying over the window, which are top-level windows of their own, are in
// it too.
void save(QWidget *window, const QString &name)
{
    // Runs the event loop for a moment so that pending layout and painting reach the screen before
    // it is read.
    QTest::qWait(300);
    // Leaves a margin of 40 above and to the left, 260 to the right and 120 below, for whatever
    // sticks out of the window: a frame of 820 x 560 at (60, 60) gives an area of 1120 x 720 at
    // (20, 20).
    const QRect area = window->frameGeometry().adjusted(-40, -40, 260, 120);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                      area.width(), area.height());
    const QString path = QDir(outputFolder()).filePath(name);
    // A picture that can't be saved fails the test but doesn't stop it, so the later pictures are
    // still attempted.
    EXPECT_TRUE(shot.save(path)) << qPrintable(path);
    printf("%s\n", qPrintable(path));
}

// The column of the word in the table.
int column(SpsSSTableWidget *widget, SpsNameSpace::Word word)
{
    // Looked up by name in the widget's own format, so the result follows the loaded file: a word
    // inserted into the format, as the point code is below, shifts the columns after it.
    return widget->format().index(SpsNameSpace::toString(word));
}

// Opens the cell's editor as a user would. The wait lets the editor appear, since callers go on to
// photograph it or look it up as a child of the table.
void editCell(SpsSSTableWidget *widget, int row, int column)
{
    widget->setCurrentCell(row, column);
    widget->table()->edit(widget->table()->model()->index(row, column));
    QTest::qWait(100);
}

} // namespace

class SpsScreenshots : public SpsSSFixture
{
protected:
    // Writes traces of record 1 whose channels run 1, 2, 3, 4, 1 and so on, so that each of them
    // matches the single relation of importSet().
    QString segy(const QString &name, int traces)
    {
        TraceFixtures::SegyFixture fixture;
        fixture.sampleCount = 1500;
        fixture.sampleInterval = 2000;
        for (int i = 0; i < traces; ++i) {
            TraceFixtures::SegyTrace trace;
            trace.words4[8] = 1;
            trace.words4[12] = 1 + i % 4;
            fixture.traces << trace;
        }
        const QString path = workFile(name);
        fixture.write(path);
        return path;
    }

    // Imports receivers 101 to 140, 25 apart from easting 500000.0 to 500975.0, and sources 201 to
    // 205, 50 apart. The one relation puts channels 1 to 4 of record 1 on receivers 101 to 104.
    HubSps *importSet()
    {
        QList<QByteArray> r, s;
        for (int i = 0; i < 40; ++i)
            r << pointRecord('R', "1001", QString::number(101 + i),
                             QString::number(500000 + 25.0 * i, 'f', 1), "6543210.5");
        for (int i = 0; i < 5; ++i)
            s << pointRecord('S', "2001", QString::number(201 + i),
                             QString::number(500010 + 50.0 * i, 'f', 1), "6543000.0");
        return importSps(QStringLiteral("Line_001"), r, s,
                         { relationRecord(1, "2001", "201", 1, 4, "1001", "101", "104") });
    }
};

TEST_F(SpsScreenshots, AssignGeometryDialog)
{
    HubSps *sps = importSet();
    ASSERT_NE(sps, nullptr);
    SpsSSAssignGeometryDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Geometry Assigment"));
    dialog.setSpsId(sps->objectId());
    // This file has to exist while it is being added, or it would not get into the table; it is
    // deleted before the run to make the run fail on it.
    const QString gone = segy(QStringLiteral("line_003.sgy"), 4);
    // The fixture's prompter hands these names back in place of a file dialog, so they must be set
    // before the button is clicked.
    prompter.openFiles = QStringList { segy(QStringLiteral("line_001.sgy"), 400),
                                       segy(QStringLiteral("line_002.sgy"), 400), gone };
    dialog.findChild<QPushButton *>("pPushButtonAddSEGYFiles")->click();
    dialog.move(60, 60);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    save(&dialog, QStringLiteral("assigngeometry-files.png"));

    // With its source gone the third file fails, and an error arriving while the log is hidden is
    // what raises the balloon.
    QFile::remove(gone);
    dialog.findChild<QPushButton *>("pPushButtonAssignGeometry")->click();
    // Waits with the event loop running, so the dialog can follow its job, and gives up after 2000
    // rounds of 5 ms, about ten seconds.
    for (int i = 0; i < 2000 && dialog.isRunning(); ++i)
        QTest::qWait(5);
    QTest::qWait(200);
    save(&dialog, QStringLiteral("assigngeometry-balloon.png"));
    dialog.findChild<QPushButton *>("pPushButtonShowLog")->click();
    save(&dialog, QStringLiteral("assigngeometry-log.png"));
}

TEST_F(SpsScreenshots, SpreadsheetEditing)
{
    HubSps *sps = importSet();
    ASSERT_NE(sps, nullptr);
    SpsSSTable window;
    window.move(60, 60);
    window.resize(820, 560);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.objectOpened(projectId);
    window.tabWidget()->setCurrentIndex(SpsSSNameSpace::RFile);
    QTest::qWait(300);
    window.findChild<QAction *>("pActionEditSps")->setChecked(true);
    SpsSSTableWidget *r = window.fileWidget(SpsSSNameSpace::RFile);
    // The new row goes in after the current one, so a current cell must be set first.
    r->setCurrentCell(3, 2);
    window.findChild<QAction *>("pActionInsertRowAfterCurrent")->trigger();
    save(&window, QStringLiteral("spsspreadsheet-editing.png"));
    // Leaving edit mode with the inserted row pending asks a question, so the answer must be
    // queued before the action is unchecked.
    prompter.answers << QMessageBox::No;
    window.findChild<QAction *>("pActionEditSps")->setChecked(false);
}

TEST_F(SpsScreenshots, SpreadsheetWindow)
{
    // Receivers with a point code, for its editor.
    QList<QByteArray> records;
    for (int i = 0; i < 40; ++i) {
        QByteArray record = pointRecord('R', "1001", QString::number(101 + i),
                                        QString::number(500000 + 25.0 * i, 'f', 1), "6543210.5");
        // Overwrites two bytes in place, so the record keeps its length and the fields behind keep
        // their positions.
        record.replace(23, 2, "G1");
        records << record;
    }
    const QString rPath = workFile(QStringLiteral("coded.r"));
    writeFile(rPath, join(records));
    AsciiColumnFormat rFormat = HubSpsNameSpace::defaultFormat(HubSpsNameSpace::RKind);
    // The word's range from 23 up to 25 covers the two bytes written above, at 23 and 24.
    rFormat.insertWord(
        2, AsciiColumnWord(SpsNameSpace::realWordName(SpsNameSpace::PointCode), 23, 25));
    HubSps *sps = importSpsFiles(QStringLiteral("Line_001"), { rPath }, {}, {}, rFormat,
                                 HubSpsNameSpace::defaultFormat(HubSpsNameSpace::SKind),
                                 HubSpsNameSpace::defaultFormat(HubSpsNameSpace::XKind));
    ASSERT_NE(sps, nullptr);
    SpsSSTable window;
    window.setWindowTitle(QStringLiteral("SPS Spreadsheet"));
    window.setWindowIcon(QIcon(QStringLiteral(":/spsspreadsheet.svg")));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setGeometry(60, 80, 900, 560);
    window.objectOpened(projectId);
    window.tabWidget()->setCurrentIndex(SpsSSNameSpace::RFile);
    SpsSSTableWidget *r = window.fileWidget(SpsSSNameSpace::RFile);
    window.findChild<QAction *>("pActionSort")->setChecked(true);
    // Moving the header's indicator stands in for a click on the column header; the Sort action is
    // checked beforehand.
    r->table()->horizontalHeader()->setSortIndicator(column(r, SpsNameSpace::Easting),
                                                     Qt::DescendingOrder);
    waitLoaded(r);
    save(&window, QStringLiteral("spsspreadsheet-sorted.png"));

    for (QAction *entry : window.menuBar()->actions()) {
        QMenu *menu = entry->menu();
        // popup() returns at once, unlike exec(), so the loop can go on to take the picture and
        // close the menu itself.
        menu->popup(
            window.menuBar()->mapToGlobal(window.menuBar()->actionGeometry(entry).bottomLeft()));
        QTest::qWait(100);
        save(&window, QStringLiteral("spsspreadsheet-menu-%1.png").arg(menu->objectName()));
        menu->close();
    }

    // The timer is armed before the action is triggered, because a modal dialog holds up the
    // trigger until it is closed. Closing it here lets the test continue.
    QTimer::singleShot(300, [&window] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            save(&window, QStringLiteral("spsspreadsheet-settings.png"));
            dialog->close();
        }
    });
    window.findChild<QAction *>("pActionSettings")->trigger();

    window.findChild<QAction *>("pActionSort")->setChecked(false);
    window.findChild<QAction *>("pActionEditSps")->setChecked(true);
    waitLoaded(r);
    editCell(r, 2, column(r, SpsNameSpace::Easting));
    save(&window, QStringLiteral("spsspreadsheet-edit-spinbox.png"));
    // The spin box is closed before the next cell is opened, so one editor at a time is in the
    // picture.
    r->closeEditor();
    editCell(r, 3, column(r, SpsNameSpace::PointCode));
    // The list is opened by hand, as starting the edit need not do it. Without a combo box the
    // picture is still taken, just without the list.
    if (auto *codes = r->table()->findChild<QComboBox *>()) {
        codes->showPopup();
        QTest::qWait(100);
    }
    save(&window, QStringLiteral("spsspreadsheet-edit-pointcode.png"));
    r->closeEditor();

    // The question as the user sees it, from the program's own prompter.
    r->setCurrentCell(3, 2);
    window.findChild<QAction *>("pActionInsertRowAfterCurrent")->trigger();
    waitLoaded(r);
    Prompter::setInstance(nullptr);
    // Armed before edit mode is left, since the box blocks setChecked() until a button is clicked.
    QTimer::singleShot(300, [&window] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            save(&window, QStringLiteral("spsspreadsheet-question.png"));
            box->button(QMessageBox::No)->click();
        }
    });
    window.findChild<QAction *>("pActionEditSps")->setChecked(false);
    // The fixture's prompter goes back in, so later questions are answered from the queue again
    // instead of waiting for a user.
    Prompter::setInstance(&prompter);
}

// An emptied easting, refused with the reason in the program's own box.
TEST_F(SpsScreenshots, EmptiedEastingRefused)
{
    HubSps *sps = importSet();
    ASSERT_NE(sps, nullptr);
    SpsSSTable window;
    window.setWindowTitle(QStringLiteral("SPS Spreadsheet"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setGeometry(60, 80, 900, 560);
    window.objectOpened(projectId);
    window.tabWidget()->setCurrentIndex(SpsSSNameSpace::RFile);
    window.findChild<QAction *>("pActionEditSps")->setChecked(true);
    SpsSSTableWidget *r = window.fileWidget(SpsSSNameSpace::RFile);
    waitLoaded(r);
    editCell(r, 2, column(r, SpsNameSpace::Easting));
    auto *spinBox = r->table()->findChild<QDoubleSpinBox *>();
    ASSERT_NE(spinBox, nullptr);
    // Selecting the whole text first makes the single Delete key empty the editor.
    spinBox->selectAll();
    QTest::keyClick(spinBox, Qt::Key_Delete);
    Prompter::setInstance(nullptr);
    // Every box that comes is counted and closed: one is expected.
    int boxes = 0;
    // A repeating timer rather than a single shot: a second box would otherwise stay open and hang
    // the test, whereas here it is closed and shows up in the count.
    QTimer closer;
    closer.setInterval(300);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (++boxes == 1)
                save(&window, QStringLiteral("spsspreadsheet-emptied-easting.png"));
            box->buttons().first()->click();
        }
    });
    closer.start();
    QTest::keyClick(spinBox, Qt::Key_Return);
    // Leaves time for about three more ticks after the first box is gone, enough to catch a
    // repeated refusal.
    QTest::qWait(1000);
    closer.stop();
    Prompter::setInstance(&prompter);
    EXPECT_EQ(boxes, 1);
    // Queued beforehand in case leaving edit mode asks its question.
    prompter.answers << QMessageBox::No;
    window.findChild<QAction *>("pActionEditSps")->setChecked(false);
}
