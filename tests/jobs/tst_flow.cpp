/*
 * Runs jobs of one or more procedures, or none, over lists of traces through JFlow and checks the
 * samples, the reports and the number of live traces. A flow is given its procedures and traces,
 * executed, and then asked for its output. The tests own the input, the output and the procedures,
 * and release them by hand at the end. Expected samples come from running the same procedures
 * directly, without a flow.
 */
#include "exeexecutablethread.h"
#include "exemessage.h"
#include "jaanprocedure.h"
#include "jagcprocedure.h"
#include "jdanprocedure.h"
#include "jflow.h"
#include "jobtraces.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

using namespace JobTraces;

namespace {

// Keeps what a job reports, in order.
class RecordingRequester : public ExeSignalRequester
{
public:
    // One list for all kinds of report, so a test can compare the full sequence, and an unexpected
    // call shows up as an extra entry.
    QStringList calls;
    void setProgress(int p) override { calls << QStringLiteral("progress %1").arg(p); }
    void setIntermediateProgress(int p) override
    {
        calls << QStringLiteral("intermediate %1").arg(p);
    }
    void setText(const QString &t) override { calls << QStringLiteral("text ") + t; }
    void setMessage(const ExeMessage &m, const QString &g) override
    {
        // The two-argument arg() fills %2 and %3 in one pass, so a percent sign inside the message
        // is not mistaken for the group's place. The brackets tell this overload apart from the
        // one without a group.
        calls << QStringLiteral("message %1 %2 [%3]").arg(m.type()).arg(m.message(), g);
    }
    void setMessage(const ExeMessage &m) override
    {
        calls << QStringLiteral("message %1 %2").arg(m.type()).arg(m.message());
    }
    void finish() override { calls << QStringLiteral("finish"); }
};

// A job of AGC (200 ms) then DAN (600 ms), set up for 2 ms traces.
JProcedures agcThenDan()
{
    auto *agc = new JAgcProcedure;
    agc->setSampleInterval(2000);
    agc->setAmplitude(1000.0f);
    auto *dan = new JDanProcedure;
    dan->setSampleInterval(2000);
    dan->setAmplitude(1000.0f);
    JProcedures job;
    job << agc << dan;
    return job;
}

// Runs one procedure on one trace and returns the resulting samples. With copy, the input is a
// separate trace that stays unchanged while the output is written; without it, the procedure reads
// and writes the same trace.
QVector<float> runDirect(JProcedure *procedure, const QVector<float> &x, bool copy)
{
    DatasetTraceList list = makeList({ x });
    DatasetTraceList input = copy ? list.clone() : list;
    procedure->setInput(&input);
    procedure->setOutput(&list);
    procedure->execute(nullptr);
    const QVector<float> result = samplesOf(list.first());
    // Without a copy both lists hold the same trace, so only one of them may be cleared.
    if (copy)
        input.clear();
    list.clear();
    return result;
}

} // namespace

TEST(JFlow, EmptyJobGivesACopyAndTheFinishingCall)
{
    DatasetTraceList input = makeList({ { 1, 2, 3 }, { -4, 5 } });
    JFlow flow;
    flow.setTraces(&input);
    RecordingRequester requester;
    EXPECT_TRUE(flow.execute(&requester));
    DatasetTraceList output = flow.outputTraces();
    ASSERT_EQ(output.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Compares the traces themselves and not their contents: even with nothing to do, the flow
        // hands back new ones.
        EXPECT_NE(output[i], input[i]);
        EXPECT_EQ(samplesOf(output[i]), samplesOf(input[i]));
    }
    EXPECT_EQ(requester.calls, QStringList({ "finish" }));
    output.clear();
    input.clear();
}

TEST(JFlow, AgcThenDanLeavesInputAndReleasesTheCopy)
{
    const QVector<QVector<float>> samples = { randomSamples(700, 11), randomSamples(700, 12),
                                              randomSamples(700, 13) };
    DatasetTraceList input = makeList(samples);
    JProcedures job = agcThenDan();
    JFlow flow;
    flow.setProcedures(job);
    flow.setTraces(&input);

    // Counted after the input exists, so the difference shows only what the flow creates and
    // keeps.
    const int before = DatasetTrace::instanceCount();
    RecordingRequester requester;
    EXPECT_TRUE(flow.execute(&requester));
    // Only the three output traces are new: the copy made for AGC is gone.
    EXPECT_EQ(DatasetTrace::instanceCount(), before + 3);

    DatasetTraceList output = flow.outputTraces();
    ASSERT_EQ(output.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(sameBits(samplesOf(input[i]), samples[i])) << "input changed " << i;
        // Rebuilds the job by hand: AGC on a copy of the input, then DAN in place on AGC's result.
        // The samples must agree bit for bit, with no tolerance.
        const QVector<float> agcOut = runDirect(job[0], samples[i], true);
        EXPECT_TRUE(sameBits(samplesOf(output[i]), runDirect(job[1], agcOut, false))) << i;
    }
    EXPECT_EQ(requester.calls,
              QStringList({ "message 1 Step 1 (from 2). Procedure 'Automatic Gain Control' is in "
                            "progress...",
                            "message 1 Step 2 (from 2). Procedure 'Dynamic Ampitudes "
                            "Normalization' is in progress...",
                            "finish" }));

    // The flow never frees what it handed over or what it was given.
    flow.execute(nullptr);
    // Three traces from the first run are still held and three more come from the second. The
    // count also relies on runDirect having released its own.
    EXPECT_EQ(DatasetTrace::instanceCount(), before + 6);
    DatasetTraceList second = flow.outputTraces();
    second.clear();
    output.clear();
    input.clear();
    qDeleteAll(job);
}

// In place, the traces given are processed and handed back, with the samples a copying run
// gives; AGC's copy of the input is still made and released.
TEST(JFlow, InPlaceGivesTheSamplesOfACopyingRun)
{
    const QVector<QVector<float>> samples = { randomSamples(700, 21), randomSamples(700, 22) };
    DatasetTraceList copied = makeList(samples);
    JProcedures job = agcThenDan();
    JFlow flow;
    flow.setProcedures(job);
    flow.setTraces(&copied);
    flow.execute(nullptr);
    // Kept as the reference for the in-place run, which overwrites its own input.
    DatasetTraceList expected = flow.outputTraces();

    DatasetTraceList input = makeList(samples);
    const int before = DatasetTrace::instanceCount();
    flow.setInPlace(true);
    flow.setTraces(&input);
    EXPECT_TRUE(flow.execute(nullptr));
    // No trace is gained or lost: the output is the input, and the temporary copy is already gone.
    EXPECT_EQ(DatasetTrace::instanceCount(), before);
    const DatasetTraceList output = flow.outputTraces();
    ASSERT_EQ(output, input);
    for (int i = 0; i < samples.size(); ++i)
        EXPECT_TRUE(sameBits(samplesOf(output[i]), samplesOf(expected[i]))) << i;
    // This releases the output as well, since both lists hold the same traces. Clearing the output
    // too would release them twice.
    input.clear();
    expected.clear();
    copied.clear();
    qDeleteAll(job);
}

TEST(JFlow, StepMessageTextForThreeSteps)
{
    JProcedures job = agcThenDan();
    job << new JAanProcedure;
    DatasetTraceList input = makeList({ { 1, 2, 3, 4 } });
    JFlow flow;
    flow.setProcedures(job);
    flow.setTraces(&input);
    RecordingRequester requester;
    flow.execute(&requester);
    // Three step messages and the finishing call. Only the first and third texts are compared, to
    // show that the total follows the number of procedures.
    ASSERT_EQ(requester.calls.size(), 4);
    EXPECT_EQ(requester.calls[0],
              "message 1 Step 1 (from 3). Procedure 'Automatic Gain Control' is in progress...");
    EXPECT_EQ(requester.calls[2],
              "message 1 Step 3 (from 3). Procedure 'Average Amplitudes Normalization' is in "
              "progress...");
    DatasetTraceList output = flow.outputTraces();
    output.clear();
    input.clear();
    qDeleteAll(job);
}

TEST(JFlow, RunsInAnExecutableThread)
{
    DatasetTraceList input = makeList({ randomSamples(300, 1), randomSamples(300, 2) });
    JProcedures job = agcThenDan();
    JFlow flow;
    flow.setProcedures(job);
    flow.setTraces(&input);

    // Declared after the flow, so it is destroyed first and never outlives the executor it points
    // to.
    ExeExecutableThread thread;
    thread.setExecutor(&flow);
    QStringList received;
    bool exited = false;
    QObject receiver;
    QObject::connect(
        &thread, qOverload<const ExeMessage &, const QString &>(&ExeExecutableThread::emitMessage),
        &receiver, [&](const ExeMessage &m, const QString &group) {
            received << m.message() + QStringLiteral("|") + group;
        });
    QObject::connect(&thread, &ExeExecutableThread::exited, &receiver, [&] { exited = true; });
    thread.start();
    QElapsedTimer timer;
    timer.start();
    // Signals emitted in the worker are queued for the receiver, which lives in this thread, so
    // they arrive only while events are processed here. The 30 second limit keeps a stuck job from
    // hanging the test.
    while (!exited && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(exited);
    // The exit signal can arrive before the thread has fully ended, so its results are read only
    // after waiting for it.
    thread.wait();

    EXPECT_TRUE(thread.result());
    EXPECT_TRUE(thread.finishedByJob());
    EXPECT_EQ(
        received,
        QStringList({ "Step 1 (from 2). Procedure 'Automatic Gain Control' is in progress...|",
                      "Step 2 (from 2). Procedure 'Dynamic Ampitudes Normalization' is in "
                      "progress...|" }));
    DatasetTraceList output = flow.outputTraces();
    EXPECT_EQ(output.size(), 2);
    output.clear();
    input.clear();
    qDeleteAll(job);
}
