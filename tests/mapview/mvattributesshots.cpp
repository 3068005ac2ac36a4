// The attribute colour map for a look by eye: the map coloured by amplitude, the common page with
// its infinity rows, the histogram dock and the object page.
//   cmake --build build --target mvattributesshots
//   VELMORA_SHOTS=FOLDER xvfb-run -a build/bin/mvattributesshots
#include "mvattributesfixture.h"
#include "shotsupport.h"

#include <mvattributesobject.h>
#include <mvcommonattributessettings.h>
#include <mvcommonattributeswidgetcontroller.h>
#include <mvobjectmanager.h>
#include <mvview.h>

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QStackedWidget>

#include <cmath>

namespace {

class MVAttributesShots : public MVAttributesTest
{
protected:
    // Shot lines running north, the amplitude a smooth hill with a few blank and unqualified
    // seismograms.
    void showOnMap()
    {
        QList<Seismogram> seismograms;
        for (int line = 0; line < 12; ++line)
            for (int station = 0; station < 30; ++station) {
                const QPointF shot(1000 + line * 100.0, 1000 + station * 50.0);
                const double hill = 100
                    * std::exp(-std::pow((line - 6) / 4.0, 2) - std::pow((station - 15) / 9.0, 2));
                const bool blank = line == 3 && station % 4 == 0;
                seismograms.append({ shot, shot + QPointF(50, 0), blank ? -1e6 : hill,
                                     line == 9 && station == 10 });
            }
        line = openSeismograms("North 3D", seismograms);
        commonPage()->attributesFormatChanged(AttributesNameSpace::GeophysicalFormat);
        commonPage()->settingsLoaded();
        window()->show();
        QApplication::processEvents();
        window()->resize(1280, 860);
        QApplication::processEvents();
        MVObjectManager::instance()->view()->setViewRect(QRectF(800, 800, 1600, 1800));
    }

    int line = -1;
};

TEST_F(MVAttributesShots, ColourMapWithItsPages)
{
    showOnMap();
    const QString amplitudeName = amplitude;
    common()->setApplyCustomRange(amplitudeName, true);
    common()->setApplyUnlimitedBorders(amplitudeName, true);
    common()->setRange(amplitudeName, 0, 100);
    common()->setClipRange(amplitudeName, 20, 80);
    commonPage()->updatePage(amplitudeName);
    MVObjectManager::instance()->updateLayers(MVNameSpace::AttributesObject, MVNameSpace::Modify);
    EXPECT_TRUE(TestSupport::grabPaintedShot(window(), QStringLiteral("mv-attributes")));
    EXPECT_TRUE(render(QRectF(800, 800, 1600, 1800), QSize(800, 900))
                    .save(QDir(TestSupport::shotFolder()).filePath("mv-attributes-map.png")));

    MVObjectManager::instance()->activateCommonObject(MVNameSpace::AttributesObject);
    QDockWidget *settings = dock(QStringLiteral("SettingsToolBar"));
    ASSERT_NE(settings, nullptr);
    settings->resize(300, 420);
    EXPECT_TRUE(TestSupport::grabShot(settings, QStringLiteral("mv-attributes-common-page")));

    commonPage()->showHistogramPage();
    QWidget *histogramDock = window()->attributesHistogramStack()->parentWidget();
    histogramDock->show();
    histogramDock->resize(520, 360);
    EXPECT_TRUE(TestSupport::grabShot(histogramDock, QStringLiteral("mv-attributes-histogram")));

    activate(attributes(line));
    settings->resize(300, 320);
    EXPECT_TRUE(TestSupport::grabShot(settings, QStringLiteral("mv-attributes-object-page")));
}

// Beside it a line without shot coordinates: all its seismograms at one point, so the map notes
// them instead of drawing one symbol for all.
TEST_F(MVAttributesShots, ANoteForSeismogramsWithoutPointsOfTheirOwn)
{
    QList<Seismogram> stacked;
    for (int i = 0; i < 40; ++i)
        stacked.append({ QPointF(1400, 700), QPointF(1000 + i * 25.0, 700), 10.0 + i });
    openSeismograms("Post-stack", stacked, 1000);
    showOnMap();
    MVObjectManager::instance()->view()->setViewRect(QRectF(800, 500, 1600, 1800));
    MVObjectManager::instance()->updateLayers(MVNameSpace::AttributesObject, MVNameSpace::Modify);
    EXPECT_TRUE(TestSupport::grabPaintedShot(window(), QStringLiteral("map-attributes-note")));
}

} // namespace
