#include "exeparallelloop.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QWaitCondition>
#include <algorithm>
#include <atomic>

struct ExeParallelLoop::Shared
{
    std::function<void(int)> body;
    int count = 0;
    std::atomic<int> next { 0 };
    QMutex mutex;
    QWaitCondition finished;
    int done = 0; // under the mutex

    // Runs the indexes not taken yet. A helper that starts after the end finds none and never
    // touches the body, whose captures may be gone by then.
    void work()
    {
        int ran = 0;
        for (int i = next++; i < count; i = next++) {
            body(i);
            ++ran;
        }
        if (ran == 0)
            return;
        QMutexLocker locker(&mutex);
        done += ran;
        if (done == count)
            finished.wakeAll();
    }

    void wait()
    {
        QMutexLocker locker(&mutex);
        while (done < count)
            finished.wait(&mutex);
    }
};

ExeParallelLoop::ExeParallelLoop(int count, std::function<void(int)> body)
    : d(std::make_shared<Shared>())
{
    d->body = std::move(body);
    d->count = std::max(count, 0);
}

void ExeParallelLoop::run(QThreadPool *pool)
{
    offer(pool, pool ? std::min(pool->maxThreadCount(), d->count) - 1 : 0);
    join();
}

void ExeParallelLoop::start(QThreadPool *pool)
{
    offer(pool, pool ? std::min(pool->maxThreadCount(), d->count) : 0);
}

void ExeParallelLoop::offer(QThreadPool *pool, int helpers)
{
    for (int i = 0; i < helpers; ++i) {
        // The helper holds the shared state, so it may start after this loop object is gone.
        std::shared_ptr<Shared> shared = d;
        pool->start([shared] { shared->work(); });
    }
}

void ExeParallelLoop::join()
{
    d->work();
    d->wait();
}

void ExeParallelLoop::run(QThreadPool *pool, int count, std::function<void(int)> body)
{
    ExeParallelLoop(count, std::move(body)).run(pool);
}
