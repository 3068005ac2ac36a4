/*
 * Checks updateOffsets(), which multiplies the last comma-separated field of each
 * semicolon-separated record in Bin.BinData by new size over old size. Each test starts on a fresh
 * GeoPointFile in a temporary folder, puts rows in by plain SQL, runs the update and reads the
 * table back. Besides the arithmetic, the tests pin down that a failing update leaves the rows as
 * they were, also inside a transaction of the caller's.
 */
#include <geopointfile.h>
#include <updateoffsets.h>

#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace {

class UpdateOffsetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = std::make_unique<GeoPointFile>(dir.filePath(QStringLiteral("points.ptd")));
        ASSERT_TRUE(file->open()) << qPrintable(file->lastError());
    }

    // Values are bound by position to the ? marks. A failed ASSERT leaves only this helper, so the
    // calling test runs on.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(*file->database());
        ASSERT_TRUE(query.prepare(sql)) << qPrintable(sql);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        ASSERT_TRUE(query.exec()) << qPrintable(sql);
    }

    void insert(qint64 cubeId, const QString &binData)
    {
        exec(QStringLiteral("INSERT INTO Bin(CubeId, BinData) VALUES(?, ?)"), { cubeId, binData });
    }

    QMap<qint64, QString> rows()
    {
        QMap<qint64, QString> result;
        QSqlQuery query(*file->database());
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT CubeId, BinData FROM Bin")));
        while (query.next())
            result.insert(query.value(0).toLongLong(), query.value(1).toString());
        return result;
    }

    // Declared before file and so destroyed after it: the GeoPointFile goes before its folder is
    // removed.
    QTemporaryDir dir;
    std::unique_ptr<GeoPointFile> file;
};

struct OffsetCase
{
    int oldSize;
    int newSize;
    const char *before;
    const char *after;
};

} // namespace

TEST_F(UpdateOffsetsTest, RescalesTheLastFieldOfEveryRecord)
{
    // Halves go up, as floor(x + 0.5) does: 5 * 1 / 2 = 2.5 becomes 3, and -2.5 becomes -2. A last
    // field without a number, such as abc or an empty one, counts as 0, so a trailing semicolon
    // gains a record 0. The value 9007199254740993 is 2^53 + 1, which a double cannot hold, so a
    // detour through double would show.
    const OffsetCase cases[] = {
        { 100, 150, "7,3,1000;8,2,2000", "7,3,1500;8,2,3000" },
        { 2, 1, "100", "50" },
        { 2, 1, "3", "2" }, // 1.5 rounds up
        { 2, 1, "-3", "-1" }, // -1.5 rounds toward positive infinity
        { 2, 1, "5;-5", "3;-2" }, // 2.5 and -2.5
        { 4, 1, "-9", "-2" }, // -2.25
        { 2, 1, "", "0" },
        { 2, 2, "1,2,10;", "1,2,10;0" },
        { 1, 1, "1.5,2.5,abc", "1.5,2.5,0" },
        { 1, 1, "x,,7", "x,,7" },
        // Offsets beyond 32 bits stay exact.
        { 2, 3, "1,4294967296;2,6000000001", "1,6442450944;2,9000000002" },
        { 7, 7, "9007199254740993", "9007199254740993" },
        { -2, 1, "6", "-3" },
    };
    qint64 cubeId = 1;
    for (const OffsetCase &c : cases) {
        SCOPED_TRACE(c.before);
        exec(QStringLiteral("DELETE FROM Bin"));
        insert(cubeId, QString::fromLatin1(c.before));
        ASSERT_TRUE(updateOffsets(file.get(), c.oldSize, c.newSize));
        EXPECT_EQ(rows().value(cubeId), QString::fromLatin1(c.after));
        ++cubeId;
    }
}

TEST_F(UpdateOffsetsTest, ZeroOldSizeChangesNothing)
{
    insert(1, QStringLiteral("1,2,300"));
    EXPECT_FALSE(updateOffsets(file.get(), 0, 5));
    EXPECT_EQ(rows().value(1), QStringLiteral("1,2,300"));
    EXPECT_FALSE(updateOffsets(nullptr, 1, 2));
}

TEST_F(UpdateOffsetsTest, FailedRowRollsEveryRowBack)
{
    insert(1, QStringLiteral("1,100"));
    insert(2, QStringLiteral("2,200"));
    insert(3, QStringLiteral("3,300"));
    // The trigger makes SQLite refuse the update of row 2 alone; rows 1 and 3 would read 200 and
    // 600 if their updates were kept.
    exec(QStringLiteral("CREATE TRIGGER RefuseTwo BEFORE UPDATE ON Bin WHEN OLD.CubeId = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QMap<qint64, QString> before = rows();

    EXPECT_FALSE(updateOffsets(file.get(), 1, 2));
    EXPECT_EQ(rows(), before);

    // The file stays usable and the next update goes through.
    exec(QStringLiteral("DROP TRIGGER RefuseTwo"));
    EXPECT_TRUE(updateOffsets(file.get(), 1, 2));
    EXPECT_EQ(rows().value(3), QStringLiteral("3,600"));
}

TEST_F(UpdateOffsetsTest, OffsetLeaving64BitsChangesNothing)
{
    insert(1, QStringLiteral("10"));
    // The largest signed 64-bit value: doubled it overflows, so the whole update must fail and row
    // 1 keep 10 rather than become 20.
    insert(2, QStringLiteral("9223372036854775807"));
    EXPECT_FALSE(updateOffsets(file.get(), 1, 2));
    EXPECT_EQ(rows().value(1), QStringLiteral("10"));
}

TEST_F(UpdateOffsetsTest, UpdateInsideCallerTransactionIsUndoneAlone)
{
    insert(1, QStringLiteral("10"));
    ASSERT_TRUE(file->beginTransaction());
    insert(2, QStringLiteral("20"));
    exec(QStringLiteral("CREATE TRIGGER RefuseOne BEFORE UPDATE ON Bin WHEN OLD.CubeId = 1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The failed update may undo only its own work: rolling back the whole transaction would also
    // lose row 2, inserted but not yet committed.
    EXPECT_FALSE(updateOffsets(file.get(), 1, 3));
    ASSERT_TRUE(file->endTransaction());
    // The caller's own insert stays; the offsets are as before.
    EXPECT_EQ(rows().value(1), QStringLiteral("10"));
    EXPECT_EQ(rows().value(2), QStringLiteral("20"));
}

TEST_F(UpdateOffsetsTest, RunsFromWorkerThreadOnFileOpenedHere)
{
    insert(1, QStringLiteral("4,8,16;5,9,32"));
    bool result = false;
    std::unique_ptr<QThread> worker(
        QThread::create([this, &result] { result = updateOffsets(file.get(), 8, 4); }));
    worker->start();
    // The result is read after wait() has returned, when the worker is done writing it.
    ASSERT_TRUE(worker->wait(30000));
    EXPECT_TRUE(result);
    EXPECT_EQ(rows().value(1), QStringLiteral("4,8,8;5,9,16"));
}
