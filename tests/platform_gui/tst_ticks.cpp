/*
 * Checks the chain that turns values into pixels: transformations map a value range onto a
 * position range, TwoTicksWidget drags ticks through such a mapping, and Ruler asks a TickMarker
 * for ticks and paints them. Expected figures follow from the widget sizes, so each test calls
 * resize before it reads positions or steps. Painting is checked by grabbing the ruler into an
 * image and probing single pixels. Two markers defined here stand in for RulerMarker, one
 * returning useless steps and one a very dense scale, to test how the ruler copes with its marker.
 */
#include "ruler.h"
#include "rulermarker.h"
#include "tickstransformation.h"
#include "twotickswidget.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Delivers the event synchronously, so spies can be read as soon as this returns. The button
// argument is the one that changed and buttons are those held, which is why moves pass NoButton
// together with LeftButton.
void sendMouse(QWidget *widget, QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos.toPoint()), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Grey levels run from 0 to 255, so the limit of 100 leaves room for antialiased or dark grey
// lines.
bool isDark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 100;
}

} // namespace

// The threshold 0.001 has the linear position 500.005, and the remaining 499.995 pixels are shared
// by the five decades up to 100. The value 1 is three decades up: 500.005 + 3/5 * 499.995 =
// 800.002. Negative values mirror this about 500, and magnitudes up to and including the threshold
// fall on 500 itself.
TEST(TicksTransformation, LogFiguresOfTheAmplitudeAxis)
{
    struct Case
    {
        double value;
        double position;
    };
    const Case cases[] = {
        { 0.01, 600.004 }, { 1, 800.002 },  { -1, 199.998 }, { 0.0005, 500 }, { -0.0005, 500 },
        { 0.001, 500 },    { -0.001, 500 }, { 0, 500 },      { 100, 1000 },   { -100, 0 },
    };
    const TicksLog10Transformation log(0.001);
    for (const Case &c : cases) {
        EXPECT_NEAR(TicksLog10Transformation::xForm(c.value, -100, 100, 0, 1000, 0.001), c.position,
                    1e-3)
            << c.value;
        EXPECT_NEAR(log.toPosition(c.value, -100, 100, 0, 1000), c.position, 1e-3) << c.value;
    }
    // Just above the threshold lands just right of its linear position 500.005.
    EXPECT_GT(log.toPosition(0.0010001, -100, 100, 0, 1000), 500.005);
    // The round trip uses only magnitudes above the threshold, because smaller ones share one
    // position and cannot be recovered.
    for (double value : { 0.01, 1.0, -1.0, 50.0, -0.002 }) {
        const double p = log.toPosition(value, -100, 100, 0, 1000);
        EXPECT_NEAR(log.toValue(p, -100, 100, 0, 1000), value, std::abs(value) * 1e-9);
    }
    // Positions between the images of -t and t map back to zero.
    for (double p : { 499.996, 500.0, 500.004 })
        EXPECT_EQ(log.toValue(p, -100, 100, 0, 1000), 0.0) << p;

    const TicksTransformation linear;
    EXPECT_DOUBLE_EQ(linear.toPosition(25, 0, 100, 0, 200), 50);
    EXPECT_DOUBLE_EQ(linear.toValue(50, 0, 100, 0, 200), 25);
}

// The widget is 200 pixels wide for the range 0 to 100, so one pixel is 0.5 and the ticks stand at
// pixels 20 and 180.
TEST(TwoTicksWidget, SettersAreQuietUserMovesSignal)
{
    TwoTicksWidget widget;
    widget.resize(200, 30);
    QSignalSpy spy(&widget, &TwoTicksWidget::tickMoved);
    widget.setMinimum(0);
    widget.setMaximum(100);
    widget.setLeftTickValue(10);
    widget.setRightTickValue(90);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_DOUBLE_EQ(widget.valueToPosition(0), 0);
    EXPECT_DOUBLE_EQ(widget.valueToPosition(100), 200);

    // Pixel 21 is one off the left tick and still grabs it. The tick then follows the pointer
    // itself without keeping that offset: pixel 50 gives exactly 25.
    sendMouse(&widget, QEvent::MouseButtonPress, QPointF(21, 20), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&widget, QEvent::MouseMove, QPointF(50, 20), Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.last().at(0).toDouble(), 25);
    EXPECT_DOUBLE_EQ(spy.last().at(1).toDouble(), 90);
    // Pushed past the right tick: refused, the ticks never meet.
    sendMouse(&widget, QEvent::MouseMove, QPointF(180, 20), Qt::NoButton, Qt::LeftButton);
    sendMouse(&widget, QEvent::MouseMove, QPointF(195, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_LT(widget.leftTickValue(), widget.rightTickValue());
    // Beyond the ends: clamped to the range.
    sendMouse(&widget, QEvent::MouseMove, QPointF(-40, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(widget.leftTickValue(), 0);
    sendMouse(&widget, QEvent::MouseButtonRelease, QPointF(-40, 20), Qt::LeftButton, Qt::NoButton);

    // Keys move the current tick by one pixel.
    spy.clear();
    // The tick dragged last stays current after the release, so the key moves it from 0 to 0.5.
    QTest::keyClick(&widget, Qt::Key_Right);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(widget.leftTickValue(), 0.5);
}

// With 200 pixels for -100 to 100 one pixel is one unit and the centre is pixel 100. Dragging the
// right tick to pixel 150 sets 50 and moves the left one to -50, and the pair is reported by one
// signal.
TEST(TwoTicksWidget, SymmetryMirrorsAboutTheCentre)
{
    TwoTicksWidget widget;
    widget.resize(200, 30);
    widget.setMinimum(-100);
    widget.setMaximum(100);
    widget.setLeftTickValue(-80);
    widget.setRightTickValue(80);
    widget.setSymmetryMode(true);
    QSignalSpy spy(&widget, &TwoTicksWidget::tickMoved);
    sendMouse(&widget, QEvent::MouseButtonPress, QPointF(180, 20), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&widget, QEvent::MouseMove, QPointF(150, 20), Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(widget.rightTickValue(), 50);
    EXPECT_DOUBLE_EQ(widget.leftTickValue(), -50);
    // Crossing the centre would swap them: refused.
    sendMouse(&widget, QEvent::MouseMove, QPointF(90, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
}

TEST(TwoTicksWidget, LogTransformationIsOwnedAndUsed)
{
    TwoTicksWidget widget;
    widget.resize(1000, 30);
    widget.setMinimum(-100);
    widget.setMaximum(100);
    // The widget takes ownership, so the test never deletes the transformation.
    widget.setTransformation(new TicksLog10Transformation(0.001));
    EXPECT_NEAR(widget.valueToPosition(1), 800.002, 1e-3);
    EXPECT_EQ(widget.positionToValue(500), 0.0);
    // Null is accepted, and the widget goes on converting values afterwards.
    widget.setTransformation(nullptr);
    EXPECT_DOUBLE_EQ(widget.valueToPosition(0), 500);
}

TEST(RulerMarker, NiceStepsAndCounts)
{
    // Steps are rounded up to 1, 2 or 5 times a power of ten, so 0.013 gives 0.02 and 250 gives
    // 500. Zero, negative and non-finite input gives 0, which means no usable step.
    const QPair<double, double> steps[] = { { 0.7, 1 }, { 1, 1 },          { 1.1, 2 },   { 3, 5 },
                                            { 7, 10 },  { 0.013, 0.02 },   { 250, 500 }, { 0, 0 },
                                            { -1, 0 },  { notANumber, 0 }, { inf, 0 } };
    for (const auto &s : steps)
        EXPECT_DOUBLE_EQ(RulerMarker::niceStep(s.first), s.second) << s.first;

    RulerMarker marker;
    // The hints fit one tick per 100 pixels across and one per 60 pixels down.
    EXPECT_EQ(marker.tickCountHint(Qt::Horizontal, 500), 5);
    EXPECT_EQ(marker.tickCountHint(Qt::Vertical, 600), 10);
    EXPECT_EQ(marker.tickCountHint(Qt::Horizontal, 0), 0);

    double first = 0.5, last = 3.5, step = 0;
    int count = 3;
    // All four arguments are passed by reference and rewritten. The range 0.5 to 3.5 with 3 wanted
    // gives step 1, and the ends move inwards to 1 and 3. The returned count is the number of
    // intervals, so 2 stands for the three ticks 1, 2 and 3.
    marker.markByCount(first, last, count, step);
    EXPECT_DOUBLE_EQ(first, 1);
    EXPECT_DOUBLE_EQ(last, 3);
    EXPECT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(step, 1);

    // Steps that are not positive finite numbers, and too many ticks, give no ticks.
    for (double bad : { 0.0, -1.0, notANumber, inf, 1e-6 }) {
        // Reset on each pass because markByStep takes these three by reference. The step 1e-6 is a
        // valid number but would need 1e9 intervals over this range.
        first = 0;
        last = 1e3;
        count = 5;
        marker.markByStep(first, last, count, bad);
        EXPECT_EQ(count, -1) << bad;
    }
    first = 0.2;
    last = 0.8;
    marker.markByStep(first, last, count, 1.0);
    // Zero intervals would still mean one tick, so an empty result has to be negative.
    EXPECT_LT(count, 0); // no tick inside
}

TEST(RulerMarker, LabelTexts)
{
    RulerMarker marker;
    EXPECT_EQ(marker.valueText(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(marker.valueText(1234567), QStringLiteral("1234567"));
    // A value that rounds to zero must not keep its minus sign.
    EXPECT_EQ(marker.valueText(-1e-9), QStringLiteral("0"));
    EXPECT_EQ(marker.valueText(0.1 + 0.2), QStringLiteral("0.3"));
    marker.setShowDecimals(true);
    marker.setDecimals(2);
    EXPECT_EQ(marker.valueText(1.5), QStringLiteral("1.50"));
    EXPECT_EQ(marker.valueText(1234), QStringLiteral("1234.00"));
}

TEST(Ruler, TickPixelsAndMinorTicks)
{
    Ruler ruler(Qt::Horizontal);
    ruler.resize(500, ruler.height());
    // One pixel is one unit here, so tick values can be used directly as image columns.
    ruler.setRange(QRectF(0, 0, 500, 100));
    EXPECT_EQ(ruler.tickValues(), (QVector<double> { 0, 100, 200, 300, 400, 500 }));
    EXPECT_DOUBLE_EQ(ruler.step(), 100);
    // Samples a row close to the bottom edge, where the tick marks of a horizontal ruler are
    // drawn.
    const int y = ruler.height() - 2;
    QImage image = ruler.grab().toImage();
    EXPECT_TRUE(isDark(image, 100, y));
    EXPECT_TRUE(isDark(image, 300, y));
    EXPECT_FALSE(isDark(image, 120, y));
    ruler.setTickFormat(Ruler::MajorAndMinorTicks);
    image = ruler.grab().toImage();
    // Column 120 was light with major ticks only, so what darkens it is a minor tick. Column 110
    // stays light and shows that the minor ticks are not spaced by 10.
    EXPECT_TRUE(isDark(image, 120, y));
    EXPECT_FALSE(isDark(image, 110, y));
}

TEST(Ruler, RevertModeAndSynchronisedStep)
{
    Ruler leader(Qt::Horizontal);
    leader.resize(1000, leader.height());
    leader.setRange(QRectF(0, 0, 1000, 1200));
    Ruler follower(Qt::Vertical);
    follower.resize(follower.width(), 120);
    follower.setRange(QRectF(0, 0, 1000, 1200));
    // 120 pixels allow two ticks, and 1200 / 2 = 600 is rounded up to 1000. The leader has 1000
    // pixels for a width of 1000 and arrives at 100.
    EXPECT_DOUBLE_EQ(follower.step(), 1000);
    EXPECT_DOUBLE_EQ(follower.position(0), 120); // values grow upwards
    EXPECT_DOUBLE_EQ(follower.position(300), 90);
    follower.setRevertMode(true);
    EXPECT_DOUBLE_EQ(follower.position(300), 30);

    follower.setRulerToSynchronize(&leader);
    follower.setSynchronizeWithRuler(true);
    EXPECT_DOUBLE_EQ(follower.step(), 100);
    // The follower takes over the step of 100 but keeps its own range, so 0 to 1200 gives 13
    // ticks.
    EXPECT_EQ(follower.tickValues().size(), 13);
    follower.setSynchronizeWithRuler(false);
    EXPECT_DOUBLE_EQ(follower.step(), 1000);
}

namespace {

// A marker whose step a settings document set to zero or nonsense.
class BrokenMarker : public TickMarker
{
public:
    explicit BrokenMarker(double step)
        : m_step(step)
    { }
    int tickCountHint(Qt::Orientation, double) const override { return 5; }
    void markByCount(double &, double &, int &count, double &step) const override
    {
        // A ruler that believed this count would set out to build about two billion ticks, and
        // adding one to it would overflow an int.
        count = std::numeric_limits<int>::max();
        step = m_step;
    }
    void markByStep(double &, double &, int &count, double) const override
    {
        count = std::numeric_limits<int>::max();
    }
    QString valueText(double) const override { return QStringLiteral("x"); }

private:
    double m_step;
};

} // namespace

TEST(Ruler, BrokenStepPaintsAndReturns)
{
    // 1e-300 is positive and finite, yet adding it to an ordinary coordinate changes nothing, so a
    // loop advancing by it would never reach the end.
    for (double step : { 0.0, -5.0, notANumber, 1e-300 }) {
        // Declared before the ruler, which keeps a pointer to it, so that it is destroyed after
        // the ruler.
        BrokenMarker marker(step);
        Ruler ruler(Qt::Horizontal);
        ruler.setMarker(&marker);
        EXPECT_EQ(ruler.marker(), &marker);
        ruler.resize(300, ruler.height());
        ruler.setRange(QRectF(0, 0, 300, 10));
        EXPECT_TRUE(ruler.tickValues().isEmpty()) << step;
        EXPECT_FALSE(ruler.grab().isNull());
    }
}

TEST(Ruler, CursorAndDoubleClick)
{
    Ruler ruler(Qt::Horizontal);
    ruler.resize(200, ruler.height());
    ruler.setRange(QRectF(0, 0, 200, 10));
    ruler.setCursor(QPointF(55, 3));
    const QImage image = ruler.grab().toImage();
    // At one pixel per unit the cursor line falls on column 55. Column 60 in the same row serves
    // as the background to compare with.
    EXPECT_NE(image.pixel(55, 2), image.pixel(60, 2));
    QSignalSpy spy(&ruler, &Ruler::doubleClicked);
    QTest::mouseDClick(&ruler, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
}

namespace {

// A tick on every unit, each label formatted counted.
class EveryUnitMarker : public TickMarker
{
public:
    int tickCountHint(Qt::Orientation, double) const override { return 1; }
    void markByCount(double &first, double &last, int &count, double &step) const override
    {
        first = std::ceil(first);
        // Counts intervals, not ticks: 0 to 10000 gives 10000 here and 10001 tick values in the
        // ruler.
        count = int(std::floor(last) - first);
        step = 1;
    }
    void markByStep(double &, double &, int &, double) const override { }
    QString valueText(double value) const override
    {
        ++formatted;
        return QString::number(value);
    }

    // Mutable because valueText is const in the interface but has to count its calls.
    mutable int formatted = 0;
};

} // namespace

// A tick on each of thousands of traces: the labels that cannot clear the last one drawn are
// neither formatted nor measured (they took a third of showing a seismogram), whichever way
// the ruler runs, and labels are still drawn along it.
TEST(Ruler, LabelsThatCannotFitAreNotFormatted)
{
    for (const bool vertical : { false, true }) {
        for (const bool revert : { false, true }) {
            EveryUnitMarker marker;
            Ruler ruler(vertical ? Qt::Vertical : Qt::Horizontal);
            ruler.setMarker(&marker);
            ruler.setRevertMode(revert);
            ruler.resize(vertical ? ruler.width() : 1000, vertical ? 1000 : ruler.height());
            ruler.setRange(QRectF(0, 0, 10000, 10000));
            // Ten ticks share each pixel, so nearly all labels have to be skipped.
            ASSERT_EQ(ruler.tickValues().size(), 10001);
            const QImage image = ruler.grab().toImage();
            EXPECT_LT(marker.formatted, 1000) << vertical << revert;
            // Text pixels near both ends of the ruler.
            const auto darkAlong = [&](int from, int to) {
                // Scans a strip 8 pixels deep along the top edge, or along the left edge of a
                // vertical ruler.
                for (int along = from; along < to; ++along)
                    for (int across = 0; across < 8; ++across)
                        if (vertical ? isDark(image, across, along) : isDark(image, along, across))
                            return true;
                return false;
            };
            EXPECT_TRUE(darkAlong(0, 100)) << vertical << revert;
            // Both ends are checked because the tick order runs against the pixel order in some of
            // the four combinations, and labelling that stopped early would leave one end blank.
            EXPECT_TRUE(darkAlong(900, 1000)) << vertical << revert;
        }
    }
}
