// The trace display over a project served by a server of its own: a seismogram of a 2D line
// in wiggles, in colour with automatic gain control, and the verdict as real-time monitoring
// shows it, saved as "td-wiggle.png", "td-color-agc.png" and "td-verdict.png" into the folder
// of VELMORA_SHOTS (/tmp without it). Run it under xvfb-run; not a test.
#include "shotsupport.h"
#include "testsupport.h"
#include "tdwindowfixture.h"

#include <sstable.h>
#include <tddisplay.h>
#include <tdwidgetsize.h>

#include <QAction>

#include <cstdio>

namespace {

void grab(QWidget *window, const QString &name)
{
    if (!TestSupport::grabPaintedShot(window, name))
        std::printf("cannot write %s\n", qPrintable(name));
}

// A screen measure of about 96 dots per inch.
void useScreenMillimetres()
{
    tdSetWidgetSizeFunction([](const QWidget *widget) {
        return QSizeF(widget->width() * 25.4 / 96, widget->height() * 25.4 / 96);
    });
}

} // namespace

TEST_F(TraceDisplayTest, Screenshots)
{
    useScreenMillimetres();
    openProject();
    action(QStringLiteral("Trace Display"))->trigger();
    display->setGeometry(60, 60, 1000, 700);
    std::printf("title: %s\n", qPrintable(display->windowTitle()));
    for (const char *step :
         { "Vertical Zoom In", "Vertical Zoom In", "Horizontal Zoom In", "Horizontal Zoom In",
           "Horizontal Zoom In", "Reduce Gain", "Reduce Gain", "Reduce Gain" })
        displayAction(QString::fromLatin1(step))->trigger();
    grab(display, QStringLiteral("td-wiggle"));

    displayAction(QStringLiteral("Color"))->trigger();
    displayAction(QStringLiteral("Automatic Gain Control"))->trigger();
    grab(display, QStringLiteral("td-color-agc"));

    displayAction(QStringLiteral("Wiggle"))->trigger();
    display->setMonitoring(true);
    grab(display, QStringLiteral("td-verdict"));
    display->setMonitoring(false);
}

// The first seismogram of a real shot gather written by another tool, fitted to the window:
// "td-real-shot-gather.png".
TEST_F(TraceDisplayTest, RealShotGatherScreenshot)
{
    REQUIRE_SHARED_DATA(file, "segy/shot-gather.sgy");
    useScreenMillimetres();
    const int real = createProject(QStringLiteral("Real"));
    ASSERT_FALSE(importDatasets(real, { file }, DBNameSpace::Line).isEmpty());
    project = real;
    openProject();
    action(QStringLiteral("Trace Display"))->trigger();
    display->setGeometry(60, 60, 1000, 700);
    displayAction(QStringLiteral("Fit to View"))->trigger();
    std::printf("title: %s\n", qPrintable(display->windowTitle()));
    grab(display, QStringLiteral("td-real-shot-gather"));
}
