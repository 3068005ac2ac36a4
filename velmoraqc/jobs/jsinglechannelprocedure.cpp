#include "jsinglechannelprocedure.h"

#include "datasettracelist.h"
#include "jrunnable.h"

#include "jrungroup.h"
#include "sysinfo.h"

#include <QThreadPool>

#include <memory>
#include <vector>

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
    // Shared with the workers, so it outlives this call until the last worker let go of it.
    const auto group = std::make_shared<JRunGroup>(m_traceCount);
    QThreadPool *pool = threadPool();
    // The workers go to the pool in runs of consecutive traces: a trace takes a few
    // microseconds, about what the pool needs to hand one task over, so with a task per trace
    // the threads mostly waited on the pool. A few runs per thread still even out the load.
    const int runs = qMin(m_traceCount, RunsPerThread * pool->maxThreadCount());
    for (int r = 0; r < runs; ++r) {
        const int end = int(qint64(m_traceCount) * (r + 1) / runs);
        auto workers = std::make_shared<std::vector<std::unique_ptr<JRunnable>>>();
        for (int i = int(qint64(m_traceCount) * r / runs); i < end; ++i) {
            workers->emplace_back(createRunnable());
            initRunnable(workers->back().get(), i);
            workers->back()->setGroup(group);
        }
        pool->start([workers] {
            for (const std::unique_ptr<JRunnable> &worker : *workers)
                worker->run();
        });
    }
    group->wait();
    return true;
}
