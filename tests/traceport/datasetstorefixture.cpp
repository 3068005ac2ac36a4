/*
 * Builds a project store for each test, with a SEG-Y file, a line object that describes it and a
 * matching trace-header file. One loop fills both the SEG-Y traces and the expected values in the
 * traces member, so the two cannot drift apart. The order in SetUp matters: the manager must be
 * open before objects are created, and lineId must be known before the line's folder can be found
 * and the trace-header file written there. Tests then read the ids, header and traces as the
 * expected state.
 */
#include "datasetstorefixture.h"

#include <datasettrace.h>
#include <datasettraceheaderwriter.h>
#include <dbdataset.h>
#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <tracefixtures.h>

#include <QDir>
#include <QFile>
#include <QUuid>
#include <cstring>

namespace {

DatasetHeaderWord headerWord(const QString &name, int position, DatasetNameSpace::DataCoding coding,
                             double minimum, double maximum)
{
    DatasetHeaderWord word;
    word.setName(name);
    word.setPosition(position);
    word.setDataCoding(coding);
    word.setMinimum(minimum);
    word.setMaximum(maximum);
    return word;
}

qint32 floatSlot(float value)
{
    qint32 slot = 0;
    // Keeps the bit pattern instead of converting the number: 1.0f becomes 0x3F800000, not 1.
    std::memcpy(&slot, &value, sizeof slot);
    return slot;
}

// What an IBM sample of the value reads back as.
float ibmRoundTrip(double value)
{
    // Most sample values have no exact IBM form. 1006.7 is held in steps of 1/4096 and truncated
    // to 4123443 / 4096, about 1006.69995, so tests must compare with that.
    const quint32 bits = TraceFixtures::expectedIeeeBits(TraceFixtures::ibmEncode(value));
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace

void DatasetStoreFixture::SetUp()
{
    // A failed ASSERT leaves SetUp at once; the test body is then skipped, but TearDown still
    // runs.
    ASSERT_TRUE(dir.isValid());
    DBManager *manager = DBManager::instance();
    auto *local = new DBManagerLocalImplementation(manager);
    local->setDatabaseName(
        QStringLiteral("store-%1.sqlite").arg(QUuid::createUuid().toString(QUuid::Id128)));
    manager->setImplementation(local);
    manager->setDatabasePath(dir.path());
    ASSERT_TRUE(manager->open()) << qPrintable(manager->lastError());

    // Shots 101 to 103; within a shot the channels lie in the file as 6, 1, 5, 2, 4, 3.
    const int channelOrder[] = { 6, 1, 5, 2, 4, 3 };
    TraceFixtures::SegyFixture segy;
    segy.formatCode = 1;
    segy.sampleCount = sampleCount;
    for (int ffid = 101; ffid <= 103; ++ffid) {
        for (int channel : channelOrder) {
            // For shot 102, channel 6 this gives offset 150, receiver x 102006 and weight 103.5.
            // The minimum and maximum of the header words below follow from these formulas and
            // must change with them.
            FixtureTrace t {
                ffid, channel, 25 * channel, 1000 * ffid + channel, float(ffid) + channel / 4.0f, {}
            };
            TraceFixtures::SegyTrace st;
            // The keys are the same byte positions that the header words below declare.
            st.words4 = { { 8, ffid }, { 12, channel }, { 36, t.offset }, { 80, t.receiverX } };
            st.words2 = { { 70, coordinateScalar } };
            for (int i = 0; i < sampleCount; ++i) {
                // No two samples in the file are equal, so a mixed-up trace or sample shows. Shot
                // 102, channel 3, sample 2 is 2000 + 30 - 6.6 = 2023.4.
                const double value = (ffid - 100) * 1000.0 + channel * 10.0 - i * 3.3;
                st.samples.append(value);
                t.samples.append(ibmRoundTrip(value));
            }
            segy.traces.append(st);
            traces.append(t);
        }
    }

    using namespace DatasetNameSpace;
    // The order of these words is the order of the slots in a trace-header record, as filled in at
    // the end of SetUp.
    header.append(headerWord(QStringLiteral("FFID"), 8, Integer4Coding, 101, 103));
    header.append(headerWord(QStringLiteral("CHAN"), 12, Integer4Coding, 1, 6));
    header.append(headerWord(QStringLiteral("OFFSET"), 36, Integer4Coding, 25, 150));
    DatasetHeaderWord scalar = headerWord(QStringLiteral("SCALCO"), 70, Integer2Coding,
                                          coordinateScalar, coordinateScalar);
    scalar.setScalar(true);
    header.append(scalar);
    DatasetHeaderWord receiverX =
        headerWord(QStringLiteral("REC_X"), 80, Integer4Coding, 101001, 103006);
    receiverX.setScalarName(QStringLiteral("SCALCO"));
    header.append(receiverX);
    // WEIGHT has no place in the SEG-Y trace header, hence position -1; its values go to the
    // trace-header file alone.
    header.append(headerWord(QStringLiteral("WEIGHT"), -1, IeeeFloatCoding, 101.25, 104.5));

    projectId = manager->createObject(DBNameSpace::Project, QStringLiteral("P"), -1)->objectId();
    auto *line = dynamic_cast<DBDataset *>(
        manager->createObject(DBNameSpace::Line, QStringLiteral("L"), projectId));
    ASSERT_NE(line, nullptr) << qPrintable(manager->lastError());
    lineId = line->objectId();
    const QString segyFile = dir.filePath(QStringLiteral("L.sgy"));
    ASSERT_TRUE(segy.write(segyFile));
    line->setFileName(segyFile);
    line->setTraceCount(traces.size());
    line->setSampleCount(sampleCount);
    line->setSampleRate(segy.sampleInterval);
    line->setDataCoding(IbmFloatCoding);
    line->setHeader(header);
    // The call gets only the id, so the setters above must have run on the object before it.
    ASSERT_TRUE(manager->updateObject(lineId)) << qPrintable(manager->lastError());
    // QFile does not create missing folders, so this has to come before the trace-header file is
    // opened.
    ASSERT_TRUE(QDir().mkpath(datasetFolder()));

    // The trace-header file, written record by record at its index (last trace first).
    QFile mhd(headerFileName());
    ASSERT_TRUE(mhd.open(QIODevice::WriteOnly));
    DatasetTraceHeaderWriter writer(&mhd);
    // A record is 6 slots of 4 bytes, so the first write, index 17, lands at byte 408 of an empty
    // file.
    for (int i = traces.size() - 1; i >= 0; --i) {
        const FixtureTrace &t = traces.at(i);
        const qint32 values[] = { t.ffid,           t.channel,   t.offset,
                                  coordinateScalar, t.receiverX, floatSlot(t.weight) };
        DatasetTrace record(reinterpret_cast<const char *>(values), int(sizeof values), header);
        ASSERT_EQ(writer.write(&record, i), AbstractDatasetWriter::NoError);
    }
}

void DatasetStoreFixture::TearDown()
{
    // Runs while the temporary folder still exists, since members are destroyed after TearDown,
    // and lets the next test start with a new manager.
    DBManager::deleteInstance();
}

QString DatasetStoreFixture::datasetFolder() const
{
    // Valid only after SetUp has opened the store and set lineId.
    return DBManager::instance()->internalPath(lineId);
}

QString DatasetStoreFixture::headerFileName() const
{
    return QDir(datasetFolder()).filePath(QStringLiteral("L.mhd"));
}

QStringList DatasetStoreFixture::datasetFiles(const QString &pattern) const
{
    return QDir(datasetFolder()).entryList({ pattern }, QDir::Files);
}
