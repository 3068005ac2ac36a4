/*
 * Checks the job that rewrites attribute files in a new record layout and moves the offsets that
 * point into them. The fixture stores three records and a point file with their offsets, and keeps
 * the layout of that moment in oldFormat. A test then widens the table, runs the job with both
 * layouts, and compares table offsets, point files and file contents. The order matters: oldFormat
 * has to be taken before widenTable(), and the new layout comes from its result.
 */
#include "attributesfile.h"
#include "dbdataset.h"
#include "geopointfile.h"
#include "hubdataset.h"
#include "jobrecords.h"
#include "ssattributestablerebuilder.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <memory>

using namespace AttributesNameSpace;

namespace {

// A file that cannot be opened reads as empty, so a caller that compares contents first makes sure
// that it got some.
QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RebuilderTest : public JobRecordsTest
{
protected:
    void SetUp() override
    {
        JobRecordsTest::SetUp();
        // Key words come first in a record, then the attribute words; widenTable() joins the new
        // layout in the same order.
        oldFormat = manager->keysFormat() + words;
        // Table order differs from file order: FFID 2 comes first but lies second in the file.
        ASSERT_TRUE(add(line, 2, { { nameOf(AmplitudeAttribute), 2.5 } }, 1));
        // The last argument is the record's place in the file, counted from 0. The amplitude is
        // the FFID plus 0.5, so a value read back tells which record it belongs to.
        ASSERT_TRUE(add(line, 1, { { nameOf(AmplitudeAttribute), 1.5 } }, 0));
        ASSERT_TRUE(add(line, 3, { { nameOf(AmplitudeAttribute), 3.5 } }, 2));
        writePoints(line, { 0, recordSize, 2 * recordSize });
    }

    const DBDataset *record(int id) const
    {
        // The casts are unchecked: id must belong to a dataset that the hub holds.
        return static_cast<const DBDataset *>(hub->object(id)->dbObject());
    }

    QString pointFileName(int id, bool receivers) const
    {
        return receivers ? record(id)->receiversFileName() : record(id)->sourcesFileName();
    }

    // A point file of a dataset with one bin per offset.
    void writePoints(int id, const QList<int> &offsets, bool receivers = false)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test is still
        // marked as failed.
        GeoPointFile file(pointFileName(id, receivers));
        ASSERT_TRUE(file.open()) << qPrintable(file.lastError());
        QSqlQuery query(*file.database());
        // The offset is the last field of BinData. The leading 10 and 20 are there to come through
        // a rebuild unchanged.
        for (int i = 0; i < offsets.size(); ++i)
            ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO Bin(CubeId, BinData) VALUES(%1, "
                                                  "'10,20,%2')")
                                       .arg(i)
                                       .arg(offsets.at(i))));
    }

    QStringList points(int id, bool receivers = false) const
    {
        GeoPointFile file(pointFileName(id, receivers));
        QStringList result;
        if (!file.open())
            return result;
        QSqlQuery query(*file.database());
        // Sorted by CubeId, so the list has the order of the offsets given to writePoints().
        query.exec(QStringLiteral("SELECT BinData FROM Bin ORDER BY CubeId"));
        while (query.next())
            result << query.value(0).toString();
        return result;
    }

    // The table gets a new word, as the main window does before the rebuild.
    AttributesFormat widenTable()
    {
        AttributesFormat format = manager->format(GeophysicalFormat);
        format += AttributeWord(QStringLiteral("Extra"), 8, QStringLiteral("Extra"));
        EXPECT_TRUE(manager->updateTableStructure(format, GeophysicalFormat))
            << qPrintable(manager->lastError());
        // The words are read back from the table rather than taken from the local format, so the
        // job gets the layout that the table really has.
        return manager->keysFormat()
            + manager->attributeWords(manager->tableFormat(GeophysicalFormat));
    }

    // Returns the job's result without checking it, since one test needs a failure. The requester
    // may be null.
    bool run(const AttributesFormat &newFormat, RecordingRequester *requester)
    {
        SSAttributesTableRebuilder job;
        job.setObjectId(projectId);
        job.setFormat(oldFormat);
        job.setNewFormat(newFormat);
        return job.execute(requester);
    }

    AttributesFormat oldFormat;
};

} // namespace

TEST_F(RebuilderTest, NewLayoutInFileOrder)
{
    const AttributesFormat newFormat = widenTable();
    const int newSize = newFormat.dataSize(15);
    // With equal sizes the old offsets would also be the right new ones, and the checks below
    // would prove nothing.
    ASSERT_GT(newSize, recordSize);
    RecordingRequester requester;
    ASSERT_TRUE(run(newFormat, &requester));
    EXPECT_EQ(requester.finished, 1);
    EXPECT_TRUE(requester.messages.isEmpty());
    EXPECT_TRUE(requester.progress.isEmpty());

    // FFID 1, 2 and 3 lie at 0, newSize and 2 * newSize: the order in the file is kept, not the
    // table's, where FFID 2 comes first.
    for (int ffid = 1; ffid <= 3; ++ffid)
        EXPECT_EQ(manager->fileOffset(line, keys({ ffid })), (ffid - 1) * newSize);
    EXPECT_EQ(points(line),
              QStringList({ "10,20,0", QStringLiteral("10,20,%1").arg(newSize),
                            QStringLiteral("10,20,%1").arg(2 * newSize) }));
    const QString bafName = record(line)->attributesFileName();
    EXPECT_EQ(QFile(bafName).size(), 3 * newSize);
    EXPECT_FALSE(QFile::exists(bafName + ".rebuilt"));
    EXPECT_FALSE(QFile::exists(bafName + ".previous"));
    AttributesFile file(bafName);
    file.setFormat(newFormat);
    ASSERT_TRUE(file.open());
    for (int ffid = 1; ffid <= 3; ++ffid) {
        // Reading at the new offsets with the new format shows that each record's key and
        // amplitude moved together.
        const AttributesData data = file.data((ffid - 1) * newSize);
        EXPECT_EQ(data.value(QStringLiteral("FFID")).toInt(), ffid);
        EXPECT_DOUBLE_EQ(data.value(nameOf(AmplitudeAttribute)).toDouble(), ffid + 0.5);
    }
    // The dataset's own attribute file follows the new layout.
    EXPECT_EQ(static_cast<HubDataset *>(hub->object(line))->attributesFile()->recordSize(),
              newSize);
}

TEST_F(RebuilderTest, FailureLeavesEverythingAsItWas)
{
    // A second dataset that will fail. Nothing is wrong with the first line's files, so if they
    // stay as they were, it is because one failure holds back the whole project.
    const int survey = addDataset(DBNameSpace::Survey, QStringLiteral("S2"));
    ASSERT_TRUE(add(survey, 9, { { nameOf(AmplitudeAttribute), 9.5 } }));
    const QString bafName = record(line)->attributesFileName();
    const QByteArray bafBefore = contents(bafName);
    const QStringList pointsBefore = points(line);
    ASSERT_FALSE(bafBefore.isEmpty());
    // The survey's folder is gone: its new file cannot be written.
    ASSERT_TRUE(QDir(hub->object(survey)->internalPath()).removeRecursively());

    const AttributesFormat newFormat = widenTable();
    RecordingRequester requester;
    EXPECT_FALSE(run(newFormat, &requester));
    ASSERT_EQ(requester.messages.size(), 1);
    EXPECT_EQ(requester.messages.first().type(), ExeMessage::Error);
    EXPECT_TRUE(requester.messages.first().message().contains("S2"))
        << qPrintable(requester.messages.first().message());
    EXPECT_EQ(requester.finished, 0);

    // The table keeps the offsets of the old record size, which match the untouched file compared
    // below.
    for (int ffid = 1; ffid <= 3; ++ffid)
        EXPECT_EQ(manager->fileOffset(line, keys({ ffid })), (ffid - 1) * recordSize);
    EXPECT_EQ(points(line), pointsBefore);
    EXPECT_EQ(contents(bafName), bafBefore);
    EXPECT_FALSE(QFile::exists(bafName + ".rebuilt"));
    EXPECT_FALSE(manager->inTransaction());
}

namespace {

// Keys whose first word is a receiver word: the receivers point file keeps the offsets.
class ReceiverKeysRebuilderTest : public RebuilderTest
{
protected:
    SSKeysFormat projectKeys() const override
    {
        // With this single key word, the numbers 1 to 3 that the fixture passes to add() are
        // receiver points, not FFIDs.
        SSKeysFormat keys;
        keys << AttributeWord(DatasetNameSpace::toString(DatasetNameSpace::ReceiverPointWord), 1,
                              QStringLiteral("Receiver point"));
        return keys;
    }
};

} // namespace

TEST_F(ReceiverKeysRebuilderTest, ReceiversPointFileFollows)
{
    ASSERT_TRUE(manager->keysFormat().isReceiverKeys());
    // Both point files now hold the same old offsets, the sources one from SetUp(), so a
    // difference after the run shows which of them was rewritten.
    writePoints(line, { 0, recordSize, 2 * recordSize }, true);
    const QStringList sources = points(line, false);
    const AttributesFormat newFormat = widenTable();
    const int newSize = newFormat.dataSize(15);
    ASSERT_TRUE(run(newFormat, nullptr));
    EXPECT_EQ(points(line, true),
              QStringList({ "10,20,0", QStringLiteral("10,20,%1").arg(newSize),
                            QStringLiteral("10,20,%1").arg(2 * newSize) }));
    // The sources file keeps its old offsets: with receiver keys the job leaves it alone.
    EXPECT_EQ(points(line, false), sources);
}
