#ifndef THREADOFITSOWN_H
#define THREADOFITSOWN_H

#include <functional>
#include <future>
#include <system_error>

namespace ThreadNameSpace {
// Where work goes that finds no thread to spare.
enum Fallback { HereAndNow, WhenWaitedFor };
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
