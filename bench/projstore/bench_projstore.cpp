// The local back end against plain SQL doing the same work on a connection with the same
// settings: 1,000 creations under one project, and a listing of them warm and cold. Each
// benchmark runs once, reports the ratio and fails when it is above its bound.
#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <dbobject.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// Times calls on the store's manager, then equivalent SQL on a second connection to the same
// database file, and judges the ratio of the two. Every iteration builds its own Store, so no
// benchmark sees another's records. The store works first; the plain connection opens afterwards,
// on a file that already holds the store's lines. The framework's own timer covers the setup too,
// so only times taken by seconds() enter the ratio in report().
const int recordCount = 1000;

// The steady clock never runs backwards, so a change of the system time during the work cannot
// distort the result.
double seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A store on a fresh file with one project.
struct Store
{
    Store()
    {
        local = new DBManagerLocalImplementation(&manager);
        local->setDatabaseName(QStringLiteral("bench.sqlite"));
        manager.setImplementation(local);
        manager.setDatabasePath(dir.path());
        manager.open();
        project = manager.createObject(DBNameSpace::Project, QStringLiteral("P"), -1)->objectId();
    }
    void createLines(const QString &prefix)
    {
        for (int i = 0; i < recordCount; ++i)
            manager.createObject(DBNameSpace::Line, prefix + QString::number(i), project);
    }
    // Declared before the manager and so destroyed after it: the folder outlives the manager that
    // works in it.
    QTemporaryDir dir;
    DBManager manager;
    DBManagerLocalImplementation *local = nullptr;
    int project = -1;
};

// A plain connection to the same file with the back end's settings.
QSqlDatabase plainConnection(const QString &file)
{
    // The connection name is fixed, so each caller has to remove it before the next call adds it
    // again.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    db.setDatabaseName(file);
    // Connect options count only when set before open(). A lock held by the store's connection is
    // waited for up to 5,000 ms instead of failing at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    db.open();
    QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // SQLite records the WAL mode in the database file, but synchronous belongs to a connection
    // and has to be set on each new one.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    return db;
}

void report(benchmark::State &state, const char *name, double measured, double reference,
            double bound)
{
    // Both times are in seconds: 0.4 s against 0.1 s gives 4.0, which passes a bound of 5 and
    // fails one of 2.
    const double ratio = measured / reference;
    state.counters["measured_ms"] = measured * 1000;
    state.counters["reference_ms"] = reference * 1000;
    state.counters["ratio"] = ratio;
    state.counters["bound"] = bound;
    std::printf("%s: %.2f ms against %.2f ms, ratio %.2f (bound %.1f)\n", name, measured * 1000,
                reference * 1000, ratio, bound);
    if (ratio > bound)
        state.SkipWithError("slower than the bound");
}

void BM_CreateObjects(benchmark::State &state)
{
    for (auto _ : state) {
        Store store;
        const double measured = seconds([&] { store.createLines(QStringLiteral("L")); });
        double reference = 0;
        {
            // The enclosing block ends the connection object and its queries before
            // removeDatabase(), which Qt needs to drop a connection that is no longer in use.
            QSqlDatabase db = plainConnection(store.dir.filePath(QStringLiteral("bench.sqlite")));
            reference = seconds([&] {
                for (int i = 0; i < recordCount; ++i) {
                    const QString now = QDateTime::currentDateTime().toString(
                        QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                    // One transaction per record: the reference pays for 1,000 commits, each
                    // holding both rows of its record.
                    db.transaction();
                    QSqlQuery object(db);
                    object.prepare(QStringLiteral(
                        "INSERT INTO Object (TypeId, ObjName, ParentId, CreationTime, "
                        "ModificationTime) VALUES (?, ?, ?, ?, ?)"));
                    // Values bind by position, so they must keep the order of the column list. The
                    // M names stay apart from the L names already under this project.
                    for (const QVariant &v :
                         { QVariant(4), QVariant(QStringLiteral("M%1").arg(i)),
                           QVariant(store.project), QVariant(now), QVariant(now) })
                        object.addBindValue(v);
                    object.exec();
                    QSqlQuery line(db);
                    line.prepare(QStringLiteral("INSERT INTO \"Line\" (ObjId) VALUES (?)"));
                    line.addBindValue(object.lastInsertId());
                    line.exec();
                    db.commit();
                }
            });
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
        report(state, "createObject x1000", measured, reference, 5.0);
    }
}

void listing(benchmark::State &state, bool cold)
{
    for (auto _ : state) {
        Store store;
        store.createLines(QStringLiteral("L"));
        // An untimed listing comes first in both cases; the cold case then clears the cache again.
        store.manager.objects(DBNameSpace::AllTypes, store.project, DBNameSpace::AnyState);
        if (cold)
            store.manager.clearCache();
        int listed = 0;
        const double measured = seconds([&] {
            listed =
                store.manager.objects(DBNameSpace::AllTypes, store.project, DBNameSpace::AnyState)
                    .size();
        });
        double reference = 0;
        {
            QSqlDatabase db = plainConnection(store.dir.filePath(QStringLiteral("bench.sqlite")));
            QList<int> ids;
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT ObjId, TypeId FROM Object WHERE ParentId = ?"));
            query.addBindValue(store.project);
            // Preparing and binding stay outside the time. The ids are kept because the cold case
            // looks each of them up.
            reference = seconds([&] {
                query.exec();
                while (query.next())
                    ids << query.value(0).toInt();
                query.finish();
            });
            // The cold time replaces the time of the id query and is not added to it, so it covers
            // the single-row lookups alone.
            if (cold) {
                reference = seconds([&] {
                    QSqlQuery row(db);
                    // Prepared once for all ids; each exec() restarts the positional binding, so
                    // the next addBindValue() fills the first placeholder again.
                    row.prepare(QStringLiteral("SELECT * FROM Object WHERE ObjId = ?"));
                    for (int id : ids) {
                        row.addBindValue(id);
                        row.exec();
                        row.next();
                        benchmark::DoNotOptimize(row.value(1));
                    }
                });
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
        // A listing that returned too few records would look fast, so the count is checked before
        // the ratio.
        if (listed != recordCount)
            state.SkipWithError("the listing lost records");
        report(state, cold ? "cold objects()" : "warm objects()", measured, reference,
               cold ? 4.0 : 2.0);
    }
}

void BM_ObjectsWarm(benchmark::State &state)
{
    listing(state, false);
}
void BM_ObjectsCold(benchmark::State &state)
{
    listing(state, true);
}

} // namespace

BENCHMARK(BM_CreateObjects)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectsWarm)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectsCold)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Qt SQL needs an application object to load its drivers, so it exists before any benchmark
    // runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
