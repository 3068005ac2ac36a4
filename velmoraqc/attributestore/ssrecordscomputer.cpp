#include "ssrecordscomputer.h"

#include "ssgeophysicalattributesthread.h"
#include "sstechnicalattributesthread.h"

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// The attribute threads that compute one record, and the end of their work.
struct Pair
{
    SSGeophysicalAttributesThread geophysical;
    SSTechnicalAttributesThread technical;
    QSemaphore done;
};

} // namespace

struct SSRecordsComputer::Private
{
    std::vector<std::unique_ptr<Pair>> pairs;
    int next = 0;
    bool inCallingThread = false;
    QThreadPool computing; // after the pairs, so that its work ends before them
};

SSRecordsComputer::SSRecordsComputer(const AttributesFormat *format,
                                     const AttributesParameters *geophysical,
                                     const AttributesParameters *technical,
                                     const SSWindowSnapshot *windows, int threads, bool spread)
    : d(new Private)
{
    d->inCallingThread = threads == 0;
    threads = std::max(threads, 1);
    for (int i = 0; i < 2 * threads; ++i) {
        auto pair = std::make_unique<Pair>();
        pair->geophysical.setFormat(format);
        pair->geophysical.setParameters(geophysical);
        pair->geophysical.setWindowSnapshot(windows);
        pair->geophysical.setRunnablesInCallingThread(!spread);
        pair->technical.setFormat(format);
        pair->technical.setParameters(technical);
        pair->technical.setWorkersInCallingThread(!spread);
        // Run after the geophysical thread on the same traces, the technical one takes the
        // traces' finiteness from it instead of testing every sample again.
        pair->technical.setFiniteTraces(&pair->geophysical.finiteTraces());
        d->pairs.push_back(std::move(pair));
    }
    d->computing.setMaxThreadCount(threads);
    // Starting threads for each of the many records cost more than some of their attributes.
    d->computing.setExpiryTimeout(-1);
}

SSRecordsComputer::~SSRecordsComputer()
{
    d->computing.waitForDone();
    delete d;
}

int SSRecordsComputer::capacity() const
{
    return int(d->pairs.size());
}

int SSRecordsComputer::start(DatasetTraceList *traces, int sampleRate, int sampleCount,
                             AttributesData *data)
{
    const int ticket = d->next;
    d->next = (d->next + 1) % capacity();
    Pair *pair = d->pairs[size_t(ticket)].get();
    for (SSAttributesThread *thread :
         std::initializer_list<SSAttributesThread *> { &pair->geophysical, &pair->technical }) {
        thread->setTraces(traces);
        thread->setSampleRate(sampleRate);
        thread->setSampleCount(sampleCount);
        thread->setData(data);
    }
    const auto compute = [pair] {
        pair->geophysical.compute();
        pair->technical.compute();
        pair->done.release();
    };
    if (d->inCallingThread)
        compute();
    else
        d->computing.start(compute);
    return ticket;
}

void SSRecordsComputer::wait(int ticket)
{
    d->pairs[size_t(ticket)]->done.acquire();
}
