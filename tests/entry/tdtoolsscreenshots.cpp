// The trace display's tools for a look by eye: the active trace with its status-bar panes, the
// first-break markers with their tool bar, linear moveout, the visualisation settings dialog on
// each page, an exported image and the first printed page, saved as "td-active-trace.png",
// "td-first-breaks.png", "td-lmo.png", "td-settings-0.png" to "td-settings-3.png",
// "td-export.png" and "td-print-page1.png" into the folder of VELMORA_SHOTS (/tmp without it).
// Run it under xvfb-run; not a test.
#include "shotsupport.h"
#include "tdwindowfixture.h"

#include <tddisplay.h>
#include <tddisplaysettingsdialog.h>
#include <tdwidgetsize.h>

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

TEST_F(TraceDisplayTest, ToolScreenshots)
{
    tdSetWidgetSizeFunction([](const QWidget *widget) {
        return QSizeF(widget->width() * 25.4 / 96, widget->height() * 25.4 / 96);
    });
    openProject();
    action(QStringLiteral("Trace Display"))->trigger();
    display->setGeometry(60, 60, 1100, 720);
    for (const char *step : { "Vertical Zoom In", "Horizontal Zoom In", "Horizontal Zoom In",
                              "Horizontal Zoom In", "Reduce Gain", "Reduce Gain" })
        displayAction(QString::fromLatin1(step))->trigger();

    displayAction(QStringLiteral("Active Trace"))->trigger();
    TestSupport::grabPaintedShot(display, QStringLiteral("td-active-trace"));
    displayAction(QStringLiteral("First Breaks"))->trigger();
    TestSupport::grabPaintedShot(display, QStringLiteral("td-first-breaks"));
    displayAction(QStringLiteral("Linear Move Out"))->trigger();
    TestSupport::grabPaintedShot(display, QStringLiteral("td-lmo"));
    displayAction(QStringLiteral("Linear Move Out"))->trigger();

    display->exportImage(TestSupport::shotFolder() + QStringLiteral("/td-export.png"));
    QImage page(794, 1123, QImage::Format_ARGB32); // A4 at 96 dpi
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        display->printTiles(&painter, [] {}, QSizeF(190, 277), 0, 0);
    }
    page.save(TestSupport::shotFolder() + QStringLiteral("/td-print-page1.png"));

    display->setDialogRunner([](QDialog *shown) {
        auto *dialog = qobject_cast<TDDisplaySettingsDialog *>(shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->setSymmetricAmplitudes(false);
        auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("pTabWidget"));
        for (int index = 0; index < tabs->count(); ++index) {
            tabs->setCurrentIndex(index);
            TestSupport::grabPaintedShot(dialog, QStringLiteral("td-settings-%1").arg(index));
        }
        return int(QDialog::Rejected);
    });
    TDDisplaySettings colour = display->displaySettings();
    colour.setVisualizationMethod(2);
    display->applySettings(colour);
    display->showSettingsDialog(0);
}
