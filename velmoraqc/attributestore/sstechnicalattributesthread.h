#ifndef SSTECHNICALATTRIBUTESTHREAD_H
#define SSTECHNICALATTRIBUTESTHREAD_H

#include "ssattributesthread.h"

#include <optional>
#include <vector>

#include <QVector>

// Computes the technical attributes of one seismogram: zero traces, noise traces, their
// percentage and the technical quality coefficient. The two trace tests run in two workers at
// the same time.
class SSTechnicalAttributesThread : public SSAttributesThread
{
public:
    SSTechnicalAttributesThread();
    ~SSTechnicalAttributesThread() override;

    // What run() does, in the calling thread.
    void compute();
    // With true, compute() runs the two trace tests in the calling thread, one after the
    // other, instead of side by side on the thread's pool.
    void setWorkersInCallingThread(bool on);
    // Whether the samples of each trace are all finite, where a geophysical thread has tested
    // them already (SSGeophysicalAttributesThread::finiteTraces, read when compute() runs after
    // it on the same traces); the zero-trace test tests the others. Null: it tests every trace.
    void setFiniteTraces(const std::vector<std::optional<bool>> *finite);

    // The longest run of consecutive set flags, also one that reaches the last flag.
    static int longestRun(const QVector<bool> &flags);

protected:
    void run() override;

private:
    struct Private;
    Private *d;
};

#endif // SSTECHNICALATTRIBUTESTHREAD_H
