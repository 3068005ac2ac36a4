// The attribute store's write and read paths against bare SQLite statements on the same schema,
// in the same run. Records: VELMORA_BENCH_RECORDS (default 100,000).
#include "attributesfile.h"
#include "benchattributesproject.h"
#include "dbmanager.h"
#include "dbmanagerlocalimplementation.h"
#include "dbobject.h"
#include "dbproject.h"
#include "hubdataset.h"
#include "hubobjectmanager.h"
#include "ssattributesmanager.h"
#include "ssattributesquery.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using AttributesNameSpace::GeophysicalFormat;

int recordCount()
{
    // The call gives 0 when the variable is unset or not a number, so unset, unreadable, zero and
    // negative values alike fall back to 100000.
    const int n = qEnvironmentVariableIntValue("VELMORA_BENCH_RECORDS");
    return n > 0 ? n : 100000;
}

// A project store with one line in a temporary folder and its attributes database open.
struct Store
{
    // Declared first, so destroyed last: the folder is removed after ~Store() has deleted the
    // managers that work in it.
    QTemporaryDir dir;
    SSAttributesManager *manager = nullptr;
    int line = -1;
    int recordSize = 0;
    // What the import and the calculation write per record: the keys and every attribute word.
    AttributesFormat record;

    Store()
    {
        DBManager *store = DBManager::instance();
        auto *local = new DBManagerLocalImplementation(store);
        local->setDatabaseName(QStringLiteral("store.sqlite"));
        store->setImplementation(local);
        store->setDatabasePath(dir.path());
        store->setSafeMode(true);
        store->open();
        const BenchAttributesProject made = openAttributesProject(store);
        manager = made.manager;
        line = made.line->objectId();
        HubObjectManager *hub = HubObjectManager::instance(QString());
        hub->object(line)->open();
        // The keys come first, so word 0 of a record is the one that keys() fills with the FFID;
        // values() and the bare UPDATE rely on this.
        record = made.keys + manager->attributeWords(manager->tableFormat(GeophysicalFormat));
        recordSize = record.dataSize(15);
    }

    ~Store()
    {
        SSAttributesManager::deleteInstance();
        HubObjectManager::deleteInstance();
    }

    // Drops the line's records from the store and its attribute file.
    void clear()
    {
        manager->remove(line);
        AttributesFile *file =
            static_cast<HubDataset *>(HubObjectManager::instance(QString())->object(line))
                ->attributesFile();
        file->setFormat(file->attributesFormat());
    }

    SSKeysData keys(int ffid) const
    {
        SSKeysData k(manager->keysFormat());
        k.setValue(0, ffid);
        return k;
    }

    // The record of FFID i with values that change with v.
    AttributesData values(int i, int v) const
    {
        AttributesData data(record);
        data.setValue(0, i);
        // Word 0 stays the FFID and the rest depend on v: values(3, 4) gives 3, then 3.0 for word
        // 1 and 4.0 for word 2. Raising v by 1 raises each word after the first by 0.5, so an
        // update changes what the insert wrote.
        for (int w = 1; w < data.count(); ++w)
            data.setValue(w, v * 0.5 + w);
        return data;
    }
};

std::unique_ptr<Store> instance;

// Made on first use, removed before the application object goes.
Store &store()
{
    if (!instance)
        instance = std::make_unique<Store>();
    return *instance;
}

// Records per second by path name. A later iteration overwrites the rate of an earlier one, and
// reading a name not yet written adds it with 0, so a ratio has a meaning only after both its
// benchmarks have run.
std::map<std::string, double> rates;

void report(benchmark::State &state, const std::string &name, qint64 items, double seconds)
{
    state.SetIterationTime(seconds);
    state.SetItemsProcessed(items);
    rates[name] = items / seconds;
}

// The same statements the store runs, prepared once and bound, on a copy of its schema.
void BM_BareWrite(benchmark::State &state)
{
    Store &s = store();
    const int n = recordCount();
    const QString path = s.dir.filePath(QStringLiteral("bare.att"));
    for (auto _ : state) {
        QFile::remove(path);
        // Set inside the block and used after it. The block ends the queries and the database
        // handle before removeDatabase, which Qt wants called with none of them left on the
        // connection.
        double seconds = 0;
        {
            QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
            database.setDatabaseName(path);
            database.open();
            QSqlQuery query(database);
            // SQLite cannot enter WAL mode inside a transaction, so this comes before the first
            // one.
            query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            QSqlQuery schema(s.manager->database());
            schema.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE name IN ('Attributes', "
                                       "'Object', 'ObjIdFFIDIndex')"));
            while (schema.next())
                query.exec(schema.value(0).toString());
            schema.finish();
            QStringList columns = { QStringLiteral("ObjId"), QStringLiteral("FileOffset"),
                                    QStringLiteral("SeismogramQuery") };
            QStringList sets;
            // Three fixed names stand before the words in columns, so word w is bound at 3 + w in
            // the insert; sets holds the words alone, so the update binds it at w.
            for (const AttributeWord &w : s.record) {
                columns << QLatin1Char('"') + w.name() + QLatin1Char('"');
                sets << QLatin1Char('"') + w.name() + QStringLiteral("\"=?");
            }
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            QElapsedTimer timer;
            // This timer runs on through both phases and starts before the statements are
            // prepared, so the reported time covers preparing, making the values, binding and
            // committing.
            timer.start();
            QSqlQuery insert(database);
            insert.prepare(QStringLiteral("INSERT INTO Attributes(%1) VALUES (%2)")
                               .arg(columns.join(", "), marks.join(", ")));
            // Without a transaction around the loop SQLite would commit each INSERT on its own,
            // and those commits would be timed along with it.
            database.transaction();
            for (int i = 0; i < n; ++i) {
                insert.bindValue(0, 1);
                insert.bindValue(1, qlonglong(i) * s.recordSize);
                insert.bindValue(2, QString());
                const AttributesData v = s.values(i, i);
                for (int w = 0; w < v.count(); ++w)
                    insert.bindValue(3 + w, v.value(w));
                insert.exec();
            }
            database.commit();
            rates["bare insert"] = n / (timer.nsecsElapsed() / 1e9);
            QElapsedTimer updateTimer;
            updateTimer.start();
            QSqlQuery update(database);
            // The words take the first places and the two keys of the WHERE clause the next: with
            // 20 words, places 0 to 19 are the new values, 20 the ObjId and 21 the FFID.
            update.prepare(QStringLiteral("UPDATE Attributes SET %1 WHERE ObjId=? AND \"FFID\"=?")
                               .arg(sets.join(", ")));
            database.transaction();
            for (int i = 0; i < n; ++i) {
                const AttributesData v = s.values(i, i + 1);
                for (int w = 0; w < v.count(); ++w)
                    update.bindValue(w, v.value(w));
                update.bindValue(v.count(), 1);
                update.bindValue(v.count() + 1, i);
                update.exec();
            }
            database.commit();
            rates["bare update"] = n / (updateTimer.nsecsElapsed() / 1e9);
            seconds = timer.nsecsElapsed() / 1e9;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bare"));
        // Two writes a record, insert and update: 100000 records count as 200000 items, as in
        // BM_StoreWrite, so the two rates compare.
        report(state, "bare write", 2LL * n, seconds);
    }
}

// The first N records inserted one at a time, in one transaction.
void insertEach(Store &s, int n)
{
    // The key and word 0 both carry i, and the offsets lie recordSize apart, as in the bare
    // insert. Callers clear the store before this.
    s.manager->beginTransaction();
    for (int i = 0; i < n; ++i)
        s.manager->insert(s.line, s.keys(i), s.values(i, i), i * s.recordSize, QString());
    s.manager->commitTransaction(false, false);
}

// Inserts every record in one transaction, then writes the calculation's values into each
// (record lookup, update and attribute-file write), as the import and the calculation do.
void BM_StoreWrite(benchmark::State &state)
{
    Store &s = store();
    const int n = recordCount();
    for (auto _ : state) {
        // Emptied before the timer starts, so removing old rows is not counted and FFIDs 0 to n -
        // 1 are free.
        s.clear();
        QElapsedTimer timer;
        timer.start();
        insertEach(s, n);
        rates["store insert"] = n / (timer.nsecsElapsed() / 1e9);
        QElapsedTimer updateTimer;
        updateTimer.start();
        s.manager->beginTransaction();
        for (int i = 0; i < n; ++i)
            s.manager->setData(s.line, s.keys(i), s.values(i, i + 1), false);
        s.manager->commitTransaction(false, false);
        rates["store update"] = n / (updateTimer.nsecsElapsed() / 1e9);
        report(state, "store write", 2LL * n, timer.nsecsElapsed() / 1e9);
    }
    state.counters["vs_bare"] = rates["store write"] / rates["bare write"];
}

// The import's rows of a dataset: all of them in one insertRecords call against one insert per
// record, each in one transaction, in rounds that alternate.
void BM_StoreInsertTogether(benchmark::State &state)
{
    Store &s = store();
    const int n = recordCount();
    const int rounds = 3;
    for (auto _ : state) {
        double single = 0;
        double together = 0;
        // Alternating the two ways spreads a drift in the machine's load over both. The store is
        // cleared before each half outside the measured time: the timer starts after the first
        // clear() and restarts after the second.
        for (int round = 0; round < rounds; ++round) {
            s.clear();
            QElapsedTimer timer;
            timer.start();
            insertEach(s, n);
            single += timer.nsecsElapsed() / 1e9;
            s.clear();
            timer.restart();
            s.manager->beginTransaction();
            // The lambda makes record i with the same keys, values and offset as insertEach, and
            // within the timed part as there, so the difference left is in how the rows are
            // inserted.
            s.manager->insertRecords(s.line, n, [&s](int i) {
                return SSAttributesManager::NewRecord { s.keys(i), s.values(i, i), i * s.recordSize,
                                                        QString() };
            });
            s.manager->commitTransaction(false, false);
            together += timer.nsecsElapsed() / 1e9;
        }
        // Records of all rounds over their summed time: 3 rounds of 100000 in 1.5 s give 200000.
        // The last round leaves its n rows in the store for the read benchmarks.
        rates["store insert one by one"] = rounds * double(n) / single;
        report(state, "store insert together", qint64(rounds) * n, together);
    }
    state.counters["vs_one_by_one"] =
        rates["store insert together"] / rates["store insert one by one"];
}

void BM_BareRead(benchmark::State &state)
{
    Store &s = store();
    const AttributesFormat format = s.manager->tableFormat(GeophysicalFormat);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery query(s.manager->database());
        // Has to be set before exec(); it spares Qt from keeping the rows already passed.
        query.setForwardOnly(true);
        query.exec(SSAttributesQuery::selectText(format));
        qint64 rows = 0;
        double sum = 0;
        while (query.next()) {
            for (int i = 0; i < format.size(); ++i)
                sum += query.value(i).toDouble();
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        report(state, "bare read", rows, timer.nsecsElapsed() / 1e9);
    }
}

void BM_StoreRead(benchmark::State &state)
{
    Store &s = store();
    const AttributesFormat format = s.manager->tableFormat(GeophysicalFormat);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<SSAttributesQuery> cursor(s.manager->select(format, 0, -1, false, false));
        qint64 rows = 0;
        double sum = 0;
        while (cursor->next()) {
            const AttributesData row = cursor->data();
            for (int i = 0; i < row.count(); ++i)
                sum += row.value(i).toDouble();
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        report(state, "store read", rows, timer.nsecsElapsed() / 1e9);
    }
    state.counters["vs_bare"] = rates["store read"] / rates["bare read"];
}

// The order matters, since benchmarks run as registered: a bare path has to come before the store
// path that divides by its rate, and the reads go over the rows that BM_StoreInsertTogether
// leaves, so they need a write benchmark run before them.
BENCHMARK(BM_BareWrite)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreWrite)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreInsertTogether)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRead)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreRead)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Set before the store is made, so that standard paths asked for later are Qt's test locations
    // instead of the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    std::printf("%d records\n", recordCount());
    benchmark::RunSpecifiedBenchmarks();
    // As a static object the store would otherwise outlive app, whose lifetime ends with main().
    instance.reset();
    std::printf("\n%-12s %14s\n", "path", "records/s");
    for (const auto &rate : rates)
        std::printf("%-12s %14.0f\n", rate.first.c_str(), rate.second);
    std::printf("store/bare write %.2f (target >= 0.5), read %.2f\n",
                rates["store write"] / rates["bare write"],
                rates["store read"] / rates["bare read"]);
    std::printf("store insert together/one by one %.2f\n",
                rates["store insert together"] / rates["store insert one by one"]);
    return 0;
}
