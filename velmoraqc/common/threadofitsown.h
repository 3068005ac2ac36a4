#ifndef THREADOFITSOWN_H
#define THREADOFITSOWN_H

#include <functional>
#include <future>
#include <system_error>

#include <pthread.h>

namespace ThreadNameSpace {
// Where work goes that finds no thread to spare.
enum Fallback { HereAndNow, WhenWaitedFor };

// The stack of a thread that asks for no size of its own: half the system's default of 8 MiB.
// An import starts a few threads per file that end with it, while the C library keeps the stacks
// of ended threads for new ones only up to 40 MiB: with 8 MiB stacks a file's threads outgrew
// that, so each start mapped a fresh stack and each end unmapped one, which in a virtual machine
// cost 0.3 ms a start against 0.1 ms with a kept stack, on the way of every field file the
// real-time monitor takes in.
const size_t defaultStackSize = size_t(4) << 20;

// Applies defaultStackSize to the threads started from now on; called first thing in main.
inline void setDefaultStackSize()
{
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0)
        return;
    if (pthread_attr_setstacksize(&attributes, defaultStackSize) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}
} // namespace ThreadNameSpace

// WORK started on a thread of its own; with no thread to spare, done as FALLBACK says.
template<typename Result>
std::future<Result> onThreadOfItsOwn(std::function<Result()> work,
                                     ThreadNameSpace::Fallback fallback = ThreadNameSpace::HereAndNow)
{
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error &) {
        if (fallback == ThreadNameSpace::WhenWaitedFor)
            return std::async(std::launch::deferred, std::move(work));
        std::promise<Result> done;
        done.set_value(work());
        return done.get_future();
    }
}

#endif // THREADOFITSOWN_H
