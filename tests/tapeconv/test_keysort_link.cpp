// keysort and tapeconv both export a class named AbstractFile; one process uses both.
#include "segdwriter.h"

#include "segdfile.h" // tapeconv
#include "segyfile.h" // keysort
#include "tapeconvfunction.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The tape side uses the class in namespace tapeconv and the SEG-Y side the global one, so neither
// call may land in the other's code.
TEST(KeysortAndTapeconv, BothAbstractFilesInOneProcess)
{
    QTemporaryDir home;
    // User layouts are looked up under HOME, so an empty folder keeps those of the machine out; it
    // is set before tapeconv is first used.
    qputenv("HOME", home.path().toLocal8Bit());
    QTemporaryDir work;
    SegDWriter::Options options;
    options.recordLengthMs = 20;
    options.samples = 21;
    options.fileNumber = 4321;
    options.channelSets = { SegDWriter::ChannelSet { 1, 1, 5, 0.0 } };
    const QString segd = work.filePath("field.segd");
    QFile file(segd);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SegDWriter::build(options));
    file.close();

    tapeconv::SegDFile tape;
    // Calls go through the base pointer so that the base class itself is exercised, not just
    // SegDFile.
    tapeconv::AbstractFile *fieldTape = &tape;
    ASSERT_TRUE(fieldTape->loadFile(segd));
    EXPECT_EQ(fieldTape->traces(), 5);
    EXPECT_EQ(fieldTape->field(QStringLiteral("D_G1_Y")).toInt(), 8058);
    fieldTape->close();

    const QString segy = work.filePath("converted.sgy");
    ASSERT_TRUE(tapeConv(segd, segy));

    SegyFile reader(segy);
    AbstractFile *traceFile = &reader;
    ASSERT_TRUE(traceFile->open()) << qPrintable(traceFile->lastError());
    EXPECT_EQ(traceFile->numTraces(), 5);
    EXPECT_EQ(traceFile->numSamples(), 21);
    EXPECT_EQ(traceFile->format(), AbstractFile::IeeeFloat);
    // Traces count from zero: index 4 is the fifth and last, hence sequence number 5 at offset 4.
    EXPECT_EQ(traceFile->hword4i(4, 8), 4321);
    EXPECT_EQ(traceFile->hword4i(4, 4), 5);
    std::vector<float> samples(21);
    ASSERT_TRUE(traceFile->traceData(2, samples.data()));
    EXPECT_FLOAT_EQ(samples[3], options.sample(2, 3));
}
