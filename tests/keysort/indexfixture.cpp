/*
 * Gives each test a temporary folder as working directory, a small seismic dataset inside it and
 * index cores that read that dataset. SetUp() has to run first; writeDataset() then fills the
 * header map, the passport and the files, and makeCore() hands those members to a core, so the
 * dataset comes before the core.
 */
#include "indexfixture.h"

#include "tracefixtures.h"

#include <QFile>
#include <cstring>

// Copying the bytes keeps the bit pattern without casting pointers: 1.0f gives 0x3F800000.
quint32 floatBits(float f)
{
    quint32 bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

void IndexTestBase::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    previousDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    dataDir = dir.filePath("data");
    ASSERT_TRUE(QDir().mkpath(dataDir));
}

void IndexTestBase::TearDown()
{
    // The temporary folder is deleted when the fixture object goes, after this call, so the
    // process has to leave it first.
    QDir::setCurrent(previousDir);
}

void IndexTestBase::writeDataset(const QVector<WordSpec> &words,
                                 const QVector<QVector<quint32>> &records)
{
    // Starts from an empty map, since a test may write a second dataset into the same fixture.
    map = TraceHeaderMap();
    for (const WordSpec &w : words) {
        TraceHeaderWord word;
        word.name = w.name;
        word.type = w.type;
        word.category = w.category;
        map.append(word);
    }
    traceCount = records.count();
    QByteArray mhd;
    for (const QVector<quint32> &record : records)
        mhd.append(reinterpret_cast<const char *>(record.constData()), record.count() * 4);
    ASSERT_TRUE(TraceFixtures::writeFile(dataPath("L12.mhd"), mhd));

    TraceFixtures::SegyFixture segy;
    segy.formatCode = 5;
    segy.sampleCount = 4;
    for (int i = 0; i < traceCount; ++i) {
        TraceFixtures::SegyTrace t;
        t.samples = { i + 0.0, i + 0.1, i + 0.2, i + 0.3 };
        segy.traces.append(t);
    }
    if (traceCount == 0)
        segy.traces.append(TraceFixtures::SegyTrace()); // a SEG-Y file needs one trace
    ASSERT_TRUE(segy.write(dataPath("L12.sgy")));

    passport = DatasetPassport();
    passport.addValue("BITS", 32);
    passport.addValue("NUMSMP", 4);
    passport.addValue("QTR", traceCount);
}

std::unique_ptr<TestCore> IndexTestBase::makeCore(const QStringList &keys)
{
    std::unique_ptr<TestCore> core(
        new TestCore("L12", dataDir, dataPath("L12.sgy"), "segy", passport, keys));
    // The core gets the address of the fixture's map, so it must not outlive the fixture.
    core->setTraceHeaderMap(&map);
    return core;
}

void IndexTestBase::writeConfig(const QString &file, const QString &name, const QString &value)
{
    QFile f(dir.filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("%1 = '%2';\n").arg(name, value).toUtf8());
}

QByteArray IndexTestBase::readAll(const QString &name) const
{
    QFile f(dataPath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList IndexTestBase::tempParts() const
{
    return QDir(dataDir).entryList({ "*_tempor_*" }, QDir::Files);
}
