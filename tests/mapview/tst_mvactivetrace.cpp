// The active trace: the map's mode 8 choosing traces and seismograms by clicks, the marker and
// the header-word bar, and their wiring with the main window and the trace display.

#include "mvpatternfixture.h"

#include <datasetnamespace.h>
#include <datasettrace.h>
#include <datasetyindexfile.h>
#include <graphicsview.h>
#include <hubdataset.h>
#include <mvactivepatternlayer.h>
#include <mvactivepatternsettings.h>
#include <mvactivepatternwidgetcontroller.h>
#include <mvactivetraceeventhandler.h>
#include <mvactivetracelayer.h>
#include <mvactivetracemode.h>
#include <mvactivetracesettings.h>
#include <mvactivetracewidgetcontroller.h>
#include <mvobject.h>
#include <mvobjectmanager.h>
#include <mvview.h>
#include <scrollsplitter.h>
#include <ssattributesmanager.h>
#include <sstable.h>
#include <statusbar.h>
#include <tdactivetracelayer.h>
#include <tdactivetraceobject.h>
#include <tddisplay.h>
#include <tdeditmode.h>
#include <tdtracemanager.h>
#include <textwidget.h>

#include <QAction>
#include <QLayout>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

namespace {

using Shot = MVPatternTest::Shot;

// Three shots over three receivers: receiver 0 in every shot, 100 in shots 1 and 3, 200 in 2.
QVector<Shot> threeShots()
{
    return { { 1, { 1000, 0 }, { { 0, 0 }, { 100, 0 } } },
             { 2, { 2000, 0 }, { { 0, 0 }, { 200, 0 } } },
             { 3, { 3000, 0 }, { { 0, 0 }, { 100, 0 } } } };
}

QAction *windowAction(QWidget *window, const QString &text)
{
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

int shownRecord()
{
    const TDTraceSet raw = TDTraceManager::instance()->rawTraces();
    return raw.isEmpty() ? -1
                         : int(raw.at(0)->headerValue(
                               DatasetNameSpace::toString(DatasetNameSpace::FieldRecordWord)));
}

// The trace display's active trace as (field record, receiver X), or nothing.
QPointF activeTrace()
{
    const TDActiveTraceLayer *layer = TDActiveTraceObject::currentLayer();
    const DatasetTrace *trace = layer ? layer->trace() : nullptr;
    if (!trace)
        return QPointF(-1, -1);
    using namespace DatasetNameSpace;
    return QPointF(trace->headerValue(toString(FieldRecordWord)),
                   trace->scaleHeaderValue(toString(ReceiverXWord)));
}

// The shown trace at receiver X, for handing to the marker as the trace display does.
DatasetTrace *shownTraceAt(double receiverX)
{
    for (DatasetTrace *trace : TDTraceManager::instance()->rawTraces().list()) {
        if (trace->scaleHeaderValue(
                DatasetNameSpace::toString(DatasetNameSpace::ReceiverXWord))
            == receiverX)
            return trace;
    }
    return nullptr;
}

// How often the widget is in the layout or its nested layouts.
int layoutCount(const QLayout *layout, const QWidget *widget)
{
    int count = 0;
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        count += item->widget() == widget ? 1 : layoutCount(item->layout(), widget);
    }
    return count;
}

} // namespace

// A shot-keyed project of three shots with the map's active trace mode on, the map showing
// 1 unit as 2 pixels round the receivers, so a click catches points about 10 units away.
class ActiveTrace : public MVPatternTest
{
protected:
    void openShots(const QVector<QVector<Shot>> &surveys = { threeShots() },
                   const SSKeysFormat &keys = shotKeys())
    {
        project = createSurveys("P", keys, surveys);
        openProject(project);
        windowAction(mapView(), "Active Trace")->setChecked(true);
        ASSERT_EQ(MVEditMode::currentMode(), traceMode());
        showMapRect(QRectF(-100, -100, 400, 200));
    }

    // Waits until the trace display shows that record.
    void waitForRecord(int record)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownRecord() == record; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !TDTraceManager::instance()->isLoading(); }, 5000));
    }

    // The record each Ctrl click at the marker activates, waiting for each.
    QList<int> ctrlCycle(int clicks)
    {
        QList<int> records;
        QSignalSpy keys(traceMode(), &MVActiveTraceMode::activePatternActivated);
        for (int i = 0; i < clicks; ++i) {
            clickMap(traceLayer()->coordinate(), Qt::ControlModifier);
            if (keys.count() != i + 1)
                break;
            const int record = int(keys.last().at(1).value<SSKeysData>().number(0));
            waitForRecord(record);
            records << record;
        }
        return records;
    }

    // A load through the dataset's shared reader after a click: it must be closed and usable.
    void expectReaderReusable(int datasetId, const QPointF &original = QPointF(0, 0))
    {
        auto *dataset = dynamic_cast<HubDataset *>(manager()->object(datasetId));
        ASSERT_TRUE(dataset);
        DatasetYIndexFile *reader = dataset->yIndexFile();
        EXPECT_FALSE(reader->isOpen());
        ASSERT_TRUE(reader->open(MVActiveTraceEventHandler::seismogramQuery(original),
                                 nullptr));
        ASSERT_TRUE(reader->execute());
        DatasetTrace *trace = reader->nextTrace();
        EXPECT_TRUE(trace);
        delete trace;
        reader->close();
    }

    int project = -1;
};

TEST_F(ActiveTrace, QueriesSelectEveryTraceAtTheStoredPositionTruncatedTowardZero)
{
    const struct
    {
        const char *name;
        SSKeysFormat keys;
        QPointF original;
        const char *query;
    } rows[] = {
        { "shot keys", shotKeys(), { 10000, 0 }, "FFID * : REC_X 10000 : REC_Y 0" },
        { "fractions toward zero", shotKeys(), { -12.7, 12.7 }, "FFID * : REC_X -12 : REC_Y 12" },
        { "past 32 bits", shotKeys(), { 5000000000.9, -5000000000.9 },
          "FFID * : REC_X 5000000000 : REC_Y -5000000000" },
        { "receiver keys", receiverKeys(), { 20000, 5 },
          "R_LINE * : R_LOC * : SOU_X 20000 : SOU_Y 5" },
    };
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        attributes->setKeysFormat(row.keys);
        EXPECT_EQ(MVActiveTraceEventHandler::seismogramQuery(row.original), row.query);
    }
}

TEST_F(ActiveTrace, PlainClickChoosesThePatternOnlyWhenStrictlyNearer)
{
    openShots();
    const struct
    {
        const char *name;
        QVector<QPointF> pattern;
        QPointF click;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButton button;
        bool hideReceivers;
        // The point sent, whether a seismogram is activated and its record; none sent at -1.
        QPointF sent;
        bool wait;
        int record;
    } rows[] = {
        { "pattern only", { { 50, 0 } }, { 52, 0 }, {}, Qt::LeftButton, false, { 50, 0 }, false, -1 },
        { "pattern nearer", { { 3, 0 } }, { 2, 0 }, {}, Qt::LeftButton, false, { 3, 0 }, false, -1 },
        // The pattern point is put at the receiver's mirror image round the click.
        { "tie goes to the receiver", {}, { 2, 0 }, {}, Qt::LeftButton, false, { 0, 0 }, true, 1 },
        { "receiver nearer", { { 5, 0 } }, { 199, 0 }, {}, Qt::LeftButton, false, { 200, 0 }, true,
          2 },
        { "Ctrl+Shift is plain", { { 4, 0 } }, { 98, 0 }, Qt::ControlModifier | Qt::ShiftModifier,
          Qt::LeftButton, false, { 100, 0 }, true, 1 },
        { "hidden receivers searched", { { 50, 0 } }, { 201, 0 }, {}, Qt::LeftButton, true,
          { 200, 0 }, true, 2 },
        { "nothing near", { { 50, 0 } }, { 150, 80 }, {}, Qt::LeftButton, false, { -1, -1 }, false,
          -1 },
        { "right button", { { 50, 0 } }, { 52, 0 }, {}, Qt::RightButton, false, { -1, -1 }, false,
          -1 },
    };
    MVObject *receivers = MVObjectManager::instance()->objects(2).value(0);
    ASSERT_TRUE(receivers);
    // Shot 2 on display: the first receiver picked lies in shot 1, which is then activated.
    activateRow(1);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        receivers->layer()->setVisible(!row.hideReceivers);
        // Where the click lands: the pixel of the point.
        const QPointF click = graphicsView()->mapToScene(graphicsView()->mapFromScene(row.click));
        patternLayer()->setPatternPoints(row.pattern.isEmpty() ? QVector<QPointF> { 2 * click - row.sent }
                                                               : row.pattern);
        QSignalSpy activated(traceMode(), &MVActiveTraceMode::activated);
        QSignalSpy keys(traceMode(), &MVActiveTraceMode::activePatternActivated);
        clickMap(row.click, row.modifiers, row.button);
        if (row.sent == QPointF(-1, -1)) {
            EXPECT_EQ(activated.count(), 0);
            EXPECT_EQ(keys.count(), 0);
            continue;
        }
        ASSERT_EQ(activated.count(), 1);
        EXPECT_EQ(activated.at(0).at(0).toPointF(), row.sent);
        EXPECT_EQ(activated.at(0).at(1).toBool(), row.wait);
        ASSERT_EQ(keys.count(), row.wait ? 1 : 0);
        if (!row.wait)
            continue;
        EXPECT_EQ(keys.at(0).at(0).toInt(), surveyIds.value(0));
        EXPECT_EQ(keys.at(0).at(1).value<SSKeysData>().number(0), row.record);
        waitForRecord(row.record);
        expectReaderReusable(surveyIds.value(0));
    }
}

TEST_F(ActiveTrace, TheDatasetOfTheHigherLayerWinsATie)
{
    openShots({ threeShots(), { { 7, { 1500, 500 }, { { 0, 0 }, { 300, 0 } } } } });
    const QList<MVObject *> receivers = MVObjectManager::instance()->objects(2);
    ASSERT_EQ(receivers.size(), 2);
    for (int top : { 0, 1 }) {
        SCOPED_TRACE(top);
        // Shot 2 on display, so that either dataset's seismogram at the receiver is another one.
        activateRow(1);
        receivers.at(top)->layer()->setZValue(20);
        receivers.at(1 - top)->layer()->setZValue(10);
        patternLayer()->setPatternPoints({});
        QSignalSpy keys(traceMode(), &MVActiveTraceMode::activePatternActivated);
        clickMap(QPointF(1, 0));
        ASSERT_EQ(keys.count(), 1);
        EXPECT_EQ(keys.at(0).at(0).toInt(), receivers.at(top)->parentId());
        waitForRecord(top == 0 ? 1 : 7);
    }
}

TEST_F(ActiveTrace, AClickNearAReceiverLoadsItsSeismogramAndSelectsTheTraceThere)
{
    openShots();
    const QRectF view = graphicsView()->viewRect();
    patternSettings()->setPositionOnCenter(true);
    clickMap(QPointF(201, 0));
    waitForRecord(2);
    // The trace display selects the trace at the point once the seismogram is there, and
    // reports it back to the marker; the map does not move for its own pick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTrace() == QPointF(2, 200); }, 5000))
        << "now " << activeTrace().x() << ", " << activeTrace().y();
    EXPECT_EQ(traceLayer()->coordinate(), QPointF(200, 0));
    EXPECT_EQ(traceLayer()->originalCoordinate(), QPointF(2000, 0));
    EXPECT_TRUE(traceLayer()->isMarkerVisible());
    EXPECT_EQ(graphicsView()->viewRect(), view);

    // Without a receiver layer as near, a click near a trace of the seismogram on display
    // selects it at once.
    QSignalSpy keys(traceMode(), &MVActiveTraceMode::activePatternActivated);
    MVObjectManager::instance()->removeObject(MVObjectManager::instance()->objects(2).value(0)->id());
    clickMap(QPointF(1, 0));
    EXPECT_EQ(keys.count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTrace() == QPointF(2, 0); }, 5000))
        << "now " << activeTrace().x() << ", " << activeTrace().y();
    EXPECT_EQ(traceLayer()->coordinate(), QPointF(0, 0));
}

// Shot 1 is on display and is the first seismogram the reader finds at its receivers: a click
// right on one (pattern point and receiver tie, the receiver wins) chooses its trace at once
// instead of activating the seismogram on display again, which would load nothing.
TEST_F(ActiveTrace, AClickOnAReceiverOfTheSeismogramOnDisplayChoosesItsTrace)
{
    openShots();
    for (double x : { 100.0, 0.0 }) {
        SCOPED_TRACE(x);
        QSignalSpy activated(traceMode(), &MVActiveTraceMode::activated);
        QSignalSpy keys(traceMode(), &MVActiveTraceMode::activePatternActivated);
        clickMap(QPointF(x, 0));
        EXPECT_EQ(keys.count(), 0);
        ASSERT_EQ(activated.count(), 1);
        EXPECT_EQ(activated.at(0).at(0).toPointF(), QPointF(x, 0));
        EXPECT_FALSE(activated.at(0).at(1).toBool());
        ASSERT_TRUE(QTest::qWaitFor([&] { return activeTrace() == QPointF(1, x); }, 5000))
            << "now " << activeTrace().x() << ", " << activeTrace().y();
        EXPECT_EQ(traceLayer()->coordinate(), QPointF(x, 0));
        expectReaderReusable(surveyIds.value(0));
    }
    // A receiver whose first seismogram is another one still activates that.
    clickMap(QPointF(200, 0));
    waitForRecord(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTrace() == QPointF(2, 200); }, 5000));
}

TEST_F(ActiveTrace, CtrlClicksCycleThroughTheSeismogramsWithATraceAtTheMarker)
{
    openShots();
    const struct
    {
        QPointF receiver;
        int firstRecord;
        QList<int> cycle;
    } rows[] = {
        { { 200, 0 }, 2, {} },
        { { 100, 0 }, 1, { 3, 1, 3 } },
        { { 0, 0 }, 1, { 2, 3, 1, 2 } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.receiver.x());
        // A plain click puts the marker there and starts the cycle anew.
        patternLayer()->setPatternPoints({});
        clickMap(row.receiver + QPointF(1, 0));
        waitForRecord(row.firstRecord);
        ASSERT_TRUE(QTest::qWaitFor([&] { return traceLayer()->coordinate() == row.receiver; }, 5000));
        EXPECT_EQ(ctrlCycle(qMax(1, row.cycle.size())), row.cycle);
        expectReaderReusable(surveyIds.value(0));
    }
    // Far from the marker a Ctrl click does nothing and keeps the cycle.
    const QList<SSKeysData> cycle = traceMode()->activeTraceHandler()->patternKeys();
    QSignalSpy activated(traceMode(), &MVActiveTraceMode::activated);
    clickMap(QPointF(150, 50), Qt::ControlModifier);
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(traceMode()->activeTraceHandler()->patternKeys(), cycle);
}

TEST_F(ActiveTrace, CtrlClicksAfterTheMarkerMovedElsewhereCycleTheNewPlace)
{
    openShots();
    // Each click activates a seismogram other than the one on display.
    clickMap(QPointF(201, 0));
    waitForRecord(2);
    clickMap(QPointF(1, 0));
    waitForRecord(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return traceLayer()->coordinate() == QPointF(0, 0); }, 5000))
        << "now " << traceLayer()->coordinate().x() << ", " << traceLayer()->coordinate().y();
    EXPECT_EQ(ctrlCycle(1), QList<int>({ 2 }));
    // The trace display moves the marker to receiver 100 of another seismogram, with no click
    // on the map: the next Ctrl click reads the seismograms at the new place.
    activateRow(0);
    waitForRecord(1);
    traceController()->traceChanged(shownTraceAt(100), false);
    EXPECT_EQ(ctrlCycle(3), QList<int>({ 3, 1, 3 }));

    // A marker at a place no trace has leaves no cycle, and the reader closed.
    traceLayer()->setCoordinates(QPointF(100, 0), QPointF(999, 999));
    EXPECT_TRUE(ctrlCycle(1).isEmpty());
    EXPECT_TRUE(traceMode()->activeTraceHandler()->patternKeys().isEmpty());
    expectReaderReusable(surveyIds.value(0));
}

TEST_F(ActiveTrace, OneClickReportsThePointBeforeTheKeysAfterThePatternHeardOfIt)
{
    openShots();
    QStringList order;
    QObject::connect(traceMode(), &MVActiveTraceMode::activated, [&](QPointF, bool) {
        order << (patternController()->centreOnActivation() ? "activated, centring on"
                                                            : "activated");
    });
    QObject::connect(traceMode(), &MVActiveTraceMode::activePatternActivated,
            [&](int, SSKeysData) { order << "keys"; });
    clickMap(QPointF(201, 0));
    EXPECT_EQ(order, QStringList({ "activated", "keys" }));
    waitForRecord(2);
    order.clear();
    ctrlCycle(1);
    EXPECT_TRUE(order.isEmpty());
    traceController()->traceChanged(shownTraceAt(0), false);
    ctrlCycle(1);
    EXPECT_EQ(order, QStringList({ "activated", "keys" }));
}

TEST_F(ActiveTrace, InAReceiverKeyedProjectAClickNearAShotActivatesTheReceiverGatherWithItsTrace)
{
    openShots({ threeShots() }, receiverKeys());
    // The gather of receiver 100, so the click activates another one.
    activateRow(1);
    showMapRect(QRectF(1900, -100, 400, 200));
    patternLayer()->setPatternPoints({});
    QSignalSpy activated(traceMode(), &MVActiveTraceMode::activated);
    QSignalSpy keys(traceMode(), &MVActiveTraceMode::activePatternActivated);
    clickMap(QPointF(2001, 0));
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toPointF(), QPointF(2000, 0));
    const SSKeysData gather = keys.at(0).at(1).value<SSKeysData>();
    EXPECT_EQ(gather.number(0), 1001);
    EXPECT_EQ(gather.number(1), 100);
    expectReaderReusable(surveyIds.value(0), QPointF(10000, 0));
    // The gather of receiver 0 holds that shot's trace; the marker sits at the shot.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTrace() == QPointF(2, 0); }, 5000))
        << "now " << activeTrace().x() << ", " << activeTrace().y();
    EXPECT_EQ(traceLayer()->coordinate(), QPointF(2000, 0));
}

TEST_F(ActiveTrace, PanesShowTheHeaderWordsOfTheActiveTrace)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    openShots();
    auto paneTexts = [] {
        QStringList texts;
        ScrollSplitter *bar = traceController()->infoBar();
        for (int i = 0; i < bar->count(); ++i)
            texts << static_cast<TextWidget *>(bar->widget(i))->text();
        return texts;
    };
    auto paneColors = [] {
        QList<QColor> colors;
        ScrollSplitter *bar = traceController()->infoBar();
        for (int i = 0; i < bar->count(); ++i)
            colors << static_cast<TextWidget *>(bar->widget(i))->pen().color();
        return colors;
    };
    traceController()->traceChanged(shownTraceAt(100), false);
    EXPECT_EQ(paneTexts(), QStringList({ "R_LINE: 1,001", "R_LOC: 101" }));

    const struct
    {
        const char *name;
        QStringList words;
        QStringList colors;
        QStringList texts;
        QList<QColor> penColors;
    } rows[] = {
        { "short colour list", { "R_LINE", "SOU_X", "FFID" }, { "#0000FF", "" },
          { "R_LINE: 1,001", "SOU_X: 1,000", "FFID: 1" },
          { QColor(Qt::blue), QColor(Qt::red), QColor(Qt::red) } },
        { "a word the trace lacks", { "NOPE" }, { "#00FF00" }, { "NOPE: 0" },
          { QColor(Qt::green) } },
        { "no words", {}, {}, {}, {} },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        traceSettings()->setHeaderWordNames(row.words);
        traceSettings()->setTextColorNames(row.colors);
        traceController()->rebuildTraceInfoWidgets();
        EXPECT_EQ(paneTexts(), row.texts);
        EXPECT_EQ(paneColors(), row.penColors);
        EXPECT_EQ(traceController()->infoBar()->visibleCount(), row.words.size());
    }
    // Without an active trace the panes show the bare names and the marker goes.
    traceSettings()->setHeaderWordNames({ "R_LINE", "R_LOC" });
    traceController()->rebuildTraceInfoWidgets();
    traceController()->traceChanged(nullptr, false);
    EXPECT_EQ(paneTexts(), QStringList({ "R_LINE", "R_LOC" }));
    EXPECT_FALSE(traceLayer()->isMarkerVisible());
}

TEST_F(ActiveTrace, HintAndBarStayInTheStatusBarOnlyWhileTheModeIsOn)
{
    openShots();
    EXPECT_EQ(MVActiveTraceWidgetController::hintText(),
              "Use left mouse button to choose active trace, use Ctrl+left mouse button to "
              "change active pattern");
    auto *statusBar = static_cast<StatusBar *>(mapView()->statusBar());
    ScrollSplitter *bar = traceController()->infoBar();
    EXPECT_EQ(bar->parentWidget(), statusBar);
    EXPECT_TRUE(bar->isVisibleTo(statusBar));
    EXPECT_TRUE(statusBar->message().contains(MVActiveTraceWidgetController::hintText()));
    // A mode switched on again, as after a temporary zoom, keeps one bar.
    traceMode()->activate(true);
    EXPECT_EQ(layoutCount(statusBar->layout(), bar), 1);
    windowAction(mapView(), "Active Trace")->setChecked(false);
    EXPECT_EQ(layoutCount(statusBar->layout(), bar), 0);
    EXPECT_FALSE(bar->isVisibleTo(statusBar));
    EXPECT_FALSE(statusBar->message().contains(MVActiveTraceWidgetController::hintText()));
    EXPECT_FALSE(traceLayer()->isMarkerVisible());
}

TEST_F(ActiveTrace, TheTwoActiveTraceModesFollowEachOtherWithoutEcho)
{
    openShots();
    QAction *mapAction = windowAction(mapView(), "Active Trace");
    QAction *displayAction = windowAction(traceDisplay(), "Active Trace");
    ASSERT_TRUE(displayAction);
    // Switching the map's mode on switched the trace display's on.
    EXPECT_TRUE(displayAction->isChecked());
    QSignalSpy mapReports(traceMode(), &MVActiveTraceMode::modeActivated);
    displayAction->setChecked(false);
    EXPECT_FALSE(mapAction->isChecked());
    EXPECT_NE(MVEditMode::currentMode(), traceMode());
    displayAction->setChecked(true);
    EXPECT_TRUE(mapAction->isChecked());
    EXPECT_EQ(MVEditMode::currentMode(), traceMode());
    EXPECT_EQ(mapReports.count(), 0);
    // The trace display's active trace moves the marker and fills the bar.
    EXPECT_TRUE(traceLayer()->isMarkerVisible());
    EXPECT_EQ(traceLayer()->coordinate(), QPointF(activeTrace().y(), 0));
    EXPECT_TRUE(static_cast<TextWidget *>(traceController()->infoBar()->widget(0))
                    ->text()
                    .startsWith("R_LINE: "));
}

TEST_F(ActiveTrace, PanesRebuildFromTheirOwnCopyAfterTheTraceIsGone)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    openShots();
    // A trace handed over is valid during the call only: here it is freed right after.
    DatasetTrace *trace = shownTraceAt(100)->clone();
    traceController()->traceChanged(trace, false);
    delete trace;
    traceSettings()->setHeaderWordNames({ "R_LOC", "SOU_X" });
    traceController()->rebuildTraceInfoWidgets();
    ScrollSplitter *bar = traceController()->infoBar();
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(static_cast<TextWidget *>(bar->widget(0))->text(), "R_LOC: 101");
    EXPECT_EQ(static_cast<TextWidget *>(bar->widget(1))->text(), "SOU_X: 1,000");
}

TEST_F(ActiveTrace, MarkerSettingsAndBarLayoutComeBackWithTheProject)
{
    openShots();
    traceSettings()->setHeaderWordNames({ "FFID", "R_LOC", "SOU_X" });
    traceSettings()->setTextColorNames({ "#0000ff", "#00ff00", "#ff0000" });
    traceSettings()->setPositionOnCenter(false);
    traceController()->rebuildTraceInfoWidgets();
    ScrollSplitter *bar = traceController()->infoBar();
    bar->splitter()->setSizes({ 50, 200, 120 });
    const QString state = traceController()->saveInfoBarState();
    window->closeProject(project);
    // Another project's defaults in between.
    traceSettings()->reset();
    traceController()->rebuildTraceInfoWidgets();
    ASSERT_EQ(bar->count(), 2);

    window->openProject(project);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownTraces().isEmpty(); }, 5000));
    EXPECT_EQ(traceSettings()->headerWordNames(), QStringList({ "FFID", "R_LOC", "SOU_X" }));
    EXPECT_EQ(traceSettings()->textColorNames(),
              QStringList({ "#0000ff", "#00ff00", "#ff0000" }));
    EXPECT_FALSE(traceSettings()->positionOnCenter());
    ASSERT_EQ(bar->count(), 3);
    EXPECT_EQ(static_cast<TextWidget *>(bar->widget(0))->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(traceController()->saveInfoBarState(), state);
}

// Shot 1 has two traces at receiver 100, so a Ctrl click there cycles back to the seismogram on
// display. Activating it again would load nothing and leave the trace display waiting, and when
// the seismogram then changed, its trace at 100 (none in shot 2) was never found: the marker
// stayed on shot 1's trace.
TEST_F(ActiveTrace, TheMarkerFollowsASeismogramChangeAfterACtrlClickBackToTheOneOnDisplay)
{
    openShots({ { { 1, { 1000, 0 }, { { 0, 0 }, { 100, 0 }, { 100, 0 } } },
                  { 2, { 2000, 0 }, { { 0, 0 }, { 200, 0 } } } } });
    clickMap(QPointF(100, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTrace() == QPointF(1, 100); }, 5000));
    QSignalSpy keys(traceMode(), &MVActiveTraceMode::activePatternActivated);
    clickMap(traceLayer()->coordinate(), Qt::ControlModifier);
    EXPECT_EQ(keys.count(), 0);
    EXPECT_EQ(activeTrace(), QPointF(1, 100));

    activateRow(1);
    waitForRecord(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTrace().x() == 2; }, 5000))
        << "now " << activeTrace().x() << ", " << activeTrace().y();
    EXPECT_TRUE(traceLayer()->isMarkerVisible());
    EXPECT_EQ(traceLayer()->coordinate(), QPointF(activeTrace().y(), 0));
}

// The seismogram a click waits for can be overtaken by another activation, and the one that
// comes has no trace at the point: the trace display keeps its trace index in the new
// seismogram, and the marker must follow it rather than stay on the old seismogram's trace.
TEST_F(ActiveTrace, TheMarkerFollowsTheTraceDisplayWhenTheAwaitedSeismogramHasNoTraceThere)
{
    openShots();
    clickMap(QPointF(100, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTrace() == QPointF(1, 100); }, 5000));
    emit traceMode()->activated(QPointF(100, 0), true);
    activateRow(1);
    waitForRecord(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeTrace() == QPointF(2, 200); }, 5000))
        << "now " << activeTrace().x() << ", " << activeTrace().y();
    EXPECT_TRUE(traceLayer()->isMarkerVisible());
    EXPECT_EQ(traceLayer()->coordinate(), QPointF(200, 0));
}
