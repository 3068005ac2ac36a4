/*
 * Builds ten short traces and a long shot in SEG-Y form, imports them as survey S1 and hands the
 * tests the trace manager singleton. SetUp works in stages that each need the one before: base
 * setup, opening the store, import, then the manager. The static helpers read one header word from
 * each trace in list order, so a test can compare a sorted set with the order in the file.
 */
#include "tdmanagerfixture.h"

#include "datasetnamespace.h"
#include "tdtracemanager.h"

#include <QDir>

using namespace TraceFixtures;

void TraceManagerTest::SetUp()
{
    ImportTest::SetUp();
    // An ASSERT inside a called function only leaves that function, so the fatal flag is checked
    // here before going on.
    ASSERT_FALSE(HasFatalFailure());
    openStore(shotKeys());
    ASSERT_FALSE(HasFatalFailure());
    SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 20;
    fixture.sampleInterval = 2000;
    const int channels[] = { 3, 1, 2, 3, 1, 2 };
    const int offsetValues[] = { 30, 10, 20, 5, 50, 40 };
    for (int t = 0; t < 10; ++t) {
        // Traces 0 to 5 take the shuffled tables; traces 6 to 9 are in order, so t = 7 gives
        // channel 2 and offset 200.
        const int ffid = t < 6 ? 1 : 2;
        const int channel = t < 6 ? channels[t] : t - 5;
        const int offset = t < 6 ? offsetValues[t] : 100 * channel;
        SegyTrace trace;
        trace.words4 = { { 8, ffid },     { 12, channel }, { 36, offset },   { 72, 1000 * ffid },
                         { 80, 10 * t },  { 180, ffid },   { 184, channel }, { 188, 1 },
                         { 192, 2 } };
        // A sawtooth from -2 to 2, raised by 0.25 per trace so that traces differ: t = 4, k = 3
        // gives 2 - 2 + 1 = 1.
        for (int k = 0; k < fixture.sampleCount; ++k)
            trace.samples.append(((t + k) % 5) - 2 + 0.25 * t);
        fixture.traces.append(trace);
    }
    // A long shot 3, so that an index build takes long enough to report progress.
    for (int t = 0; t < 3000; ++t) {
        SegyTrace trace;
        trace.words4 = { { 8, 3 }, { 12, t + 1 }, { 36, t }, { 72, 3000 }, { 180, 3 } };
        trace.samples = QVector<double>(fixture.sampleCount, 0.5);
        fixture.traces.append(trace);
    }
    const QString file = writeSegy(QStringLiteral("s1.sgy"), fixture);
    ASSERT_TRUE(runImport({ file }, { QStringLiteral("S1") }, nullptr));
    survey = datasetId(QStringLiteral("S1"));
    ASSERT_GE(survey, 0);
    traceManager = TDTraceManager::instance();
}

void TraceManagerTest::TearDown()
{
    // The manager is a singleton, so each test must drop it, and does so before the base teardown
    // runs.
    TDTraceManager::deleteInstance();
    ImportTest::TearDown();
}

SSKeysData TraceManagerTest::shot(int ffid) const
{
    // Needs the store that SetUp opened, since the key format comes from it.
    SSKeysData keys(store->keysFormat());
    keys.setValue(0, ffid);
    return keys;
}

// Returns void because ASSERT_TRUE needs that; the first file that cannot be removed ends the
// loop.
void TraceManagerTest::removeIndexes() const
{
    QDir folder(datasetFolder(QStringLiteral("S1")));
    for (const QString &name : folder.entryList(
             { QStringLiteral("*.idx"), QStringLiteral("*.dop"), QStringLiteral("*.val") },
             QDir::Files))
        ASSERT_TRUE(folder.remove(name));
}

QList<int> TraceManagerTest::words(const TDTraceSet &traces, const QString &word)
{
    QList<int> values;
    for (const DatasetTrace *trace : traces.list())
        values.append(int(trace->headerValue(word)));
    return values;
}

QList<int> TraceManagerTest::offsets(const TDTraceSet &traces)
{
    return words(traces, DatasetNameSpace::toString(DatasetNameSpace::OffsetWord));
}
