#include "sswindowsource.h"

#include <atomic>

namespace {
// Installed in the GUI thread, read by the calculation's worker threads.
std::atomic<const SSWindowSource *> theSource { nullptr };
} // namespace

const SSWindowSource *SSWindowSource::installed()
{
    return theSource.load();
}

void SSWindowSource::install(const SSWindowSource *source)
{
    theSource.store(source);
}

void SSWindowSource::remove(const SSWindowSource *source)
{
    const SSWindowSource *expected = source;
    theSource.compare_exchange_strong(expected, nullptr);
}
