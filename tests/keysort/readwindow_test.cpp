#include "readwindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

class ReadWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("bytes"));
        // Three read-ahead runs and a bit, each byte telling its position.
        bytes.resize(size_t(3 * ReadWindow::maximumAhead + 1234));
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 131) >> 3);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
        file.close();
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
    }
    void TearDown() override
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Reads through WINDOW and checks the bytes against the file's.
    void expectRead(ReadWindow &window, qint64 position, qint64 count)
    {
        std::vector<char> out(size_t(count) + 1, '\x5a');
        ASSERT_TRUE(window.read(fd, position, out.data(), count)) << position << " " << count;
        EXPECT_EQ(std::memcmp(out.data(), bytes.data() + position, size_t(count)), 0)
            << position << " " << count;
        EXPECT_EQ(out[size_t(count)], '\x5a') << "wrote past the end at " << position;
    }

    QTemporaryDir dir;
    QString path;
    std::vector<char> bytes;
    int fd = -1;
};

// Runs of records as the readers make them: consecutive, with gaps (samples after each
// header), jumps back and forth, reads straddling the end of what the window holds.
TEST_F(ReadWindowTest, GivesTheFilesBytesWhateverTheOrder)
{
    const qint64 size = qint64(bytes.size());
    const struct
    {
        const char *name;
        qint64 first;
        qint64 step;
        qint64 count;
        int reads;
    } runs[] = {
        { "consecutive traces", 0, 2640, 2640, 1500 },
        { "samples past each header", 3840, 2640, 2400, 1500 },
        { "small records", 0, 8, 8, 300000 },
        { "scattered far apart", 100, 700001, 240, 4 },
        { "backwards", size - 2640, -2640, 2640, 1000 },
        { "one read larger than the window", 17, 0, 2 * ReadWindow::maximumAhead, 1 },
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.name);
        ReadWindow window;
        for (int i = 0; i < run.reads; ++i) {
            const qint64 position = run.first + i * run.step;
            if (position < 0 || position + run.count > size)
                break;
            expectRead(window, position, run.count);
        }
    }
    // One window serving all of these in turn.
    ReadWindow shared;
    for (const auto &run : runs)
        expectRead(shared, run.first, run.count);
}

TEST_F(ReadWindowTest, ShortReadsAndBadArgumentsFail)
{
    ReadWindow window;
    const qint64 size = qint64(bytes.size());
    std::vector<char> out(8192);
    // Ahead of the end, growing the read-ahead, then over the end.
    for (qint64 p = size - 5 * 1000; p + 1000 <= size; p += 1000)
        expectRead(window, p, 1000);
    EXPECT_FALSE(window.read(fd, size - 10, out.data(), 20));
    EXPECT_EQ(errno, 0);
    EXPECT_FALSE(window.read(fd, size + 100, out.data(), 4));
    EXPECT_EQ(errno, 0);
    EXPECT_FALSE(window.read(-1, 0, out.data(), 4));
    EXPECT_FALSE(window.read(fd, -4, out.data(), 4));
    // Still usable afterwards.
    expectRead(window, 0, 4);
}

// What a cleared or dropped window gives is what the file holds now; a dropped one still knows
// where the last read ended.
TEST_F(ReadWindowTest, ClearedOrDroppedWindowReadsTheFileAnew)
{
    for (const bool drop : { false, true }) {
        SCOPED_TRACE(drop ? "drop" : "clear");
        ReadWindow window;
        for (qint64 p = 0; p < 40 * 2640; p += 2640)
            expectRead(window, p, 2640);
        const char changed[4] = { char(1 + drop), 2, 3, 4 };
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(pwrite(writer, changed, 4, 41 * 2640), 4);
        ::close(writer);
        std::memcpy(bytes.data() + 41 * 2640, changed, 4);
        if (drop) {
            window.drop();
            EXPECT_EQ(window.next(), 40 * 2640);
        } else {
            window.clear();
            EXPECT_EQ(window.next(), -1);
        }
        expectRead(window, 40 * 2640, 2640);
        expectRead(window, 41 * 2640, 2640);
    }
}

// Bytes this process has read through system calls so far; -1 where the system does not say.
qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// Walks one after another through one window, dropped between walks as a new walk drops it: each
// walk reads COUNTS[i] records from where the last ended, or reads the last record again first.
TEST_F(ReadWindowTest, WalksAfterADropGiveTheFilesBytes)
{
    const struct
    {
        const char *name;
        qint64 record;
        bool again; // the walk reads the record the last one ended on again
        std::vector<int> counts;
    } walks[] = {
        { "equal traces", 2640, false, { 300, 300, 300, 300 } },
        { "longer, then shorter traces", 2640, false, { 100, 500, 20, 400 } },
        { "equal index records read again", 8, true, { 1000, 1000, 1000, 1000 } },
        { "index records of every length", 8, true, { 1, 5000, 2, 700, 30000, 3 } },
        { "header records past the end of the file", 2640, false, { 400, 400, 400, 400 } },
    };
    const qint64 size = qint64(bytes.size());
    for (const auto &walk : walks) {
        SCOPED_TRACE(walk.name);
        ReadWindow window;
        qint64 next = 0;
        for (const int count : walk.counts) {
            window.drop();
            qint64 position = walk.again && next > 0 ? next - walk.record : next;
            for (int i = 0; i < count && position + walk.record <= size; ++i) {
                expectRead(window, position, walk.record);
                position += walk.record;
            }
            next = position;
        }
    }
}

// Seismograms of one size, longer than the read-ahead, read one after another: after the first,
// each is read once, not into the next one's traces that its walk reads again.
TEST_F(ReadWindowTest, EqualRunsAfterADropReadNoFurtherThanTheirEnd)
{
    if (bytesReadSoFar() < 0)
        GTEST_SKIP() << "the system does not count the bytes read";
    constexpr qint64 trace = 2640;
    constexpr int traces = 500; // 1.32 MB, beyond maximumAhead
    ASSERT_GT(trace * traces, ReadWindow::maximumAhead);
    ReadWindow window;
    std::vector<char> out(static_cast<size_t>(trace));
    const auto walk = [&](int first) {
        window.drop();
        for (int i = first; i < first + traces; ++i)
            ASSERT_TRUE(window.read(fd, i * trace, out.data(), trace));
    };
    walk(0);
    // What one look at the count reads itself.
    const qint64 first = bytesReadSoFar();
    const qint64 before = bytesReadSoFar();
    const qint64 probe = before - first;
    walk(traces);
    const qint64 read = bytesReadSoFar() - before - probe;
    // A trace that straddles the end of one fill starts the next: read twice in part, at most
    // once per fill.
    EXPECT_GE(read, trace * traces);
    EXPECT_LE(read, trace * traces + 2 * trace);
}

} // namespace
