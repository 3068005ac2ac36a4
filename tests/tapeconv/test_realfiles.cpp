/*
 * Runs the reader and the converter over recorded SEG-D files, as opposed to generated ones. A
 * shared check picks a layout by the revision in the file, compares the file size with what the
 * headers promise, walks through the traces and converts the lot to SEG-Y. Each test then opens
 * the file afresh and compares single header fields with known values; trace fields can be asked
 * for only after a trace has been read.
 */
#include "tapeconvtest.h"

#include "abstractheader.h"
#include "abstracttrace.h"
#include "headerconfiguration.h"
#include "segdfile.h"
#include "segdheader.h"
#include "tapeconvfunction.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>

using namespace tapeconv;

namespace {

// Holds the check that does not depend on the recorder; what is special to one file stays in its
// test.
class RealFileTest : public TapeConvTest
{
protected:
    // Loads a real file when a layout fits its revision and checks that its size is its header
    // plus traces of 20 + 32 x THE + 4 x ns bytes, then converts it; otherwise the load fails.
    void checkFile(const QString &path, int traces, int samples, double intervalMs)
    {
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray head = raw.read(64);
        // The first general header has 32 bytes, so 42 and 43 are bytes 10 and 11 of the second
        // one, where SEG-D keeps its revision. Going through uchar keeps values above 127 from
        // turning negative.
        const bool fits = HeaderConfiguration::instance()->selectInputLayout(uchar(head.at(42)),
                                                                             uchar(head.at(43)), 0);
        SegDFile file;
        if (!fits) {
            EXPECT_FALSE(file.loadFile(path));
            return;
        }
        ASSERT_TRUE(file.loadFile(path));
        EXPECT_EQ(file.traces(), traces);
        EXPECT_EQ(file.trace()->samplesPerTrace(), samples);
        EXPECT_DOUBLE_EQ(file.field("D_G1_I").toDouble(), intervalMs);
        ASSERT_TRUE(file.nextTrace(true));
        const qint64 extensions = qint64(file.field("D_TR_THE", 0, false).toDouble());
        // For the revision 2.1 file this is 20 + 32 x 7 + 4 x 251 = 1248 bytes a trace. The sum
        // holds only if all traces have the same number of extensions and samples.
        EXPECT_EQ(file.header()->headerLength()
                      + qint64(traces) * (20 + 32 * extensions + 4 * samples),
                  raw.size());
        // Starts at 1 because the first trace was already read for its extension count.
        int walked = 1;
        while (file.nextTrace(true))
            ++walked;
        EXPECT_EQ(walked, traces);
        file.close();

        const QString output = m_work.filePath("real.sgy");
        EXPECT_TRUE(tapeConv(path, output));
        // SEG-Y has 3200 bytes of text and 400 of binary header, then 240 bytes before each trace:
        // 3600 + 359 x 1244 = 450196 for the revision 2.1 file.
        EXPECT_EQ(QFileInfo(output).size(), 3600 + qint64(traces) * (240 + 4 * samples));
    }
};

} // namespace

TEST_F(RealFileTest, SercelRevisionOne)
{
    REQUIRE_SHARED_DATA(segd, "segd/sercel.segd");
    // 2001 samples at 1 ms span 2000 ms, the value D_G1_R has below.
    checkFile(segd, 86, 2001, 1.0);
    SegDFile file;
    ASSERT_TRUE(file.loadFile(segd));
    EXPECT_EQ(file.field("D_G1_Y").toDouble(), 8058.0);
    EXPECT_EQ(file.field("D_G1_EX").toDouble(), 128.0);
    EXPECT_EQ(file.field("D_G1_R").toDouble(), 2000.0);
    ASSERT_TRUE(file.nextTrace(true));
    EXPECT_EQ(file.field("D_TR_F").toDouble(), 100.0);
}

TEST_F(RealFileTest, SmartSoloRevisionTwoOne)
{
    REQUIRE_SHARED_DATA(segd, "segd/smartsolo-rev21.segd");
    checkFile(segd, 359, 251, 4.0);
    // Values from the other reader's dump of the same file.
    SegDFile file;
    ASSERT_TRUE(file.loadFile(segd));
    struct Expected
    {
        const char *id;
        double value;
    };
    const Expected header[] = { { "D_G1_F", 0 },   { "D_G1_Y", 8058 }, { "D_G1_YR", 21 },
                                { "D_G1_GH", 2 },  { "D_G1_DY", 128 }, { "D_G1_H", 20 },
                                { "D_G1_MI", 6 },  { "D_G1_STR", 1 },  { "D_G1_CS", 16 },
                                { "D_G1_EC", 32 }, { "D_G1_EX", 32 },  { "D_G1_R", 1000 },
                                { "D_G2_RMJ", 2 }, { "D_G2_RMN", 1 },  { "D_GN_SPI", 2 },
                                { "D_GN_SS", 1 },  { "D_SC_CS", 359 }, { "D_SC_TE", 500 },
                                { "D_SC_THE", 7 }, { "D_SC_VS", 1 },   { "D_SC_MP", -1.0 } };
    for (const Expected &e : header)
        EXPECT_DOUBLE_EQ(file.field(e.id).toDouble(), e.value) << e.id;
    ASSERT_TRUE(file.nextTrace(true));
    const Expected trace[] = { { "D_TR_TN", 1 },   { "D_TR_THE", 7 },  { "D_TRE_RLN", 1 },
                               { "D_TRE_RPN", 1 }, { "D_TRE_RPI", 2 }, { "D_TRE_NBS", 251 } };
    for (const Expected &e : trace)
        EXPECT_DOUBLE_EQ(file.field(e.id).toDouble(), e.value) << e.id;
    // With false as the last argument the 24-bit field gives -1, where the call above gave 1; the
    // layout links it to the extension D_TRE_ERLN.
    EXPECT_DOUBLE_EQ(file.field("D_TRE_RLN", 0, false).toDouble(), -1.0);
}
