// The active pattern and the active trace for a look by eye: the pattern with its label, the
// active trace marker with the header-word bar in the status bar, the pattern's settings page
// and its label contents dialog. Saves PNGs into the folder VELMORA_SHOTS names; run it under
// xvfb-run, not a test.
#include "mvpatternfixture.h"

#include <graphicsview.h>
#include <mvactivepatternlabelcontentsdialog.h>
#include <mvactivepatternlayer.h>
#include <mvactivepatternsettings.h>
#include <mvactivepatternwidgetcontroller.h>
#include <mvactivetracelayer.h>
#include <mvview.h>
#include <shotsupport.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

QAction *mapAction(const QString &text)
{
    for (QAction *candidate : MVPatternTest::mapView()->findChildren<QAction *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

} // namespace

class PatternShots : public MVPatternTest
{
};

TEST_F(PatternShots, ActivePatternAndActiveTrace)
{
    QVector<Shot> shots;
    for (int record = 1; record <= 3; ++record) {
        QVector<QPointF> receivers;
        for (int x = 0; x <= 1000; x += 100)
            receivers << QPointF(x, 200 * record - 400);
        shots << Shot { record, { 500, 300 * record - 600 }, receivers };
    }
    openProject(createSurveys("Shots", shotKeys(), { shots }));
    MVView *view = mapView();
    view->setGeometry(40, 40, 1100, 760);
    view->findChild<QDockWidget *>(QStringLiteral("SettingsToolBar"))->show();
    showMapRect(QRectF(-200, -700, 1400, 1000));
    patternSettings()->setLabelAttributeNames({ "Data Type", "FFID", "Amplitude" });
    patternLayer()->modify();
    EXPECT_TRUE(TestSupport::grabPaintedShot(view, QStringLiteral("mv-active-pattern")));

    mapAction(QStringLiteral("Active Trace"))->setChecked(true);
    clickMap(QPointF(301, 200));
    QTest::qWait(500);
    EXPECT_TRUE(TestSupport::grabPaintedShot(view, QStringLiteral("mv-active-trace")));

    QStackedWidget stack;
    patternController()->showSettings(&stack);
    stack.resize(300, 420);
    EXPECT_TRUE(TestSupport::grabShot(&stack, QStringLiteral("mv-active-pattern-page")));
    stack.removeWidget(patternPage());

    MVActivePatternLabelContentsDialog dialog(view);
    dialog.setWindowTitle(QStringLiteral("Edit Label Contents"));
    dialog.setAttributeNames(patternSettings()->labelAttributeNames());
    EXPECT_TRUE(TestSupport::grabShot(&dialog, QStringLiteral("mv-label-contents")));
}

// Shot 1 has two traces at receiver 300: a Ctrl click there comes back to it, and after the
// next seismogram the marker stands on shot 2's trace, not on the old one.
TEST_F(PatternShots, TheMarkerAfterACtrlClickAndTheNextSeismogram)
{
    const QVector<QPointF> twice = { { 0, 0 }, { 300, 0 }, { 300, 0 }, { 600, 0 } };
    const QVector<QPointF> other = { { 0, 100 }, { 200, 100 }, { 400, 100 } };
    openProject(createSurveys("Shots", shotKeys(),
                              { { { 1, { 300, -200 }, twice }, { 2, { 200, 300 }, other } } }));
    MVView *view = mapView();
    view->setGeometry(40, 40, 1100, 760);
    showMapRect(QRectF(-200, -400, 1000, 800));
    mapAction(QStringLiteral("Active Trace"))->setChecked(true);
    clickMap(QPointF(300, 0));
    QTest::qWait(500);
    clickMap(QPointF(300, 0), Qt::ControlModifier);
    QTest::qWait(300);
    activateRow(1);
    QTest::qWait(800);
    EXPECT_TRUE(TestSupport::grabPaintedShot(view, QStringLiteral("map-active-trace-next")));
}
