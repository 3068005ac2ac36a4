/*
 * Uses one attributes store from several threads: readers count records during a long transaction,
 * two threads write at once, and threads end before or after the store closes. A worker thread
 * works through a connection of its own, told from the GUI thread's by its name. Workers leave
 * their results in locals of the test, which waits for the thread before it checks them.
 */
#include "attributesstorefixture.h"
#include "hubobject.h"
#include "ssattributesquery.h"

#include <QSemaphore>
#include <QSqlDatabase>
#include <QThread>

#include <atomic>
#include <memory>

using namespace AttributesNameSpace;

namespace {

// Runs the work in a thread of its own and waits for it.
std::unique_ptr<QThread> start(std::function<void()> work)
{
    // The caller owns the thread and gets it back already started, while the work may still be
    // running. It must call wait() before the pointer goes out of scope, since destroying a
    // running QThread is fatal and the lambdas refer to the caller's locals.
    std::unique_ptr<QThread> thread(QThread::create(std::move(work)));
    thread->start();
    return thread;
}

} // namespace

class AttributesThreadsTest : public AttributesStoreTest
{
protected:
    void SetUp() override
    {
        AttributesStoreTest::SetUp();
        // The keys have to be chosen before the store opens, because the formats read below come
        // from the opened store.
        useKeys(fieldRecordKeys());
        ASSERT_TRUE(openStore()) << qPrintable(manager->lastError());
        line = addDataset(DBNameSpace::Line, QStringLiteral("L1"));
        values = AttributesData(
            AttributesFormat { manager->format(GeophysicalFormat)[toString(AmplitudeAttribute)] });
        // Spaces the positions of the inserted records: record i gets i * recordSize, so different
        // FFIDs never share a position.
        recordSize = (manager->keysFormat()
                      + manager->attributeWords(manager->tableFormat(GeophysicalFormat)))
                         .dataSize(15);
        // The dataset's files open in the GUI thread, as the main window does.
        ASSERT_TRUE(hub->object(line)->open());
    }

    // Inserts FFIDs [first, first + count) in one transaction; false on the first failure.
    bool writeRecords(int first, int count, std::atomic<int> *written = nullptr)
    {
        // The member values is shared by the threads of a test and is changed inside the
        // transaction, so two writers rely on beginTransaction() admitting one at a time.
        if (!manager->beginTransaction())
            return false;
        for (int i = first; i < first + count; ++i) {
            // The amplitude equals the FFID, which lets a test foresee any record's value: FFID
            // 9000 reads back as 9000.0.
            values.setValue(0, double(i));
            SSKeysData k(manager->keysFormat());
            k.setValue(0, i);
            if (!manager->insert(line, k, values, i * recordSize, QString())) {
                ADD_FAILURE() << qPrintable(manager->lastError());
                // Ends the transaction, so the records already inserted by this call are dropped
                // and another writer can begin.
                manager->rollbackTransaction();
                return false;
            }
            // Counts inserts that are not committed yet, which tells the reading thread that the
            // writer is in the middle of its transaction.
            if (written)
                ++*written;
        }
        return manager->commitTransaction(true, false);
    }

    int line = -1;
    int recordSize = 0;
    AttributesData values;
};

// Ten records are committed first and 10000 more follow in a single transaction. A reader may
// therefore count 10 or 10010; a number in between would mean that it saw uncommitted records.
TEST_F(AttributesThreadsTest, ReadersSeeTheOldStateUntilTheJobCommits)
{
    ASSERT_TRUE(writeRecords(0, 10));
    std::atomic<int> written { 0 };
    std::atomic<bool> writerDone { false };
    std::atomic<bool> writerOk { false };
    QString writerError;
    auto writer = start([&] {
        QSqlDatabase database = manager->database();
        // A job thread never gets the GUI thread's connection.
        if (database.connectionName() == fileName)
            return;
        writerOk = writeRecords(10, 10000, &written);
        if (!writerOk)
            writerError = manager->lastError();
        // Set after the result and the error text, because both reading loops stop on it.
        writerDone = true;
    });
    std::atomic<int> thirdReads { 0 };
    std::atomic<bool> thirdSawPartial { false };
    auto third = start([&] {
        while (!writerDone) {
            const int count = manager->recordCount(false);
            if (count != 10 && count != 10010)
                thirdSawPartial = true;
            ++thirdReads;
        }
    });
    int guiReads = 0;
    bool guiSawPartial = false;
    while (!writerDone) {
        const int count = manager->recordCount(false);
        if (count != 10 && count != 10010)
            guiSawPartial = true;
        // Counts a read as overlapping when the writer has inserted something but not yet its last
        // record.
        if (written > 0 && written < 10000)
            ++guiReads;
        QThread::yieldCurrentThread();
    }
    // Both threads must be finished before writerError, a plain QString, is read here.
    writer->wait();
    third->wait();
    ASSERT_TRUE(writerOk) << qPrintable(writerError);
    EXPECT_FALSE(guiSawPartial);
    EXPECT_FALSE(thirdSawPartial);
    EXPECT_GT(guiReads + thirdReads, 0);
    EXPECT_EQ(manager->recordCount(false), 10010);
    EXPECT_EQ(manager->value(line, keys({ 9000 }), toString(AmplitudeAttribute)).toDouble(),
              9000.0);
}

// The FFID ranges 0 to 499 and 1000 to 1499 do not overlap, so a failed insert cannot be blamed on
// duplicate keys, and both transactions together must leave 1000 records.
TEST_F(AttributesThreadsTest, TwoWritingThreadsSerialise)
{
    std::atomic<bool> okA { false };
    std::atomic<bool> okB { false };
    auto a = start([&] { okA = writeRecords(0, 500); });
    auto b = start([&] { okB = writeRecords(1000, 500); });
    a->wait();
    b->wait();
    EXPECT_TRUE(okA);
    EXPECT_TRUE(okB);
    EXPECT_EQ(manager->recordCount(false), 1000);
}

TEST_F(AttributesThreadsTest, ConnectionsOfFinishedThreadsAreGone)
{
    QString name;
    auto reader = start([&] {
        manager->recordCount(false);
        name = manager->database().connectionName();
    });
    // The connection is expected to vanish with its thread, so the list of names is read after the
    // thread has ended.
    reader->wait();
    // An empty name would make the check for its absence below pass without any connection having
    // been used.
    EXPECT_FALSE(name.isEmpty());
    EXPECT_NE(name, fileName);
    EXPECT_FALSE(QSqlDatabase::connectionNames().contains(name));
    EXPECT_EQ(QSqlDatabase::connectionNames().filter(QStringLiteral(".att")),
              QStringList({ fileName }));
}

namespace {

// At namespace scope because a Qt message handler is a plain function and cannot capture a local
// list.
QStringList warnings;

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << text;
}

} // namespace

// The file closes (the program ends) while a thread that used it still runs: its clone is
// removed without being asked for in the closing thread, which Qt refuses with a warning.
TEST_F(AttributesThreadsTest, ClosingWhileAThreadWithAConnectionRunsUsesNoneOfItsConnections)
{
    // The two semaphores fix the order: the reader opens its connection and releases used, the
    // test closes the store, and closed then lets the reader end. The thread is thus sure to be
    // alive during the close.
    QSemaphore used, closed;
    int count = -1;
    auto reader = start([&] {
        count = manager->recordCount(false);
        used.release();
        closed.acquire();
    });
    used.acquire();
    warnings.clear();
    // Installed around close() alone, so that messages from the setup or from the thread's end are
    // not counted.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    manager->close(true);
    qInstallMessageHandler(previous);
    closed.release();
    reader->wait();
    // The store is empty, and the initial -1 tells a read that gave 0 from one that never
    // happened.
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join(QLatin1Char('\n')));
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter(QStringLiteral(".att")).isEmpty())
        << qPrintable(QSqlDatabase::connectionNames().join(QLatin1Char(' ')));
}

// The cursor is created, stepped and destroyed inside the job, as Qt requires a connection and its
// queries to stay in one thread.
TEST_F(AttributesThreadsTest, CursorOfAJobThreadUsesItsConnection)
{
    ASSERT_TRUE(writeRecords(0, 5));
    int rows = 0;
    auto job = start([&] {
        SSAttributesQuery cursor(manager, values.format(), 0, -1, false, false);
        while (cursor.next())
            ++rows;
    });
    job->wait();
    EXPECT_EQ(rows, 5);
}
