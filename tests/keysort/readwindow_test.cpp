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

} // namespace
