// The trace display over a project served by a server of its own: a seismogram of a 2D line
// in wiggles (also scrolled to its end), in colour with automatic gain control, and the verdict
// as real-time monitoring shows it, saved as "td-wiggle.png", "td-scrolled.png",
// "td-color-agc.png" and "td-verdict.png" into the folder
// of VELMORA_SHOTS (/tmp without it); the whole screen with the floating tool windows opened
// over the window as "td-tool-windows.png". Run it under xvfb-run; not a test.
#include "shotsupport.h"
#include "tdwindowfixture.h"
#include "testsupport.h"

#include <sstable.h>
#include <tddisplay.h>
#include <tdwidgetsize.h>

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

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
    // Scrolled to the end both ways: the rulers with the view.
    for (QScrollBar *bar : display->centralWidget()->findChildren<QScrollBar *>(
             QString(), Qt::FindDirectChildrenOnly))
        bar->setValue(bar->maximum());
    grab(display, QStringLiteral("td-scrolled"));
    for (QScrollBar *bar : display->centralWidget()->findChildren<QScrollBar *>(
             QString(), Qt::FindDirectChildrenOnly))
        bar->setValue(0);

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

// The trace display with its attributes and windows docks and the spectrum tool window, first
// shown: the whole screen, as the tool windows are windows of their own.
TEST_F(TraceDisplayTest, ToolWindowsScreenshot)
{
    useScreenMillimetres();
    openProject();
    action(QStringLiteral("Trace Display"))->trigger();
    display->setGeometry(160, 120, 1000, 700);
    QTest::qWait(200);
    for (const char *tool : { "Attributes", "Edit Windows", "Spectrum Attributes" }) {
        displayAction(QString::fromLatin1(tool))->trigger();
        QTest::qWait(200);
    }
    const QString file =
        QDir(TestSupport::shotFolder()).filePath(QStringLiteral("td-tool-windows.png"));
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(file))
        std::printf("cannot write %s\n", qPrintable(file));
}
