// Basemaps for a look by eye: a fitted basemap in manual binding with one vertex selected, and in
// fine binding with three anchor points, one selected, each with the binding page. Saves
// "mv-basemap-manual.png", "mv-basemap-fine.png", "mv-basemap-manual-page.png" and
// "mv-basemap-fine-page.png" into the folder VELMORA_SHOTS names. Run it under xvfb-run; not a
// test.
#include "mvbasemapfixture.h"

#include <graphicsview.h>
#include <mvbasemaplayer.h>
#include <mvbasemapwidgetcontroller.h>
#include <mvobjectmanager.h>
#include <mvobjectview.h>
#include <shotsupport.h>

#include <QCoreApplication>
#include <QDockWidget>
#include <QStackedWidget>

class MVBasemapShots : public MVBasemapTest
{
};

TEST_F(MVBasemapShots, ManualAndFineBinding)
{
    // Rotated by 30 degrees and scaled: the affine fit of two anchors.
    const int id =
        addRecord("Scan", { { 1000, 1000 }, { 1346.4, 1200 }, { 1246.4, 1373.2 }, { 900, 1173.2 } },
                  {}, QSize(400, 200));
    window()->show();
    QCoreApplication::processEvents();
    window()->resize(1200, 800);
    QCoreApplication::processEvents();
    MVObjectManager::instance()->view()->setViewRect(QRectF(800, 900, 650, 550),
                                                     Qt::KeepAspectRatio, false);
    edit(id, 1);
    layer(id)->setSelectedVertex(2);
    layer(id)->modify();
    EXPECT_TRUE(TestSupport::grabPaintedShot(window(), "mv-basemap-manual"));
    QStackedWidget stack;
    stack.resize(455, 461);
    controller()->showSettings(&stack);
    EXPECT_TRUE(TestSupport::grabShot(&stack, "mv-basemap-manual-page"));

    controller()->setBindingMode(2);
    layer(id)->setAnchorPoints({ { 1050, 1080 }, { 1250, 1200 }, { 1100, 1250 } });
    layer(id)->setSelectedAnchorPoint(1);
    layer(id)->modify();
    controller()->setLayer(layer(id));
    EXPECT_TRUE(TestSupport::grabPaintedShot(window(), "mv-basemap-fine"));
    EXPECT_TRUE(TestSupport::grabShot(&stack, "mv-basemap-fine-page"));
    QWidget *page = stack.currentWidget();
    stack.removeWidget(page);
    page->setParent(nullptr);
}
