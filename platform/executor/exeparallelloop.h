#ifndef EXEPARALLELLOOP_H
#define EXEPARALLELLOOP_H

#include "executor_global.h"

#include <functional>
#include <memory>

class QThreadPool;

// A loop over the indexes 0 .. count - 1 shared by the thread that runs it, helpers it offers to
// a thread pool and any thread that joins it. Each index is run once, by whichever thread takes
// it first. The running thread works as well, so the loop ends even when no pool thread is
// free (the pool may be full of tasks that wait for this very loop), and a thread that needs
// the loop's results helps instead of sleeping.
class EXECUTOR_EXPORT ExeParallelLoop
{
public:
    ExeParallelLoop(int count, std::function<void(int)> body);

    // Offers helpers to the pool (none without a pool), works until no index is left and
    // returns when every index is done. Called once.
    void run(QThreadPool *pool);
    // Offers a helper for every index (up to the pool's threads) and returns at once: for a
    // thread that has other work to do before it joins.
    void start(QThreadPool *pool);
    // Works on the indexes nobody has taken yet and returns when every index is done.
    void join();

    // body(0 .. count - 1) on the pool and the calling thread.
    static void run(QThreadPool *pool, int count, std::function<void(int)> body);

private:
    void offer(QThreadPool *pool, int helpers);

    struct Shared;
    std::shared_ptr<Shared> d;
};

#endif // EXEPARALLELLOOP_H
