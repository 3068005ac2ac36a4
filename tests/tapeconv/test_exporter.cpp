/*
 * Runs whole conversions through TapeConv and checks its signals, its files and its behaviour when
 * stopped, destroyed or given jobs at awkward moments. Most jobs go through addJob() to a worker
 * thread, and wait() brings the test back in step with it; one test uses runJob() on its own
 * thread instead. Slots are connected directly, so they run inside the emitting thread, and
 * several tests use that to hold or stop the worker at a known point. Results are read after the
 * worker has ended, apart from atomics polled while it runs.
 */
#include "tapeconvtest.h"

#include "tapeconv.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QThread>

#include <atomic>

using namespace tapeconv;
using SegDWriter::ChannelSet;
using SegDWriter::Options;

namespace {

// 1200 traces of 11 samples: long enough for progress signals.
Options manyTraces()
{
    Options o;
    o.recordLengthMs = 10;
    o.samples = 11;
    // Two sets of 600 traces. Progress is reported at 500 and 1000, so 1200 traces give exactly
    // two signals.
    o.channelSets = { ChannelSet { 1, 1, 600, 0.0 }, ChannelSet { 1, 2, 600, 0.0 } };
    return o;
}

Options fewTraces()
{
    Options o = manyTraces();
    // A job of 3 traces writes 3600 + 3 * (240 + 44) = 4452 bytes: the SEG-Y file headers, then a
    // 240-byte header and 11 four-byte samples per trace.
    o.channelSets = { ChannelSet { 1, 1, 3, 0.0 } };
    return o;
}

class ExporterTest : public TapeConvTest
{
protected:
    // The input is used as given and must already be a full path, while the output is a bare name
    // placed in the test's work directory.
    ExportJob job(const QString &input, const QString &output) const
    {
        ExportJob j;
        j.inputFiles = QStringList { input };
        j.outputFile = path(output);
        j.layoutName = "FairFieldExport";
        return j;
    }
};

// Records the signals of an exporter, from its worker thread.
struct SignalLog
{
    // The slots keep a pointer to this log, so it must not be copied or moved, and the worker has
    // to be idle before the log goes out of scope.
    explicit SignalLog(AbstractExporter &exporter)
    {
        // The exporter object lives in the test's thread, which runs no event loop. A queued
        // connection would therefore never deliver a signal sent by the worker; a direct one runs
        // the slot at once.
        QObject::connect(
            &exporter, &AbstractExporter::tracesFound, &exporter,
            [this](int value) { found.append(value); }, Qt::DirectConnection);
        QObject::connect(
            &exporter, &AbstractExporter::progressChanged, &exporter,
            [this](int value) { progress.append(value); }, Qt::DirectConnection);
        QObject::connect(
            &exporter, &AbstractExporter::jobFinished, &exporter,
            [this](const QString &path) {
                QMutexLocker locker(&mutex);
                finished.append(path);
                // Counted after the path is stored, so whoever sees the new count can rely on the
                // entry being there.
                ++finishedCount;
            },
            Qt::DirectConnection);
    }

    // Filled without the mutex, so these lists may be read only after wait(), or after a job run
    // on the reading thread.
    QList<int> found;
    QList<int> progress;
    QMutex mutex;
    QStringList finished;
    std::atomic<int> finishedCount { 0 };
};

} // namespace

TEST_F(ExporterTest, SignalsOfAJob)
{
    const QString input = writeSegD("many.segd", manyTraces());
    TapeConv converter;
    SignalLog log(converter);
    converter.addJob(job(input, "many.sgy"));
    converter.addJob(job(path("missing.segd"), "failed.sgy"));
    converter.wait();
    // The missing input still reports 0 traces and still sends jobFinished, so each queued job
    // here leaves one entry in found and one in finished. The extra parentheses keep the macro
    // from splitting its argument at the comma.
    EXPECT_EQ(log.found, (QList<int> { 1200, 0 }));
    EXPECT_EQ(log.progress, (QList<int> { 500, 1000 }));
    EXPECT_EQ(log.finished, (QStringList { path("many.sgy"), path("failed.sgy") }));
    // One failed job is enough, even though the other wrote its file completely.
    EXPECT_FALSE(converter.succeeded());
    EXPECT_EQ(readAll(path("many.sgy")).size(), 3600 + 1200 * (240 + 44));
}

TEST_F(ExporterTest, StopEndsAfterTheCurrentTrace)
{
    const QString input = writeSegD("many.segd", manyTraces());
    TapeConv converter;
    SignalLog log(converter);
    QObject::connect(
        &converter, &AbstractExporter::progressChanged, &converter,
        [&converter, stopped = false](int value) mutable {
            // Stops only once; otherwise the job queued at the end of the test would be stopped at
            // trace 500 as well.
            if (value == 500 && !stopped) {
                stopped = true;
                converter.stopExport();
            }
        },
        Qt::DirectConnection);
    // The first job waits until the second is queued, so that the stop finds it queued.
    QSemaphore queued;
    QObject::connect(
        &converter, &AbstractExporter::tracesFound, &converter,
        [&queued, first = true](int) mutable {
            // Only the first job waits. The semaphore is released once, so a second acquire()
            // would block the worker, and with it wait(), for good.
            if (first)
                queued.acquire();
            first = false;
        },
        Qt::DirectConnection);
    converter.addJob(job(input, "stopped.sgy"));
    converter.addJob(job(input, "dropped.sgy"));
    queued.release();
    converter.wait();
    EXPECT_FALSE(converter.succeeded());
    // Neither the stopped job nor the dropped one sends jobFinished.
    EXPECT_TRUE(log.finished.isEmpty());
    EXPECT_FALSE(QFile::exists(path("dropped.sgy")));
    // A stopped job leaves no partial file, nor its temporary file.
    EXPECT_FALSE(QFile::exists(path("stopped.sgy")));
    // Lists the whole directory, so a leftover temporary file is caught whatever its name.
    EXPECT_EQ(QDir(m_work.path()).entryList(QDir::Files), QStringList { "many.segd" });
    EXPECT_EQ(converter.lastError(), "The conversion was stopped");

    // The exporter takes jobs again afterwards.
    converter.addJob(job(input, "again.sgy"));
    converter.wait();
    EXPECT_TRUE(converter.succeeded());
}

TEST_F(ExporterTest, JobAddedWhileTheWorkerLeavesStillRuns)
{
    const QString input = writeSegD("few.segd", fewTraces());
    TapeConv converter;
    SignalLog log(converter);
    // Hold the worker on its way out: QThread still reports it running while finished() is
    // delivered, after the worker found the queue empty.
    QObject::connect(
        &converter, &QThread::finished, &converter, [] { QThread::msleep(20); },
        Qt::DirectConnection);
    const int jobs = 10;
    for (int k = 0; k < jobs; ++k) {
        // The previous job's jobFinished came as the worker found the queue empty: it is
        // leaving now.
        converter.addJob(job(input, QStringLiteral("out%1.sgy").arg(k)));
        // Turns a job that never starts into a failed check after five seconds instead of a test
        // that hangs.
        const QDeadlineTimer deadline(5000);
        while (log.finishedCount <= k && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        ASSERT_EQ(log.finishedCount, k + 1) << "job " << k << " never ran";
    }
    converter.wait();
    for (int k = 0; k < jobs; ++k)
        EXPECT_EQ(readAll(path(QStringLiteral("out%1.sgy").arg(k))).size(), 3600 + 3 * 284);
}

TEST_F(ExporterTest, DestroyingABusyExporterStopsIt)
{
    // Destroying a running QThread would abort the process; the exporter stops and waits.
    const QString input = writeSegD("many.segd", manyTraces());
    {
        TapeConv converter;
        std::atomic<bool> busy { false };
        QObject::connect(
            &converter, &AbstractExporter::tracesFound, &converter, [&busy](int) { busy = true; },
            Qt::DirectConnection);
        converter.addJob(job(input, "busy.sgy"));
        // Goes on only once the worker is inside the job, so that the destructor at the end of
        // this scope meets a running thread.
        while (!busy)
            QThread::yieldCurrentThread();
    }
    // Stopped or done: never a partial file.
    const qint64 size = readAll(path("busy.sgy")).size();
    // Timing decides which outcome occurs: the worker may finish all 3600 + 1200 * 284 = 344400
    // bytes before the stop reaches it.
    EXPECT_TRUE(size == 0 || size == 3600 + 1200 * (240 + 44)) << size;
    QStringList left = QDir(m_work.path()).entryList(QDir::Files);
    // Does nothing if the output is absent, so one comparison serves both outcomes.
    left.removeOne("busy.sgy");
    EXPECT_EQ(left, QStringList { "many.segd" }); // no temporary file
}

TEST_F(ExporterTest, AJobRunHereConvertsAndReportsAsTheWorkerDoes)
{
    const QString input = writeSegD("many.segd", manyTraces());
    TapeConv worker;
    worker.addJob(job(input, "worker.sgy"));
    worker.wait();
    // The file is the reference for the byte comparison below, so the test ends here if it was not
    // made.
    ASSERT_TRUE(worker.succeeded());

    TapeConv converter;
    SignalLog log(converter);
    QThread *reportedOn = nullptr;
    QObject::connect(
        &converter, &AbstractExporter::jobFinished, &converter,
        [&reportedOn](const QString &) { reportedOn = QThread::currentThread(); },
        Qt::DirectConnection);
    // Returns when the job is done, so the log can be read without wait().
    converter.runJob(job(input, "here.sgy"));
    EXPECT_TRUE(converter.succeeded());
    // Stays null if the signal never comes, so this proves both that it was sent and that it came
    // from the calling thread.
    EXPECT_EQ(reportedOn, QThread::currentThread());
    EXPECT_EQ(log.found, QList<int> { 1200 });
    EXPECT_EQ(log.progress, (QList<int> { 500, 1000 }));
    EXPECT_EQ(log.finished, QStringList { path("here.sgy") });
    EXPECT_EQ(readAll(path("here.sgy")), readAll(path("worker.sgy")));

    // A failure is reported as a queued job's is, and the worker takes jobs afterwards.
    converter.runJob(job(path("missing.segd"), "failed.sgy"));
    EXPECT_FALSE(converter.succeeded());
    EXPECT_FALSE(converter.lastError().isEmpty());
    converter.addJob(job(input, "after.sgy"));
    converter.wait();
    EXPECT_TRUE(converter.succeeded());
}
