/*
 * Drives a query thread against a temporary SQLite file and checks what it reports through its
 * signals and values(). The fixture fills a small table on the test's own connection, hands that
 * connection to the worker and stops the worker before closing it. Tests queue statements with
 * execute(), run an event loop until enough valuesReady signals have come, and only then read
 * values(). A message handler counts Qt's warnings about misused connections meanwhile, and
 * TearDown expects that count to be zero.
 */
#include "sqlquerythread.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// Qt's warning about a connection used outside its thread fails the test.
std::atomic<int> threadWarnings { 0 };
QtMessageHandler previousHandler = nullptr;

// Runs on whichever thread logs the message, the worker included, which is why the counter is
// atomic.
void watchThreadWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // A connection removed while a statement of it lives is "still in use".
    if (text.contains(QLatin1String("in another thread"))
        || text.contains(QLatin1String("from other threads"))
        || text.contains(QLatin1String("still in use")))
        ++threadWarnings;
    // Counted or not, the message goes on to the handler that was there before, so the test log
    // stays complete.
    if (previousHandler)
        previousHandler(type, context, text);
}

class SqlQueryThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Installed before the connection is made, so that warnings from opening it count as well.
        // The counter is global and has to be reset for each test.
        previousHandler = qInstallMessageHandler(watchThreadWarnings);
        threadWarnings = 0;
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gui"));
        db.setDatabaseName(dir.filePath(QStringLiteral("project.db")));
        ASSERT_TRUE(db.open());
        // The query is local, so its statement is gone before TearDown removes the connection.
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE points (id INTEGER, name TEXT)")));
        // arg() replaces both %1, so i = 3 inserts (3, 'p3'). The tests rely on ids 0 to 4.
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO points VALUES (%1, 'p%1')").arg(i)));
        thread = new SqlQueryThread;
        thread->setDatabase(&db);
        thread->start(QThread::InheritPriority);
    }

    void TearDown() override
    {
        // quit() only asks the event loop to end; wait() blocks until the thread has finished.
        // Deleting a QThread that still runs aborts the program, and the worker must be done
        // before the connection it was given is closed.
        thread->quit();
        thread->wait();
        delete thread;
        db.close();
        // Drops the fixture's own handle. With it alive, removeDatabase() would warn that the
        // connection is still in use, and the handler would count that.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("gui"));
        // Restored only after the removal, so that a warning from removeDatabase() is still
        // counted.
        qInstallMessageHandler(previousHandler);
        EXPECT_EQ(threadWarnings.load(), 0);
    }

    // Returns at once if the count is already reached, else runs the event loop in steps of at
    // most 20 ms, 500 times, so it gives up with false after about 10 seconds. A signal ends a
    // step early.
    bool waitFor(QSignalSpy &spy, int count)
    {
        for (int i = 0; i < 500 && spy.count() < count; ++i)
            spy.wait(20);
        return spy.count() >= count;
    }

    // Declared before db and so destroyed after it: the directory outlives the connection to the
    // file inside it.
    QTemporaryDir dir;
    QSqlDatabase db;
    SqlQueryThread *thread = nullptr;
};

} // namespace

TEST_F(SqlQueryThreadTest, QueriesReturnInOrder)
{
    QSignalSpy ready(thread, &SqlQueryThread::valuesReady);
    QSignalSpy status(thread, &SqlQueryThread::changeStatus);
    EXPECT_EQ(thread->database(), &db);
    thread->execute(QStringLiteral("SELECT id, name FROM points ORDER BY id"));
    thread->execute(QStringLiteral("SELECT name FROM points WHERE id > 2 ORDER BY id"));
    ASSERT_TRUE(waitFor(ready, 2));
    // Each query changes the status twice, a notice and its clearing, so two queries give 2 * 2 =
    // 4.
    ASSERT_TRUE(waitFor(status, 4));
    const QList<QVector<QVariant>> rows = thread->values();
    // values() holds the latest result only: ids 3 and 4 of the second query, not the five rows of
    // the first.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), QVector<QVariant>({ QStringLiteral("p3") }));
    EXPECT_EQ(rows.at(1).at(0).toString(), QStringLiteral("p4"));
    EXPECT_TRUE(thread->lastError().isEmpty());

    ASSERT_GE(status.count(), 4);
    EXPECT_FALSE(status.at(0).at(0).toString().isEmpty()); // wait notice first
    EXPECT_TRUE(status.last().at(0).toString().isEmpty()); // cleared after the rows
}

TEST_F(SqlQueryThreadTest, EmptyResultStillSignalsReady)
{
    QSignalSpy ready(thread, &SqlQueryThread::valuesReady);
    thread->execute(QStringLiteral("SELECT id FROM points"));
    ASSERT_TRUE(waitFor(ready, 1));
    EXPECT_EQ(thread->values().size(), 5);
    thread->execute(QStringLiteral("SELECT id FROM points WHERE id < 0"));
    ASSERT_TRUE(waitFor(ready, 2));
    // The empty result must replace the five rows of the query before it.
    EXPECT_TRUE(thread->values().isEmpty());
}

TEST_F(SqlQueryThreadTest, FailingQueryReportsBeforeReady)
{
    QList<QString> order;
    QObject::connect(thread, &SqlQueryThread::queryFailed, [&order](const QString &error) {
        order.append(QStringLiteral("failed:") + error);
    });
    QObject::connect(thread, &SqlQueryThread::valuesReady,
                     [&order] { order.append(QStringLiteral("ready")); });
    // Connected after the two lambdas. Slots run in connection order, so a signal that the spy has
    // counted is already in the list.
    QSignalSpy ready(thread, &SqlQueryThread::valuesReady);
    thread->execute(QStringLiteral("SELECT id FROM points"));
    thread->execute(QStringLiteral("SELECT id FROM nowhere"));
    ASSERT_TRUE(waitFor(ready, 2));
    // Two queries give three entries: ready for the first, then failed and ready for the second.
    // As a failure is followed by valuesReady too, a caller can count answers by that signal
    // alone.
    ASSERT_EQ(order.size(), 3);
    EXPECT_EQ(order.at(0), QStringLiteral("ready"));
    EXPECT_TRUE(order.at(1).startsWith(QStringLiteral("failed:")));
    EXPECT_TRUE(order.at(1).contains(QStringLiteral("no such"))) << order.at(1).toStdString();
    EXPECT_EQ(order.at(2), QStringLiteral("ready"));
    EXPECT_TRUE(thread->values().isEmpty());
    EXPECT_FALSE(thread->lastError().isEmpty());
}

TEST_F(SqlQueryThreadTest, WithoutAConnectionTheQueryFails)
{
    thread->setDatabase(nullptr);
    EXPECT_EQ(thread->database(), nullptr);
    QSignalSpy failed(thread, &SqlQueryThread::queryFailed);
    QSignalSpy ready(thread, &SqlQueryThread::valuesReady);
    thread->execute(QStringLiteral("SELECT id FROM points"));
    ASSERT_TRUE(waitFor(ready, 1));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(thread->values().isEmpty());
}

TEST_F(SqlQueryThreadTest, GuiThreadWritesWhileTheWorkerReads)
{
    QSignalSpy ready(thread, &SqlQueryThread::valuesReady);
    QSignalSpy failed(thread, &SqlQueryThread::queryFailed);
    const int queries = 30;
    for (int i = 0; i < queries; ++i)
        thread->execute(QStringLiteral("SELECT count(*) FROM points"));
    // Each insert commits by itself, so the file is locked and released 200 times while the worker
    // reads.
    QSqlQuery q(db);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO points VALUES (%1, 'w')").arg(100 + i)))
            << q.lastError().text().toStdString();
    ASSERT_TRUE(waitFor(ready, queries));
    // What the 30 reads counted depends on timing; only their success is fixed.
    EXPECT_EQ(failed.count(), 0);
    thread->execute(QStringLiteral("SELECT count(*) FROM points"));
    ASSERT_TRUE(waitFor(ready, queries + 1));
    // Queued after the last insert, so it sees 5 + 200 rows.
    EXPECT_EQ(thread->values().at(0).at(0).toInt(), 205);
}

TEST_F(SqlQueryThreadTest, ANullConnectionDropsTheWorkersCloneBeforeReturning)
{
    QSignalSpy ready(thread, &SqlQueryThread::valuesReady);
    thread->execute(QStringLiteral("SELECT id FROM points"));
    ASSERT_TRUE(waitFor(ready, 1));
    ASSERT_EQ(QSqlDatabase::connectionNames().filter(QStringLiteral("SqlQueryThread")).size(), 1);
    // The same connection again keeps the clone; none removes it at once.
    thread->setDatabase(&db);
    EXPECT_EQ(QSqlDatabase::connectionNames().filter(QStringLiteral("SqlQueryThread")).size(), 1);
    thread->setDatabase(nullptr);
    // Nothing is waited for here, so setDatabase(nullptr) may return only once the clone is gone.
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter(QStringLiteral("SqlQueryThread")).isEmpty());
}

// A temporary table made by the preparation lives on the worker's connection: the queries read
// it, the database file does not get it, and each preparation takes it anew, also after the
// connection was made again.
TEST_F(SqlQueryThreadTest, PreparationRunsOnTheWorkersConnectionOnlyOncePerCall)
{
    QSignalSpy ready(thread, &SqlQueryThread::valuesReady);
    // The drop lets the same list run twice on one connection; without it the second CREATE would
    // fail because the table exists.
    const QStringList prepare { QStringLiteral("DROP TABLE IF EXISTS temp.taken"),
                                QStringLiteral("CREATE TEMP TABLE taken AS SELECT id FROM points "
                                               "WHERE id > 1") };
    const QString count = QStringLiteral("SELECT count(*) FROM temp.taken");
    thread->prepare(prepare);
    thread->execute(count);
    ASSERT_TRUE(waitFor(ready, 1));
    ASSERT_EQ(thread->values().size(), 1);
    // Ids 2, 3 and 4 of the five rows.
    EXPECT_EQ(thread->values().at(0).at(0).toInt(), 3);
    // Written meanwhile: the table keeps what it took until the next preparation.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO points VALUES (9, 'p9')")));
    thread->execute(count);
    ASSERT_TRUE(waitFor(ready, 2));
    EXPECT_EQ(thread->values().at(0).at(0).toInt(), 3);
    thread->prepare(prepare);
    thread->execute(count);
    ASSERT_TRUE(waitFor(ready, 3));
    EXPECT_EQ(thread->values().at(0).at(0).toInt(), 4);
    // Asked on the test's connection: sqlite_master lists what is in the file, while temporary
    // tables belong to the connection that made them.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'taken'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // A new clone has no temporary table until the preparation runs there again.
    thread->setDatabase(nullptr);
    thread->setDatabase(&db);
    // No prepare() call comes before this one, so the thread must keep the last list and run it on
    // the new clone.
    thread->execute(count);
    ASSERT_TRUE(waitFor(ready, 4));
    EXPECT_EQ(thread->values().at(0).at(0).toInt(), 4);
    // A failing preparation fails the query, and is tried again with the next one.
    QSignalSpy failed(thread, &SqlQueryThread::queryFailed);
    thread->prepare({ QStringLiteral("CREATE TEMP TABLE broken AS SELECT x FROM nowhere") });
    // The count alone would succeed, as temp.taken is still on this connection; the failure comes
    // from the preparation.
    thread->execute(count);
    ASSERT_TRUE(waitFor(ready, 5));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(thread->values().isEmpty());
    thread->execute(count);
    ASSERT_TRUE(waitFor(ready, 6));
    EXPECT_EQ(failed.count(), 2);
}

// A statement sent again runs with the values it comes with, whatever the earlier runs bound:
// each value set gives its own rows, too few or too many values fail that run only, and a
// statement that did not compile is compiled anew once the table it missed is there.
TEST_F(SqlQueryThreadTest, AStatementSentAgainRunsWithItsOwnValues)
{
    QSignalSpy ready(thread, &SqlQueryThread::valuesReady);
    QSignalSpy failed(thread, &SqlQueryThread::queryFailed);
    const QString between = QStringLiteral("SELECT id FROM points WHERE id >= ? AND id < ? ORDER BY id");
    const QString later = QStringLiteral("SELECT count(*) FROM later");
    const auto ids = [](const QList<QVector<QVariant>> &rows) {
        QList<int> list;
        for (const QVector<QVariant> &row : rows)
            list << row.value(0).toInt();
        return list;
    };
    const struct
    {
        QString statement;
        QVariantList values;
        // Whether the run must send queryFailed, exactly once.
        bool fails;
        QList<int> rows;
    } cases[] = {
        { between, { 1, 3 }, false, { 1, 2 } },
        { between, { 3, 9 }, false, { 3, 4 } },
        { between, { 2 }, true, {} },
        { between, { 0, 1 }, false, { 0 } },
        { between, { 0, 5, 7 }, true, {} },
        { between, { 4, 5 }, false, { 4 } },
        { later, {}, true, {} },
    };
    int runs = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.statement));
        SCOPED_TRACE(runs);
        // The spy counts over the whole test, so each run is judged by the difference.
        const int failures = failed.count();
        thread->execute(c.statement, c.values);
        // Failing runs signal ready too, so the count goes up by one for every case.
        ASSERT_TRUE(waitFor(ready, ++runs));
        EXPECT_EQ(failed.count() - failures, c.fails ? 1 : 0);
        EXPECT_EQ(ids(thread->values()), c.rows);
    }
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE later (id INTEGER)")));
    thread->execute(later);
    ASSERT_TRUE(waitFor(ready, ++runs));
    // count(*) on an empty table still gives one row holding 0, unlike the empty list of the
    // failed run.
    EXPECT_EQ(ids(thread->values()), QList<int>({ 0 }));
    // The clone goes with every statement it compiled.
    thread->setDatabase(nullptr);
}
