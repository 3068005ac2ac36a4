#include "tapeconvtest.h"

#include "readaheadfile.h"

#include <QByteArray>
#include <QVector>

using namespace tapeconv;

namespace {

// Three and a half MiB of bytes that differ from their neighbours, so that a read from the
// wrong place shows.
QByteArray patterned()
{
    QByteArray bytes(7 << 19, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 31 + i / 251) % 253);
    return bytes;
}

// A seek (when at is not -1) and a read of count bytes.
struct Step
{
    qint64 at;
    qint64 count;
};

struct ReadCase
{
    const char *name;
    QVector<Step> steps;
};

class ReadAheadFileTest : public TapeConvTest
{
protected:
    void SetUp() override
    {
        TapeConvTest::SetUp();
        bytes = patterned();
        file.setFileName(writeFile("pattern.bin", bytes));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    }

    QByteArray bytes;
    ReadAheadFile file;
};

} // namespace

TEST_F(ReadAheadFileTest, ReadsWhatTheFileHoldsWhereverTheyStart)
{
    const qint64 size = 7 << 19;
    const QVector<ReadCase> cases = {
        // Traces of a few KiB in sequence cross blocks of every size on their way.
        { "in sequence",
          { { 0, 20 },
            { -1, 4004 },
            { -1, 60000 },
            { -1, 70000 },
            { -1, 200000 },
            { -1, 900000 },
            { -1, 1000000 } } },
        { "across the end of a block", { { 65530, 12 }, { 65536 + 131072 - 3, 7 } } },
        { "back into the block and before it", { { 100000, 10 }, { 99990, 30 }, { 5, 40 } } },
        { "larger than a block", { { 3, 1500000 }, { -1, 10 } } },
        { "far ahead", { { 10, 10 }, { 3000000, 100 } } },
        { "up to the end", { { size - 50, 50 } } },
    };
    for (const ReadCase &c : cases) {
        for (const Step &step : c.steps) {
            if (step.at >= 0) {
                ASSERT_TRUE(file.seek(step.at)) << c.name;
            }
            const qint64 from = file.pos();
            EXPECT_EQ(file.read(step.count), bytes.mid(int(from), int(step.count)))
                << c.name << ": " << step.count << " bytes at " << from;
            EXPECT_EQ(file.pos(), from + step.count) << c.name;
        }
    }
}

TEST_F(ReadAheadFileTest, AReadPastTheEndGivesWhatIsLeft)
{
    ASSERT_TRUE(file.seek(bytes.size() - 10));
    EXPECT_EQ(file.read(100), bytes.right(10));
    EXPECT_TRUE(file.atEnd());
    EXPECT_TRUE(file.read(1).isEmpty());
}

TEST_F(ReadAheadFileTest, ReopenedItReadsTheFileAsItIsNow)
{
    // A block kept from before the close would show the old bytes.
    EXPECT_EQ(file.read(8), bytes.left(8));
    file.close();
    const QByteArray changed(100, 'x');
    writeFile("pattern.bin", changed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(8), changed.left(8));
}

TEST_F(ReadAheadFileTest, LinesAreReadFromWhereTheBlocksLeftOff)
{
    ReadAheadFile text;
    text.setFileName(writeFile("lines.txt", "first\nsecond\nthird\n"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.read(6), QByteArray("first\n"));
    EXPECT_EQ(text.readLine(), QByteArray("second\n"));
    EXPECT_EQ(text.readLine(), QByteArray("third\n"));
}
