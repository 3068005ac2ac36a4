/*
 * Gives each test its own HOME and work folder, then supplies the input files and big-endian
 * readers that the tests share. SetUp redirects HOME before it loads the layout registry, and
 * TearDown puts HOME back and drops the registry, so one test's layouts do not reach the next. The
 * free functions at the end hold no state. The readers take zero-based offsets that the caller
 * must already know to lie inside the array.
 */
#include "tapeconvtest.h"

#include "headerconfiguration.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <ctime>

void TapeConvTest::SetUp()
{
    ASSERT_TRUE(m_home.isValid());
    ASSERT_TRUE(m_work.isValid());
    m_oldHome = qgetenv("HOME");
    qputenv("HOME", m_home.path().toLocal8Bit());
    // Set again for each test, so a zone that an earlier test chose does not last.
    setTimeZone("UTC");
    tapeconv::HeaderConfiguration::instance()->load();
}

void TapeConvTest::TearDown()
{
    qputenv("HOME", m_oldHome);
    tapeconv::HeaderConfiguration::deleteInstance();
}

void TapeConvTest::setTimeZone(const char *zone)
{
    qputenv("TZ", zone);
    // Makes the C library read TZ again; changing the variable alone may leave the old zone in
    // use.
    tzset();
}

QString TapeConvTest::userLayoutFolder() const
{
    const QString folder = m_home.path() + QStringLiteral("/seg_configs");
    QDir().mkpath(folder);
    return folder;
}

QString TapeConvTest::path(const QString &name) const
{
    return m_work.filePath(name);
}

QString TapeConvTest::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    // EXPECT rather than ASSERT, because ASSERT can leave only a function that returns void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return file.fileName();
}

QString TapeConvTest::writeSegD(const QString &name, const SegDWriter::Options &options) const
{
    return writeFile(name, SegDWriter::build(options));
}

QByteArray TapeConvTest::readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

SegDWriter::Options zeroEndedFirstTrace(bool dead)
{
    SegDWriter::Options o;
    o.fileNumber = 0;
    o.baseIntervalMs = 4.0;
    o.recordLengthMs = 1000;
    // Both ends count: 1000 / 4 + 1 = 251, so the last index is 250.
    o.samples = 251;
    o.channelSets = { SegDWriter::ChannelSet { 1, 1, 6, 0.0 } };
    o.sample = [dead](int trace, int sample) {
        if (trace == 0 && (dead || sample == 250))
            return 0.0f;
        return float(trace + 1) + float(sample) / 1024.0f;
    };
    return o;
}

QVector<SegDCase> zeroEndedFirstTraces()
{
    SegDWriter::Options withoutExtension = zeroEndedFirstTrace(true);
    withoutExtension.traceExtensions = 0;
    return { { "dead first trace", zeroEndedFirstTrace(true) },
             { "first trace ends in 0.0", zeroEndedFirstTrace(false) },
             { "dead first trace, no extension", withoutExtension } };
}

qint32 int32At(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<qint32>(reinterpret_cast<const uchar *>(bytes.constData()) + offset);
}

qint16 int16At(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<qint16>(reinterpret_cast<const uchar *>(bytes.constData()) + offset);
}

quint16 uint16At(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(bytes.constData()) + offset);
}

float floatAt(const QByteArray &bytes, int offset)
{
    const quint32 word = quint32(int32At(bytes, offset));
    float value;
    // Copies the bits unchanged; a cast would convert the integer's value instead.
    std::memcpy(&value, &word, 4);
    return value;
}
