#include "jsinglechannelprocedure.h"

#include "datasettracelist.h"
#include "exeparallelloop.h"
#include "jrunnable.h"
#include "sysinfo.h"

#include <QThreadPool>

#include <memory>

namespace {

const int RunsPerThread = 4;

} // namespace

JSingleChannelProcedure::JSingleChannelProcedure(JProcedureParameters *parameters)
    : JProcedure(parameters)
{ }

QThreadPool *JSingleChannelProcedure::threadPool()
{
    static QThreadPool *pool = [] {
        static QThreadPool threads;
        threads.setMaxThreadCount(SysInfo::processorCount());
        return &threads;
    }();
    return pool;
}

void JSingleChannelProcedure::prepare()
{
    // Both lists have the same length; a missing list gives nothing to do.
    m_traceCount = input() && output() ? qMin(input()->size(), output()->size()) : 0;
}

void JSingleChannelProcedure::initRunnable(JRunnable *runnable, int i)
{
    runnable->setInputTrace(input()->at(i));
    runnable->setOutputTrace(output()->at(i));
}

bool JSingleChannelProcedure::execute(ExeSignalRequester *)
{
    prepare();
    if (m_traceCount <= 0)
        return true;
    // The traces go in runs of consecutive traces, taken in turn by the pool's threads and this
    // one: a trace takes a few microseconds, about what the pool needs to hand one task over or
    // to wake a thread, so a task per trace or per run kept the threads waiting on the pool. A
    // few runs per thread still even out the load.
    QThreadPool *pool = threadPool();
    const int runs = qMin(m_traceCount, RunsPerThread * pool->maxThreadCount());
    ExeParallelLoop::run(pool, runs, [this, runs](int r) {
        const int end = int(qint64(m_traceCount) * (r + 1) / runs);
        for (int i = int(qint64(m_traceCount) * r / runs); i < end; ++i) {
            const std::unique_ptr<JRunnable> worker(createRunnable());
            initRunnable(worker.get(), i);
            worker->run();
        }
    });
    return true;
}
