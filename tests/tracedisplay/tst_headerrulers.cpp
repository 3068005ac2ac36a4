/*
 * Checks the rulers that label traces with the value of a header word. Trace sets are built from
 * small in-memory records and given to the header widget, which passes them to the marker of each
 * ruler; a marker then turns a scene position into the text of the trace there. Trace i is centred
 * on x = 100 * (i + 1). The rulers take their range from the view, so the tests that compare
 * ranges show the window first and then move the view.
 */
#include "datasettrace.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "ruler.h"
#include "tddatasetheaderrulermarker.h"
#include "tddatasetheaderwidget.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QString word(DatasetNameSpace::HeaderWord w)
{
    return DatasetNameSpace::toString(w);
}

// Traces with CHAN = i + 1 (no scalar) and SOU_X = x(i) scaled by SCALCO = scalar.
TDTraceSet makeTraces(
    int count, qint32 scalar = 1,
    const std::function<qint32(int)> &x = [](int i) { return 1000 * i; })
{
    DatasetHeader header;
    // The order fixes the record layout and must match the values array below, four bytes a word.
    const DatasetNameSpace::HeaderWord words[] = { DatasetNameSpace::ChannelWord,
                                                   DatasetNameSpace::CoordinateScalarWord,
                                                   DatasetNameSpace::SourceXWord };
    for (int i = 0; i < 3; ++i) {
        DatasetHeaderWord w;
        w.setName(word(words[i]));
        w.setPosition(4 * i);
        w.setDataCoding(DatasetNameSpace::Integer4Coding);
        // Of the three words, SOU_X alone names a scalar, so CHAN keeps its raw value whatever the
        // scalar is.
        if (words[i] == DatasetNameSpace::SourceXWord)
            w.setScalarName(word(DatasetNameSpace::CoordinateScalarWord));
        header.append(w);
    }
    DatasetTraceList list;
    for (int i = 0; i < count; ++i) {
        const qint32 values[3] = { i + 1, scalar, x(i) };
        char record[sizeof(values)];
        // Copies the integers in the machine's own byte order.
        std::memcpy(record, values, sizeof(values));
        // The traces are freed through the sets that share them: the instance count falls back
        // once the last set has let go.
        list.append(new DatasetTrace(record, int(sizeof(record)), header));
    }
    return TDTraceSet(list);
}

// The window is the parent of the scene, view and header, so they are deleted with it. Ruler 0
// shows FFID, a word the records of makeTraces() do not contain, and ruler 1 shows CHAN.
class HeaderRulers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = new GraphicsScene(&window);
        view = new GraphicsView(false, &window);
        view->setScene(scene);
        header = new TDDatasetHeaderWidget(&window);
        header->setView(view);
        header->addRuler(word(DatasetNameSpace::FieldRecordWord));
        header->addRuler(word(DatasetNameSpace::ChannelWord));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(header);
        layout->addWidget(view);
        window.resize(500, 400);
    }

    void show()
    {
        window.show();
        // A failed ASSERT leaves this helper only; the calling test still runs on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Children are found in the order they were added, which makes this index the same as the
    // header widget's. An index past the last ruler is out of bounds for at().
    Ruler *ruler(int index) const { return header->findChildren<Ruler *>().at(index); }

    QWidget window;
    GraphicsScene *scene = nullptr;
    GraphicsView *view = nullptr;
    TDDatasetHeaderWidget *header = nullptr;
};

} // namespace

TEST_F(HeaderRulers, RulersAsAdded)
{
    ASSERT_EQ(header->count(), 2);
    EXPECT_EQ(header->headerWordName(0), "FFID");
    EXPECT_EQ(header->headerWordName(1), "CHAN");
    for (int i = 0; i < 2; ++i) {
        const TDDatasetHeaderRulerMarker *marker = header->marker(i);
        EXPECT_EQ(ruler(i)->marker(), marker);
        EXPECT_EQ(ruler(i)->orientation(), Qt::Horizontal);
        EXPECT_EQ(marker->headerWordName(), header->headerWordName(i));
        EXPECT_TRUE(marker->isShowDecimals());
        EXPECT_EQ(marker->decimals(), 2);
        EXPECT_EQ(marker->origin(), 0.0);
        // A step of 100 scene units is the distance between two traces, so by default there is a
        // tick for each trace.
        EXPECT_EQ(marker->step(), 100.0);
        EXPECT_TRUE(header->isRulerVisible(i));
    }
    header->setHeaderWordName(1, "OFFSET");
    EXPECT_EQ(header->headerWordName(1), "OFFSET");
    EXPECT_EQ(header->marker(1)->headerWordName(), "OFFSET");
}

TEST_F(HeaderRulers, NoTracesNoLabels)
{
    for (double x : { 0.0, 100.0, 200.0, 1000.0, -100.0 })
        EXPECT_TRUE(header->marker(1)->valueText(x).isEmpty()) << x;
}

TEST_F(HeaderRulers, LabelOfThePositionsTrace)
{
    header->setTraces(makeTraces(5));
    struct Case
    {
        double position;
        QString label;
    };
    // A trace owns the half-open range of 50 units on either side of its centre: 149.9 still
    // belongs to trace 1 and 150.0 to trace 2. With five traces the labels end just before 550.
    // The value 1e300 fits no integer type, so it must be ruled out before a position is converted
    // to an index.
    const Case cases[] = {
        { 0.0, "" },       { 49.9, "" },      { 50.0, "1.00" },  { 100.0, "1.00" },
        { 149.9, "1.00" }, { 150.0, "2.00" }, { 200.0, "2.00" }, { 500.0, "5.00" },
        { 549.9, "5.00" }, { 550.0, "" },     { -100.0, "" },    { 1e300, "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(header->marker(1)->valueText(c.position), c.label) << c.position;
}

TEST_F(HeaderRulers, ScaledCoordinateWord)
{
    header->setHeaderWordName(0, word(DatasetNameSpace::SourceXWord));
    struct Case
    {
        qint32 scalar;
        qint32 x;
        QString label;
    };
    // A negative scalar divides, a positive one multiplies and zero leaves the value alone: 123456
    // / 100 = 1234.56 and 25 * 10 = 250.
    const Case cases[] = {
        { -100, 123456, "1234.56" },
        { 10, 25, "250.00" },
        { 0, 77, "77.00" },
        { -1, -5, "-5.00" },
    };
    for (const Case &c : cases) {
        header->setTraces(makeTraces(1, c.scalar, [&](int) { return c.x; }));
        EXPECT_EQ(header->marker(0)->valueText(100.0), c.label) << c.scalar << " " << c.x;
    }
}

TEST_F(HeaderRulers, StepOfTenLabelsEveryTenthTrace)
{
    header->setTraces(makeTraces(30));
    // The step is given in traces and stored in scene units, 10 * 100 = 1000; the other ruler
    // keeps its own.
    header->setStep(1, 10);
    EXPECT_EQ(header->marker(1)->step(), 1000.0);
    EXPECT_EQ(header->marker(0)->step(), 100.0);
    show();
    view->setViewRect(QRectF(0.0, 0.0, 3100.0, 1000.0), Qt::IgnoreAspectRatio);
    // Compared with the rectangle the view reports, not with the one asked for, as the view may
    // adjust it.
    EXPECT_DOUBLE_EQ(ruler(1)->minimum(), view->viewRect().left());
    EXPECT_DOUBLE_EQ(ruler(1)->maximum(), view->viewRect().right());
    QStringList labels;
    for (double value : ruler(1)->tickValues())
        labels << header->marker(1)->valueText(value);
    // Ticks fall on 0, 1000, 2000 and 3000. Position 0 lies before the first trace's range, which
    // begins at 50, so its label is empty.
    EXPECT_EQ(labels, QStringList({ "", "10.00", "20.00", "30.00" }));
}

TEST_F(HeaderRulers, MarkersKeepTheirTraces)
{
    const int before = DatasetTrace::instanceCount();
    {
        // The local set ends with this block, so from then on the markers alone keep the traces
        // alive.
        TDTraceSet traces = makeTraces(3);
        header->setTraces(traces);
    }
    // Three and not six more: both markers share the same traces instead of copying them.
    EXPECT_EQ(DatasetTrace::instanceCount(), before + 3);
    EXPECT_EQ(header->marker(0)->traces().count(), 3);
    EXPECT_EQ(header->marker(1)->valueText(300.0), "3.00");
    // An empty set must reach both markers, or one of them would still hold the three traces.
    header->setTraces(TDTraceSet());
    EXPECT_EQ(DatasetTrace::instanceCount(), before);
    EXPECT_TRUE(header->marker(1)->valueText(300.0).isEmpty());
}

TEST_F(HeaderRulers, HiddenRulerTakesNoHeight)
{
    const int first = ruler(0)->height();
    const int second = ruler(1)->height();
    ASSERT_GT(first, 0);
    // The 1 is a gap of one pixel between two visible rulers; it goes when either of them is
    // hidden.
    EXPECT_EQ(header->height(), first + 1 + second);
    header->setRulerVisible(1, false);
    EXPECT_FALSE(header->isRulerVisible(1));
    EXPECT_EQ(header->height(), first);
    header->setRulerVisible(1, true);
    EXPECT_TRUE(header->isRulerVisible(1));
    EXPECT_EQ(header->height(), first + 1 + second);
    header->setRulerVisible(0, false);
    header->setRulerVisible(1, false);
    EXPECT_EQ(header->height(), 0);
}

TEST_F(HeaderRulers, DoubleClickEmitsTheRulersIndex)
{
    show();
    QSignalSpy spy(header, qOverload<int>(&TDDatasetHeaderWidget::rulerDoubleClicked));
    // Clicked in reverse order, so a signal that merely counted clicks would not pass.
    QTest::mouseDClick(ruler(1), Qt::LeftButton);
    QTest::mouseDClick(ruler(0), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 0);
}

TEST_F(HeaderRulers, RulersFollowTheView)
{
    show();
    view->setViewRect(QRectF(200.0, 0.0, 800.0, 500.0), Qt::IgnoreAspectRatio);
    const QRectF visible = view->viewRect();
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(ruler(i)->minimum(), visible.left());
        EXPECT_DOUBLE_EQ(ruler(i)->maximum(), visible.right());
    }
}

// Rulers added before the view is set follow it too; a second view takes the rulers from the
// first.
TEST_F(HeaderRulers, RulersFollowTheLastViewSetWheneverAdded)
{
    // This widget gets its ruler before any view, the reverse of the fixture's order.
    auto *early = new TDDatasetHeaderWidget(&window);
    early->addRuler(word(DatasetNameSpace::ChannelWord));
    auto *other = new GraphicsView(false, &window);
    other->setScene(scene);
    early->setView(other);
    // Replaces the first view, whose later movements must no longer reach the ruler.
    early->setView(view);
    window.layout()->addWidget(early);
    window.layout()->addWidget(other);
    show();
    const auto *ruler = early->findChild<Ruler *>();
    ASSERT_TRUE(ruler);
    // In the second row the other view moves to 1200 while the ruler must stay on the range of the
    // followed view, still at 200 from the first row. The third row shows that the followed view
    // is still connected after that.
    const struct
    {
        GraphicsView *moved;
        QRectF rect;
        GraphicsView *followed;
    } cases[] = {
        { view, QRectF(200.0, 0.0, 800.0, 500.0), view },
        { other, QRectF(1200.0, 0.0, 300.0, 500.0), view },
        { view, QRectF(400.0, 0.0, 900.0, 500.0), view },
    };
    for (const auto &c : cases) {
        c.moved->setViewRect(c.rect, Qt::IgnoreAspectRatio);
        const QRectF visible = c.followed->viewRect();
        EXPECT_DOUBLE_EQ(ruler->minimum(), visible.left());
        EXPECT_DOUBLE_EQ(ruler->maximum(), visible.right());
    }
}
