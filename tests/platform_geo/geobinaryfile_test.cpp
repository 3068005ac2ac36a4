#include "geobinaryfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace GeoNameSpace;

GeoFormat recordFormat()
{
    return GeoFormat { GeoWord("Fold", "Fold", Int32Coding), GeoWord("Name", "Name", TextCoding),
                       GeoWord("Offset", "Offset", FloatCoding),
                       GeoWord("Mean", "Mean", DoubleCoding),
                       GeoWord("Count", "Count", Int64Coding) };
}

QVector<QVariant> record(int k)
{
    return { k, QVariant(), QVariant(float(k) + 0.5f), k / 3.0, qint64(k) << 40 };
}

class GeoBinaryFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file.setFileName(path());
        file.setFormat(recordFormat());
    }

    QString path() const { return dir.filePath("grid.gaa"); }

    QByteArray bytes() const
    {
        QFile raw(path());
        raw.open(QIODevice::ReadOnly);
        return raw.readAll();
    }

    QTemporaryDir dir;
    GeoBinaryFile file;
};

TEST_F(GeoBinaryFileTest, RecordKLiesAtKTimesTheRecordSize)
{
    const int size = recordFormat().dataSize(15);
    ASSERT_EQ(size, 24);
    ASSERT_TRUE(file.open()) << qPrintable(file.lastError());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(file.add(record(k)), qint64(k) * size);
    EXPECT_EQ(file.count(), 4);

    const QByteArray raw = bytes();
    ASSERT_EQ(raw.size(), 4 * size);
    // Record 3, little-endian: the fold at its start and the mean after the float.
    EXPECT_EQ(qFromLittleEndian<qint32>(raw.constData() + 3 * size), 3);
    EXPECT_EQ(qFromLittleEndian<double>(raw.constData() + 3 * size + 8), 1.0);

    EXPECT_EQ(file.data(2 * size), record(2));
    const QList<QVector<QVariant>> records = file.data(size, 2);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0), record(1));
    EXPECT_EQ(records.at(1), record(2));
    EXPECT_EQ(file.value(3 * size, "Offset"), QVariant(3.5f));
    EXPECT_EQ(file.value(3 * size, "Count"), QVariant(qint64(3) << 40));
    EXPECT_FALSE(file.value(3 * size, "Name").isValid());
    EXPECT_FALSE(file.value(3 * size, "Missing").isValid());
}

// Values of any type are stored as the variant converts them to the word's coding.
TEST_F(GeoBinaryFileTest, ValuesOfOtherTypesStoreTheirConversion)
{
    ASSERT_TRUE(file.open()) << qPrintable(file.lastError());
    const QList<QVariant> values = { 7,
                                     2.6,
                                     -2.5,
                                     0.1,
                                     float(0.1f),
                                     qint64(-3),
                                     true,
                                     QString("12"),
                                     QString("7.25"),
                                     QString("x"),
                                     QVariant() };
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        SCOPED_TRACE(i);
        const qint64 offset = file.add({ value, QVariant(), value, value, value });
        ASSERT_GE(offset, 0);
        const QVector<QVariant> stored = file.data(offset);
        EXPECT_EQ(stored.at(0), QVariant(qint32(value.toInt())));
        EXPECT_EQ(stored.at(2), QVariant(value.toFloat()));
        EXPECT_EQ(stored.at(3), QVariant(value.toDouble()));
        EXPECT_EQ(stored.at(4), QVariant(qint64(value.toLongLong())));
    }
}

TEST_F(GeoBinaryFileTest, ReadsPastTheEndReturnNothing)
{
    const int size = recordFormat().dataSize(15);
    ASSERT_TRUE(file.open());
    file.add(record(0));
    file.add(record(1));
    EXPECT_TRUE(file.data(2 * size).isEmpty());
    EXPECT_TRUE(file.data(size + 1).isEmpty()); // straddles the end
    EXPECT_TRUE(file.data(-size).isEmpty());
    EXPECT_EQ(file.data(size, 10).size(), 1);
    EXPECT_TRUE(file.data(2 * size, 3).isEmpty());
    EXPECT_FALSE(file.value(2 * size, "Fold").isValid());
    EXPECT_FALSE(file.setValue(2 * size, "Fold", 1));
    EXPECT_FALSE(file.setData(2 * size, record(9)));

    // After a rewrite with fewer records the old ones past the new end are not served.
    file.setFormat(recordFormat());
    file.add(record(7));
    EXPECT_EQ(file.data(0), record(7));
    EXPECT_TRUE(file.data(size).isEmpty());
    EXPECT_EQ(bytes().size(), size);
}

TEST_F(GeoBinaryFileTest, SetFormatOnAnOpenFileStartsItAfresh)
{
    const int size = recordFormat().dataSize(15);
    ASSERT_TRUE(file.open());
    for (int k = 0; k < 3; ++k)
        file.add(record(k));

    // A caller re-laying the records reads them after setFormat and writes them back.
    file.setFormat(recordFormat());
    const QList<QVector<QVariant>> old = file.data(0, 3);
    ASSERT_EQ(old.size(), 3);
    const GeoFormat wider = recordFormat() + GeoWord("Extra", "Extra", DoubleCoding);
    file.setFormat(wider);
    for (const QVector<QVariant> &r : old)
        EXPECT_EQ(file.add(r + QVector<QVariant> { -1e6 }) % wider.dataSize(15), 0);
    EXPECT_EQ(file.count(), 3);
    EXPECT_EQ(bytes().size(), 3 * wider.dataSize(15));
    EXPECT_EQ(file.value(2 * wider.dataSize(15), "Mean"), QVariant(2 / 3.0));
    EXPECT_EQ(file.value(2 * wider.dataSize(15), "Extra"), QVariant(-1e6));

    // Without a following add, closing leaves the file empty.
    file.setFormat(recordFormat());
    file.close();
    EXPECT_EQ(bytes().size(), 0);
    (void)size;
}

TEST_F(GeoBinaryFileTest, ReopeningKeepsRecordsAndAddAppends)
{
    const int size = recordFormat().dataSize(15);
    ASSERT_TRUE(file.open());
    file.add(record(0));
    file.add(record(1));
    file.close();

    GeoBinaryFile reopened(path());
    reopened.setFormat(recordFormat()); // before open: declares the layout only
    ASSERT_TRUE(reopened.open());
    EXPECT_EQ(reopened.count(), 2);
    EXPECT_EQ(reopened.add(record(2)), 2 * size);
    EXPECT_EQ(reopened.data(0), record(0));
    EXPECT_EQ(reopened.data(2 * size), record(2));

    ASSERT_TRUE(reopened.setValue(size, "Mean", 42.25));
    ASSERT_TRUE(reopened.setValue(size, "Offset", 1.5));
    EXPECT_EQ(reopened.value(size, "Mean"), QVariant(42.25));
    EXPECT_EQ(reopened.value(size, "Fold"), QVariant(1));
    ASSERT_TRUE(reopened.setData(0, record(5)));
    EXPECT_EQ(reopened.data(0), record(5));
    EXPECT_EQ(reopened.count(), 3);
}

TEST_F(GeoBinaryFileTest, RefusesWhatItCannotStore)
{
    EXPECT_EQ(file.add(record(0)), -1); // not open
    GeoBinaryFile unnamed;
    EXPECT_FALSE(unnamed.open());
    GeoBinaryFile lost(dir.filePath("missing/grid.gac"));
    EXPECT_FALSE(lost.open());
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.add({ 1, 2 }), -1);
    EXPECT_FALSE(file.lastError().isEmpty());
    EXPECT_EQ(file.count(), 0);
}

TEST_F(GeoBinaryFileTest, ATornLastRecordIsNotServed)
{
    const int size = recordFormat().dataSize(15);
    {
        QFile raw(path());
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
        raw.write(QByteArray(size + 5, '\x01'));
    }
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.count(), 1);
    EXPECT_TRUE(file.data(size).isEmpty());
    EXPECT_EQ(file.add(record(1)), size);
    EXPECT_EQ(file.data(size), record(1));
}

// A batch read answers each offset as value() answers it alone, whatever the order, repeats,
// gaps and holes of the offsets and whichever names are asked.
TEST_F(GeoBinaryFileTest, BatchReadAnswersEachOffsetAsASingleReadWould)
{
    const qint64 size = recordFormat().dataSize(15);
    ASSERT_TRUE(file.open());
    for (int k = 0; k < 6; ++k)
        file.add(record(k));

    struct Case
    {
        const char *what;
        QVector<qint64> offsets;
        QStringList names;
    };
    const QList<Case> cases = {
        { "nothing asked", {}, { "Fold" } },
        { "no names", { 0, size }, {} },
        { "one run in order", { 0, size, 2 * size }, { "Fold", "Mean" } },
        { "unsorted with repeats", { 3 * size, 0, 3 * size, size }, { "Mean", "Fold" } },
        { "runs with gaps", { 5 * size, 0, 2 * size, 4 * size }, { "Count", "Offset" } },
        { "past the end and before the start",
          { -size, 6 * size, 5 * size + 1, 5 * size },
          { "Fold" } },
        { "overlapping records", { 0, 12, size }, { "Fold", "Count" } },
        { "unknown and text words", { size, 4 * size }, { "Missing", "Name", "Fold" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QVector<QVector<QVariant>> rows = file.values(c.offsets, c.names);
        ASSERT_EQ(rows.size(), c.offsets.size());
        for (int i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows.at(i).size(), c.names.size());
            for (int w = 0; w < c.names.size(); ++w)
                EXPECT_EQ(rows.at(i).at(w), file.value(c.offsets.at(i), c.names.at(w)))
                    << "offset " << c.offsets.at(i) << " word " << qPrintable(c.names.at(w));
        }
    }
    // The single reads the table compares with do see the records.
    EXPECT_EQ(file.values({ 4 * size }, { "Fold", "Mean" }).value(0),
              (QVector<QVariant> { 4, 4 / 3.0 }));
}

TEST_F(GeoBinaryFileTest, BatchReadOfAClosedFileGivesNullRows)
{
    const QVector<QVector<QVariant>> rows = file.values({ 0, 24 }, { "Fold" });
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows.at(0).at(0).isValid());
    EXPECT_FALSE(rows.at(1).at(0).isValid());
}

} // namespace

// Many records in one call lie exactly where one call per record puts them.
TEST_F(GeoBinaryFileTest, ManyRecordsInOneCallMatchOneCallEach)
{
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.add(record(0)), 0);
    QList<QVector<QVariant>> run;
    for (int k = 1; k < 5; ++k)
        run.append(record(k));
    EXPECT_EQ(file.add(run), qint64(file.recordSize()));
    EXPECT_EQ(file.count(), 5);
    const QByteArray together = bytes();

    file.setFormat(recordFormat());
    for (int k = 0; k < 5; ++k)
        file.add(record(k));
    EXPECT_EQ(bytes(), together);
}

// A record that does not fit refuses the whole run: nothing of it is written or counted; an
// empty run answers the end of the file.
TEST_F(GeoBinaryFileTest, ARunWithABadRecordAddsNothing)
{
    ASSERT_TRUE(file.open());
    file.add(record(0));
    const QList<QVector<QVariant>> bad { record(1), { 1, 2 } };
    EXPECT_EQ(file.add(bad), -1);
    EXPECT_FALSE(file.lastError().isEmpty());
    EXPECT_EQ(file.count(), 1);
    EXPECT_EQ(bytes().size(), file.recordSize());
    EXPECT_EQ(file.add(QList<QVector<QVariant>>()), qint64(file.recordSize()));
}

// One word over a run of records as doubles, each coding read as its own value; a run past the
// end stops at the last whole record, and a text or unknown word gives nothing.
TEST_F(GeoBinaryFileTest, AColumnReadGivesOneWordOfEachRecord)
{
    ASSERT_TRUE(file.open()) << qPrintable(file.lastError());
    for (int k = 0; k < 5; ++k)
        file.add(record(k));
    const int size = file.recordSize();
    const struct
    {
        const char *name;
        qint64 offset;
        int count;
        QVector<double> values;
    } cases[] = {
        { "Fold", 0, 5, { 0, 1, 2, 3, 4 } },
        { "Offset", size, 2, { 1.5, 2.5 } },
        { "Mean", 3 * size, 10, { 1.0, 4 / 3.0 } },
        { "Count", 4 * size, 1, { double(qint64(4) << 40) } },
        { "Fold", 5 * size, 1, {} },
        { "Fold", 0, 0, {} },
        { "Name", 0, 5, {} },
        { "Unknown", 0, 5, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.offset));
        const QVector<double> column = file.column(c.offset, c.count, c.name);
        ASSERT_EQ(column.size(), c.values.size());
        for (int i = 0; i < column.size(); ++i)
            EXPECT_DOUBLE_EQ(column.at(i), c.values.at(i)) << i;
        for (int i = 0; i < column.size(); ++i)
            EXPECT_DOUBLE_EQ(column.at(i), file.value(c.offset + i * size, c.name).toDouble())
                << "as a single read gives it";
    }
}

// Records laid out with encodeNumber at their words' places and added as bytes are the records
// add() writes for the same values; bytes that are not whole records add nothing.
TEST_F(GeoBinaryFileTest, EncodedRecordsMatchAddedRecords)
{
    ASSERT_TRUE(file.open());
    for (int k = 0; k < 3; ++k)
        file.add(record(k));
    const QByteArray added = bytes();

    const GeoFormat format = recordFormat();
    const int size = file.recordSize();
    QByteArray encoded(3 * size, '\xff');
    for (int k = 0; k < 3; ++k) {
        const QVector<QVariant> values = record(k);
        for (int w = 0; w < format.size(); ++w)
            GeoBinaryFile::encodeNumber(values.at(w).toDouble(), format.at(w).dataCoding(),
                                        encoded.data() + k * size + format.dataOffset(w));
    }
    file.setFormat(format);
    EXPECT_EQ(file.addEncoded(encoded.left(size)), 0);
    EXPECT_EQ(file.addEncoded(encoded.mid(size)), qint64(size));
    EXPECT_EQ(bytes(), added);

    EXPECT_EQ(file.addEncoded(encoded.left(size + 1)), -1);
    EXPECT_FALSE(file.lastError().isEmpty());
    EXPECT_EQ(file.count(), 3);
    EXPECT_EQ(bytes(), added);
}

// Values encoded one record at a time after what a buffer holds, and added as bytes, are the
// records add() writes for them; a count of values that does not fit the format appends nothing
// and says why.
TEST_F(GeoBinaryFileTest, RecordsEncodedOneByOneMatchAddedRecords)
{
    ASSERT_TRUE(file.open());
    for (int k = 0; k < 3; ++k)
        file.add(record(k));
    const QByteArray added = bytes();

    QByteArray encoded;
    for (int k = 0; k < 3; ++k) {
        const QVector<QVariant> values = record(k);
        ASSERT_TRUE(file.encode(values.constData(), values.size(), &encoded));
    }
    const QVector<QVariant> shorter = record(0).mid(1);
    EXPECT_FALSE(file.encode(shorter.constData(), shorter.size(), &encoded));
    EXPECT_FALSE(file.lastError().isEmpty());
    EXPECT_EQ(encoded.size(), 3 * file.recordSize());

    file.setFormat(recordFormat());
    EXPECT_EQ(file.addEncoded(encoded), 0);
    EXPECT_EQ(bytes(), added);
}
