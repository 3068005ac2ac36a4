// The interactive tools for a look by eye: the trace display with a quadrangle region and the
// Amplitude bar beside the three tool windows; the windows region with per-window graphics; the
// trace region over the colour image; the tools parameters dialog on its Parameters and Active
// Trace pages (and their Spectrum and Status Bar tabs); the tools tool bar. Saves
// "td-tools-quadrangle*.png", "td-tools-windows*.png", "td-tools-trace-color.png",
// "td-tools-toolbar.png" and "td-tools-dialog-*.png" into the folder of VELMORA_SHOTS (/tmp without
// it). Run it under xvfb-run; not a test.
#include "tdwindowfixture.h"

#include "shotsupport.h"

#include <dockwidget.h>
#include <tddisplay.h>
#include <tdinteractivetoolscontroller.h>
#include <tdinteractivetoolsparameterssettingsdialog.h>
#include <tdwidgetsize.h>
#include <tdwindowswidgetcontroller.h>

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace {

// The display and every floating tool window as the screen shows them.
void grabScreen(const QString &name)
{
    QTest::qWait(800);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        TestSupport::shotFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void shootTools(const QString &name)
{
    TDInteractiveToolsController *tools = TDInteractiveToolsController::instance();
    tools->spectrumWindow()->setGeometry(1170, 40, 360, 420);
    tools->signalNoiseWindow()->setGeometry(1170, 500, 480, 300);
    tools->headerAmplitudesWindow()->setGeometry(60, 800, 480, 260);
    grabScreen(name);
    TestSupport::grabPaintedShot(tools->spectrumWindow(), name + QStringLiteral("-spectrum"));
    TestSupport::grabPaintedShot(tools->signalNoiseWindow(), name + QStringLiteral("-signalnoise"));
}

} // namespace

TEST_F(TraceDisplayTest, InteractiveToolsScreenshots)
{
    tdSetWidgetSizeFunction([](const QWidget *widget) {
        return QSizeF(widget->width() * 25.4 / 96, widget->height() * 25.4 / 96);
    });
    openProject();
    storeQuadrangleWindow(QStringLiteral("Direct"),
                          { { 50, 20000 }, { 250, 120000 }, { 250, 200000 }, { 50, 100000 } });
    storeQuadrangleWindow(QStringLiteral("Reflection"),
                          { { 50, 250000 }, { 250, 280000 }, { 250, 360000 }, { 50, 330000 } });
    action(QStringLiteral("Trace Display"))->trigger();
    display->setGeometry(60, 60, 1100, 720);
    displayAction(QStringLiteral("Fit to View"))->trigger();
    QTest::qWait(200);

    display->setToolsAttributesMask(1 | 2 | 4 | 8);
    display->setEditMode(4);
    shootTools(QStringLiteral("td-tools-quadrangle"));
    TestSupport::grabPaintedShot(
        display->findChild<QToolBar *>(QStringLiteral("InteractiveToolsToolBar")),
        QStringLiteral("td-tools-toolbar"));

    display->setEditMode(5);
    TDWindowsWidgetController::current()->dock()->setGeometry(560, 820, 700, 240);
    for (QCheckBox *box :
         TDInteractiveToolsController::instance()->spectrumWindow()->findChildren<QCheckBox *>())
        box->setChecked(true);
    shootTools(QStringLiteral("td-tools-windows"));

    display->setEditMode(2);
    TDDisplaySettings colour = display->displaySettings();
    colour.setVisualizationMethod(2);
    display->applySettings(colour);
    TestSupport::grabPaintedShot(display, QStringLiteral("td-tools-trace-color"));

    display->setDialogRunner([](QDialog *shown) {
        auto *list = shown->findChild<QListWidget *>(QStringLiteral("pListWidget"));
        TestSupport::grabPaintedShot(shown, QStringLiteral("td-tools-dialog-parameters"));
        shown->findChild<QTabWidget *>(QStringLiteral("pTabWidgetParameters"))->setCurrentIndex(1);
        TestSupport::grabPaintedShot(shown, QStringLiteral("td-tools-dialog-spectrum"));
        list->setCurrentRow(4);
        TestSupport::grabPaintedShot(shown, QStringLiteral("td-tools-dialog-active-trace"));
        shown->findChild<QTabWidget *>(QStringLiteral("pTabWidgetActiveTrace"))->setCurrentIndex(1);
        TestSupport::grabPaintedShot(shown, QStringLiteral("td-tools-dialog-status-bar"));
        return int(QDialog::Rejected);
    });
    display->interativeToolsParametersTriggered();
}
