// SPS table edit benchmark: on an R table of 500,000 rows, each edit command (cell change, row
// insert after, row removal) and its undo, the table widget's refresh included, at positions 0,
// the middle and the last row, against what SQLite alone needs for it on the same file: the
// position look-up, the write in a transaction of its own and the page query of the refresh.
// The first edit also builds the natural order's index, against that index built bare.
// Then the rebuild of the file's levels against reading its points and writing them with the
// point-levels writer into a fresh file.
//
//   bench_sps_table_edit [--rows N]
//
// Prints each time (the edits' medians of five rounds, taking turns with their floors), the floor
// beside it and their ratio (targets: 1.5 for the edits, 1.3 for the rebuild), and for the edits
// also against that floor plus what the toolkit needs to show the two refreshed pages (the query
// thread's round trip and a paint each).

#include "benchoffscreen.h"
#include "benchpagefloor.h"
#include "benchspsproject.h"
#include "benchsqlitecopy.h"

#include <geopointfile.h>
#include <hubpointlevelswriter.h>
#include <hubsps.h>
#include <spsnamespace.h>
#include <spsschangevalueundocommand.h>
#include <spssfilesrebuilder.h>
#include <spssinsertrowundocommand.h>
#include <spssremoverowundocommand.h>
#include <spssstablesql.h>
#include <spsstablewidget.h>

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Rounds of each edit and of its floor.
const int EditRounds = 5;

double milliseconds(const std::function<void()> &work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void waitLoaded(SpsSSTableWidget *widget)
{
    BenchPageFloor::waitShown([widget] { return widget->isLoading(); }, widget->table());
}

// The statements an edit at POSITION needs, run bare on their own connection.
class Floor
{
public:
    Floor(const QString &path, int pageRows)
        : m_pageRows(pageRows)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_db, 10000);
    }
    ~Floor() { sqlite3_close(m_db); }

    // Look-up, write and page query of one edit.
    double edit(int position, const char *write)
    {
        return milliseconds([&] {
            this->write(write, { lookUp(position) });
            page(position);
        });
    }

    // The natural order's index, built and dropped again: what the first edit adds.
    double buildOrderIndex()
    {
        const QString table = SpsSSTableSql::tableName(SpsSSNameSpace::RFile);
        const double time = milliseconds(
            [&] { run(SpsSSTableSql::orderIndexStatement(table).toUtf8().constData()); });
        run(QStringLiteral("DROP INDEX \"%1\"")
                .arg(SpsSSTableSql::orderIndexName(table))
                .toUtf8()
                .constData());
        return time;
    }

    // A removal and its reversal: the row is read, deleted, and put back.
    double removeAndRestore(int position)
    {
        return milliseconds([&] {
            const sqlite3_int64 rowId = lookUp(position);
            sqlite3_stmt *read = prepare("SELECT * FROM \"Point\" WHERE ROWID = ?");
            sqlite3_bind_int64(read, 1, rowId);
            sqlite3_step(read);
            const int columns = sqlite3_column_count(read);
            std::vector<sqlite3_value *> values;
            for (int i = 0; i < columns; ++i)
                values.push_back(sqlite3_value_dup(sqlite3_column_value(read, i)));
            sqlite3_finalize(read);
            write("DELETE FROM \"Point\" WHERE ROWID = ?", { rowId });
            page(position);
            lookUp(position);
            run("BEGIN");
            std::string insert = "INSERT INTO \"Point\" VALUES (?";
            for (int i = 1; i < columns; ++i)
                insert += ", ?";
            sqlite3_stmt *restore = prepare((insert + ")").c_str());
            for (int i = 0; i < columns; ++i) {
                sqlite3_bind_value(restore, i + 1, values[i]);
                sqlite3_value_free(values[i]);
            }
            sqlite3_step(restore);
            sqlite3_finalize(restore);
            run("COMMIT");
            page(position);
        });
    }

private:
    void write(const char *sql, std::initializer_list<sqlite3_int64> values)
    {
        run("BEGIN");
        sqlite3_stmt *statement = prepare(sql);
        int i = 0;
        for (sqlite3_int64 value : values)
            sqlite3_bind_int64(statement, ++i, value);
        sqlite3_step(statement);
        sqlite3_finalize(statement);
        run("COMMIT");
    }

    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        return statement;
    }
    void run(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    sqlite3_int64 lookUp(int position)
    {
        sqlite3_stmt *statement =
            prepare("SELECT ROWID FROM \"Point\" ORDER BY \"LineIndex\" ASC, ROWID ASC LIMIT 1 "
                    "OFFSET ?");
        sqlite3_bind_int(statement, 1, position);
        const sqlite3_int64 rowId =
            sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return rowId;
    }
    void page(int position)
    {
        sqlite3_stmt *statement = prepare(
            "SELECT \"ReceiverLine\", \"PointNumber\", \"Easting\", \"Northing\", "
            "\"SurfaceElevation\", \"LineIndex\" FROM \"Point\" ORDER BY \"LineIndex\" ASC, "
            "ROWID ASC LIMIT ?, ?");
        sqlite3_bind_int(statement, 1, position);
        sqlite3_bind_int(statement, 2, m_pageRows);
        while (sqlite3_step(statement) == SQLITE_ROW) { }
        sqlite3_finalize(statement);
    }

    sqlite3 *m_db = nullptr;
    int m_pageRows;
};

// FIRST, then SECOND in the rounds of even number, the other way round in the others.
void inTurn(int round, const std::function<void()> &first, const std::function<void()> &second)
{
    (round % 2 == 0 ? first : second)();
    (round % 2 == 0 ? second : first)();
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    int rows = 500000;
    const QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i)
        rows = arguments.at(i) == QLatin1String("--rows") ? arguments.value(++i).toInt() : 0;
    if (rows < 10) {
        std::fprintf(stderr, "usage: bench_sps_table_edit [--rows N]\n");
        return 2;
    }
    QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/velmora_bench_edit-XXXXXX"));
    const int projectId = BenchSpsProject::openProject(temporary.filePath(QStringLiteral("db")));
    QList<QByteArray> r;
    const int perLine = 1000;
    for (int i = 0; i < rows; ++i)
        r << BenchSpsProject::pointRecord('R', 1001 + i / perLine, 1 + i % perLine,
                                          500000.0 + 25 * (i % perLine),
                                          6500000.0 + 100 * (i / perLine), 10.0);
    auto *sps = static_cast<HubSps *>(
        projectId < 0 ? nullptr
                      : BenchSpsProject::importSps(temporary.path(), projectId, r, {}, {}));
    if (!sps) {
        std::fprintf(stderr, "cannot make the project and its SPS set\n");
        return 1;
    }
    GeoPointFile *file = sps->rFile();
    std::printf("R table: %d rows\n", rows);

    QUndoStack stack;
    SpsSSTableWidget widget;
    widget.setFileType(SpsSSNameSpace::RFile);
    widget.setUndoStack(&stack);
    widget.setDatabase(file->database());
    widget.setFormat(file->format());
    widget.resize(800, 20 * 20 + 60);
    widget.show();
    widget.update(true);
    waitLoaded(&widget);
    Floor floor(file->fileName(), widget.pageSize());
    const int easting = file->format().index(SpsNameSpace::toString(SpsNameSpace::Easting));

    const double roundTrip = BenchPageFloor::roundTrip(file->database());
    std::printf("%-12s %9s %12s %12s %7s   %12s %7s\n", "edit", "position", "command ms",
                "floor ms", "ratio", "+2 pages ms", "ratio");
    // The first edit builds the natural order's index, which every later one walks: against
    // the index built bare and the edit's floor.
    const double firstIndex = floor.buildOrderIndex();
    const double first = milliseconds([&] {
        auto *command = new SpsSSChangeValueUndoCommand(&widget, 1.0, 3.0, 0, easting, 0);
        stack.push(command);
        command->setUpdateWidget(true);
        waitLoaded(&widget);
        stack.undo();
        waitLoaded(&widget);
    });
    stack.clear();
    const double firstFloor = firstIndex
        + floor.edit(0,
                     "UPDATE \"Point\" SET \"Easting\" = 3, \"PointXCoordinate\" = 3 WHERE "
                     "ROWID = ?")
        + floor.edit(0,
                     "UPDATE \"Point\" SET \"Easting\" = 1, \"PointXCoordinate\" = 1 WHERE "
                     "ROWID = ?");
    std::printf("%-12s %9d %12.2f %12.2f %7.2f  (the order index built; target <= 1.5)\n", "first",
                0, first, firstFloor, first / firstFloor);
    double worst = first / firstFloor;
    double worstShown = worst;
    for (int position : { 0, rows / 2, rows - 1 }) {
        widget.setScrollValue(qMin(position, widget.scrollMaximum()));
        waitLoaded(&widget);
        const int row = position - widget.pageOffset();
        const struct
        {
            const char *name;
            std::function<QUndoCommand *()> make;
            const char *write;
            const char *reversal;
        } edits[] = {
            { "change",
              [&] {
                  return new SpsSSChangeValueUndoCommand(&widget, 1.0, 2.0, row, easting,
                                                         widget.pageOffset());
              },
              "UPDATE \"Point\" SET \"Easting\" = 2, \"PointXCoordinate\" = 2 WHERE ROWID = ?",
              "UPDATE \"Point\" SET \"Easting\" = 1, \"PointXCoordinate\" = 1 WHERE ROWID = ?" },
            { "insert",
              [&] {
                  return new SpsSSInsertRowUndoCommand(&widget, row, widget.pageOffset(),
                                                       SpsSSInsertRowUndoCommand::After);
              },
              "INSERT INTO \"Point\"(\"Easting\", \"LineIndex\") SELECT 0, \"LineIndex\" + 0.5 "
              "FROM \"Point\" WHERE ROWID = ?",
              "DELETE FROM \"Point\" WHERE ROWID = (SELECT max(ROWID) FROM \"Point\") AND ? "
              "NOT NULL" },
            { "remove",
              [&] { return new SpsSSRemoveRowUndoCommand(&widget, row, widget.pageOffset()); },
              nullptr, nullptr },
        };
        for (const auto &edit : edits) {
            // Medians of rounds in which the command and its floor take turns going first: one
            // time of each, a few milliseconds, moved more between runs than they differ.
            std::vector<double> commands, floors;
            for (int round = 0; round < EditRounds; ++round) {
                const auto command = [&] {
                    commands.push_back(milliseconds([&] {
                        auto *made = edit.make();
                        stack.push(made);
                        static_cast<SpsSSUndoCommand *>(made)->setUpdateWidget(true);
                        waitLoaded(&widget);
                        stack.undo();
                        waitLoaded(&widget);
                    }));
                    stack.clear();
                };
                // The same write and its reversal, bare.
                const auto bare = [&] {
                    floors.push_back(edit.write ? floor.edit(position, edit.write)
                                             + floor.edit(position, edit.reversal)
                                                : floor.removeAndRestore(position));
                };
                inTurn(round, command, bare);
            }
            const double time = medianOf(commands);
            const double floorTime = medianOf(floors);
            const double ratio = time / floorTime;
            worst = qMax(worst, ratio);
            // Each of the two refreshes shows a page: the toolkit's floor for it beside.
            const double shown =
                floorTime + 2 * (roundTrip + BenchPageFloor::paint(widget.table()));
            worstShown = qMax(worstShown, time / shown);
            std::printf("%-12s %9d %12.2f %12.2f %7.2f   %12.2f %7.2f\n", edit.name, position, time,
                        floorTime, ratio, shown, time / shown);
        }
    }
    // A small edit's bare write costs less than showing its two pages again: against the
    // bare write alone the bound then lies below the toolkit's floor, so both are printed.
    std::printf("worst edit ratio: %.2f against the bare writes, %.2f with the two pages shown "
                "(target <= 1.5)\n",
                worst, worstShown);

    // The rebuild against its two steps done by hand into a fresh file, in rounds that take them
    // in turn, each first every other round, so that the disk's load and the machine's speed fall
    // on both alike. The reference goes first in the first round: both then read the file as the
    // edits left it, not one the rebuild has just laid out anew.
    widget.setDatabase(nullptr);
    SpsSSFilesRebuilder rebuilder;
    rebuilder.setObjectIds({ sps->objectId() });
    const QString freshName = temporary.filePath(QStringLiteral("fresh.r"));
    std::vector<double> rebuilds;
    std::vector<double> bares;
    const auto bareRebuild = [&] {
        bares.push_back(milliseconds([&] {
            const QList<GeoPoint> points = file->points();
            GeoPointFile fresh(freshName);
            fresh.open();
            fresh.setFormat(file->format());
            HubPointLevelsWriter(50.0).write(&fresh, points);
        }));
        benchRemoveSqliteFile(freshName);
    };
    const auto rebuild = [&] {
        rebuilds.push_back(milliseconds([&] { rebuilder.execute(nullptr); }));
    };
    constexpr int RebuildRounds = 5;
    for (int round = 0; round < RebuildRounds; ++round)
        inTurn(round, bareRebuild, rebuild);
    for (int round = 0; round < RebuildRounds; ++round)
        std::printf("rebuild round %d: %.1f ms, points and writer: %.1f ms\n", round + 1,
                    rebuilds.at(round), bares.at(round));
    const double rebuildTime = medianOf(rebuilds);
    const double bare = medianOf(bares);
    std::printf("rebuild: %.1f ms, points and writer: %.1f ms, ratio %.2f (target <= 1.3; "
                "medians of %d rounds)\n",
                rebuildTime, bare, rebuildTime / bare, RebuildRounds);
    HubObjectManager::deleteInstance();
    return 0;
}
