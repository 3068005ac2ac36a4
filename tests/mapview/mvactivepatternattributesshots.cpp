// Pictures of the active pattern attributes for a look by eye: the map window showing the
// pattern of a shot coloured by its amplitudes, with the label and the settings page, and the
// histogram window of the page.
//   cmake --build build --target mvactivepatternattributesshots
//   VELMORA_SHOTS=FOLDER xvfb-run -a build/bin/mvactivepatternattributesshots
#include "mvactivepatternattributesfixture.h"
#include "shotsupport.h"

#include <mvactivepatternattributesobject.h>
#include <mvactivepatternattributessettings.h>
#include <mvactivepatternattributeswidgetcontroller.h>
#include <mvattributeshistogramwidget.h>
#include <mvobjectmanager.h>
#include <mvview.h>

#include <QDockWidget>
#include <QStackedWidget>

TEST_F(PatternPageTest, Shots)
{
    activate(1);
    settings()->setAttributePointSize(8);
    MVObjectManager::instance()->activateObject(object()->id());
    window->resize(1100, 760);
    // The whole shot with its label, then the pattern close up.
    window->setViewRect(QRectF(-100, -400, 1700, 1200));
    EXPECT_TRUE(TestSupport::grabPaintedShot(window.get(), QStringLiteral("apa_window")));
    window->setViewRect(QRectF(-10, -45, 90, 90));
    EXPECT_TRUE(TestSupport::grabPaintedShot(window.get(), QStringLiteral("apa_pattern")));
    controller()->buttonShowHistogramClicked();
    QWidget *histogram = window->attributesHistogramStack()->parentWidget();
    histogram->resize(420, 300);
    EXPECT_TRUE(TestSupport::grabPaintedShot(histogram, QStringLiteral("apa_histogram")));
    controller()->page()->resize(260, 520);
    EXPECT_TRUE(TestSupport::grabShot(controller()->page(), QStringLiteral("apa_page")));
}
