/*
 * Checks how jobs run on a thread started for each run and on a worker thread that lasts over many
 * jobs: the signals that come out, the result that is kept, how cancelling reaches the job, and
 * what deletion does in the middle of a job. LambdaJob takes its body from the test, while
 * Recorder and WorkerExits turn signals into values the test can compare. Those signals arrive
 * through the test thread's event loop, so tests that expect them must process events while
 * waiting. Semaphores hold a job at a known point where a test needs it to be still running.
 */
#include "exeabstractexecutor.h"
#include "exeexecutablethread.h"
#include "exeworkerthread.h"
#include "exemessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaType>
#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A job whose body is given by the test.
class LambdaJob : public ExeAbstractExecutor
{
public:
    explicit LambdaJob(std::function<bool(LambdaJob *, ExeSignalRequester *)> body, bool can = true)
        : m_body(std::move(body))
        , m_can(can)
    { }
    bool execute(ExeSignalRequester *requester) override
    {
        // Counted before the body runs, so a value of zero proves that execute was not called at
        // all.
        ++runs;
        return m_body(this, requester);
    }
    bool canExecute(ExeSignalRequester *) const override { return m_can; }

    // Atomic because the job's thread increments it while the test thread may read it.
    std::atomic<int> runs { 0 };

private:
    std::function<bool(LambdaJob *, ExeSignalRequester *)> m_body;
    bool m_can;
};

// Records what reaches it, as text, together with the thread that delivered it.
class Recorder : public QObject
{
    Q_OBJECT
public:
    explicit Recorder(ExeExecutableThread *thread)
    {
        // The recorder is the receiver, so signals emitted on another thread are queued and its
        // slots run in the recorder's own thread.
        connect(thread, &ExeExecutableThread::emitProgress, this, &Recorder::progress);
        connect(thread, &ExeExecutableThread::emitIntermediateProgress, this,
                &Recorder::intermediate);
        // emitMessage has two overloads, so each connection must name the one it means.
        connect(thread, qOverload<const QString &>(&ExeExecutableThread::emitMessage), this,
                &Recorder::text);
        connect(thread,
                qOverload<const ExeMessage &, const QString &>(&ExeExecutableThread::emitMessage),
                this, &Recorder::message);
        connect(thread, &ExeExecutableThread::exited, this, &Recorder::exited);
    }

    QStringList events;
    QList<ExeMessage> messages;
    bool allInOwnThread = true;
    int exitCount = 0;

    // Spins the event loop until the given number of exits arrived (or a generous limit).
    bool waitForExits(int count)
    {
        QElapsedTimer timer;
        timer.start();
        // Events must be processed here, since queued exits are delivered only by this thread's
        // event loop. On timeout the count is still short and the result is false.
        while (exitCount < count && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return exitCount >= count;
    }

private slots:
    void progress(int v) { add(QStringLiteral("progress %1").arg(v)); }
    void intermediate(int v) { add(QStringLiteral("intermediate %1").arg(v)); }
    void text(const QString &t) { add(QStringLiteral("text %1").arg(t)); }
    void message(const ExeMessage &m, const QString &group)
    {
        messages.append(m);
        add(QStringLiteral("message %1 %2 [%3]").arg(m.type()).arg(m.message(), group));
    }
    void exited()
    {
        ++exitCount;
        add(QStringLiteral("exited"));
    }

private:
    void add(const QString &e)
    {
        // Compares the thread running the slot with the one the recorder belongs to; a direct call
        // from the job's thread would clear the flag.
        if (QThread::currentThread() != thread())
            allInOwnThread = false;
        events.append(e);
    }
};

// Polls until the job sees its cancel flag or a generous limit passes.
bool waitForCancel(const ExeAbstractExecutor *job)
{
    QElapsedTimer timer;
    timer.start();
    while (!job->isCancelled() && timer.elapsed() < 20000)
        QThread::msleep(1);
    // Reads the flag again, so a timeout gives false and a job returning this value reports
    // whether the cancel arrived.
    return job->isCancelled();
}

} // namespace

TEST(ExeMessage, KeepsKindAndTextAndCopies)
{
    const ExeMessage m(ExeMessage::Warning, QStringLiteral("low disk"));
    const ExeMessage copy = m;
    EXPECT_EQ(copy.type(), ExeMessage::Warning);
    EXPECT_EQ(copy.message(), QStringLiteral("low disk"));
    EXPECT_EQ(copy, m);

    const int values[] = { ExeMessage::Information, ExeMessage::Warning,  ExeMessage::Error,
                           ExeMessage::Debug,       ExeMessage::Critical, ExeMessage::Separator };
    // Each kind is a separate bit, and these numbers also appear in the texts Recorder builds.
    const int expected[] = { 1, 2, 4, 8, 16, 32 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(values[i], expected[i]);
}

TEST(ExeMessage, MarkedNamesAreDistinctPerKind)
{
    const QString info = ExeMessage::typeNameMarked(ExeMessage::Information);
    const QString warning = ExeMessage::typeNameMarked(ExeMessage::Warning);
    const QString error = ExeMessage::typeNameMarked(ExeMessage::Error);
    EXPECT_FALSE(info.isEmpty());
    EXPECT_NE(info, warning);
    EXPECT_NE(warning, error);
    EXPECT_TRUE(warning.contains(QStringLiteral("Warning")));
}

TEST(ExeMessage, IsRegisteredByTheLibrary)
{
    // A queued signal can carry ExeMessage only if the type is registered, and the test does not
    // register it itself.
    EXPECT_NE(QMetaType::type("ExeMessage"), int(QMetaType::UnknownType));
}

TEST(ExeExecutableThread, SignalSequenceReachesReceiverQueued)
{
    LambdaJob job([](LambdaJob *, ExeSignalRequester *r) {
        r->setProgress(10);
        r->setIntermediateProgress(5);
        r->setText(QStringLiteral("reading"));
        r->setMessage(ExeMessage(ExeMessage::Error, QStringLiteral("bad file")),
                      QStringLiteral("a.sgy"));
        r->setMessage(ExeMessage(ExeMessage::Information, QStringLiteral("done")));
        r->setMessage(ExeMessage(ExeMessage::Separator, QString()));
        r->setProgress(100);
        r->finish();
        return true;
    });
    ExeExecutableThread thread;
    ASSERT_TRUE(thread.setExecutor(&job));
    Recorder recorder(&thread);
    thread.start();
    ASSERT_TRUE(recorder.waitForExits(1));
    // Lets the thread end before its results are read and before the job on the stack is
    // destroyed.
    thread.wait();

    // Kinds appear as numbers: 4 is Error, 1 is Information, and 32 is Separator, whose empty text
    // leaves two spaces. The single "exited" at the end shows that finish() and the end of the job
    // do not each signal one.
    const QStringList expected = { "progress 10",       "intermediate 5",
                                   "text reading",      "message 4 bad file [a.sgy]",
                                   "message 1 done []", "message 32  []",
                                   "progress 100",      "exited" };
    EXPECT_EQ(recorder.events, expected);
    EXPECT_TRUE(recorder.allInOwnThread);
    EXPECT_TRUE(thread.result());
    EXPECT_TRUE(thread.finishedByJob());
}

TEST(ExeExecutableThread, ExitedOncePerRunAlsoForFailedJob)
{
    LambdaJob job([](LambdaJob *, ExeSignalRequester *) { return false; });
    ExeExecutableThread thread;
    thread.setExecutor(&job);
    Recorder recorder(&thread);
    for (int run = 1; run <= 2; ++run) {
        thread.start();
        ASSERT_TRUE(recorder.waitForExits(run));
        thread.wait();
        EXPECT_FALSE(thread.result());
        // The body returned without calling finish(), unlike the job in the test above.
        EXPECT_FALSE(thread.finishedByJob());
    }
    // Delivers anything still queued, so a surplus exit would be counted before the check below.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.exitCount, 2);
    EXPECT_EQ(job.runs, 2);
}

TEST(ExeExecutableThread, RefusedCanExecuteSkipsTheJob)
{
    // The last argument makes canExecute answer false; the body would return true, so a false
    // result can come only from the refusal.
    LambdaJob job([](LambdaJob *, ExeSignalRequester *) { return true; }, false);
    ExeExecutableThread thread;
    thread.setExecutor(&job);
    Recorder recorder(&thread);
    thread.start();
    ASSERT_TRUE(recorder.waitForExits(1));
    thread.wait();
    EXPECT_EQ(job.runs, 0);
    EXPECT_FALSE(thread.result());
}

TEST(ExeExecutableThread, WithoutExecutorStillExits)
{
    ExeExecutableThread thread;
    Recorder recorder(&thread);
    thread.start();
    ASSERT_TRUE(recorder.waitForExits(1));
    thread.wait();
    EXPECT_FALSE(thread.result());
}

TEST(ExeExecutableThread, StartLowersAFlagLeftRaised)
{
    // Starts as true so that the test also fails if the job never runs.
    std::atomic<bool> sawCancelled { true };
    LambdaJob job([&](LambdaJob *self, ExeSignalRequester *) {
        sawCancelled = self->isCancelled();
        return true;
    });
    job.setCancelled(true);
    ExeExecutableThread thread;
    thread.setExecutor(&job);
    thread.start();
    ASSERT_TRUE(thread.wait(20000));
    EXPECT_FALSE(sawCancelled);
}

TEST(ExeExecutableThread, CancelRightAfterStartIsSeen)
{
    LambdaJob job([](LambdaJob *self, ExeSignalRequester *) { return waitForCancel(self); });
    ExeExecutableThread thread;
    thread.setExecutor(&job);
    thread.start();
    // The job may not have begun yet. The flag must therefore be lowered before this call can take
    // effect, because lowering it later would wipe out the cancel.
    thread.cancel();
    // Longer than the 20 seconds waitForCancel allows, so a lost cancel shows as a false result
    // rather than as a thread still running.
    ASSERT_TRUE(thread.wait(30000));
    EXPECT_TRUE(thread.result());
}

TEST(ExeExecutableThread, SetExecutorRefusedWhileRunning)
{
    // The job releases the first semaphore once it is inside and then blocks on the second, so the
    // calls between them surely meet a running job.
    QSemaphore entered, release;
    LambdaJob job([&](LambdaJob *, ExeSignalRequester *) {
        entered.release();
        release.acquire();
        return true;
    });
    LambdaJob other([](LambdaJob *, ExeSignalRequester *) { return true; });
    ExeExecutableThread thread;
    thread.setExecutor(&job);
    thread.start();
    entered.acquire();
    EXPECT_FALSE(thread.setExecutor(&other));
    // A refused call leaves the earlier executor in place.
    EXPECT_EQ(thread.executor(), &job);
    release.release();
    ASSERT_TRUE(thread.wait(20000));
    EXPECT_TRUE(thread.setExecutor(&other));
}

TEST(ExeExecutableThread, DeletingARunningThreadCancelsAndWaits)
{
    QSemaphore entered;
    std::atomic<bool> ended { false };
    LambdaJob job([&](LambdaJob *self, ExeSignalRequester *) {
        entered.release();
        const bool seen = waitForCancel(self);
        ended = true;
        return seen;
    });
    auto *thread = new ExeExecutableThread;
    thread->setExecutor(&job);
    thread->start();
    entered.acquire();
    // The destructor must raise the cancel flag, or the job would poll until its limit, and must
    // wait, or ended might still be false just below.
    delete thread;
    EXPECT_TRUE(ended);
    EXPECT_TRUE(job.isCancelled());
}

// Counts the worker's exits and whether the worker was idle when each arrived.
struct WorkerExits
{
    explicit WorkerExits(ExeWorkerThread *worker)
    {
        // The context object belongs to the test thread, so the lambda is queued to it and count
        // needs no lock. The lambda keeps this and the worker, so neither may go away while exits
        // can still arrive.
        QObject::connect(worker, &ExeWorkerThread::exited, &context, [this, worker] {
            ++count;
            // Once an exit finds the worker busy, this stays false.
            idleOnEveryExit = idleOnEveryExit && !worker->isBusy();
        });
    }
    bool waitFor(int expected)
    {
        return QTest::qWaitFor([&] { return count >= expected; }, 20000);
    }

    QObject context;
    int count = 0;
    bool idleOnEveryExit = true;
};

TEST(ExeWorkerThread, RunsJobsOneAfterAnotherOnOneLastingThread)
{
    ExeWorkerThread worker;
    EXPECT_EQ(worker.threadId(), nullptr) << "no thread before the first job";
    WorkerExits exits(&worker);
    std::atomic<Qt::HANDLE> ranOn { nullptr };
    std::atomic<bool> sameThread { true };
    struct Case
    {
        bool returns;
        bool can;
    };
    // A failing job and a refused one come before the last good one, to show that the worker goes
    // on after both.
    const Case cases[] = { { true, true }, { false, true }, { true, false }, { true, true } };
    int expectedExits = 0;
    for (const Case &c : cases) {
        LambdaJob job(
            [&](LambdaJob *, ExeSignalRequester *requester) {
                const Qt::HANDLE id = QThread::currentThreadId();
                Qt::HANDLE none = nullptr;
                // The first job finds nullptr and stores its thread's id. For later jobs the
                // exchange fails and puts the stored id into none, which is then compared with the
                // current one.
                if (!ranOn.compare_exchange_strong(none, id) && none != id)
                    sameThread = false;
                // The worker passes no requester, so a job run here must not rely on one; a
                // non-null pointer would turn the expected result false.
                return requester == nullptr && c.returns;
            },
            c.can);
        ASSERT_TRUE(worker.launch(&job));
        ASSERT_TRUE(exits.waitFor(++expectedExits));
        // The job lives for one turn of the loop, so the worker must be done with it before the
        // turn ends.
        worker.waitForIdle();
        EXPECT_EQ(job.runs.load(), c.can ? 1 : 0);
        EXPECT_EQ(worker.result(), c.returns && c.can);
    }
    EXPECT_EQ(exits.count, expectedExits) << "one exit per job";
    EXPECT_TRUE(exits.idleOnEveryExit);
    EXPECT_TRUE(sameThread) << "every job on the one worker thread";
    EXPECT_EQ(worker.threadId(), ranOn.load());
    EXPECT_NE(ranOn.load(), QThread::currentThreadId());
}

TEST(ExeWorkerThread, RefusesAJobWhileOneIsInWorkAndLowersAFlagLeftRaised)
{
    ExeWorkerThread worker;
    QSemaphore entered, release;
    LambdaJob blocking([&](LambdaJob *, ExeSignalRequester *) {
        entered.release();
        release.acquire();
        return true;
    });
    LambdaJob other([](LambdaJob *, ExeSignalRequester *) { return true; });
    blocking.setCancelled(true);
    ASSERT_TRUE(worker.launch(&blocking));
    entered.acquire();
    // Checked while the job is held inside, so the flag was lowered by the launch and not by the
    // job's end.
    EXPECT_FALSE(blocking.isCancelled()) << "a flag left by an earlier run does not stop this one";
    EXPECT_TRUE(worker.isBusy());
    EXPECT_FALSE(worker.launch(&other));
    EXPECT_FALSE(worker.launch(&blocking));
    // Cancelling only raises the flag. This body does not look at it and still needs the release
    // below to end.
    worker.cancel();
    EXPECT_TRUE(blocking.isCancelled());
    release.release();
    worker.waitForIdle();
    EXPECT_FALSE(worker.isBusy());
    EXPECT_EQ(other.runs.load(), 0);
    ASSERT_TRUE(worker.launch(&other));
    worker.waitForIdle();
    EXPECT_EQ(other.runs.load(), 1);
}

TEST(ExeWorkerThread, DeletingAWorkerInWorkCancelsAndWaits)
{
    std::atomic<bool> ended { false };
    QSemaphore entered;
    LambdaJob job([&](LambdaJob *self, ExeSignalRequester *) {
        entered.release();
        // Without a cancel, ended stays false and the check after the deletion fails.
        if (!waitForCancel(self))
            return false;
        ended = true;
        return true;
    });
    auto *worker = new ExeWorkerThread;
    ASSERT_TRUE(worker->launch(&job));
    entered.acquire();
    delete worker;
    EXPECT_TRUE(ended);
    // One never given a job has no thread to end.
    delete new ExeWorkerThread;
}

TEST(ExeAbstractExecutor, RunsSynchronouslyWithoutRequester)
{
    // A plain job: the base answers canExecute with true and needs no thread.
    struct PlainJob : ExeAbstractExecutor
    {
        // Starts as true, so finding it false later proves that execute ran and was given null.
        bool gotRequester = true;
        bool execute(ExeSignalRequester *r) override
        {
            gotRequester = r != nullptr;
            return true;
        }
    } job;
    EXPECT_TRUE(job.canExecute(nullptr));
    EXPECT_TRUE(job.execute(nullptr));
    EXPECT_FALSE(job.gotRequester);
    EXPECT_FALSE(job.isCancelled());
    job.setCancelled(true);
    EXPECT_TRUE(job.isCancelled());
}

#include "tst_executor.moc"
