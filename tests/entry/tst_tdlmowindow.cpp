// Linear moveout through the whole trace display: streamer and split-spread shots imported from
// SEG-Y, shown, moved out with the tool bar's values and grabbed from the screen.
#include "tdwindowfixture.h"

#include <doublevaluewidget.h>
#include <graphicsview.h>
#include <tddisplay.h>
#include <tdlmowidgetcontroller.h>
#include <tdnamespace.h>
#include <tdobjectwidgetcontroller.h>
#include <tdtracemanager.h>
#include <tdtraceslayer.h>
#include <tdtracesobject.h>
#include <tracefixtures.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <cmath>
#include <functional>
#include <string>

namespace {

const int Channels = 120;
const int Samples = 1500;
const int Interval = 4000; // microseconds
const double Velocity = 2000.0; // metres per second, of the event and of the moveout

// Offsets of the shots by FFID: a streamer gather 25 m apart from 262 to 3237 m (channel 1 the
// farthest), the same with negative offsets, and a split spread of both signs.
int offsetOf(int ffid, int channel)
{
    const int streamer = 262 + (Channels - channel) * 25;
    if (ffid == 3)
        return streamer;
    if (ffid == 4)
        return -streamer;
    return (channel - Channels / 2) * 25;
}

TDLmoWidgetController *lmoController()
{
    return qobject_cast<TDLmoWidgetController *>(
        TDObjectWidgetController::controller(TDNameSpace::LmoObject));
}

} // namespace

class TraceDisplayMoveout : public TraceDisplayTest
{
protected:
    // Shots 3, 4 and 5 as a marine line records them: 120 channels, 4 ms, 6 s in IBM floats. On
    // every trace a linear event at 2000 m/s: zero before it, a lasting 1.0 from it on.
    QString writeLinearEventShots() const
    {
        TraceFixtures::SegyFixture fixture;
        fixture.formatCode = 1;
        fixture.sampleCount = Samples;
        fixture.sampleInterval = Interval;
        for (int ffid = 3; ffid <= 5; ++ffid) {
            for (int channel = 1; channel <= Channels; ++channel) {
                const int offset = offsetOf(ffid, channel);
                TraceFixtures::SegyTrace trace;
                trace.words4 = { { 8, ffid },     { 12, channel },  { 36, offset },
                                 { 180, ffid },   { 184, channel } };
                const double arrival = std::abs(offset) / Velocity;
                for (int j = 0; j < Samples; ++j)
                    trace.samples.append(j * Interval * 1e-6 >= arrival ? 1.0 : 0.0);
                fixture.traces.append(trace);
            }
        }
        const QString path = QDir(folder(QStringLiteral("segy"))).filePath(QStringLiteral("V.sgy"));
        EXPECT_TRUE(fixture.write(path));
        return path;
    }

    // The shots imported into the project, opened in a window of 1500 x 900 at the screen's
    // corner (all of it on the screen, whose pixels some tests look at), the moveout switched on;
    // the dataset's id, -1 when the import failed.
    int openLinearEventShots()
    {
        const int dataset =
            importDatasets(project, { writeLinearEventShots() }, DBNameSpace::Line).value(0, -1);
        if (dataset < 0)
            return dataset;
        openProject();
        display->show();
        display->move(0, 0);
        display->resize(1500, 900);
        displayAction(QStringLiteral("Linear Move Out"))->trigger();
        return dataset;
    }

    // The tool bar's values in m/sec and msec, as a user enters them.
    static void setMoveout(double velocity, double timeShift, double overLine, double underLine)
    {
        TDLmoWidgetController *controller = lmoController();
        controller->velocityEditor()->setValue(velocity);
        controller->timeShiftEditor()->setValue(timeShift);
        controller->overLineEditor()->setValue(overLine);
        controller->underLineEditor()->setValue(underLine);
    }

    QImage grabView() const
    {
        QCoreApplication::processEvents();
        return display->graphicsView()->viewport()->grab().toImage();
    }

    // The view as the screen shows it: the window's own pixels once the event loop settled, so
    // a part of the viewport that was not repainted still shows what it showed before.
    QImage screenOfView() const
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        QWidget *port = display->graphicsView()->viewport();
        const QPoint at = port->mapTo(display, QPoint());
        return display->screen()
            ->grabWindow(display->winId(), at.x(), at.y(), port->width(), port->height())
            .toImage();
    }

    // Where trace i's sample at that display time (ms) lies on the screen: on the wiggle's
    // filled lobe, or inside a colour cell (the last trace has no cell to its right).
    QPoint screenPoint(int i, int ms, bool color) const
    {
        const double x = (i + 1) * 100.0 + (color && i == Channels - 1 ? -25 : 25);
        return display->graphicsView()->mapFromScene(QPointF(x, ms * 1000.0));
    }

    // Whether trace i shows a sample other than zero at that display time (ms) on the screen:
    // the wiggle's filled lobe, or a colour cell other than the palette's white zero.
    bool showsData(const QImage &image, int i, int ms, bool color) const
    {
        const QRgb pixel = image.pixel(screenPoint(i, ms, color));
        return color ? pixel != qRgb(255, 255, 255) : qGray(pixel) < 128;
    }

    // The first place in view where the screen differs from a linear event moved out flat at a
    // time shift of 300 ms: every trace carries data from the event to the band's end and nothing
    // after it. Empty when there is none.
    std::string bandMismatch(const QImage &image, bool color, double underLine) const
    {
        const int bandEnd = 300 + int(underLine);
        for (int i = 0; i < Channels; ++i) {
            for (int ms = 20; ms <= 980; ms += 8) {
                if (std::abs(ms - 300) < 20 || std::abs(ms - bandEnd) < 20)
                    continue; // the event's rise and the band's end, with room for rounding
                if (!image.rect().contains(screenPoint(i, ms, color)))
                    continue;
                if (showsData(image, i, ms, color) != (ms > 300 && ms < bandEnd))
                    return "trace " + std::to_string(i) + " at " + std::to_string(ms) + " ms";
            }
        }
        return std::string();
    }
};

// The event lies flat at the time shift on every trace, offsets of either sign moving alike, and
// every trace carries data from there to the band's end and nothing after it; a longer under-line
// interval only lengthens the band. Wiggles and colour, the whole seismogram fitted to the view and
// zoomed to the band.
TEST_F(TraceDisplayMoveout, EveryTraceCarriesTheWholeBandWhateverTheUnderLine)
{
    const int dataset = openLinearEventShots();
    ASSERT_GE(dataset, 0);

    struct Case
    {
        int ffid;
        const char *method;
        bool fit;
    };
    const Case cases[] = {
        { 3, "Wiggle", true },  { 3, "Wiggle", false }, { 3, "Color", false },
        { 4, "Wiggle", false }, { 4, "Color", true },   { 5, "Wiggle", false },
        { 5, "Color", false },
    };
    for (const Case &c : cases) {
        showShot(dataset, c.ffid);
        ASSERT_EQ(TDTraceManager::instance()->traces(TDTraceManager::RawTraces).count(), Channels);
        displayAction(QString::fromLatin1(c.method))->trigger();
        const bool color = QByteArray(c.method) == "Color";
        display->setFitToView(c.fit);
        // The scroll bars come and go with the fit: the band is asked of the view's final size.
        QCoreApplication::processEvents();
        GraphicsView *view = display->graphicsView();
        if (!c.fit)
            view->setViewRect(QRectF(0, 0, (Channels + 1) * 100.0, 1e6), Qt::IgnoreAspectRatio);
        // Every zero line and the times looked at.
        ASSERT_TRUE(view->viewRect().contains(QRectF(100, 0, (Channels - 1) * 100.0, 980000)));
        for (double underLine : { 400.0, 800.0 }) {
            setMoveout(Velocity, 300, 300, underLine);
            ASSERT_EQ(bandMismatch(grabView(), color, underLine), std::string())
                << "FFID " << c.ffid << " " << c.method << (c.fit ? " fitted" : " zoomed")
                << " under-line " << underLine;
        }
    }
}

// What the screen shows when the band changes while something else happens in the same turn of
// the event loop: the view resized, a window over it closing, a part of it updated or repainted,
// the tool bar changing the room left for it, the view panned. A user types the under-line
// interval key by key, so the screen first shows the band ending at 340 ms; once 400 is typed no
// part of the view keeps the earlier picture. Wiggles (device-cached) and colour (uncached),
// fitted and zoomed.
TEST_F(TraceDisplayMoveout, NothingOfTheEarlierBandStaysOnTheScreen)
{
    const int dataset = openLinearEventShots();
    ASSERT_GE(dataset, 0);
    showShot(dataset, 3);
    TDLmoWidgetController *controller = lmoController();
    QDoubleSpinBox *underLine = controller->underLineEditor();
    QWidget *port = display->graphicsView()->viewport();
    auto settle = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    controller->setAdvancedParametersVisible(true);
    settle();
    ASSERT_TRUE(underLine->isVisible());

    struct Case
    {
        const char *what;
        std::function<void()> act;
    };
    const Case cases[] = {
        { "the window grows", [this] { display->resize(1500, 960); } },
        { "the window shrinks", [this] { display->resize(1500, 860); } },
        { "the window narrows", [this] { display->resize(1300, 900); } },
        { "the advanced parameters collapse and expand",
          [&] {
              controller->advancedParametersAction()->trigger();
              settle();
              controller->advancedParametersAction()->trigger();
          } },
        { "the tool bar hides and shows",
          [&] {
              controller->toolBar()->hide();
              settle();
              controller->toolBar()->show();
          } },
        { "a tool tip over the view shows and hides",
          [&] {
              QToolTip::showText(port->mapToGlobal(QPoint(200, 300)), QStringLiteral("m/sec"),
                                 port);
              settle();
              QToolTip::hideText();
              // It fades out after a while.
              EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
          } },
        { "a long hint takes two lines of the status bar and goes",
          [&] {
              display->statusBar()->showMessage(QString(400, QLatin1Char('x')));
              settle();
              display->statusBar()->clearMessage();
          } },
        { "a part of the viewport is updated", [&] { port->update(QRect(37, 53, 411, 227)); } },
        { "a part of the viewport is repainted",
          [&] { port->repaint(QRegion(37, 53, 411, 227)); } },
        { "the view pans down a little",
          [this] {
              GraphicsView *view = display->graphicsView();
              view->setViewRect(view->viewRect().translated(0, 20000), Qt::IgnoreAspectRatio);
          } },
    };
    for (const Case &c : cases) {
        for (const char *method : { "Wiggle", "Color" }) {
            for (bool fit : { false, true }) {
                const std::string look =
                    std::string(method) + (fit ? " fitted, " : " zoomed, ") + c.what;
                const bool color = QByteArray(method) == "Color";
                display->resize(1500, 900);
                displayAction(QString::fromLatin1(method))->trigger();
                display->setFitToView(fit);
                settle();
                GraphicsView *view = display->graphicsView();
                if (!fit)
                    view->setViewRect(QRectF(0, 0, (Channels + 1) * 100.0, 1e6),
                                      Qt::IgnoreAspectRatio);
                setMoveout(Velocity, 300, 300, 400);
                underLine->selectAll();
                QTest::keyClicks(underLine, QStringLiteral("40"));
                ASSERT_EQ(bandMismatch(screenOfView(), color, 40), std::string()) << look;
                QTest::keyClicks(underLine, QStringLiteral("0"));
                c.act();
                const QImage screen = screenOfView();
                ASSERT_EQ(underLine->value(), 400.0) << look;
                // The earlier band's end and the new one are in view on most traces.
                ASSERT_TRUE(view->viewRect().contains(QRectF(100, 320000, 9900, 440000))) << look;
                EXPECT_EQ(bandMismatch(screen, color, 400), std::string()) << look;
            }
        }
    }
}

// A paint of a part of the viewport, its exposed rectangle starting inside the view, gives the
// pixels a paint of the whole gives there: the traces and rows of the part, the wiggles' filled
// lobes and the colour image's device rectangle, with the device cache and without it.
TEST_F(TraceDisplayMoveout, APartOfTheViewPaintsAsTheWhole)
{
    const int dataset = openLinearEventShots();
    ASSERT_GE(dataset, 0);
    showShot(dataset, 3);
    QWidget *port = display->graphicsView()->viewport();
    const struct
    {
        const char *method;
        QGraphicsItem::CacheMode cache;
    } looks[] = {
        { "Wiggle", QGraphicsItem::DeviceCoordinateCache },
        { "Wiggle", QGraphicsItem::NoCache },
        { "Color", QGraphicsItem::NoCache },
    };
    for (const auto &look : looks) {
        for (bool fit : { false, true }) {
            displayAction(QString::fromLatin1(look.method))->trigger();
            display->setFitToView(fit);
            QCoreApplication::processEvents();
            if (!fit)
                display->graphicsView()->setViewRect(QRectF(0, 0, (Channels + 1) * 100.0, 1e6),
                                                     Qt::IgnoreAspectRatio);
            setMoveout(Velocity, 300, 300, 400);
            TDTracesObject::currentTracesLayer()->setCacheMode(look.cache);
            const QImage whole = grabView().convertToFormat(QImage::Format_RGB32);
            const QRect parts[] = {
                QRect(37, 53, 411, 227),
                QRect(600, 301, 7, 5),
                QRect(QPoint(1, port->height() / 3), QPoint(port->width() - 2, port->height() - 2)),
            };
            for (const QRect &part : parts) {
                QImage image(whole.size(), QImage::Format_RGB32);
                image.fill(Qt::magenta);
                port->render(&image, part.topLeft(), QRegion(part));
                ASSERT_EQ(image.pixel(0, 0), qRgb(255, 0, 255)) << "only the part is painted";
                for (int y = part.top(); y <= part.bottom(); ++y) {
                    for (int x = part.left(); x <= part.right(); ++x) {
                        ASSERT_EQ(image.pixel(x, y), whole.pixel(x, y))
                            << look.method << (look.cache ? " cached" : " uncached")
                            << (fit ? " fitted" : " zoomed") << " at " << x << ", " << y;
                    }
                }
            }
        }
    }
}
