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
#include <tracefixtures.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <cmath>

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

    // Whether trace i shows a sample other than zero at that display time (ms) on the screen:
    // the wiggle's filled lobe, or a colour cell other than the palette's white zero.
    bool showsData(const QImage &image, int i, int ms, bool color) const
    {
        // The last trace has no colour cell to its right.
        const double x = (i + 1) * 100.0 + (color && i == Channels - 1 ? -25 : 25);
        const QPoint p = display->graphicsView()->mapFromScene(QPointF(x, ms * 1000.0));
        const QRgb pixel = image.pixel(p);
        return color ? pixel != qRgb(255, 255, 255) : qGray(pixel) < 128;
    }
};

// The event lies flat at the time shift on every trace, offsets of either sign moving alike, and
// every trace carries data from there to the band's end and nothing after it; a longer under-line
// interval only lengthens the band. Wiggles and colour, the whole seismogram fitted to the view and
// zoomed to the band.
TEST_F(TraceDisplayMoveout, EveryTraceCarriesTheWholeBandWhateverTheUnderLine)
{
    const int dataset =
        importDatasets(project, { writeLinearEventShots() }, DBNameSpace::Line).value(0, -1);
    ASSERT_GE(dataset, 0);
    openProject();
    display->show();
    display->resize(1500, 900);
    displayAction(QStringLiteral("Linear Move Out"))->trigger();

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
            const QImage image = grabView();
            const int bandEnd = 300 + int(underLine);
            for (int i = 0; i < Channels; ++i) {
                for (int ms = 20; ms <= 980; ms += 8) {
                    if (std::abs(ms - 300) < 20 || std::abs(ms - bandEnd) < 20)
                        continue; // the event's rise and the band's end, with room for rounding
                    ASSERT_EQ(showsData(image, i, ms, color), ms > 300 && ms < bandEnd)
                        << "FFID " << c.ffid << " " << c.method << (c.fit ? " fitted" : " zoomed")
                        << " under-line " << underLine << " trace " << i << " at " << ms << " ms";
                }
            }
        }
    }
}
