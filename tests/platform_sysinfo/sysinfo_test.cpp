#include "noxfilelocker.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// For each page that the BYTES from ADDRESS lie on, whether it is in memory (as mincore tells);
// empty when it cannot tell.
std::vector<bool> residentPages(const void *address, size_t bytes)
{
    const quintptr pageSize = quintptr(sysconf(_SC_PAGE_SIZE));
    const quintptr first = quintptr(address) & ~(pageSize - 1);
    const size_t pages = size_t((quintptr(address) + bytes - first + pageSize - 1) / pageSize);
    std::vector<unsigned char> flags(pages);
    if (mincore(reinterpret_cast<void *>(first), pages * pageSize, flags.data()) != 0)
        return {};
    std::vector<bool> resident;
    for (const unsigned char flag : flags)
        resident.push_back(flag & 1);
    return resident;
}

// A range from the middle of one page to the middle of another brings in the pages it lies on,
// and no other; what was written before stays, and the new pages read as zero.
TEST(SysInfoTest, PopulateMemoryBringsInThePagesOfTheRangeAndKeepsTheirContents)
{
    const size_t pageSize = size_t(sysconf(_SC_PAGE_SIZE));
    const size_t pages = 8;
    char *area = static_cast<char *>(mmap(nullptr, pages * pageSize, PROT_READ | PROT_WRITE,
                                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(area, MAP_FAILED);
    area[2 * pageSize + 5] = 'x';
    ASSERT_EQ(residentPages(area, pages * pageSize),
              std::vector<bool>({ false, false, true, false, false, false, false, false }));
    if (!SysInfo::populateMemory(area + pageSize + 100, 3 * pageSize)) {
        munmap(area, pages * pageSize);
        GTEST_SKIP() << "the system faults pages in only as they are touched";
    }
    EXPECT_EQ(residentPages(area, pages * pageSize),
              std::vector<bool>({ false, true, true, true, true, false, false, false }));
    EXPECT_EQ(area[2 * pageSize + 5], 'x');
    EXPECT_EQ(area[pageSize], 0);
    EXPECT_EQ(area[4 * pageSize + pageSize - 1], 0);
    munmap(area, pages * pageSize);
}

TEST(SysInfoTest, PopulateMemoryOfNothingDoesNothing)
{
    EXPECT_TRUE(SysInfo::populateMemory(nullptr, 4096));
    char byte = 'y';
    EXPECT_TRUE(SysInfo::populateMemory(&byte, 0));
    EXPECT_EQ(byte, 'y');
}

// The minor page faults the process took so far.
long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The faults of allocating, touching and freeing 20 MB in pieces of 100 KB: below the size the
// allocator maps apart, so they come from the heap, whose top it gives back by default.
long faultsOfAllocations()
{
    const long before = minorFaults();
    std::vector<std::unique_ptr<char[]>> pieces;
    for (int i = 0; i < 200; ++i) {
        pieces.emplace_back(new char[100000]);
        std::memset(pieces.back().get(), 1, 100000);
    }
    pieces.clear();
    return minorFaults() - before;
}

// A sanitizer brings an allocator of its own, which these settings do not reach.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(SysInfoTest, FreedMemoryIsKeptForTheNextAllocations)
{
    SysInfo::keepFreedMemory();
    ASSERT_GT(faultsOfAllocations(), 1000);
    // A few for what the test framework touches meanwhile.
    EXPECT_LT(faultsOfAllocations(), 50);
}
#endif

TEST(SysInfoTest, TotalMemoryIsPositiveAndWithinPhysicalMemory)
{
    const quint64 physical = quint64(sysconf(_SC_PHYS_PAGES)) * quint64(sysconf(_SC_PAGE_SIZE));
    const quint64 total = SysInfo::totalMemory();
    EXPECT_GT(total, 0u);
    EXPECT_LE(total, physical);
}

// Pinned to one CPU, as under taskset -c, the count is 1; with the mask restored it is what the
// mask holds again.
TEST(SysInfoTest, ProcessorCountFollowsTheAffinityMask)
{
    cpu_set_t saved;
    CPU_ZERO(&saved);
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(SysInfo::processorCount(), CPU_COUNT(&saved));
    int first = 0;
    while (!CPU_ISSET(first, &saved))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int pinned = SysInfo::processorCount();
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(pinned, 1);
    EXPECT_EQ(SysInfo::processorCount(), CPU_COUNT(&saved));
}

class CgroupTree : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    void put(const QString &relative, const QByteArray &content)
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    quint64 limit()
    {
        return SysInfo::cgroupMemoryLimit(dir.filePath("root"), dir.filePath("cgroup"));
    }

    QTemporaryDir dir;
};

TEST_F(CgroupTree, UnifiedHierarchy)
{
    const struct
    {
        const char *childLimit; // null: file absent
        const char *parentLimit;
        quint64 expected;
    } cases[] = {
        { "max\n", "max\n", 0 },
        { "1073741824\n", "max\n", 1073741824 },
        { "max\n", "536870912\n", 536870912 },
        { "1073741824\n", "536870912\n", 536870912 },
        { nullptr, nullptr, 0 },
        { "garbage", nullptr, 0 },
    };
    for (const auto &c : cases) {
        QDir(dir.filePath("root")).removeRecursively();
        put("cgroup", "0::/app.slice/job.scope\n");
        QDir().mkpath(dir.filePath("root/app.slice/job.scope"));
        if (c.childLimit)
            put("root/app.slice/job.scope/memory.max", c.childLimit);
        if (c.parentLimit)
            put("root/app.slice/memory.max", c.parentLimit);
        EXPECT_EQ(limit(), c.expected) << (c.childLimit ? c.childLimit : "-") << " / "
                                       << (c.parentLimit ? c.parentLimit : "-");
    }
}

TEST_F(CgroupTree, LegacyHierarchy)
{
    put("cgroup", "12:cpu,cpuacct:/\n5:memory:/docker/abc\n");
    put("root/memory/docker/abc/memory.limit_in_bytes", "9223372036854771712\n");
    EXPECT_EQ(limit(), 0u); // the huge value means no limit
    put("root/memory/docker/abc/memory.limit_in_bytes", "2147483648\n");
    EXPECT_EQ(limit(), 2147483648u);
}

TEST_F(CgroupTree, LegacyLimitAtTheControllerRoot)
{
    put("cgroup", "5:memory:/\n");
    put("root/memory/memory.limit_in_bytes", "4294967296\n");
    EXPECT_EQ(limit(), 4294967296u);
}

TEST_F(CgroupTree, MissingFilesMeanNoLimit)
{
    EXPECT_EQ(limit(), 0u); // no cgroup file at all
    put("cgroup", "0::/\n");
    EXPECT_EQ(limit(), 0u); // no memory.max at the root
}

class LockerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("index.idx");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(LockerTest, ASecondLockerInTheSameProcessSeesTheLock)
{
    NoxFileLocker first(path);
    NoxFileLocker second(path);
    EXPECT_FALSE(second.isLocked());
    ASSERT_TRUE(first.lock());
    EXPECT_TRUE(first.isLocked());
    EXPECT_TRUE(second.isLocked());
    EXPECT_FALSE(second.lock());
    first.unlock();
    EXPECT_FALSE(second.isLocked());
    EXPECT_TRUE(second.lock());
    EXPECT_FALSE(first.lock());
}

TEST_F(LockerTest, DeletingTheLockerReleasesTheLock)
{
    NoxFileLocker observer(path);
    auto holder = std::make_unique<NoxFileLocker>(path);
    ASSERT_TRUE(holder->lock());
    EXPECT_TRUE(observer.isLocked());
    holder.reset();
    EXPECT_FALSE(observer.isLocked());
}

TEST_F(LockerTest, MissingFileCannotBeLocked)
{
    NoxFileLocker locker(dir.filePath("absent.idx"));
    EXPECT_FALSE(locker.lock());
    EXPECT_FALSE(locker.isLocked());
    NoxFileLocker unnamed;
    EXPECT_FALSE(unnamed.lock());
    unnamed.setFileName(path);
    EXPECT_TRUE(unnamed.lock());
    unnamed.setFileName(dir.filePath("absent.idx")); // releases the held lock
    NoxFileLocker other(path);
    EXPECT_FALSE(other.isLocked());
}

} // namespace
