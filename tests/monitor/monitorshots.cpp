/*
 * Builds SEG-Y and SEG-D field files in memory, with SEG-Y header values derived from the record
 * and channel numbers so that files and traces can be told apart.
 */
#include "monitorshots.h"

#include <segdwriter.h>
#include <tracefixtures.h>

QByteArray MonitorShots::segyShot(int record, int traces, int samples)
{
    TraceFixtures::SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = samples;
    fixture.sampleInterval = 4000;
    for (int channel = 1; channel <= traces; ++channel) {
        TraceFixtures::SegyTrace trace;
        // For record 2 and channel 3, key 36 holds 300, key 72 holds 2000 and key 80 holds 30.
        trace.words4 = { { 8, record },
                         { 12, channel },
                         { 36, 100 * channel },
                         { 72, 1000 * record },
                         { 76, 500 },
                         { 80, 10 * channel },
                         { 84, 0 },
                         { 180, record },
                         { 184, channel } };
        trace.words2 = { { 70, 1 } };
        trace.samples = { double(channel), -1.0, 2.0, -2.0 };
        fixture.traces.append(trace);
    }
    return fixture.bytes();
}

QByteArray MonitorShots::recorderFieldFile(int record, int traces, int samples)
{
    SegDWriter::Options o;
    o.major = 1;
    o.minor = 5;
    o.generalBlocks = 2;
    o.extendedBlocks = 2;
    o.fileNumber = record;
    o.baseIntervalMs = 4.0;
    o.samples = samples;
    // The length counts the intervals between samples: 1000 samples at 4 ms span 3996 ms.
    o.recordLengthMs = 4 * (samples - 1);
    o.traceExtensions = SegDWriter::FairFieldPositions::Blocks;
    o.channelSets = { SegDWriter::ChannelSet { 1, 1, traces, 0.0 } };
    return SegDWriter::build(o);
}
