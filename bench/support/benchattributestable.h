/*
 * Builds and opens a cached project store for timing the attributes table, and runs plain SQLite
 * statements as the yardstick for those timings. Bench::open must come first: it sets the hub, the
 * store and the file name, and fills the database through write only when the cache folder has no
 * finished copy. A Reference then opens the same file by name on a separate connection, so its
 * times contain neither Qt's SQL layer nor the widget. settle needs the table pointer, which open
 * leaves null for the caller to set. The line function prints a figure beside its reference.
 */
#ifndef BENCHATTRIBUTESTABLE_H
#define BENCHATTRIBUTESTABLE_H

#include "benchlocalstore.h"
#include "benchpagefloor.h"
#include "benchratio.h"

#include <attributesfile.h>
#include <dbproject.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <ssattributesmanager.h>
#include <ssattributestablewidget.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// The attributes-table benchmarks' project: many records over many datasets in one attributes
// database, written once per size into a cache folder and reused; a reference connection of its
// own through SQLite's C API; the timing and the printed lines with their ratios.
namespace BenchAttributesTable {

using BenchPageFloor::millisecondsOf;

// BOUND is a limit in milliseconds on FIGURE itself, not on the ratio. A figure of 12 with
// reference 4 and bound 15 prints ratio 3.00 and "ok"; a bound of 0 or less gives no verdict. A
// reference of 0 prints ratio 0 instead of dividing by it.
inline void line(const char *what, double figure, double reference, double bound)
{
    const double ratio = reference > 0 ? figure / reference : 0;
    std::printf("%-58s %9.2f ms  ref %9.2f ms  ratio %5.2f  %s\n", what, figure, reference, ratio,
                bound <= 0            ? "(reported)"
                    : figure <= bound ? "ok"
                                      : "OVER");
}

// The reference: the statement prepared once on a connection of its own, stepped through with
// every column read.
class Reference
{
public:
    static const int repeats = 5;

    explicit Reference(const QString &fileName)
    {
        // Without SQLITE_OPEN_CREATE the file has to exist already, so the store is written before
        // a Reference is made.
        sqlite3_open_v2(fileName.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        // Waits up to ten seconds for a lock held by the store's connection before a statement
        // gives up as busy.
        sqlite3_busy_timeout(m_db, 10000);
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    ~Reference() { sqlite3_close(m_db); }

    // The median of ROUNDS runs.
    double run(const QString &sql, const QVariantList &values = {}, int rounds = repeats) const
    {
        sqlite3_stmt *statement = nullptr;
        const QByteArray text = sql.toUtf8();
        sqlite3_prepare_v2(m_db, text.constData(), -1, &statement, nullptr);
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r) {
            times.push_back(millisecondsOf([&] {
                // SQLite refuses new bindings on a statement that has been stepped and not reset,
                // so each round resets before it binds. Both are part of the measured time, while
                // preparing is not.
                sqlite3_reset(statement);
                for (int i = 0; i < values.size(); ++i) {
                    const QVariant &v = values.at(i);
                    // Parameters count from 1, so values[0] goes to the first placeholder. The
                    // UTF-8 bytes of a text are a temporary, which is why SQLite is told to take
                    // its own copy. Whatever is neither a string nor an integer is bound as a
                    // double.
                    if (v.type() == QVariant::String)
                        sqlite3_bind_text(statement, i + 1, v.toString().toUtf8().constData(), -1,
                                          SQLITE_TRANSIENT);
                    else if (v.type() == QVariant::Int || v.type() == QVariant::LongLong)
                        sqlite3_bind_int64(statement, i + 1, v.toLongLong());
                    else
                        sqlite3_bind_double(statement, i + 1, v.toDouble());
                }
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    // Reading each column makes SQLite decode the value; stepping alone would
                    // leave that work out. Anything but text is fetched as a double, a NULL as 0.
                    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                        if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                            sqlite3_column_text(statement, c);
                        else
                            sqlite3_column_double(statement, c);
                    }
                }
            }));
        }
        sqlite3_finalize(statement);
        return medianOf(times);
    }

    void exec(const QString &sql) const
    {
        sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

struct Bench
{
    int recordCount = 1000000;
    int datasetCount = 2000;
    QString folder;
    HubObjectManager *hub = nullptr;
    SSAttributesManager *store = nullptr;
    SSAttributesTableWidget *table = nullptr;
    QString fileName;

    // Sleeps until the page is shown instead of spinning beside the worker.
    void settle() const
    {
        BenchPageFloor::waitShown([this] { return table->pendingPages() > 0; }, table->table());
    }

    // The project of the size in the temporary folder's "<prefix>-<size>", written once.
    void open(const QString &prefix = QStringLiteral("velmora-bench-ss-table"))
    {
        folder = QDir::temp().filePath(QStringLiteral("%1-%2").arg(prefix).arg(recordCount));
        // The marker file is created last, so a folder left by an interrupted write has none and
        // is removed and built again. The folder name carries recordCount alone, so that has to be
        // set before the call.
        const bool cached = QFile::exists(folder + QStringLiteral("/ready"));
        if (!cached)
            QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        // The factory is set before the first request for the hub, so that the instance can be
        // built from it.
        HubObjectManager::setImplementationFactory(benchLocalStore);
        hub = HubObjectManager::instance(folder);
        hub->open();
        HubObject *project = cached
            ? hub->object(DBNameSpace::Project, QStringLiteral("P"), -1)
            : hub->createObject(DBNameSpace::Project, QStringLiteral("P"), -1);
        QDir().mkpath(project->internalPath());
        fileName = static_cast<const DBProject *>(project->dbObject())->attributesFileName();
        hub->setCurrentProjectId(project->objectId());
        // The keys are written to the file before the store opens on it, and write later fills the
        // FFID and CHAN columns they name.
        if (!cached) {
            SSKeysFormat keys;
            keys << AttributeWord(QStringLiteral("FFID"), 1, QStringLiteral("Field record"))
                 << AttributeWord(QStringLiteral("CHAN"), 1, QStringLiteral("Channel"));
            SSAttributesManager::writeKeysFormat(fileName, keys);
        }
        store = SSAttributesManager::instance(fileName);
        store->setFileName(fileName);
        store->open();
        if (!cached)
            write(project->objectId());
        // Opening for writing creates the empty marker; the temporary closes it at once. Only its
        // existence counts.
        QFile(folder + QStringLiteral("/ready")).open(QIODevice::WriteOnly);
    }

    // Records through the store's schema and connection, in one transaction: 5 % flagged,
    // 1 % marked, every real attribute random.
    void write(int projectId)
    {
        std::printf("writing %d records over %d datasets once...\n", recordCount, datasetCount);
        const AttributesFormat format = store->tableFormat(AttributesNameSpace::GeophysicalFormat);
        QStringList columns = { QStringLiteral("ObjId"), QStringLiteral("FileOffset") };
        QStringList reals;
        for (const AttributeWord &word : format) {
            if (word.dataCoding() == 2 || word.dataCoding() == 4)
                reals << word.name();
        }
        const QString mark =
            AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute);
        const QString flag =
            AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute);
        // This order is the order of the values bound for each record below; a column added here
        // needs its value at the same place there.
        columns << QStringLiteral("FFID") << QStringLiteral("CHAN") << mark << flag << reals;
        QStringList quoted;
        for (const QString &c : columns)
            quoted << QLatin1Char('"') + c + QLatin1Char('"');
        QSqlDatabase database = store->database();
        // One transaction spares a commit to disk for every single insert, which would dominate
        // the writing of a million rows.
        database.transaction();
        QSqlQuery object(database);
        object.prepare(QStringLiteral("INSERT INTO Object VALUES (?, ?, ?)"));
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral("INSERT INTO Attributes (%1) VALUES (%2)")
                           .arg(quoted.join(QLatin1Char(',')),
                                QVector<QString>(columns.size(), QStringLiteral("?"))
                                    .toList()
                                    .join(QLatin1Char(','))));
        // The fixed seed gives the same rows whenever a store of the same size and format is
        // rebuilt, so timings stay comparable.
        QRandomGenerator random(7);
        // Integer division: 1000000 records over 2000 datasets give 500 each, and a remainder is
        // not written.
        const int perDataset = recordCount / datasetCount;
        for (int d = 0; d < datasetCount; ++d) {
            // Pairs of a line and a survey share a name.
            const auto type = d % 2 ? DBNameSpace::Survey : DBNameSpace::Line;
            // Datasets 4 and 5 are both "D0002", the first a line and the second a survey, so a
            // name alone does not identify a dataset.
            const QString name = QStringLiteral("D%1").arg(d / 2, 4, 10, QLatin1Char('0'));
            HubObject *dataset = hub->createObject(type, name, projectId);
            object.addBindValue(dataset->objectId());
            object.addBindValue(name);
            object.addBindValue(int(type));
            object.exec();
            for (int r = 0; r < perDataset; ++r) {
                // Record 50 of a dataset gets file offset 25600, FFID 3 and CHAN 3, as every 24
                // records share one FFID. The braces evaluate from left to right, so the mark's
                // random number is drawn before the flag's.
                QVariantList values = { dataset->objectId(),
                                        r * 512,
                                        r / 24 + 1,
                                        r % 24 + 1,
                                        int(random.bounded(100) < 1),
                                        int(random.bounded(100) < 5) };
                for (int i = 0; i < reals.size(); ++i)
                    values << random.generateDouble() * 1000;
                for (const QVariant &v : values)
                    insert.addBindValue(v);
                insert.exec();
            }
        }
        database.commit();
    }
};

} // namespace BenchAttributesTable

#endif // BENCHATTRIBUTESTABLE_H
