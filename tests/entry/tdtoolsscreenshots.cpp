// The trace display's tools for a look by eye: the active trace with its status-bar panes, the
// first-break markers with their tool bar, linear moveout, and the visualisation settings
// dialog on each page. Saves "td-active-trace.png", "td-first-breaks.png", "td-lmo.png" and
// "td-settings-0.png" to "td-settings-3.png", an exported "td-export.png" and the first printed
// page "td-print-page1.png" into the folder of TD_SCREENSHOTS (else the
// current one). Run it under xvfb-run; not a test.
#include "tdwindowfixture.h"

#include <tddisplay.h>
#include <tddisplaysettingsdialog.h>
#include <tdwidgetsize.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTabWidget>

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
    grab(display, QStringLiteral("td-active-trace.png"));
    displayAction(QStringLiteral("First Breaks"))->trigger();
    grab(display, QStringLiteral("td-first-breaks.png"));
    displayAction(QStringLiteral("Linear Move Out"))->trigger();
    grab(display, QStringLiteral("td-lmo.png"));
    displayAction(QStringLiteral("Linear Move Out"))->trigger();

    display->setDialogRunner([this](QDialog *shown) {
        auto *dialog = qobject_cast<TDDisplaySettingsDialog *>(shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->setSymmetricAmplitudes(false);
        dialog->show();
        auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("pTabWidget"));
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            grab(dialog, QStringLiteral("td-settings-%1.png").arg(page));
        }
        return int(QDialog::Rejected);
    });
    // An exported image, and the first printed page through the tiling function.
    const QString folder = qEnvironmentVariableIsSet("TD_SCREENSHOTS")
        ? qEnvironmentVariable("TD_SCREENSHOTS")
        : QDir::currentPath();
    display->exportImage(QDir(folder).filePath(QStringLiteral("td-export.png")));
    QImage page(794, 1123, QImage::Format_ARGB32); // A4 at 96 dpi
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        display->printTiles(&painter, [] {}, QSizeF(190, 277), 0, 0);
    }
    page.save(QDir(folder).filePath(QStringLiteral("td-print-page1.png")));

    TDDisplaySettings colour = display->displaySettings();
    colour.setVisualizationMethod(2);
    display->applySettings(colour);
    display->showSettingsDialog(0);
}
