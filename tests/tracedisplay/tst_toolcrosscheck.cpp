#include "computefixtures.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolswindowsdatafitter.h"
#include "tdmanagerfixture.h"
#include "tdobjectmanager.h"
#include "tdtoolcalculation.h"
#include "tdtracemanager.h"

#include <gtest/gtest.h>

namespace {

// Shot 1 of the imported survey, as the trace display loads it, with windows over it.
class ToolsOnImportedShot : public TraceManagerTest
{
protected:
    void SetUp() override
    {
        TraceManagerTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        TDObjectManager::createInstance();
        traceManager->activateSeismogram(survey, shot(1));
        traces = traceManager->traces(1);
        ASSERT_EQ(traces.count(), 6);
        fitter.setParameters(&parameters);
        fitter.setTraces(traces);
        fitter.setSampleRate(traceManager->sampleRate());
        fitter.setSampleCount(traceManager->sampleCount());
    }
    void TearDown() override
    {
        TDObjectManager::deleteInstance();
        TraceManagerTest::TearDown();
    }

    TDTraceSet traces;
    TDInteractiveToolsAttributesParameters parameters;
    TDInteractiveToolsWindowsDataFitter fitter;
};

} // namespace

// The windows tool in combined mode gives the values the calculation writes for an attribute of
// the same windows over the same seismogram.
TEST_F(ToolsOnImportedShot, SameValuesAsTheCalculation)
{
    // All samples of all traces, and a slanted window over offsets 15 to 45.
    const int all = ComputeFixtures::rectangle(200, 0, 100, 0, 38000)->id();
    const int slanted = ComputeFixtures::quadrangle(
                            201, { { 15, 4000 }, { 45, 10000 }, { 45, 36000 }, { 15, 30000 } })
                            ->id();
    for (bool smoothing : { true, false }) {
        parameters.setApplySmoothingWindowLength(smoothing);
        TDToolCalculation calculation;
        calculation.addAttributes({ 200, 201 }, { 200 }, parameters);
        calculation.calculate(traces, traceManager->sampleRate(), traceManager->sampleCount());

        fitter.setWindowIds({ all, slanted });
        fitter.setChangedWindowId(-1);
        calculation.expectSpectrumOf(fitter.fit());
        fitter.setWindowIds({ all });
        calculation.expectSignalNoiseOf(fitter.fit());
    }
}
