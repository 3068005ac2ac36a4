/*
 * Tests a requester that records messages, progress and events on one thread and replays them to a
 * real requester on another. Where a test needs both sides at once, start() runs the recording in
 * its own thread while the test body calls replay(), which is expected to go on until the log is
 * closed, cancelled or stopped. The remaining tests record first and replay afterwards on the same
 * thread.
 */
#include "recordingrequester.h"

#include <hubdeferredrequester.h>

#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The caller owns the thread and has to wait for its end before the pointer goes, since a QThread
// must not be destroyed while it runs.
std::unique_ptr<QThread> start(std::function<void()> work)
{
    std::unique_ptr<QThread> thread(QThread::create(std::move(work)));
    thread->start();
    return thread;
}

ExeMessage message(int i)
{
    return ExeMessage(ExeMessage::Information, QString::number(i));
}

QStringList numbers(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString::number(i);
    return texts;
}

} // namespace

TEST(HubDeferredRequester, ReplaysInOrderAndAsksOncePerRunOfCancelPoints)
{
    HubDeferredRequester log;
    int posted = 0;
    auto recorder = start([&] {
        log.setMessage(message(0));
        log.cancelPoint();
        // This directly follows another cancel point, so the two count as one question. The one
        // after setProgress() starts a new run, which makes two questions in total.
        log.cancelPoint();
        log.setProgress(40);
        log.cancelPoint();
        log.post([&](ExeSignalRequester *) { ++posted; });
        log.setIntermediateProgress(7);
        log.close();
    });
    RecordingRequester target;
    int asked = 0;
    // The count rises from 1, so the condition stays false: it counts the questions without
    // cancelling.
    EXPECT_TRUE(log.replay(&target, [&] { return ++asked < 0; }));
    recorder->wait();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(target.texts(), QStringList("0"));
    EXPECT_EQ(target.progress, QList<int>({ 40 }));
    EXPECT_EQ(target.intermediate, QList<int>({ 7 }));
    EXPECT_EQ(posted, 1);
}

TEST(HubDeferredRequester, ACancelStopsTheReplayAtItsCancelPoint)
{
    HubDeferredRequester log;
    log.setMessage(message(0));
    log.cancelPoint();
    log.setMessage(message(1));
    log.cancelPoint();
    log.setMessage(message(2));
    log.close();
    RecordingRequester target;
    int asked = 0;
    // The second question cancels. Message 1 came before that cancel point and is delivered,
    // message 2 is not.
    EXPECT_FALSE(log.replay(&target, [&] { return ++asked == 2; }));
    EXPECT_EQ(target.texts(), QStringList({ "0", "1" }));
}

TEST(HubDeferredRequester, AnEventCanStopTheReplayAfterItself)
{
    HubDeferredRequester log;
    log.setMessage(message(0));
    // The stop comes from inside the replay, while the event itself runs. replay() then returns
    // false although its cancel check never does.
    log.post([&](ExeSignalRequester *) { log.stop(); });
    log.setMessage(message(1));
    log.close();
    RecordingRequester target;
    EXPECT_FALSE(log.replay(&target, [] { return false; }));
    EXPECT_EQ(target.texts(), QStringList("0"));
}

TEST(HubDeferredRequester, AFullLogHoldsTheRecorderUntilTheReplayMakesRoom)
{
    // With room for 2 entries and 100 messages, the recorder can't finish unless the replay
    // empties the log meanwhile.
    HubDeferredRequester log(2);
    auto recorder = start([&] {
        for (int i = 0; i < 100; ++i)
            log.setMessage(message(i));
        log.close();
    });
    RecordingRequester target;
    EXPECT_TRUE(log.replay(&target, [] { return false; }));
    recorder->wait();
    EXPECT_EQ(target.texts(), numbers(100));
}

TEST(HubDeferredRequester, BatchesKeepTheOrderAndTheCloseHandsOverTheRest)
{
    HubDeferredRequester log(16, 8);
    auto recorder = start([&] {
        for (int i = 0; i < 100; ++i) {
            log.cancelPoint();
            log.setMessage(message(i));
        }
        log.close();
    });
    RecordingRequester target;
    int asked = 0;
    EXPECT_TRUE(log.replay(&target, [&] { return ++asked < 0; }));
    recorder->wait();
    EXPECT_EQ(target.texts(), numbers(100));
    // A message lies between any two cancel points, so none of them merge.
    EXPECT_EQ(asked, 100);
}

TEST(HubDeferredRequester, AbandoningFreesAWaitingRecorder)
{
    HubDeferredRequester log(1);
    auto recorder = start([&] {
        for (int i = 0; i < 3; ++i)
            log.setMessage(message(i));
    });
    // Nothing replays: the recorder waits for room after its first message.
    EXPECT_FALSE(recorder->wait(50));
    log.abandon();
    // The time limit turns a recorder that stays blocked into a failed check.
    EXPECT_TRUE(recorder->wait(10000));
}

TEST(HubDeferredRequester, WithoutTargetOnlyTheJobsOwnEventsRun)
{
    HubDeferredRequester log;
    int posted = 0;
    log.setMessage(message(0));
    // Counts the call only if the event is handed a null target, so 1 means that it ran and saw
    // none.
    log.post([&](ExeSignalRequester *target) { posted += target == nullptr; });
    log.finish();
    log.close();
    EXPECT_TRUE(log.replay(nullptr, [] { return false; }));
    EXPECT_EQ(posted, 1);
}
