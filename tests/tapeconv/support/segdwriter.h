#ifndef SEGDWRITER_H
#define SEGDWRITER_H

#include <QByteArray>
#include <QVector>

#include <functional>

// Builds demultiplexed SEG-D files byte by byte from the positions of the SEG-D standards
// (revisions 1.0, 1.5, 2.0 and 2.1), independently of the library's layout files, so that a
// wrong layout row shows in the tests. Fields that no standard places (the recorder blocks of
// revision 1.5 files) take the positions listed in FairFieldPositions.
namespace SegDWriter {

struct ChannelSet
{
    int scanType = 1;
    int number = 1;
    int channels = 1;
    // Descale multiplier MP, a multiple of 2^-10 between -31.99 and +31.99.
    double descale = 0.0;
};

// Recorder fields of revision 1.5 (Fairfield) files: extension block, byte.
namespace FairFieldPositions {
const int RecordsBlock = 1, RecordsByte = 16; // extended header, 32-bit unsigned
const int SourceBlock = 1; // trace header extension
const int SourceLineByte = 0, SourcePointByte = 5, SourceIndexByte = 10; // 40, 40, 8 bits
const int SourceXByte = 19, SourceYByte = 23, SourceZByte = 27; // 32, 32, 24-bit integers
const int SourceTypeByte = 31;
const int TimeBlock = 2, ShotEpochByte = 0, SkewByte = 8; // 64-bit microseconds, IEEE
const int StatusBlock = 3, RecordTypeByte = 10, ShotStatusByte = 11, RmsNoiseByte = 16;
const int ReceiverBlock = 4, ReceiverLineByte = 0, ReceiverPointByte = 4, ReceiverIndexByte = 8;
const int ReceiverXByte = 17, ReceiverYByte = 21, ReceiverZByte = 25; // 32-bit integers
const int TiltBlock = 5; // eight IEEE: H1X H2X VX H1Y H2Y VY H1Z H2Z
const int AttitudeBlock = 6, VzByte = 0, AzimuthByte = 4, PitchByte = 8, RollByte = 12;
const int Blocks = 10;
} // namespace FairFieldPositions

struct Options
{
    int major = 2;
    int minor = 1;
    int format = 8058;
    int fileNumber = 100;
    int generalBlocks = 3;
    double baseIntervalMs = 1.0;
    int recordLengthMs = 1000;
    int samples = 1001;
    int scanTypes = 1;
    QVector<ChannelSet> channelSets { ChannelSet { 1, 1, 4, 0.0 } };
    int extendedBlocks = 0;
    int externalBlocks = 0;
    int traceExtensions = 1;
    int skewBlocks = 0;
    int records = 1; // revision 1.5: records of the same layout in the file
    bool swapHeaders = false;
    // Recorder values of revision 1.5 files (written when traceExtensions reaches 10).
    qint64 shotEpochMicros = 1000000000000000LL;
    // The value of sample i of trace t (counting every trace of the file from 0).
    std::function<float(int trace, int sample)> sample = [](int trace, int sample) {
        return float(trace + 1) + float(sample) / 1024.0f;
    };
};

// Per-trace values the writer puts into trace headers and extensions, for checks.
int receiverLine(int trace);
int receiverPoint(int trace);
int sourceX(int trace);
int receiverX(int trace);
float rmsNoise(int trace);

QByteArray build(const Options &options);
// Traces in the file built from options.
int traceCount(const Options &options);
// Bytes of the headers before the first trace.
int headerLength(const Options &options);
// Bytes of one trace.
int traceLength(const Options &options);

quint32 ieeeBits(float value);
quint32 ibmBits(float value);

} // namespace SegDWriter

#endif // SEGDWRITER_H
