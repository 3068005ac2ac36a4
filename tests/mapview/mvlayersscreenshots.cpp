// The map window's own layers on a small survey, for a look by eye: the map with its points and
// CDPs, and the pages that edit them. Each layer family adds its pictures here.
//   cmake --build build --target mvlayersscreenshots
//   VELMORA_SHOTS=FOLDER xvfb-run -a build/bin/mvlayersscreenshots
#include "mvpointsfixture.h"
#include "shotsupport.h"

#include <checkitemsdialog.h>
#include <discretepalettedialog.h>
#include <graphicsview.h>
#include <mvdatasetcdpssettings.h>
#include <mvdialogrunner.h>
#include <mvmaprenderer.h>
#include <mvmapstrips.h>
#include <prompter.h>
#include <mvobject.h>
#include <mvobjectmanager.h>
#include <mvpointsymbolsettings.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QDir>
#include <QDockWidget>
#include <QPushButton>

#include <cmath>

namespace {

// Receiver lines running east, shot lines running north across them, CDPs half-way between
// each shot and the receivers near it with a fold that grows towards the middle.
struct Survey
{
    QList<QPointF> receivers;
    QList<QPointF> shots;
    QList<MVPointsTest::ValuedPoint> cdps;
};

Survey survey(const QPointF &origin)
{
    Survey s;
    for (int line = 0; line < 8; ++line)
        for (int station = 0; station < 40; ++station)
            s.receivers << origin + QPointF(station * 50.0, line * 250.0);
    for (int line = 0; line < 5; ++line)
        for (int station = 0; station < 36; ++station)
            s.shots << origin + QPointF(100.0 + line * 400.0, -100.0 + station * 55.0);
    const QPointF centre = origin + QPointF(975, 875);
    for (int x = 0; x < 78; ++x)
        for (int y = 0; y < 70; ++y) {
            const QPointF p = origin + QPointF(x * 25.0, y * 25.0);
            const double distance = QLineF(p, centre).length();
            s.cdps.append({ p, std::round(std::max(1.0, 60.0 - distance / 25.0)) });
        }
    return s;
}

class MVLayersScreenshots : public MVPointsTest
{
protected:
    void showOnMap()
    {
        const Survey first = survey(QPointF(500000, 7000000));
        line = openLine("North 3D", first.receivers, first.shots, first.cdps);
        QList<QPointF> r, s;
        for (int i = 0; i < 30; ++i) {
            r << QPointF(502300 + (i % 6) * 60.0, 7000200 + (i / 6) * 300.0);
            s << QPointF(502330 + (i % 3) * 180.0, 7000350 + (i / 3) * 150.0);
        }
        sps = openSps("Block 7 SPS", r, s);
        window()->show();
        QApplication::processEvents();
        // The window restores its own geometry when shown.
        window()->resize(1280, 860);
        QApplication::processEvents();
        MVObjectManager::instance()->view()->setViewRect(QRectF(499800, 6999700, 3200, 2400));
    }

    // The settings dock (a window of its own) with the object's page.
    void page(MVNameSpace::ObjectType type, int parent, const QString &name)
    {
        activate(object(type, parent));
        QDockWidget *settings = dock(QStringLiteral("SettingsToolBar"));
        ASSERT_NE(settings, nullptr);
        settings->resize(300, 380);
        EXPECT_TRUE(TestSupport::grabShot(settings, name));
    }

    int line = -1;
    int sps = -1;
};

TEST_F(MVLayersScreenshots, PointsAndCdpsWithTheirPages)
{
    showOnMap();
    EXPECT_TRUE(TestSupport::grabPaintedShot(window(), QStringLiteral("mv-points")));
    const QImage map = render(QRectF(499800, 6999700, 3200, 2400), QSize(1200, 900));
    EXPECT_TRUE(map.save(QDir(TestSupport::shotFolder()).filePath("mv-points-map.png")));
    // Zoomed in: the symbols grow with the map.
    EXPECT_TRUE(render(QRectF(500300, 7000300, 400, 300), QSize(1200, 900))
                    .save(QDir(TestSupport::shotFolder()).filePath("mv-points-zoomed.png")));

    page(MVNameSpace::DatasetReceiversObject, line, QStringLiteral("mv-page-receivers"));
    page(MVNameSpace::SpsShotsObject, sps, QStringLiteral("mv-page-sps-shots"));
    page(MVNameSpace::DatasetCdpsObject, line, QStringLiteral("mv-page-cdps"));

    // The palette editor and the object list as the CDP page opens them.
    mvSetDialogRunner([](QDialog *dialog) {
        dialog->resize(dialog->sizeHint().expandedTo(QSize(420, 300)));
        EXPECT_TRUE(TestSupport::grabShot(dialog,
                                          dynamic_cast<CheckItemsDialog *>(dialog)
                                              ? QStringLiteral("mv-apply-to")
                                              : QStringLiteral("mv-cdp-palette")));
        return int(QDialog::Rejected);
    });
    openLine("South 2D", { { 501000, 6999800 } }, { { 501000, 6999750 } },
             { { { 501000, 6999780 }, 12.5 } });
    activate(object(MVNameSpace::DatasetCdpsObject, line));
    window()->findChild<QPushButton *>("pPushButtonEditPalette")->click();
    window()->findChild<QPushButton *>("pPushButtonApplyTo")->click();
    mvSetDialogRunner({});
}

TEST_F(MVLayersScreenshots, CdpPageMessage)
{
    showOnMap();
    const int flat = openLine("Flat 2D", {}, {},
                              { { { 501000, 6999800 }, 12.5 }, { { 501100, 6999800 }, 12.5 } });
    page(MVNameSpace::DatasetCdpsObject, flat, QStringLiteral("mv-page-cdps-equal"));
}

// The whole screen of the X server, where the stacking of the windows shows.
bool grabScreen(const QString &name)
{
    return QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(TestSupport::shotFolder()).filePath(name + QStringLiteral(".png")));
}

// The map window after a restart, its floating Settings and Attributes Histogram windows in
// front of it, Settings showing the first layer's page.
TEST_F(MVLayersScreenshots, FloatingWindowsAfterARestart)
{
    showOnMap();
    window()->move(0, 0);
    for (const char *name : { "SettingsToolBar", "AttributesHistogramToolBar" }) {
        dock(QLatin1String(name))->show();
        dock(QLatin1String(name))->move(700, name[0] == 'S' ? 120 : 500);
    }
    window()->close();
    dropWindow();
    manager->closeObject(projectId);
    // The program again: its map window, then the project.
    window()->resize(1280, 860);
    manager->openObject(projectId);
    for (int id : { line, sps })
        manager->openObject(id);
    window()->show();
    QTest::qWait(1000);
    EXPECT_TRUE(grabScreen(QStringLiteral("map-floating-restart")));
}

// A line taken in after the user unchecked the Shots group stays hidden in it.
TEST_F(MVLayersScreenshots, ALineTakenInUnderAnUncheckedGroup)
{
    showOnMap();
    QTreeWidget *tree = window()->findChild<QTreeWidget *>();
    const QList<QTreeWidgetItem *> shots = tree->findItems(QStringLiteral("Shots"), Qt::MatchExactly);
    ASSERT_EQ(shots.size(), 1);
    shots.first()->setCheckState(0, Qt::Unchecked);
    openLine("Monitor 1", { { 501000, 6999800 } }, { { 501000, 6999750 } });
    QApplication::processEvents();
    EXPECT_TRUE(TestSupport::grabShot(dock(QStringLiteral("LayersToolBar")),
                                      QStringLiteral("map-unchecked-group")));
}

// The question before an image above a quarter of the memory is built.
TEST_F(MVLayersScreenshots, TheQuestionBeforeALargeImage)
{
    showOnMap();
    MVMapRenderer renderer(MVObjectManager::instance()->view(),
                           MVObjectManager::instance()->objectsRect(), window()->font(),
                           MVStripMarkers());
    const QSize whole = renderer.imageSize(2, 1000.0).toSize()
        + MVMapStrips::bandPixels(renderer.area(), window()->font());
    renderer.setMemory(3 * quint64(whole.width()) * quint64(whole.height()) * 4);
    // The real box, not the fixture's script.
    Prompter::setInstance(nullptr);
    QTimer::singleShot(500, [] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        TestSupport::grabShot(box, QStringLiteral("map-export-question"));
        box->close();
    });
    renderer.saveImage(QDir(TestSupport::shotFolder()).filePath("map-export.png"), 2, 1000.0,
                       window());
    Prompter::setInstance(&prompter);
}

} // namespace
