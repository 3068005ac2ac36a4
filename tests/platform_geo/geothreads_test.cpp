/*
 * Uses geo files from several threads and checks which connections exist after a close, a release,
 * the end of a thread or the end of the file object. The tests on database files watch for Qt's
 * connection warnings throughout and expect none. Where the order between threads matters,
 * semaphores or wait() fix it, and results a worker leaves in local variables are read after such
 * a point. The last test turns to a binary record file, read while another thread appends to it.
 */
#include "geobinaryfile.h"
#include "geopointfile.h"
#include "georelationfile.h"
#include "geotestsupport.h"

#include <QAtomicInt>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace GeoNameSpace;

GeoFormat idFormat()
{
    return GeoFormat { GeoWord("Id", "Id", Int32Coding) };
}

// The caller must wait() before the returned pointer goes away, because destroying a QThread that
// is still running aborts the program. The work passed in here also captures the caller's locals
// by reference, so they have to outlive it.
std::unique_ptr<QThread> start(std::function<void()> work)
{
    std::unique_ptr<QThread> thread(QThread::create(std::move(work)));
    thread->start();
    return thread;
}

TEST(GeoThreads, AFileWrittenInAWorkerReadsBackInTheOpeningThread)
{
    GeoTest::ConnectionWarnings warnings;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        GeoPointFile file(dir.filePath("points.ptd"));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.setFormat(idFormat()));

        // Only the worker touches this until wait() returns, so it needs no lock.
        bool written = false;
        auto worker = start([&] {
            written = file.beginTransaction();
            GeoTest::writeLevelOfDetail(&file, GeoTest::grid(10, 10));
            written = file.endTransaction() && written;
            // Read on the worker's own connection after its commit; the grid's ids run from 0 to
            // 99, so 5 occurs once.
            written = written && file.values({ "Id" }, { 5 }, { "Id" }).size() == 1;
        });
        // The opening thread keeps reading while the worker writes.
        while (!worker->isFinished())
            file.count();
        worker->wait();
        EXPECT_TRUE(written) << qPrintable(file.lastError());

        // The worker's connection went with its thread; the opening thread's stays.
        EXPECT_EQ(GeoTest::geoConnectionNames().size(), 1);
        // The dense cells were written in four bands each, yet count() gives every point once.
        EXPECT_EQ(file.count(), 100);
        // The four cells hold one sample each for factors from Diagonal up. A result of 4, not 12,
        // shows that a factor equal to the border belongs to the band above it, not to the one
        // with three samples.
        EXPECT_EQ(file.points(QRectF(0, 0, 100, 100), GeoTest::Diagonal, true).size(), 4);
        file.close();
        EXPECT_TRUE(GeoTest::geoConnectionNames().isEmpty());
    }
    EXPECT_TRUE(warnings.messages().isEmpty()) << qPrintable(warnings.messages().join('\n'));
}

TEST(GeoThreads, AWorkersInsertsFollowFormatChangesAndReopeningFromAnotherThread)
{
    GeoTest::ConnectionWarnings warnings;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const GeoFormat wider { GeoWord("Id", "Id", Int32Coding),
                            GeoWord("Offset", "Offset", DoubleCoding) };
    {
        GeoRelationFile file(dir.filePath("relations.r"));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.setFormat(idFormat()));

        // The worker inserts between the opening thread's changes, keeping its thread alive.
        QSemaphore inserted, go;
        QVector<bool> added;
        auto worker = start([&] {
            // The first row fits idFormat() and the other two fit the wider format, so they go in
            // only if the worker's inserts take up the change made by the other thread.
            const QList<QVector<QVariant>> rows { { 1 }, { 2, 3.5 }, { 4, 5.5 } };
            for (const QVector<QVariant> &row : rows) {
                added << file.addRelation(row);
                inserted.release();
                // No wait after the last row: go is released only twice, and a third acquire would
                // block the worker and the wait() on it for good.
                if (added.size() < rows.size())
                    go.acquire();
            }
        });
        // Returns once the worker's insert is done; the worker then stands still until go is
        // released. The format change, and later the close and open, therefore never run beside an
        // insert.
        inserted.acquire();
        ASSERT_TRUE(file.setFormat(wider));
        go.release();
        inserted.acquire();
        file.close();
        ASSERT_TRUE(file.open());
        go.release();
        worker->wait();

        EXPECT_EQ(added, QVector<bool>({ true, true, true })) << qPrintable(file.lastError());
        // The row { 1 } is missing because setFormat() emptied the table after it was added.
        EXPECT_EQ(file.values(QStringList()), QList<QVector<QVariant>>({ { 2, 3.5 }, { 4, 5.5 } }));
        file.close();
    }
    EXPECT_TRUE(warnings.messages().isEmpty()) << qPrintable(warnings.messages().join('\n'));
}

TEST(GeoThreads, ClosingRemovesTheConnectionsOfLiveThreads)
{
    GeoTest::ConnectionWarnings warnings;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GeoPointFile file(dir.filePath("points.ptd"));
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(idFormat()));

    // The first semaphore says that the worker has made its connection, the second that the file
    // is closed. In between the worker sleeps with its thread alive, which is the case being
    // tested.
    QSemaphore used;
    QSemaphore closed;
    QSqlDatabase *workerDatabase = nullptr;
    auto worker = start([&] {
        workerDatabase = file.database();
        file.addPoints({ GeoTest::point(1, 1, { 1 }) }, QRectF(0, 0, 50, 50), 0, 1);
        used.release();
        closed.acquire();
        // The file is closed now: no connection is made again.
        EXPECT_EQ(file.database(), nullptr);
    });
    used.acquire();
    // The worker's pointer is only compared here, not followed, as a connection may be used only
    // in the thread that made it.
    EXPECT_NE(workerDatabase, file.database()); // one connection per thread
    EXPECT_EQ(GeoTest::geoConnectionNames().size(), 2);
    file.close();
    EXPECT_TRUE(GeoTest::geoConnectionNames().isEmpty());
    closed.release();
    worker->wait();
    // Checked again because the worker has since called database() and ended; neither may bring a
    // connection back.
    EXPECT_TRUE(GeoTest::geoConnectionNames().isEmpty());
    EXPECT_TRUE(warnings.messages().isEmpty()) << qPrintable(warnings.messages().join('\n'));
}

TEST(GeoThreads, TheFileObjectGoingAwayReleasesEveryConnection)
{
    GeoTest::ConnectionWarnings warnings;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // Neither object is closed by hand: their destructors, at the end of the block, have to
        // drop both connections.
        GeoPointFile first(dir.filePath("a.ptd"));
        GeoPointFile second(dir.filePath("a.ptd")); // two objects on one file do not collide
        ASSERT_TRUE(first.open());
        ASSERT_TRUE(second.open());
        EXPECT_EQ(GeoTest::geoConnectionNames().size(), 2);
        EXPECT_EQ(second.format(), first.format());
    }
    EXPECT_TRUE(GeoTest::geoConnectionNames().isEmpty());
    EXPECT_TRUE(warnings.messages().isEmpty()) << qPrintable(warnings.messages().join('\n'));
}

TEST(GeoThreads, AReleasedConnectionOpensAgainOnTheNextUse)
{
    GeoTest::ConnectionWarnings warnings;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GeoPointFile file(dir.filePath("points.ptd"));
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.setFormat(idFormat()));
    GeoTest::writeLevelOfDetail(&file, GeoTest::grid(10, 10));
    QSqlDatabase *kept = file.database();

    file.releaseConnection();
    EXPECT_TRUE(GeoTest::geoConnectionNames().isEmpty());
    // A release drops the connection but leaves the file open, so the reads below work without
    // another open() and database() hands out the same object as before.
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.format(), idFormat());
    EXPECT_EQ(file.count(), 100);
    EXPECT_EQ(file.database(), kept);
    EXPECT_TRUE(QSqlQuery(*kept).exec("SELECT COUNT(*) FROM \"Point\""));

    // A write under way keeps its connection, and with it the write.
    ASSERT_TRUE(file.beginTransaction());
    // This call begins and ends a transaction of its own inside the outer one. Its end must not
    // commit the outer one, which releaseConnection() still has to find under way.
    GeoTest::writeLevelOfDetail(&file, GeoTest::grid(10, 10));
    file.releaseConnection();
    EXPECT_EQ(GeoTest::geoConnectionNames().size(), 1);
    ASSERT_TRUE(file.endTransaction()) << qPrintable(file.lastError());
    // The same grid written twice gives 200: equal points from separate writes are not merged.
    EXPECT_EQ(file.count(), 200);
    file.close();
    EXPECT_TRUE(warnings.messages().isEmpty()) << qPrintable(warnings.messages().join('\n'));
}

// SQLite keeps this setting per connection, so each thread has to ask through its own handle. A
// failed query gives -1, which matches neither expected mode.
int synchronousMode(QSqlDatabase *database)
{
    QSqlQuery query(*database);
    return query.exec("PRAGMA synchronous") && query.next() ? query.value(0).toInt() : -1;
}

// A file built in one go may skip the waits for the disk on every thread's connection; what it
// holds reads back the same, and the next file object waits again.
TEST(GeoThreads, CommitsWaitForTheDiskUnlessTheFileIsBuiltWithoutWaits)
{
    const int normal = 1, off = 0;
    for (const bool synchronous : { true, false }) {
        GeoTest::ConnectionWarnings warnings;
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        {
            GeoPointFile file(dir.filePath("points.ptd"));
            // Set before open(), so that the opening thread's connection and the worker's later
            // one both follow it.
            file.setSynchronous(synchronous);
            ASSERT_TRUE(file.open());
            ASSERT_TRUE(file.setFormat(idFormat()));
            const int expected = synchronous ? normal : off;
            EXPECT_EQ(synchronousMode(file.database()), expected) << synchronous;
            int workerMode = -1;
            // The temporary pointer lives until the end of the whole statement, so wait() returns
            // before the thread object is destroyed.
            start([&] {
                workerMode = synchronousMode(file.database());
                file.beginTransaction();
                GeoTest::writeLevelOfDetail(&file, GeoTest::grid(10, 10));
                file.endTransaction();
            })->wait();
            EXPECT_EQ(workerMode, expected) << synchronous;
        }
        // A new object on the same path, with no call to setSynchronous(): the choice belongs to
        // the object and is not stored in the file.
        GeoPointFile reopened(dir.filePath("points.ptd"));
        ASSERT_TRUE(reopened.open());
        EXPECT_EQ(synchronousMode(reopened.database()), normal);
        EXPECT_EQ(reopened.count(), 100) << synchronous;
        reopened.close();
        EXPECT_TRUE(warnings.messages().isEmpty()) << qPrintable(warnings.messages().join('\n'));
    }
}

TEST(GeoThreads, AKeptHandleTurnsInvalidOnCloseInsteadOfDangling)
{
    GeoTest::ConnectionWarnings warnings;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GeoPointFile file(dir.filePath("points.ptd"));
    ASSERT_TRUE(file.open());
    // A table widget keeps the pointer it was given.
    QSqlDatabase *kept = file.database();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->isOpen());
    // Closing empties the object behind the kept pointer instead of deleting it. Following the
    // pointer stays valid, but queries through it fail until open() fills the same object again.
    file.close();
    EXPECT_EQ(file.database(), nullptr);
    EXPECT_FALSE(kept->isValid());
    EXPECT_FALSE(QSqlQuery(*kept).exec("SELECT COUNT(*) FROM \"Point\""));
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.database(), kept);
    EXPECT_TRUE(QSqlQuery(*kept).exec("SELECT COUNT(*) FROM \"Point\""));
    file.close();
    EXPECT_TRUE(warnings.messages().isEmpty()) << qPrintable(warnings.messages().join('\n'));
}

TEST(GeoThreads, BinaryReadsNeverSeeAPartOfARecord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const GeoFormat format { GeoWord("A", "A", Int64Coding), GeoWord("B", "B", Int64Coding) };
    GeoBinaryFile file(dir.filePath("grid.gaa"));
    file.setFormat(format);
    ASSERT_TRUE(file.open());
    const int records = 2000;
    auto writer = start([&] {
        // The two values of a record mirror each other, so a record mixed from two writes, or read
        // before its second value arrived, shows up as a mismatch.
        for (qint64 k = 0; k < records; ++k)
            file.add({ k, -k });
    });
    int mismatches = 0;
    while (!writer->isFinished()) {
        // Looks at the newest record counted, the one most likely to be half written. An empty
        // file gives -1 here; the test of last >= 0 below then ignores whatever data() returned.
        const qint64 last = file.count() - 1;
        // data() takes an offset, so the record's index is multiplied by the size of one record.
        const QVector<QVariant> r = file.data(last * format.dataSize(15));
        if (last >= 0
            && (r.size() != 2 || r.at(0).toLongLong() != last || r.at(1).toLongLong() != -last))
            ++mismatches;
    }
    writer->wait();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(file.count(), records);
}

} // namespace
