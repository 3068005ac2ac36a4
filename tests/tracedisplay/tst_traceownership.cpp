#include "tdfixture.h"
#include "tdmanagerfixture.h"

#include "datasettrace.h"
#include "tdtracemanager.h"
#include "tdtraceslayer.h"

// The traces layer and the trace manager share the traces: whatever the manager replaces, the
// layer draws what it holds until it is handed the new set.
class TraceOwnership : public TraceManagerTest
{
protected:
    void SetUp() override
    {
        TraceManagerTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        parameters.setVisualizationMethod(1);
        display.reset(new TestDisplay(&parameters));
    }
    void TearDown() override
    {
        display.reset();
        TraceManagerTest::TearDown();
    }
    // What the window does on changed(): hand the traces of a kind to the layer.
    void handOver(int kind = 1)
    {
        display->show(traceManager->traces(kind), traceManager->sampleRate());
        display->layer()->setAmplitude(2);
    }
    QImage picture() const { return display->render(QRectF(0, 0, 1100, 38000), QSize(220, 76)); }

    TDTracesLayerParameters parameters;
    QScopedPointer<TestDisplay> display;
};

TEST_F(TraceOwnership, ARepaintDuringTheNextBuildShowsThePreviousSeismogram)
{
    traceManager->activateSeismogram(survey, shot(1));
    handOver();
    const QImage before = picture();
    const int alive = DatasetTrace::instanceCount();

    removeIndexes();
    // Repaints while the build processes events, at its start and with each progress report.
    QList<QImage> during;
    const auto repaint = [&] {
        display->layer()->modify();
        during << picture();
    };
    QObject::connect(traceManager, &TDTraceManager::buildIndexesStarted, repaint);
    QObject::connect(traceManager, &TDTraceManager::indexProgressChanged, repaint);
    traceManager->activateSeismogram(survey, shot(2));
    ASSERT_FALSE(during.isEmpty());
    for (const QImage &image : qAsConst(during))
        EXPECT_EQ(image, before);

    // Both seismograms live until the layer takes the new one.
    EXPECT_EQ(DatasetTrace::instanceCount(), alive + 4);
    handOver();
    EXPECT_EQ(DatasetTrace::instanceCount(), alive - 6 + 4);
    EXPECT_NE(picture(), before);
}

TEST_F(TraceOwnership, AnotherProcessingKindKeepsTheShownTracesAlive)
{
    traceManager->activateSeismogram(survey, shot(1));
    handOver(2);
    const QImage agc = picture();
    const int alive = DatasetTrace::instanceCount();

    // The manager replaces its cache; the layer still draws the AGC traces.
    traceManager->traces(3);
    EXPECT_EQ(DatasetTrace::instanceCount(), alive + 6);
    display->layer()->modify();
    EXPECT_EQ(picture(), agc);

    handOver(3);
    EXPECT_EQ(DatasetTrace::instanceCount(), alive);
}
