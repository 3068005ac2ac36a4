// The trace display over a project served by a server of its own: a seismogram of a 2D line
// in wiggles, in colour with automatic gain control, and the verdict as real-time monitoring
// shows it. Saves "td-wiggle.png", "td-color-agc.png" and "td-verdict.png" into the folder of
// TD_SCREENSHOTS (else the current one). Run it under xvfb-run; not a test.
#include "tdwindowfixture.h"

#include <sstable.h>
#include <tddisplay.h>
#include <tdwidgetsize.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

TEST_F(TraceDisplayTest, Screenshots)
{
    // A screen measure of about 96 dots per inch.
    tdSetWidgetSizeFunction([](const QWidget *widget) {
        return QSizeF(widget->width() * 25.4 / 96, widget->height() * 25.4 / 96);
    });
    openProject();
    action(QStringLiteral("Trace Display"))->trigger();
    display->setGeometry(60, 60, 1000, 700);
    std::printf("title: %s\n", qPrintable(display->windowTitle()));
    for (const char *step : { "Vertical Zoom In", "Vertical Zoom In", "Horizontal Zoom In",
                              "Horizontal Zoom In", "Horizontal Zoom In", "Reduce Gain",
                              "Reduce Gain", "Reduce Gain" })
        displayAction(QString::fromLatin1(step))->trigger();
    grab(display, QStringLiteral("td-wiggle.png"));

    displayAction(QStringLiteral("Color"))->trigger();
    displayAction(QStringLiteral("Automatic Gain Control"))->trigger();
    grab(display, QStringLiteral("td-color-agc.png"));

    displayAction(QStringLiteral("Wiggle"))->trigger();
    display->setMonitoring(true);
    grab(display, QStringLiteral("td-verdict.png"));
    display->setMonitoring(false);
}
