#include <huborderedwork.h>

#include <QThread>

#include <atomic>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Case
{
    const char *what;
    int makers;
    int ahead;
    int items;
    int stopAt; // the take that answers false; -1: none
};

// Items made at different speeds on several threads still come out in claim order, each slot
// holding one item at a time, and a stopped take ends the work there.
TEST(OrderedWorkTest, TakesInClaimOrder)
{
    const Case cases[] = {
        { "one maker", 1, 1, 50, -1 },
        { "several makers", 4, 16, 500, -1 },
        { "more makers than items", 8, 8, 3, -1 },
        { "no items", 3, 6, 0, -1 },
        { "stopped", 4, 8, 500, 120 },
        { "stopped at once", 2, 4, 100, 0 },
    };
    for (const Case &c : cases) {
        HubOrderedWork work(c.makers, c.ahead);
        std::vector<int> made(size_t(work.ahead()), -1);
        std::vector<std::atomic<int>> inUse(size_t(work.ahead()));
        std::vector<int> claimed;
        std::vector<int> taken;
        std::atomic<bool> overrun { false };
        const bool all = work.run(
            [&](int item) {
                claimed.push_back(item);
                return item < c.items;
            },
            [&](int item) {
                const size_t slot = size_t(item % work.ahead());
                if (inUse[slot]++ != 0)
                    overrun = true;
                // Later items often finish first.
                QThread::usleep(unsigned((item * 37) % 5) * 50);
                made[slot] = item * 3;
            },
            [&](int item) {
                const size_t slot = size_t(item % work.ahead());
                taken.push_back(made[slot] / 3);
                --inUse[slot];
                return item != c.stopAt;
            });
        const int expected = c.stopAt < 0 ? c.items : c.stopAt + 1;
        EXPECT_EQ(all, c.stopAt < 0) << c.what;
        ASSERT_EQ(int(taken.size()), expected) << c.what;
        for (int i = 0; i < expected; ++i)
            EXPECT_EQ(taken[size_t(i)], i) << c.what;
        for (size_t i = 0; i < claimed.size(); ++i)
            EXPECT_EQ(claimed[i], int(i)) << c.what;
        EXPECT_FALSE(overrun) << c.what;
    }
}

} // namespace
