/*
 * Exercises AttributesFile on a real file in a temporary directory: records are added, read back,
 * overwritten and encoded, and the raw bytes are checked where layout matters. The fixture opens a
 * new file with a four-word format before each test, and the two helpers build that format and
 * filled records. Records are addressed by the byte offset that add() returns, not by number, so
 * with 16-byte records the second one is at 16.
 */
#include "attributesfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Note, with coding 16, takes no bytes in the file. FFID has 4, Amplitude 4 and SOU_ELEV 8, so a
// record has 16 bytes, with its words at 0, 4 and 8.
AttributesFormat recordFormat()
{
    return { AttributeWord(QStringLiteral("FFID"), 1), AttributeWord(QStringLiteral("Note"), 16),
             AttributeWord(QStringLiteral("Amplitude"), 2),
             AttributeWord(QStringLiteral("SOU_ELEV"), 4) };
}

// Index 1, Note, is left unset and so stays blank.
AttributesData record(int ffid, float amplitude, double elevation)
{
    AttributesData data(recordFormat());
    data.setValue(0, ffid);
    data.setValue(2, amplitude);
    data.setValue(3, elevation);
    return data;
}

class AttributesFileTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use the file without
    // checking that it opened.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file.setFileName(dir.filePath(QStringLiteral("line.baf")));
        file.setFormat(recordFormat());
        ASSERT_TRUE(file.open());
    }

    // Declared before the file so that it is destroyed after it: the directory is removed only
    // once the file object is gone.
    QTemporaryDir dir;
    AttributesFile file;
};

} // namespace

TEST_F(AttributesFileTest, RecordsFollowEachOtherLittleEndian)
{
    EXPECT_EQ(recordFormat().dataSize(15), 16);
    EXPECT_EQ(file.add(record(7, 1.5f, -2.25)), 0);
    EXPECT_EQ(file.add(record(8, 2.5f, 3.0)), 16);
    file.close();

    QFile raw(file.fileName());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    ASSERT_EQ(bytes.size(), 32);
    // The second record starts at 16, so its words are at 16, 20 and 24. The conversion makes the
    // check hold whatever the host's byte order.
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 16), 8);
    EXPECT_EQ(qFromLittleEndian<float>(bytes.constData() + 20), 2.5f);
    EXPECT_EQ(qFromLittleEndian<double>(bytes.constData() + 24), 3.0);
}

TEST_F(AttributesFileTest, SetDataAndSetValueReadBack)
{
    file.add(record(1, 1.0f, 1.0));
    file.add(record(2, 2.0f, 2.0));
    EXPECT_TRUE(file.setData(16, record(5, 5.5f, 6.5)));
    EXPECT_TRUE(file.setValue(0, QStringLiteral("Amplitude"), 9.25f));

    const AttributesData first = file.data(0);
    EXPECT_EQ(first.value(QStringLiteral("FFID")).toInt(), 1);
    EXPECT_EQ(first.value(QStringLiteral("Amplitude")).toFloat(), 9.25f);
    EXPECT_TRUE(AttributesData::isBlank(first.value(QStringLiteral("Note"))));
    const AttributesData second = file.data(16);
    EXPECT_EQ(second.value(QStringLiteral("FFID")).toInt(), 5);
    EXPECT_EQ(second.value(QStringLiteral("SOU_ELEV")).toDouble(), 6.5);
    EXPECT_EQ(file.value(16, QStringLiteral("Amplitude")).toFloat(), 5.5f);
}

TEST_F(AttributesFileTest, OffsetsThatAreNotRecordStartsAreRefused)
{
    file.add(record(1, 1.0f, 1.0));
    file.add(record(2, 2.0f, 2.0));
    // With two records only 0 and 16 are starts: 4 and 17 fall inside a record, and 32 is the end
    // of the file, where a write must not turn into an append.
    for (qint64 offset : { qint64(-16), qint64(4), qint64(17), qint64(32), qint64(48) }) {
        EXPECT_FALSE(file.setData(offset, record(9, 9.0f, 9.0))) << offset;
        EXPECT_FALSE(file.setValue(offset, QStringLiteral("FFID"), 9)) << offset;
    }
    EXPECT_EQ(file.count(), 2);
    EXPECT_EQ(file.data(0).value(0).toInt(), 1);
    EXPECT_EQ(file.data(16).value(0).toInt(), 2);
}

TEST_F(AttributesFileTest, RecordsOfAnotherFormatAreWrittenByName)
{
    // Reversed order and two words fewer: matching by position would put 12.5 into FFID.
    // Amplitude, which this format lacks, must read back as blank.
    AttributesData other(AttributesFormat { AttributeWord(QStringLiteral("SOU_ELEV"), 4),
                                            AttributeWord(QStringLiteral("FFID"), 1) });
    other.setValue(0, 12.5);
    other.setValue(1, 3);
    ASSERT_EQ(file.add(other), 0);
    const AttributesData back = file.data(0);
    EXPECT_EQ(back.value(QStringLiteral("FFID")).toInt(), 3);
    EXPECT_EQ(back.value(QStringLiteral("SOU_ELEV")).toDouble(), 12.5);
    EXPECT_TRUE(AttributesData::isBlank(back.value(QStringLiteral("Amplitude"))));
}

// Records encoded into one buffer, in the file's format or another, are those add() writes.
TEST_F(AttributesFileTest, EncodedRecordsAreThoseAddWrites)
{
    AttributesData other(AttributesFormat { AttributeWord(QStringLiteral("SOU_ELEV"), 4),
                                            AttributeWord(QStringLiteral("FFID"), 1) });
    other.setValue(0, 12.5);
    other.setValue(1, 3);
    const QList<AttributesData> records = { record(7, 1.5f, -2.25), other };
    ASSERT_EQ(file.add(records), 0);
    QFile raw(file.fileName());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray added = raw.readAll();

    QByteArray encoded;
    // The same buffer is passed for each record, so encode() has to append to it for the bytes to
    // match.
    for (const AttributesData &data : records)
        file.encode(data, &encoded);
    EXPECT_EQ(encoded, added);
}

TEST_F(AttributesFileTest, SetFormatStartsTheFileAfresh)
{
    file.add(record(1, 1.0f, 1.0));
    file.add(record(2, 2.0f, 2.0));
    AttributesFormat smaller = { AttributeWord(QStringLiteral("FFID"), 1) };
    // Changing the format of the open file drops both 16-byte records: the next add() returns 0
    // again, and the closed file holds just one 4-byte word.
    file.setFormat(smaller);
    AttributesData one(smaller);
    one.setValue(0, 42);
    EXPECT_EQ(file.add(one), 0);
    EXPECT_EQ(file.count(), 1);
    file.close();
    EXPECT_EQ(QFile(file.fileName()).size(), 4);
}
