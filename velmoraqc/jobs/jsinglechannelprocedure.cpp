#include "jsinglechannelprocedure.h"

#include "datasettracelist.h"
#include "jrunnable.h"

#include "jrungroup.h"
#include "sysinfo.h"

#include <QThreadPool>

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
    for (int i = 0; i < m_traceCount; ++i) {
        JRunnable *runnable = createRunnable();
        initRunnable(runnable, i);
        runnable->setGroup(group);
        pool->start(runnable, 0);
    }
    group->wait();
    return true;
}
