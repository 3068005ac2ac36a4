/*
 * Tests how one trace of the display becomes the active one, by mouse position, by entering the
 * mode or by a map point, and how that choice reaches the highlight, the map signal and the status
 * bar panes. The fixture shows five made-up traces at scene x 100 to 500, so index i lies at 100 *
 * (i + 1). Event handler, layer, mode and controller are reached through static accessors, and an
 * Announcements object records the mode's traceChanged signals from the moment it is made. Tests
 * therefore create it after the steps whose signals they want to leave out.
 */
#include "tdfixture.h"

#include "attributeword.h"
#include "datasetnamespace.h"
#include "datasettrace.h"
#include "scrollsplitter.h"
#include "ssattributesmanager.h"
#include "sskeysformat.h"
#include "tdactivetraceeventhandler.h"
#include "tdactivetracelayer.h"
#include "tdactivetracemode.h"
#include "tdactivetraceobject.h"
#include "tdactivetracestatusbarsettings.h"
#include "tdactivetracewidgetcontroller.h"
#include "tdeditmode.h"
#include "tdnamespace.h"
#include "tdtraceslayer.h"
#include "textwidget.h"

#include <QLocale>
#include <QSignalSpy>
#include <QtMath>
#include <cmath>
#include <cstring>

using namespace TDNameSpace;

namespace {
// With 101 samples at this rate the traces span 0 to 100000 in scene y, and the middle sample lies
// at 50000.
const int Rate = 1000;
const int Samples = 101;

// Traces i = 0..count-1 with R_LINE 10, R_LOC 100 + i, receivers at (1000 + i, 2000 + i) and
// sources at (5000 + i, 6000 + i); samples of a half sine so the wiggle has a lobe.
TDTraceSet makeTraces(int count)
{
    using namespace DatasetNameSpace;
    const HeaderWord words[] = { ReceiverLineWord, ReceiverPointWord, ReceiverXWord,
                                 ReceiverYWord, SourceXWord, SourceYWord };
    DatasetHeader header;
    for (int w = 0; w < 6; ++w) {
        DatasetHeaderWord word;
        word.setName(toString(words[w]));
        // Words are packed four bytes apart, in the same order as the values copied into the
        // record below, so R_LOC sits at byte 4.
        word.setPosition(4 * w);
        word.setDataCoding(Integer4Coding);
        header.append(word);
    }
    // The half sine is 0 at both ends and reaches 1 at j = 50, which the drawing test relies on.
    QVector<float> samples(Samples);
    for (int j = 0; j < Samples; ++j)
        samples[j] = float(std::sin(M_PI * double(j) / (Samples - 1)));
    DatasetTraceList list;
    for (int i = 0; i < count; ++i) {
        const qint32 values[6] = { 10, 100 + i, 1000 + i, 2000 + i, 5000 + i, 6000 + i };
        char record[sizeof(values)];
        std::memcpy(record, values, sizeof(values));
        list.append(new DatasetTrace(record, int(sizeof(record)), header, samples.constData(),
                                     Samples));
    }
    return TDTraceSet(list);
}

// What the mode announced: each trace with its fixed flag.
struct Announcements
{
    explicit Announcements(TDActiveTraceMode *mode)
    {
        // The member receiver is the context object, so the connection ends with this struct and
        // the lambda never runs with a dangling this.
        QObject::connect(mode, &TDActiveTraceMode::traceChanged, &receiver,
                         [this](DatasetTrace *trace, bool fixed) { list.append({ trace, fixed }); });
    }
    int count() const { return list.count(); }
    // Removes the oldest entry as it reads it, so the next call sees the next announcement; the
    // list must not be empty.
    bool takeFixed() { return list.takeFirst().second; }

    QObject receiver;
    QList<QPair<DatasetTrace *, bool>> list;
};

class ActiveTrace : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        window->resize(600, 400);
        view->resize(500, 300);
        show(makeTraces(5), Rate);
        activeLayer()->setSettings(&settings);
        mode()->setView(view);
        controller()->rebuildTraceInfoWidgets();
    }
    void TearDown() override
    {
        // One test changes the key format on this singleton; deleting it keeps that change from
        // the next test.
        SSAttributesManager::deleteInstance();
        DisplayTest::TearDown();
    }

    static TDActiveTraceMode *mode()
    {
        return qobject_cast<TDActiveTraceMode *>(TDEditMode::mode(ActiveTraceMode));
    }
    static TDActiveTraceWidgetController *controller()
    {
        return TDActiveTraceWidgetController::instance();
    }
    static TDActiveTraceLayer *activeLayer() { return TDActiveTraceObject::currentLayer(); }
    static TDActiveTraceEventHandler *handler() { return mode()->activeTraceEventHandler(); }
    // One text per pane, from left to right.
    QStringList paneTexts() const
    {
        QStringList texts;
        for (int i = 0; i < controller()->splitter()->count(); ++i)
            texts << static_cast<TextWidget *>(controller()->splitter()->widget(i))->text();
        return texts;
    }
    void showViewCentredAt(double x)
    {
        // Shows 400 units centred on x, so x = 250 covers 50 to 450, over the full height of the
        // traces.
        view->setViewRect(QRectF(x - 200, 0, 400, Rate * (Samples - 1)), Qt::IgnoreAspectRatio);
    }

    TDActiveTraceStatusBarSettings settings;
};
} // namespace

// A position goes to the nearest trace: 149 is closer to trace 0 at 100, while the midpoint 150
// already counts as trace 1. Positions beyond either end are clamped, and an empty list gives 0.
TEST(ActiveTraceIndex, TraceUnderTheMouse)
{
    const struct { double x; int count; int index; } cases[] = {
        { 149, 5, 0 }, { 150, 5, 1 }, { -500, 5, 0 }, { 100000, 5, 4 }, { 300, 0, 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TDActiveTraceLayer::traceIndexAt(c.x, c.count), c.index) << c.x;
}

TEST_F(ActiveTrace, EnteringTheModeSelectsTheTraceAtTheViewCentre)
{
    // A centre of 349 lies between the traces at 300 and 400 and is nearer to 300, hence index 2;
    // the other two fall outside and clamp to the first and last trace.
    const struct { double centre; int index; } cases[] = { { 349, 2 }, { -150, 0 }, { 99999, 4 } };
    for (const auto &c : cases) {
        showViewCentredAt(c.centre);
        // Made anew in each round, after the view has moved, so the count covers only entering the
        // mode.
        Announcements changes(mode());
        TDEditMode::setMode(ActiveTraceMode);
        EXPECT_EQ(activeLayer()->index(), c.index) << c.centre;
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(changes.list.at(0).first, layer()->traces().at(c.index));
        EXPECT_FALSE(changes.list.at(0).second);
        EXPECT_TRUE(activeLayer()->isVisible());
        // Leaves the mode so that the next round enters it again.
        TDEditMode::clearMode();
        EXPECT_FALSE(activeLayer()->isVisible());
    }
}

TEST_F(ActiveTrace, AClickFixesTheTraceAndASecondFollowsAgain)
{
    TDEditMode::setMode(ActiveTraceMode);
    handler()->selectTraceAt(200);
    EXPECT_EQ(activeLayer()->index(), 1);
    Announcements changes(mode());
    // Called directly, so the test need not wait for the delayed region signal.
    controller()->activeTraceChanged();
    EXPECT_FALSE(changes.takeFixed());

    handler()->setFollowing(false); // as a left click while following leaves it
    handler()->selectTraceAt(300);
    controller()->activeTraceChanged();
    EXPECT_TRUE(changes.takeFixed());
    EXPECT_EQ(activeLayer()->index(), 2);
    // The list and map paths always send an unfixed trace.
    controller()->tracesChanged();
    EXPECT_FALSE(changes.takeFixed());
    // Entering the mode again follows.
    TDEditMode::setMode(ActiveTraceMode);
    // Following was switched off above, so this shows that entering the mode turns it back on.
    EXPECT_TRUE(mode()->isTraceFollowing());
}

TEST_F(ActiveTrace, RegionChangesReachTheMapCoalesced)
{
    TDEditMode::setMode(ActiveTraceMode);
    QSignalSpy regions(handler(), &TDActiveTraceEventHandler::regionChanged);
    Announcements changes(mode());
    handler()->selectTraceAt(400);
    // Selecting alone announces nothing; the announcement comes only once the event loop runs
    // inside wait().
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(regions.wait(1000));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(paneTexts(), QStringList({ "R_LINE: 10", "R_LOC: 103" }));
}

TEST_F(ActiveTrace, AMapPointMatchesOnTheCoordinatesOfTheProjectKind)
{
    Announcements changes(mode());
    // Trace 3 has its receiver at (1003, 2003).
    controller()->activateTrace(QPointF(1003, 2003));
    EXPECT_EQ(activeLayer()->index(), 3);
    ASSERT_EQ(changes.count(), 1);
    // Source coordinates mean nothing in a project keyed by sources.
    controller()->activateTrace(QPointF(5001, 6001));
    EXPECT_EQ(activeLayer()->index(), 3);
    EXPECT_EQ(changes.count(), 1);

    // With the receiver line as the key, the same point now matches on source coordinates and
    // selects trace 1.
    AttributesFormat keys;
    keys.append(AttributeWord(DatasetNameSpace::toString(DatasetNameSpace::ReceiverLineWord),
                              DatasetNameSpace::Integer4Coding));
    SSAttributesManager::instance(QString())->setKeysFormat(SSKeysFormat(keys));
    controller()->activateTrace(QPointF(5001, 6001));
    EXPECT_EQ(activeLayer()->index(), 1);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ActiveTrace, AWaitingMapPointIsReplacedByTheNextOne)
{
    // With true as the second argument the point waits for the next seismogram, so the index stays
    // at 0 for now.
    controller()->activateTrace(QPointF(1001, 2001), true);
    controller()->activateTrace(QPointF(1004, 2004), true);
    EXPECT_EQ(activeLayer()->index(), 0);
    EXPECT_TRUE(controller()->isWaitingForNextSeismogram());
    controller()->tracesChanged();
    EXPECT_FALSE(controller()->isWaitingForNextSeismogram());
    // Only the later point, the receiver of trace 4, is used; the first would have given index 1.
    EXPECT_EQ(activeLayer()->index(), 4);
}

// A waiting map point that the next seismogram has no trace at: the old list's trace must
// neither stay highlighted nor stay on the map, so the kept index chooses in the new list and is
// announced, as for any new list.
TEST_F(ActiveTrace, AWaitingMapPointMissingFromTheNextSeismogramLeavesNoOldTrace)
{
    // Leaves index 3 active, which the two-trace list below cannot hold, so it is clamped to 1.
    controller()->activateTrace(QPointF(1003, 2003));
    controller()->activateTrace(QPointF(1004, 2004), true);
    show(makeTraces(2), Rate);
    Announcements changes(mode());
    controller()->tracesChanged();
    EXPECT_FALSE(controller()->isWaitingForNextSeismogram());
    EXPECT_EQ(activeLayer()->index(), 1);
    EXPECT_EQ(activeLayer()->trace(), layer()->traces().at(1));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.list.at(0).first, layer()->traces().at(1));
    EXPECT_FALSE(changes.list.at(0).second);
}

TEST_F(ActiveTrace, CentringMovesOnlyAViewThatMissesTheTrace)
{
    showViewCentredAt(250);
    const QRectF before = view->viewRect();
    controller()->activateTrace(QPointF(1001, 2001)); // x 200, in view
    EXPECT_EQ(view->viewRect(), before);
    controller()->activateTrace(QPointF(1004, 2004)); // x 500, outside
    EXPECT_NEAR(view->viewRect().center().x(), 500, 1);
    EXPECT_NEAR(view->viewRect().width(), before.width(), 1);
    // With centring off, the view stays around 500 even though the trace at x 100 is outside it.
    settings.setPositionOnCenter(false);
    controller()->activateTrace(QPointF(1000, 2000));
    EXPECT_NEAR(view->viewRect().center().x(), 500, 1);
}

TEST_F(ActiveTrace, PanesShowTheWordsInTheirColours)
{
    TDEditMode::setMode(ActiveTraceMode);
    controller()->activateTrace(QPointF(1002, 2002));
    EXPECT_EQ(paneTexts(), QStringList({ "R_LINE: 10", "R_LOC: 102" }));
    auto *pane = static_cast<TextWidget *>(controller()->splitter()->widget(0));
    EXPECT_EQ(pane->pen().color(), QColor(Qt::red));
    EXPECT_EQ(pane->styleSheet(), QStringLiteral("background: #FFFFFF"));
    EXPECT_EQ(controller()->splitter()->parentWidget(), statusBar);
    EXPECT_EQ(statusBar->message(), QStringLiteral("Press MB1 to fix/select trace"));

    // Values in the user's locale; a word the dataset lacks shows dashes.
    const QLocale before;
    // German writes 5002 as 5.002. The default is restored right after the rebuild and before any
    // check, so the locale does not leak into other tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    settings.setHeaderWordNames({ "SOU_X", "ELEV", "R_LOC" });
    settings.setTextColorNames({ "#0000FF", "#00FF00", "#FF0000" });
    controller()->rebuildTraceInfoWidgets();
    QLocale::setDefault(before);
    EXPECT_EQ(paneTexts(), QStringList({ "SOU_X: 5.002", "ELEV: ---", "R_LOC: 102" }));
    EXPECT_EQ(static_cast<TextWidget *>(controller()->splitter()->widget(0))->pen().color(),
              QColor(Qt::blue));
    EXPECT_EQ(controller()->splitter()->visibleCount(), 3);

    TDEditMode::clearMode();
    // Leaving the mode takes the splitter out of the status bar but does not delete it.
    EXPECT_EQ(controller()->splitter()->parentWidget(), nullptr);
}

// The list of the shown traces is replaced while another mode is current: the layer forgets
// the old one, so a rebuild of the panes reads none of its traces.
TEST_F(ActiveTrace, AReplacedListIsNeverRead)
{
    TDEditMode::setMode(ActiveTraceMode);
    controller()->activateTrace(QPointF(1003, 2003));
    TDEditMode::clearMode();
    show(makeTraces(2), Rate);
    // Drops the trace pointer but keeps index 3, so the panes stay, with empty texts.
    controller()->tracesReplaced();
    EXPECT_EQ(activeLayer()->trace(), nullptr);
    EXPECT_EQ(activeLayer()->index(), 3);
    controller()->rebuildTraceInfoWidgets();
    EXPECT_EQ(paneTexts(), QStringList({ QString(), QString() }));

    // The next change of the list clamps the kept index to it.
    controller()->tracesChanged();
    // Index 3 does not exist in a list of two, so it becomes 1, the last trace.
    EXPECT_EQ(activeLayer()->index(), 1);
    EXPECT_EQ(paneTexts(), QStringList({ "R_LINE: 10", "R_LOC: 101" }));
}

TEST_F(ActiveTrace, TheHighlightDrawsInTheSettingsColour)
{
    TDEditMode::setMode(ActiveTraceMode);
    controller()->activateTrace(QPointF(1001, 2001)); // x 200
    const QRectF source(0, 0, 600, Rate * (Samples - 1));
    // The wiggle peak (amplitude 1 swings 50 units) in the colour at alpha 255.
    QImage image = render(source, QSize(600, 400));
    // The image has one pixel per unit in x and one per 250 in y. The trace stands at x 200 and
    // its peak reaches 50 further, so pixel (250, 200) is the peak at y 50000.
    EXPECT_EQ(image.pixelColor(250, 200), QColor(255, 0, 0));

    // The band over the colour image: red at alpha 178 over what the image shows there.
    parameters.setVisualizationMethod(2);
    layer()->modify();
    // Hides the highlight so that the same pixel can be read without the band first.
    controller()->setLayerVisible(false);
    const QColor under = render(source, QSize(600, 400)).pixelColor(210, 200);
    controller()->setLayerVisible(true);
    const QColor band = render(source, QSize(600, 400)).pixelColor(210, 200);
    // Blending at alpha 178 leaves 77 / 255 of the colour below: a red of 100 there gives 178 + 30
    // = 208. The tolerance of 2 covers rounding.
    EXPECT_NEAR(band.red(), 178 + under.red() * 77 / 255, 2);
    EXPECT_NEAR(band.green(), under.green() * 77 / 255, 2);
    EXPECT_NEAR(band.blue(), under.blue() * 77 / 255, 2);
}
