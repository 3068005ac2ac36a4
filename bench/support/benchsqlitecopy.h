#ifndef BENCHSQLITECOPY_H
#define BENCHSQLITECOPY_H

// The floor SQLite sets for writing a geo file: the file's tables copied row by row into a new
// file set up as the geo library sets up the files it builds (its page size, a write-ahead log,
// commits that do not wait for the disk, a small cache), then its indexes built, through SQLite's
// C API alone. An index the library makes with its table, its rows written in its order, is made
// with the table here too.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

struct BenchSqliteCopyTimes
{
    double insertSeconds = 0;
    double indexSeconds = 0;
};

// Removes the SQLite file PATH with its write-ahead log and its shared-memory index.
inline void benchRemoveSqliteFile(const QString &path)
{
    for (const char *suffix : { "", "-wal", "-shm" })
        QFile::remove(path + QLatin1String(suffix));
}

inline bool benchSqliteRun(sqlite3 *db, const QByteArray &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s: %s\n", sql.constData(), error);
    sqlite3_free(error);
    return false;
}

// The source's objects of TYPE ("table" or "index"), each as its name, then its COLUMN of
// sqlite_master: its statement by default, or "tbl_name" for the table an index belongs to.
inline QList<QByteArray> benchSqliteSchema(sqlite3 *db, const char *type,
                                           const QByteArray &column = "sql")
{
    QList<QByteArray> statements;
    const QByteArray sql = "SELECT name, " + column
        + " FROM source.sqlite_master WHERE type = ? AND sql IS NOT NULL ORDER BY rowid";
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &query, nullptr);
    sqlite3_bind_text(query, 1, type, -1, SQLITE_STATIC);
    while (sqlite3_step(query) == SQLITE_ROW) {
        statements << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(query, 0)))
                   << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(query, 1)));
    }
    sqlite3_finalize(query);
    return statements;
}

// A new file set up as the geo library builds its files, with the geo file attached as "source".
inline sqlite3 *benchSqliteOpenCopy(const QString &source, const QString &target)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(target.toUtf8().constData(), &db) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(target));
    // In the geo library's order: commits that do not wait for the disk from the start, and the
    // switch to the log made without a rollback journal, so that the floor syncs no more than
    // the files it stands for.
    benchSqliteRun(db, "PRAGMA synchronous = OFF");
    benchSqliteRun(db, "PRAGMA page_size = 32768");
    benchSqliteRun(db, "PRAGMA journal_mode = MEMORY");
    benchSqliteRun(db, "PRAGMA journal_mode = WAL");
    benchSqliteRun(db, "PRAGMA cache_size = -512");
    benchSqliteRun(db, "ATTACH '" + source.toUtf8() + "' AS source");
    return db;
}

// Makes each table of the source (name, then statement) in the new file and fills it by COPY,
// all in one transaction.
inline void benchSqliteCopyTables(sqlite3 *db, const QList<QByteArray> &tables,
                                  const std::function<void(const QByteArray &table)> &copy)
{
    benchSqliteRun(db, "BEGIN");
    for (int i = 0; i < tables.size(); i += 2) {
        benchSqliteRun(db, tables.at(i + 1));
        copy(tables.at(i));
    }
    benchSqliteRun(db, "COMMIT");
}

// The indexes the geo library makes with their table, whose rows it writes in their order.
inline const QList<QByteArray> &benchSqliteIndexesWithTable()
{
    static const QList<QByteArray> names { "BinBand" };
    return names;
}

// Copies every table of the geo file SOURCE into the new file TARGET and builds its indexes, the
// two timed apart (an index made with its table counts with the rows). The WHERE clause keeps
// SQLite from copying whole pages, so each row goes through an insert.
inline BenchSqliteCopyTimes benchSqliteCopy(const QString &source, const QString &target)
{
    BenchSqliteCopyTimes times;
    sqlite3 *db = benchSqliteOpenCopy(source, target);
    const QList<QByteArray> tables = benchSqliteSchema(db, "table");
    const QList<QByteArray> indexes = benchSqliteSchema(db, "index");
    const QList<QByteArray> indexTables = benchSqliteSchema(db, "index", "tbl_name");
    QMap<QByteArray, QList<QByteArray>> withTable;
    QList<QByteArray> after;
    for (int i = 0; i < indexes.size(); i += 2) {
        if (benchSqliteIndexesWithTable().contains(indexes.at(i)))
            withTable[indexTables.at(i + 1)] << indexes.at(i + 1);
        else
            after << indexes.at(i + 1);
    }
    QElapsedTimer timer;
    timer.start();
    benchSqliteCopyTables(db, tables, [db, &withTable](const QByteArray &table) {
        for (const QByteArray &index : withTable.value(table))
            benchSqliteRun(db, index);
        benchSqliteRun(db,
                       "INSERT INTO main.\"" + table + "\" SELECT * FROM source.\"" + table
                           + "\" WHERE rowid > -9223372036854775807 ORDER BY rowid");
    });
    times.insertSeconds = timer.nsecsElapsed() / 1e9;
    timer.restart();
    benchSqliteRun(db, "BEGIN");
    for (const QByteArray &index : after)
        benchSqliteRun(db, index);
    benchSqliteRun(db, "COMMIT");
    times.indexSeconds = timer.nsecsElapsed() / 1e9;
    sqlite3_close(db);
    return times;
}

#endif // BENCHSQLITECOPY_H
