/*
 * Checks how records are written, read back, sorted and cached by a store that keeps them twice:
 * as rows of the SQLite tables Attributes and Object, and as fixed-size records in an attribute
 * file per dataset. The fixture opens a store with one line and one survey, and its add() appends
 * records whose contents follow from the field record number. The tests then compare what the
 * manager returns with raw SQL on its connection and with the dataset's file. Signals and cached
 * extremes are checked too, as they depend on whether a write ran inside a transaction.
 */
#include "attributesfile.h"
#include "attributesstorefixture.h"
#include "dbmanager.h"
#include "hubdataset.h"
#include "hubobject.h"
#include "ssattributesquery.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <memory>

using namespace AttributesNameSpace;

namespace {

// These texts serve both as names in the record formats and as column names in the SQL that the
// tests write themselves.
const QString amplitude = toString(AmplitudeAttribute);
const QString width = toString(SpectrumWidthAttribute);
const QString userFlag = toString(UserUnqualifiedAttribute);
const QString inspectionFlag = toString(UnqualifiedAttribute);

} // namespace

// Records of a field-record-keyed project with a line and a survey.
class AttributesRecordsTest : public AttributesStoreTest
{
protected:
    // Runs before each test with a new fixture object, so ids and records do not carry over. The
    // keys are chosen before the store is opened. A failed open ends the setup at once, and
    // GoogleTest then skips the test body instead of running it on a closed store.
    void SetUp() override
    {
        AttributesStoreTest::SetUp();
        useKeys(fieldRecordKeys());
        ASSERT_TRUE(openStore()) << qPrintable(manager->lastError());
        line = addDataset(DBNameSpace::Line, QStringLiteral("L1"));
        survey = addDataset(DBNameSpace::Survey, QStringLiteral("S1"));
        // The order of the words matters to code that sets values by index: 0 is the amplitude, 1
        // the width and 2 the user flag.
        values = AttributesData(AttributesFormat { manager->format(GeophysicalFormat)[amplitude],
                                                   manager->format(GeophysicalFormat)[width],
                                                   manager->format(GeophysicalFormat)[userFlag] });
        // A file record holds the key words followed by the attribute words of the whole table,
        // not just the three in values. Record k of a dataset therefore starts at k * recordSize.
        recordSize = (manager->keysFormat()
                      + manager->attributeWords(manager->tableFormat(GeophysicalFormat)))
                         .dataSize(15);
    }

    // Appends a record: its offset is the number of rows the dataset already has times recordSize,
    // so the first goes to 0 and the second to recordSize. The width is always ten times the field
    // record number, which lets a test tell an untouched width: FFID 2 keeps 20. A failed insert
    // adds no row, so the next call uses the same offset again.
    bool add(int objectId, int ffid, double amplitudeValue, int flag = 0)
    {
        AttributesData record(values);
        record.setValue(amplitude, amplitudeValue);
        record.setValue(width, ffid * 10.0);
        record.setValue(userFlag, flag);
        const int offset = manager->objectRecordCount(objectId) * recordSize;
        return manager->insert(objectId, keys({ ffid }), record, offset,
                               QStringLiteral("FFID %1").arg(ffid));
    }

    // The cast is not checked, so objectId must belong to an existing dataset.
    AttributesFile *fileOf(int objectId)
    {
        return static_cast<HubDataset *>(hub->object(objectId))->attributesFile();
    }

    int line = -1;
    int survey = -1;
    int recordSize = 0;
    AttributesData values;
};

TEST_F(AttributesRecordsTest, InsertTwiceMakesOneObjectRowAndTwoRecords)
{
    ASSERT_TRUE(add(line, 5, 1.5)) << qPrintable(manager->lastError());
    ASSERT_TRUE(add(line, 6, 2.5)) << qPrintable(manager->lastError());
    // The query has no filter, so the single row it finds also shows that the survey, which exists
    // but has no records, got no Object row.
    QSqlQuery query(manager->database());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT ObjId, ObjName, TypeId FROM Object")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("L1"));
    EXPECT_EQ(query.value(2).toInt(), 4);
    EXPECT_FALSE(query.next());
    EXPECT_EQ(manager->objectRecordCount(line), 2);
    // The dataset had one row when FFID 6 was added, so its offset is 1 * recordSize.
    EXPECT_EQ(manager->fileOffset(line, keys({ 6 })), recordSize);
    EXPECT_EQ(manager->seismogramQuery(line, keys({ 6 })), QStringLiteral("FFID 6"));

    AttributesFile *file = fileOf(line);
    ASSERT_EQ(file->count(), 2);
    EXPECT_EQ(file->value(0, QStringLiteral("FFID")).toInt(), 5);
    EXPECT_EQ(file->value(recordSize, QStringLiteral("FFID")).toInt(), 6);
    EXPECT_EQ(file->value(recordSize, amplitude).toFloat(), 2.5f);
}

// A write that fails takes its dataset's Object row back with it: the next insert of the dataset
// makes the row again, so its records stay in the table.
TEST_F(AttributesRecordsTest, ObjectRowOfAFailedInsertIsMadeByTheNext)
{
    // The trigger aborts inserts into Attributes only. An Object row can still be written, which
    // is the state that has to be undone when the record itself is refused.
    QSqlQuery refuse(manager->database());
    ASSERT_TRUE(refuse.exec(QStringLiteral("CREATE TRIGGER Refused BEFORE INSERT ON Attributes "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    EXPECT_FALSE(add(line, 5, 1.5));
    ASSERT_TRUE(refuse.exec(QStringLiteral("DROP TRIGGER Refused")));
    ASSERT_TRUE(add(line, 6, 2.5)) << qPrintable(manager->lastError());
    QSqlQuery query(manager->database());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT ObjName FROM Object WHERE ObjId=%1").arg(line)));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("L1"));
    // The refused record left no row, so FFID 6 went to offset 0 and both the table and the file
    // hold one record.
    EXPECT_EQ(manager->objectRecordCount(line), 1);
    EXPECT_EQ(fileOf(line)->count(), 1);
}

// Records written together must be those that inserts one at a time write: the same rows in
// the same order and the same attribute-file bytes, whatever their layouts, inside a
// transaction or not, and up to where a stop came.
TEST_F(AttributesRecordsTest, RecordsInsertedTogetherMatchThoseInsertedOneAtATime)
{
    // One way of writing count records. stopBefore is the index of the record before which the
    // stop is requested, so 3 lets the records 0, 1 and 2 through.
    struct Case
    {
        const char *name;
        int count;
        int stopBefore; // -1: never
        bool mixedLayouts;
        bool inTransaction;
    };
    const Case cases[] = {
        { "one layout", 5, -1, false, false },
        { "layouts changing between records", 6, -1, true, false },
        { "inside a transaction", 5, -1, true, true },
        { "stopped before the fourth", 6, 3, true, true },
        { "stopped before the first", 4, 0, false, false },
        { "no records", 0, -1, false, false },
    };
    // Has the width first, then the amplitude, and no user flag, so it differs from values in both
    // the order and the number of its words.
    const AttributesFormat swapped { values.format().at(1), values.format().at(0) };
    // Reads a dataset's rows in a form that can be compared between two datasets. Row ids count
    // from the dataset's first row, so 6, 7, 8 become 0, 1, 2, while a gap or a changed order
    // still shows. A dataset without rows gives an empty list.
    const auto rowsOf = [this](int objectId) {
        QSqlQuery query(manager->database());
        query.prepare(
            QStringLiteral("SELECT rowid, * FROM Attributes WHERE ObjId=? ORDER BY rowid"));
        query.addBindValue(objectId);
        EXPECT_TRUE(query.exec());
        QList<QVariantList> rows;
        qint64 first = -1;
        while (query.next()) {
            first = first < 0 ? query.value(0).toLongLong() : first;
            QVariantList row { query.value(0).toLongLong() - first };
            for (int i = 1; i < query.record().count(); ++i) {
                // The two datasets always differ in ObjId, so it is left out of the comparison.
                if (query.record().fieldName(i) != QLatin1String("ObjId"))
                    row << query.value(i);
            }
            rows << row;
        }
        return rows;
    };
    // A file that cannot be opened gives a fixed text instead of no bytes, so a file missing on
    // one side does not pass for an empty one on the other.
    const auto bytesOf = [this](int objectId) {
        QFile file(fileOf(objectId)->fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The position of the case in the array, which works because c refers to the array element
        // itself. It gives each pair of datasets its own names, such as One0 and All0.
        const int n = int(&c - cases);
        const int single = addDataset(DBNameSpace::Line, QStringLiteral("One%1").arg(n));
        const int together = addDataset(DBNameSpace::Line, QStringLiteral("All%1").arg(n));
        // Builds record k from k alone, so both ways of writing get equal input. With mixed
        // layouts, k = 2 gives amplitude 20, width 21 and flag 22, while k = 3 uses the swapped
        // layout and gives width 30 and amplitude 31. Offsets count within a dataset, so they suit
        // both.
        const auto recordAt = [&](int k) {
            AttributesData record(c.mixedLayouts && k % 2 ? swapped : values.format());
            for (int w = 0; w < record.count(); ++w)
                record.setValue(w, 10.0 * k + w);
            return SSAttributesManager::NewRecord { keys({ 100 + k }), record, k * recordSize,
                                                    QStringLiteral("FFID %1").arg(100 + k) };
        };
        // The one-at-a-time side writes just the records that the stop would let through: 3 of 6
        // when stopped before the fourth, none when stopped before the first.
        const int expected = c.stopBefore >= 0 ? c.stopBefore : c.count;
        if (c.inTransaction) {
            ASSERT_TRUE(manager->beginTransaction());
        }
        for (int k = 0; k < expected; ++k) {
            const SSAttributesManager::NewRecord record = recordAt(k);
            ASSERT_TRUE(manager->insert(single, record.keys, record.values, record.fileOffset,
                                        record.seismogramQuery))
                << qPrintable(manager->lastError());
        }
        // Counts how often the stop function is asked. It must be asked once before each record:
        // with stopBefore 3 it answers no three times and then yes, so three records are written.
        // A value of -1 is never reached.
        int asked = 0;
        const int written = manager->insertRecords(together, c.count, recordAt,
                                                   [&] { return asked++ == c.stopBefore; });
        // A stop is not a failure: the transaction is still open and its commit keeps the records
        // written before the stop.
        if (c.inTransaction) {
            ASSERT_TRUE(manager->commitTransaction(false, false));
        }
        EXPECT_EQ(written, expected) << qPrintable(manager->lastError());
        EXPECT_EQ(manager->objectRecordCount(together), expected);
        EXPECT_EQ(rowsOf(together), rowsOf(single));
        EXPECT_EQ(bytesOf(together), bytesOf(single));
    }
}

TEST_F(AttributesRecordsTest, InsertForNoDatasetWritesNothing)
{
    // A window is an object of the hub but has no records of this kind, and 9999 is an id the test
    // never created. Both must be refused before a row is written or a change is announced.
    const int window = addDataset(DBNameSpace::Window, QStringLiteral("W"));
    QSignalSpy changed(manager, &SSAttributesManager::changed);
    EXPECT_FALSE(manager->insert(window, keys({ 1 }), values, 0, QString()));
    EXPECT_FALSE(manager->insert(9999, keys({ 1 }), values, 0, QString()));
    EXPECT_FALSE(manager->lastError().isEmpty());
    EXPECT_EQ(manager->recordCount(false), 0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(AttributesRecordsTest, MissingRecordGivesFailureValues)
{
    // Each reader reports a missing record in its own way: -1 for an offset, an empty text for the
    // query, a blank value for an attribute and blank words in a whole record. The writer at the
    // end returns false and does not create the record.
    EXPECT_EQ(manager->fileOffset(line, keys({ 1 })), -1);
    EXPECT_TRUE(manager->seismogramQuery(line, keys({ 1 })).isEmpty());
    EXPECT_EQ(manager->value(line, keys({ 1 }), amplitude), AttributesData::blankValue());
    EXPECT_TRUE(
        AttributesData::isBlank(manager->data(line, keys({ 1 }), values.format()).value(0)));
    EXPECT_FALSE(manager->setValue(line, keys({ 1 }), amplitude, 3.0, false));
}

TEST_F(AttributesRecordsTest, WritersReachTheAttributeFile)
{
    ASSERT_TRUE(add(line, 1, 1.0));
    ASSERT_TRUE(add(line, 2, 2.0));
    // The record holds the amplitude alone. The other columns of FFID 2 must keep their values, in
    // the row as in the file.
    AttributesData data(AttributesFormat { manager->format(GeophysicalFormat)[amplitude] });
    data.setValue(0, 7.25);
    ASSERT_TRUE(manager->setData(line, keys({ 2 }), data, false))
        << qPrintable(manager->lastError());
    ASSERT_TRUE(manager->setValue(line, keys({ 1 }), width, 4.5, false));
    AttributesFile *file = fileOf(line);
    EXPECT_EQ(file->value(recordSize, amplitude).toFloat(), 7.25f);
    EXPECT_EQ(file->value(recordSize, width).toFloat(), 20.0f); // kept
    EXPECT_EQ(file->value(recordSize, QStringLiteral("FFID")).toInt(), 2);
    // FFID 1 was added first, so its file record starts at 0.
    EXPECT_EQ(file->value(0, width).toFloat(), 4.5f);
    EXPECT_EQ(manager->value(line, keys({ 2 }), amplitude).toDouble(), 7.25);
}

// The writers keep the statement of the last record layout: records of other layouts, in turn,
// must still write exactly their own columns.
TEST_F(AttributesRecordsTest, WritersFollowEachRecordsOwnLayout)
{
    for (int ffid = 1; ffid <= 3; ++ffid)
        ASSERT_TRUE(add(line, ffid, ffid));
    const AttributeWord amplitudeWord = manager->format(GeophysicalFormat)[amplitude];
    const AttributeWord widthWord = manager->format(GeophysicalFormat)[width];
    AttributesFormat layouts[] = { AttributesFormat { amplitudeWord },
                                   AttributesFormat { widthWord },
                                   AttributesFormat { widthWord, amplitudeWord } };
    // Successive writes never share a layout, so a kept statement that was reused by mistake would
    // write the wrong columns. The second round brings back layouts that others have followed
    // since their first use.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            AttributesData data(layouts[i]);
            // The value tells which write it came from. In the second round (round = 1) the third
            // layout writes 120 to its first word, the width, and 121 to its second, the
            // amplitude.
            for (int w = 0; w < data.count(); ++w)
                data.setValue(w, 100.0 * round + 10.0 * i + w);
            ASSERT_TRUE(manager->setData(line, keys({ i + 1 }), data, false))
                << qPrintable(manager->lastError());
        }
        // A layout changed after use is a new layout.
        layouts[0] = layouts[0] + widthWord;
    }
    // Record 1 got amplitude 100 and width 101 from the changed first layout; record 2 only
    // width 110 (its amplitude stays 2); record 3 width 120 and amplitude 121.
    const struct
    {
        int ffid;
        double amplitude, width;
    } expected[] = { { 1, 100, 101 }, { 2, 2, 110 }, { 3, 121, 120 } };
    AttributesFile *file = fileOf(line);
    for (const auto &e : expected) {
        SCOPED_TRACE(e.ffid);
        EXPECT_EQ(manager->value(line, keys({ e.ffid }), amplitude).toDouble(), e.amplitude);
        EXPECT_EQ(manager->value(line, keys({ e.ffid }), width).toDouble(), e.width);
        const int offset = manager->fileOffset(line, keys({ e.ffid }));
        EXPECT_EQ(file->value(offset, amplitude).toFloat(), float(e.amplitude));
        EXPECT_EQ(file->value(offset, width).toFloat(), float(e.width));
    }
}

// A key word in the data is written only when its value differs from the record's key: a
// changed key moves the record, an unchanged one leaves it where it is.
TEST_F(AttributesRecordsTest, KeyWordsInTheDataChangeTheKeyOnlyWhenTheyDiffer)
{
    ASSERT_TRUE(add(line, 1, 1.0));
    ASSERT_TRUE(add(line, 2, 2.0));
    const AttributeWord ffid = manager->keysFormat().at(0);
    const AttributesFormat layout { ffid, manager->format(GeophysicalFormat)[amplitude] };
    // Here key finds the record and ffid is the key value carried in the data. The second write
    // turns record 2 into record 7, and the last one finds it under its new key. The writes with
    // equal keys come before and after it, so both kinds of statement follow each other.
    const struct
    {
        int key, ffid;
        double amplitude;
    } writes[] = { { 1, 1, 5.0 }, { 2, 7, 6.0 }, { 1, 1, 8.0 }, { 7, 7, 9.0 } };
    for (const auto &w : writes) {
        AttributesData data(layout);
        data.setValue(0, w.ffid);
        data.setValue(1, w.amplitude);
        ASSERT_TRUE(manager->setData(line, keys({ w.key }), data, false))
            << w.key << " " << qPrintable(manager->lastError());
    }
    EXPECT_EQ(manager->value(line, keys({ 1 }), amplitude).toDouble(), 8.0);
    // The old key finds nothing any more.
    EXPECT_EQ(manager->fileOffset(line, keys({ 2 })), -1);
    EXPECT_EQ(manager->value(line, keys({ 7 }), amplitude).toDouble(), 9.0);
    // Only the key changed, not the place in the file: the record still starts at recordSize and
    // its FFID word there now reads 7.
    EXPECT_EQ(fileOf(line)->value(recordSize, QStringLiteral("FFID")).toInt(), 7);
    // Only the unchanged key itself: still a write, not a refusal.
    AttributesData keyOnly(AttributesFormat { ffid });
    keyOnly.setValue(0, 1);
    EXPECT_TRUE(manager->setData(line, keys({ 1 }), keyOnly, false))
        << qPrintable(manager->lastError());
}

// Keys inserted twice make two rows: a write changes both, and the attribute file at the first
// one's offset.
TEST_F(AttributesRecordsTest, SetDataOnKeysInsertedTwiceChangesBothRows)
{
    // Inserting does not refuse a key that is already there. The second record gets its own row
    // and the offset recordSize.
    ASSERT_TRUE(add(line, 4, 1.0));
    ASSERT_TRUE(add(line, 4, 2.0));
    ASSERT_TRUE(manager->setValue(line, keys({ 4 }), amplitude, 9.5, false))
        << qPrintable(manager->lastError());
    QSqlQuery query(manager->database());
    // Sorted by offset, the first inserted row comes first. Reading the table directly is needed
    // here, since a lookup by key cannot show both rows.
    ASSERT_TRUE(query.exec(
        QStringLiteral("SELECT \"%1\" FROM Attributes ORDER BY FileOffset").arg(amplitude)));
    QList<double> stored;
    while (query.next())
        stored << query.value(0).toDouble();
    EXPECT_EQ(stored, QList<double>({ 9.5, 9.5 }));
    AttributesFile *file = fileOf(line);
    EXPECT_EQ(file->value(0, amplitude).toFloat(), 9.5f);
    // The second record's copy in the file keeps the value it was added with, unlike its row.
    EXPECT_EQ(file->value(recordSize, amplitude).toFloat(), 2.0f);
}

// Runs each kind of write on the same starting data with both caches filled, then compares the
// signals sent, in their order, and the columns whose cached values were dropped.
TEST_F(AttributesRecordsTest, CachesAndSignalsOfTheWriters)
{
    ASSERT_TRUE(add(line, 1, 3.0));
    ASSERT_TRUE(add(line, 2, 7.0));
    const auto setFlag = [&](int v) {
        return manager->setValue(line, keys({ 1 }), userFlag, v, false);
    };
    // Outside a transaction most writes here send update and then changed. Inside one these wait
    // for the commit, but the user flag signal is sent at once and clears the caches. Setting the
    // flag to the value it already has sends no flag signal and drops only its own column. A row
    // refresh, with true as the last argument of setValue, and clearValues drop their columns
    // without a signal.
    const struct
    {
        const char *name;
        bool inTransaction;
        std::function<bool()> write;
        QStringList signalNames;
        QStringList dropped; // "*" = both caches cleared
    } cases[] = {
        { "insert outside",
          false,
          [&] { return add(survey, 9, 1.0); },
          { "update", "changed" },
          { "FFID", amplitude, width, userFlag } },
        { "insert inside", true, [&] { return add(survey, 9, 1.0); }, {}, {} },
        { "value outside",
          false,
          [&] { return manager->setValue(line, keys({ 2 }), amplitude, 8.0, false); },
          { "update", "changed" },
          { amplitude } },
        { "value inside",
          true,
          [&] { return manager->setValue(line, keys({ 2 }), amplitude, 8.0, false); },
          {},
          {} },
        { "row refresh",
          false,
          [&] { return manager->setValue(line, keys({ 2 }), amplitude, 8.0, true); },
          {},
          { amplitude } },
        { "user flag outside",
          false,
          [&] { return setFlag(1); },
          { "flag", "update", "changed" },
          { "*" } },
        { "user flag inside", true, [&] { return setFlag(1); }, { "flag" }, { "*" } },
        { "same user flag",
          false,
          [&] { return setFlag(0); },
          { "update", "changed" },
          { userFlag } },
        { "remove outside",
          false,
          [&] { return manager->remove(line); },
          { "update", "changed" },
          { "*" } },
        { "remove inside", true, [&] { return manager->remove(line); }, {}, {} },
        { "clear values", false, [&] { return manager->clearValues({ width }); }, {}, { width } },
        { "clear values inside",
          true,
          [&] { return manager->clearValues({ width }); },
          {},
          { width } },
    };
    const QStringList cachedColumns = { "FFID", amplitude, width, userFlag };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inTransaction) {
            ASSERT_TRUE(manager->beginTransaction());
        }
        // These two calls fill both caches of the column, so a cache found empty later was dropped
        // by the write. They come after the transaction is opened, so opening it cannot affect the
        // result.
        for (const QString &column : cachedColumns) {
            manager->nextValue(column);
            manager->maximumValue(column);
        }
        QStringList log;
        // Owns the connections below. It is declared after log and so destroyed before it at the
        // end of each pass, which disconnects the lambdas while the list they refer to still
        // exists.
        QObject context;
        QObject::connect(manager, QOverload<bool>::of(&SSAttributesManager::updateContents),
                         &context, [&](bool b) { log << (b ? "update" : "update-false"); });
        QObject::connect(manager, &SSAttributesManager::changed, &context,
                         [&] { log << "changed"; });
        // Only setFlag(1) turns the flag over, so the signal must name the line, FFID 1 and the
        // value true.
        QObject::connect(manager, &SSAttributesManager::userUnqualifiedValueChanged, &context,
                         [&](int id, const SSKeysData &k, bool v) {
                             EXPECT_EQ(id, line);
                             EXPECT_EQ(k, keys({ 1 }));
                             EXPECT_TRUE(v);
                             log << "flag";
                         });
        ASSERT_TRUE(c.write()) << qPrintable(manager->lastError());
        EXPECT_EQ(log, c.signalNames);
        for (const QString &column : cachedColumns) {
            const bool dropped = c.dropped.contains("*") || c.dropped.contains(column);
            EXPECT_EQ(manager->isCached(column, true), !dropped) << qPrintable(column);
            EXPECT_EQ(manager->isCached(column, false), !dropped) << qPrintable(column);
        }
        // Whatever was written inside, the commit sends a single changed, and without update since
        // its first argument is false. It also drops the caches that the write had left alone.
        if (c.inTransaction) {
            log.clear();
            manager->commitTransaction(false, false);
            EXPECT_EQ(log, QStringList({ "changed" }));
            EXPECT_FALSE(manager->isCached(amplitude, true));
        }
        // Back to two records of the line, unflagged, on a fresh cache.
        manager->remove(survey);
        manager->remove(line);
        for (int id : { line, survey })
            fileOf(id)->setFormat(fileOf(id)->attributesFormat());
        // With the rows removed the count starts at 0 again, so these two records get the offsets
        // 0 and recordSize as in the first pass.
        ASSERT_TRUE(add(line, 1, 3.0));
        ASSERT_TRUE(add(line, 2, 7.0));
    }
}

TEST_F(AttributesRecordsTest, CommitWithUpdateEmitsOnceWhateverWasWritten)
{
    QStringList log;
    QObject context;
    QObject::connect(manager, QOverload<bool>::of(&SSAttributesManager::updateContents), &context,
                     [&](bool b) { log << (b ? "update" : "update-false"); });
    QObject::connect(manager, &SSAttributesManager::changed, &context, [&] { log << "changed"; });
    ASSERT_TRUE(manager->beginTransaction());
    // Transactions do not nest: a second begin is refused and the first one stays open.
    EXPECT_FALSE(manager->beginTransaction());
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(add(line, i, i));
    EXPECT_TRUE(log.isEmpty());
    // With true as the first argument the commit sends updateContents(false) before changed, once
    // for all 20 records.
    EXPECT_TRUE(manager->commitTransaction(true, false));
    EXPECT_EQ(log, QStringList({ "update-false", "changed" }));
    EXPECT_EQ(manager->recordCount(false), 20);
}

TEST_F(AttributesRecordsTest, CountsAndCursorsOfEnabledDatasets)
{
    // The line gets the amplitudes 1 to 3 and the survey 10 and 11, so an amplitude below 10 shows
    // that a record belongs to the line.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(add(line, i, 1.0 + i));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(add(survey, i, 10.0 + i));
    EXPECT_EQ(manager->recordCount(false), 5);
    EXPECT_EQ(manager->recordCount(true), 5);
    hub->object(survey)->setEnabled(false);
    manager->updateView();
    EXPECT_EQ(manager->recordCount(true), 3);
    EXPECT_EQ(manager->recordCount(false), 5);
    // The caller owns the cursor that select returns, hence the smart pointer. Starting at row 0
    // with a count of -1 reads all rows of the enabled datasets.
    std::unique_ptr<SSAttributesQuery> cursor(manager->select(values.format(), 0, -1, true, false));
    int rows = 0;
    while (cursor->next()) {
        EXPECT_LT(cursor->data().value(amplitude).toDouble(), 10.0);
        ++rows;
    }
    EXPECT_EQ(rows, 3);

    // With no dataset enabled there is nothing to select from. That must give a count of 0, an
    // empty cursor and a blank maximum, not the whole table.
    hub->object(line)->setEnabled(false);
    EXPECT_EQ(manager->recordCount(true), 0);
    cursor.reset(manager->select(values.format(), 0, -1, true, true));
    EXPECT_FALSE(cursor->next());
    EXPECT_EQ(manager->maximumValue(amplitude), AttributesData::blankValue());
}

TEST_F(AttributesRecordsTest, LimitsOfTheWholeTableCursor)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(add(line, i, i));
    const AttributesFormat format = { AttributeWord(QStringLiteral("FFID"), 1) };
    // Collects the field record numbers of a window over the whole table. Rows count from 0, and a
    // count of 0 or -1 means up to the end: from row 1 with count 0 gives 1, 2, 3. A start past
    // the last row gives an empty result.
    const auto rows = [&](int from, int count) {
        QList<int> ffids;
        SSAttributesQuery cursor(manager, format, from, count, false, false);
        while (cursor.next())
            ffids << cursor.data().value(0).toInt();
        return ffids;
    };
    EXPECT_EQ(rows(0, -1), QList<int>({ 0, 1, 2, 3 }));
    EXPECT_EQ(rows(1, 0), QList<int>({ 1, 2, 3 }));
    EXPECT_EQ(rows(2, 1), QList<int>({ 2 }));
    EXPECT_TRUE(rows(9, -1).isEmpty());
    SSAttributesQuery one(manager, format, line, 1, 2);
    ASSERT_TRUE(one.next());
    EXPECT_EQ(one.data().value(0).toInt(), 1);
}

TEST_F(AttributesRecordsTest, ActivatedRowMatchesTheCursorRow)
{
    // The survey is written first, so the row found below cannot come from the order of insertion,
    // which would give 3.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(add(survey, i, i));
    // Writes the FFIDs 10, 9, 8 with the amplitudes 0, 1, 2, so FFID 9 is the line's second record
    // and has amplitude 1.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(add(line, 10 - i, i));
    const AttributesFormat format = manager->tableFormat(GeophysicalFormat);
    EXPECT_EQ(manager->activatedRow(format), -1);
    QSignalSpy activated(manager, &SSAttributesManager::activated);
    // The slot is called by its name. invokeMethod returns false when no slot matches, so a
    // changed name or argument list stops the test here.
    ASSERT_TRUE(QMetaObject::invokeMethod(manager, "seismogramActivated", Q_ARG(int, line),
                                          Q_ARG(SSKeysData, keys({ 9 }))));
    EXPECT_EQ(activated.count(), 1);
    EXPECT_TRUE(manager->hasActivated());
    // Lines (type 4) before surveys, each dataset's records in file order.
    const int row = manager->activatedRow(format);
    EXPECT_EQ(row, 1);
    // The row number must be usable as the start of a cursor with the same format: one row read
    // from there is the activated record.
    SSAttributesQuery cursor(manager, format, row, 1, false, false);
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.data().value(QStringLiteral("FFID")).toInt(), 9);
    EXPECT_EQ(cursor.data().value(QStringLiteral("ObjName")).toString(), QStringLiteral("L1"));
    EXPECT_EQ(manager->activatedData(values.format()).value(amplitude).toDouble(), 1.0);
}

TEST_F(AttributesRecordsTest, MinimumAndMaximumOverUnflaggedRecords)
{
    ASSERT_TRUE(add(line, 1, 3.0));
    ASSERT_TRUE(add(line, 2, 7.0));
    // This value is not taken as the minimum: the expected result is 3.
    ASSERT_TRUE(add(line, 3, -1e6));
    // Flagged by the user through the last argument, so its 100 does not count for the maximum.
    ASSERT_TRUE(add(line, 4, 100.0, 1));
    // The inspection flag, unlike the user's, does not exclude a record: FFID 2 still supplies the
    // maximum of 7.
    ASSERT_TRUE(manager->setValue(line, keys({ 2 }), inspectionFlag, 1, false));
    EXPECT_EQ(manager->nextValue(amplitude).toDouble(), 3.0);
    EXPECT_EQ(manager->maximumValue(amplitude).toDouble(), 7.0);
    // An enable change outside a transaction drops the caches.
    hub->object(line)->setEnabled(false);
    QMetaObject::invokeMethod(manager, "objectUpdated", Q_ARG(int, line));
    EXPECT_FALSE(manager->isCached(amplitude, true));
    EXPECT_EQ(manager->maximumValue(amplitude), AttributesData::blankValue());
}

// A column the table lacks is an error, never its own name read back as a text.
TEST_F(AttributesRecordsTest, MissingColumnFailsInsteadOfReadingItsName)
{
    ASSERT_TRUE(add(line, 1, 3.0));
    // SQLite can take a double-quoted name that matches no column as a text literal. A query on
    // such a name would then succeed and return the name for each row.
    const QString missing = QStringLiteral("NoSuchAttribute");
    EXPECT_EQ(manager->nextValue(missing), AttributesData::blankValue());
    EXPECT_EQ(manager->maximumValue(missing), AttributesData::blankValue());
    int visited = 0;
    // Failure shows in the return value, and the callback is not run at all. The counter goes on
    // into the next call, where the one record of the line raises it to 1.
    EXPECT_FALSE(manager->forEachRangedValue(missing, [&visited](double) { ++visited; }));
    EXPECT_EQ(visited, 0);
    EXPECT_TRUE(manager->forEachRangedValue(amplitude, [&visited](double) { ++visited; }));
    EXPECT_EQ(visited, 1);
}

TEST_F(AttributesRecordsTest, OrderByRules)
{
    // The tie makes every order total: the dataset and the record's place in its file.
    const QString tie = QStringLiteral("Attributes.ObjId ASC, Attributes.FileOffset ASC");
    // Enough to break ties where Object.ObjId already stands earlier in the clause.
    const QString offset = QStringLiteral("Attributes.FileOffset ASC");
    // Ascending order puts the flag value 0 before 1, so flagged records go below the others.
    const QString u = QStringLiteral("\"UserUnqualified\" ASC, \"Unqualified\" ASC");
    // With separate set, the dataset's name and id lead, and sorting by ObjName only turns the
    // direction of that name. Another sort column comes after the flags, within each dataset.
    // Without a sort column the given direction has no effect: descending still yields ObjName
    // ASC. Without separate, the flags lead if putDown is set, then the sort column, then the tie.
    const struct
    {
        bool separate;
        bool putDown;
        const char *column;
        Qt::SortOrder order;
        QString text;
    } cases[] = {
        { true, true, "ObjName", Qt::DescendingOrder,
          "\"ObjName\" DESC, Object.ObjId ASC, " + u + ", " + offset },
        { true, true, "Amplitude", Qt::DescendingOrder,
          "\"ObjName\" ASC, Object.ObjId ASC, " + u + ", \"Amplitude\" DESC, " + offset },
        { true, true, "", Qt::AscendingOrder, "\"ObjName\" ASC, Object.ObjId ASC, " + u + ", " + offset },
        { true, false, "ObjName", Qt::DescendingOrder, "\"ObjName\" DESC, Object.ObjId ASC, " + offset },
        { true, false, "Amplitude", Qt::AscendingOrder,
          "\"ObjName\" ASC, Object.ObjId ASC, \"Amplitude\" ASC, " + offset },
        { true, false, "", Qt::DescendingOrder, "\"ObjName\" ASC, Object.ObjId ASC, " + offset },
        { false, true, "ObjName", Qt::DescendingOrder, u + ", \"ObjName\" DESC, " + tie },
        { false, true, "", Qt::AscendingOrder, u + ", " + tie },
        { false, false, "Amplitude", Qt::DescendingOrder, "\"Amplitude\" DESC, " + tie },
        // Led by a dataset column, Object's own id breaks the tie.
        { false, false, "TypeId", Qt::DescendingOrder,
          "\"TypeId\" DESC, Object.ObjId ASC, " + offset },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SSAttributesManager::orderByClause(QLatin1String(c.column), c.order, c.separate,
                                                     c.putDown),
                  " ORDER BY " + c.text)
            << c.column << c.separate << c.putDown;
    }
    // Neither sort nor switch: the calculation's order.
    EXPECT_EQ(SSAttributesManager::orderByClause(QString(), Qt::AscendingOrder, false, false),
              SSAttributesManager::recordOrder());
}

TEST_F(AttributesRecordsTest, SortedCursorStatement)
{
    ASSERT_TRUE(add(line, 1, 1.0));
    ASSERT_TRUE(add(survey, 1, 1.0));
    manager->setSeparateFiles(true);
    const AttributesFormat format = { AttributeWord(QStringLiteral("ObjName"), 16),
                                      AttributeWord(QStringLiteral("AttrName1"), 2) };
    SSAttributesQuery cursor(manager, format, 0, 100, true, true);
    // Only the text is compared and no row is read. The unary plus leaves the value of ObjId as it
    // is but keeps SQLite from using an index for that condition. In LIMIT 0, 100 the first number
    // is the start and the second the count.
    EXPECT_EQ(
        cursor.statement(),
        QStringLiteral("SELECT \"ObjName\", \"AttrName1\" FROM Attributes INNER JOIN Object ON "
                       "Attributes.ObjId=Object.ObjId WHERE +Attributes.ObjId IN (%1,%2) ORDER BY "
                       "\"ObjName\" ASC, Object.ObjId ASC, Attributes.FileOffset ASC LIMIT 0, 100")
            .arg(line)
            .arg(survey));
}

// Record order is lines before surveys, then names, then file offsets, whatever order the
// datasets were made and their records written in; a window of it is cut from that order.
TEST_F(AttributesRecordsTest, RecordOrderCursorsFollowTypeNameAndOffset)
{
    // Made after L1, so it has neither the first id nor the first records, but its name sorts
    // before L1.
    const int first = addDataset(DBNameSpace::Line, QStringLiteral("L0"));
    ASSERT_TRUE(add(line, 1, 1.0));
    ASSERT_TRUE(add(survey, 5, 1.0));
    ASSERT_TRUE(add(first, 8, 1.0));
    ASSERT_TRUE(add(line, 2, 1.0));
    ASSERT_TRUE(add(first, 7, 1.0));
    const AttributesFormat format = manager->keysFormat();
    // L0 holds 8 and then 7 in its file, L1 holds 1 and 2, and S1 holds 5. The 8 stays before the
    // 7 because offsets decide, not keys. Three rows from row 1 are then 7, 1, 2, a window that
    // crosses from one dataset into the next.
    const struct
    {
        int fromRow;
        int count;
        bool enabledOnly;
        QList<int> ffids;
    } cases[] = {
        { 0, -1, false, { 8, 7, 1, 2, 5 } },
        { 0, -1, true, { 8, 7, 1, 2, 5 } },
        { 1, 3, false, { 7, 1, 2 } },
        { 4, 1, true, { 5 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fromRow << " " << c.count << " " << c.enabledOnly);
        SSAttributesQuery cursor(manager, format, c.fromRow, c.count, c.enabledOnly, false);
        QList<int> ffids;
        while (cursor.next())
            ffids << cursor.current().value(0).toInt();
        // The loop also ends when a query fails, so the error is checked apart from the rows.
        EXPECT_TRUE(cursor.lastError().isEmpty()) << qPrintable(cursor.lastError());
        EXPECT_EQ(ffids, c.ffids);
    }
}

TEST_F(AttributesRecordsTest, ObjectSlotsFollowTheProjectStore)
{
    ASSERT_TRUE(add(line, 1, 1.0));
    ASSERT_TRUE(add(survey, 1, 1.0));
    DBManager *store = hub->dbManager();
    hub->object(line)->setName(QStringLiteral("L1 renamed"));
    // The new name is saved to the project store alone. The manager must follow by itself and
    // update its own Object row.
    ASSERT_TRUE(store->updateObject(line));
    QSqlQuery query(manager->database());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT ObjName FROM Object WHERE ObjId=%1").arg(line)));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("L1 renamed"));
    // Ends the SELECT, which would otherwise stay active on this connection while the removal
    // below changes the tables.
    query.finish();

    ASSERT_TRUE(store->removeObject(survey, true));
    EXPECT_EQ(manager->objectRecordCount(survey), 0);
    EXPECT_EQ(manager->objectRecordCount(line), 1);
    // An id without records must leave the remaining record of the line untouched.
    QMetaObject::invokeMethod(manager, "objectRemoved", Q_ARG(int, 4242));
    EXPECT_EQ(manager->recordCount(false), 1);
}

// Updates of datasets the store holds records of reach it, those of stored datasets also after the
// file is opened again; a dataset without records refreshes nothing.
TEST_F(AttributesRecordsTest, UpdatesReachTheStoreForDatasetsWithRecordsAlsoAfterAReopen)
{
    ASSERT_TRUE(add(line, 1, 1.0));
    manager->close(false);
    ASSERT_TRUE(openStore()) << qPrintable(manager->lastError());
    // Created after the file is opened again, so signals sent while opening are not counted.
    QSignalSpy refreshes(manager, qOverload<bool>(&SSAttributesManager::updateContents));
    struct Case
    {
        int id;
        QString name;
        int refreshes;
    };
    for (const Case &c : { Case { line, QStringLiteral("L1 renamed"), 1 },
                           Case { survey, QStringLiteral("S1 renamed"), 0 } }) {
        refreshes.clear();
        hub->object(c.id)->setName(c.name);
        ASSERT_TRUE(hub->dbManager()->updateObject(c.id));
        EXPECT_EQ(refreshes.size(), c.refreshes) << qPrintable(c.name);
    }
    QSqlQuery query(manager->database());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT ObjId, ObjName FROM Object")));
    // The survey's update must neither refresh the view nor add a row: the line's is the only one,
    // with its new name.
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), line);
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("L1 renamed"));
    EXPECT_FALSE(query.next()) << "the survey without records has no row";
}

// Names with quotes stay names, and texts with quotes stay texts.
TEST_F(AttributesRecordsTest, ApostrophesEverywhere)
{
    manager->close(false);
    fileName = dir.filePath(QStringLiteral("quoted/P.att"));
    // SQLite creates a missing file but not a missing directory, so this has to come before the
    // store is opened.
    QDir().mkpath(dir.filePath(QStringLiteral("quoted")));
    manager->setFileName(fileName);
    SSKeysFormat quoted = fieldRecordKeys();
    // A second key whose name holds both kinds of quotes. As a column name it needs its double
    // quotes doubled in SQL, and as a stored text its apostrophe.
    quoted << AttributeWord(QStringLiteral("Shot's \"tag\""), 16,
                            QStringLiteral("Receiver's line"));
    useKeys(quoted);
    ASSERT_TRUE(openStore());
    const int obrien = addDataset(DBNameSpace::Line, QStringLiteral("O'Brien"));
    AttributesFormat format = manager->format(GeophysicalFormat);
    // A text column with an apostrophe in its real name and in its units, which the store has to
    // keep along with the table.
    format += AttributeWord(QStringLiteral("Note"), 16, QStringLiteral("Receiver's line"),
                            QStringLiteral("it's"));
    ASSERT_TRUE(manager->updateTableStructure(format, GeophysicalFormat))
        << qPrintable(manager->lastError());

    // Built from the manager's own format, since the key now has two words: the number and the
    // quoted text. Both are needed to find the record again.
    SSKeysData k(manager->keysFormat());
    k.setValue(0, 7);
    k.setValue(1, QStringLiteral("a'b\"c"));
    AttributesData data(AttributesFormat { format[QStringLiteral("Note")], format[amplitude] });
    data.setValue(0, QStringLiteral("O'Brien's note"));
    data.setValue(1, 2.5);
    ASSERT_TRUE(manager->insert(obrien, k, data, 0, QStringLiteral("FFID 7 : X 'q'")))
        << qPrintable(manager->lastError());
    EXPECT_EQ(manager->value(obrien, k, QStringLiteral("Note")).toString(),
              QStringLiteral("O'Brien's note"));
    EXPECT_EQ(manager->seismogramQuery(obrien, k), QStringLiteral("FFID 7 : X 'q'"));
    ASSERT_TRUE(manager->setValue(obrien, k, amplitude, 4.5, false));

    format.removeOne(format[width]); // a rebuild
    ASSERT_TRUE(manager->updateTableStructure(format, GeophysicalFormat))
        << qPrintable(manager->lastError());
    // The values written before the width column was taken out must survive the change of the
    // table, including the amplitude that setValue had changed to 4.5.
    EXPECT_EQ(manager->value(obrien, k, amplitude).toDouble(), 4.5);
    EXPECT_EQ(manager->value(obrien, k, QStringLiteral("Note")).toString(),
              QStringLiteral("O'Brien's note"));
    EXPECT_TRUE(columns(QStringLiteral("Attributes")).contains(QStringLiteral("Shot's \"tag\"")));
    // These readers take the file name and not the manager, so they show what was stored in the
    // file.
    const AttributesFormat stored = SSAttributesManager::readFormat(fileName, GeophysicalFormat);
    EXPECT_EQ(stored[QStringLiteral("Note")].realName(), QStringLiteral("Receiver's line"));
    EXPECT_EQ(stored[QStringLiteral("Note")].units(), QStringLiteral("it's"));
    EXPECT_EQ(SSAttributesManager::readKeysFormat(fileName).at(1).name(),
              QStringLiteral("Shot's \"tag\""));
    SSAttributesQuery cursor(manager,
                             AttributesFormat { AttributeWord(QStringLiteral("ObjName"), 16) }, 0,
                             -1, true, false);
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.data().value(0).toString(), QStringLiteral("O'Brien"));
}

TEST_F(AttributesRecordsTest, RecordClauseBindsTheKeysAndHasItsIndex)
{
    // This local list hides the fixture's record of the same name. It receives the values for the
    // placeholders in their order: the dataset's id, then the key. The key is given as 7.0 and
    // bound as the integer 7.
    QVariantList values;
    EXPECT_EQ(manager->whereClause(5, keys({ 7.0 }), &values),
              QStringLiteral("WHERE Attributes.ObjId=? AND \"FFID\"=?"));
    EXPECT_EQ(values, QVariantList({ 5, qlonglong(7) }));
    QSqlQuery query(manager->database());
    // The index is named after its columns, ObjId followed by the key. SQLite keeps the text of
    // the CREATE statement in sqlite_master, so the quoted key column can be looked for there.
    ASSERT_TRUE(query.exec(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type='index' AND name='ObjIdFFIDIndex'")));
    ASSERT_TRUE(query.next());
    EXPECT_TRUE(query.value(0).toString().contains(QStringLiteral("\"FFID\" ASC")));
}
