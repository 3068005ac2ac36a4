// SPS import of a synthetic survey against a plain line pass over the same files.
// The survey size scales with VELMORA_SPS_BENCH_SCALE (1 = 1,000,000 R, 100,000 S and
// 3,000,000 X records, about 330 MB of text).
// The floor beside it is what SQLite alone needs for the rows the import wrote: each table of
// the three files copied row by row into a new file set up like them, then their indexes built,
// then each copy synced once, as the import syncs each file it built before it takes its place.
// A second floor inserts the same rows through a statement stepped once per row with their
// values bound, the least any import of parsed text does; its indexes are the first floor's.
// The import's peak memory is set against the size of the text it read.
// Rounds of the import and its floor alternate in one run (VELMORA_SPS_BENCH_ROUNDS, 3 by
// default), so that a load on the machine hits both; each round's ratio is its import against
// its own floor, and the figures are the minimum, median and maximum over the rounds. Each round
// runs in a new process of this program (--round), so that its peak is its own import's: in one
// process, the heaps of the threads of earlier imports keep what they freed last, which no trim
// gives back, and a later round started from over a hundred megabytes more.

#include "benchchild.h"
#include "benchdurablecopy.h"
#include "benchlocalstore.h"
#include "benchmemory.h"
#include "benchoffscreen.h"
#include "benchratio.h"
#include "benchsqlitecopy.h"

#include <dbmanager.h>
#include <filesystemnamespace.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <hubspsimporter.h>
#include <hubspsnamespace.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

struct Survey
{
    QStringList r, s, x;
    qint64 bytes = 0;
};

double scale()
{
    bool ok = false;
    const double value = qEnvironmentVariable("VELMORA_SPS_BENCH_SCALE").toDouble(&ok);
    return ok && value > 0 ? value : 1.0;
}

int rounds()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("VELMORA_SPS_BENCH_ROUNDS", &ok);
    return ok && value > 0 ? value : 3;
}

void writeLines(const QString &path, int count, const std::function<QByteArray(int)> &line,
                Survey *survey)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray block;
    for (int i = 0; i < count; ++i) {
        block += line(i);
        block += "\r\n";
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    file.write(block);
    survey->bytes += file.size();
}

// The survey's files in FOLDER, with their sizes once written.
Survey surveyIn(const QString &folder)
{
    Survey survey;
    survey.r << folder + QStringLiteral("/survey.rps");
    survey.s << folder + QStringLiteral("/survey.sps");
    survey.x << folder + QStringLiteral("/survey.xps");
    for (const QStringList *files : { &survey.r, &survey.s, &survey.x })
        survey.bytes += QFileInfo(files->first()).size();
    return survey;
}

// Receivers on lines 50 m apart with stations every 25 m; each source shoots 30 channels.
Survey writeSurvey(const QString &folder)
{
    const double k = scale();
    const int receivers = int(1000000 * k), sources = int(100000 * k), relations = int(3000000 * k);
    Survey survey = surveyIn(folder);
    auto point = [](char kind, int line, int station, double x, double y) {
        return QStringLiteral("%1%2%3%4%5%6%7")
            .arg(QLatin1Char(kind))
            .arg(line, 10)
            .arg(station, 10)
            .arg(QStringLiteral("1G1   0 0.0   0 0 0.0"), -25)
            .arg(x, 9, 'f', 1)
            .arg(y, 10, 'f', 1)
            .arg(12.5, 6, 'f', 1)
            .toLatin1();
    };
    writeLines(
        survey.r.first(), receivers,
        [&](int i) {
            return point('R', 1000 + i / 1000, i % 1000, 500000.0 + 25.0 * (i % 1000),
                         6500000.0 + 50.0 * (i / 1000));
        },
        &survey);
    writeLines(
        survey.s.first(), sources,
        [&](int i) {
            return point('S', 5000 + i / 500, i % 500, 500012.5 + 50.0 * (i % 500),
                         6500025.0 + 100.0 * (i / 500));
        },
        &survey);
    writeLines(
        survey.x.first(), relations,
        [&](int i) {
            const int shot = i / 30, line = i % 30;
            return QStringLiteral("X%1%2%3%4%5%6%7%8%9%10%11%12%13")
                .arg(QStringLiteral("T1"), -6)
                .arg(shot % 100000000, 8)
                .arg(QStringLiteral("1V"))
                .arg(5000 + shot / 500, 10)
                .arg(shot % 500, 10)
                .arg(1)
                .arg(line * 40 + 1, 5)
                .arg(line * 40 + 40, 5)
                .arg(1)
                .arg(1000 + line, 10)
                .arg(1, 10)
                .arg(40, 10)
                .arg(1)
                .toLatin1();
        },
        &survey);
    return survey;
}

double linePass(const Survey &survey)
{
    QElapsedTimer timer;
    timer.start();
    qint64 lines = 0;
    for (const QStringList &files : { survey.r, survey.s, survey.x }) {
        for (const QString &path : files) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            char buffer[512];
            while (file.readLine(buffer, sizeof buffer) > 0)
                ++lines;
        }
    }
    benchmark::DoNotOptimize(lines);
    return timer.nsecsElapsed() / 1e9;
}

struct Floor
{
    double insertSeconds = 0;
    double indexSeconds = 0;
    // One sync of each copied file, as the import syncs each file it built.
    double syncSeconds = 0;
    // The same rows inserted one statement step per row, as an import of parsed text must.
    double rowInsertSeconds = 0;
};

void addFloor(const QString &source, const QString &target, Floor *floor)
{
    const BenchSqliteCopyTimes times = benchSqliteCopy(source, target);
    floor->insertSeconds += times.insertSeconds;
    floor->indexSeconds += times.indexSeconds;
    // The import puts each finished file on the disk once before it takes its place.
    QElapsedTimer timer;
    timer.start();
    FileSystemNameSpace::syncToDisk(target);
    floor->syncSeconds += timer.nsecsElapsed() / 1e9;
}

// Steps through the source table's rows; with an insert, binds each row's values to it and
// steps it once per row.
void passRows(sqlite3 *db, const QByteArray &table, sqlite3_stmt *insert)
{
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM source.\"" + table + "\" ORDER BY rowid", -1, &select,
                       nullptr);
    const int columns = sqlite3_column_count(select);
    while (sqlite3_step(select) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            sqlite3_value *value = sqlite3_column_value(select, c);
            if (insert)
                sqlite3_bind_value(insert, c + 1, value);
            else
                benchmark::DoNotOptimize(value);
        }
        if (insert) {
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(select);
}

// Copies the table's rows through an insert statement stepped once per row.
void insertRows(sqlite3 *db, const QByteArray &table)
{
    sqlite3_stmt *probe = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM source.\"" + table + "\"", -1, &probe, nullptr);
    QByteArray sql = "INSERT INTO main.\"" + table + "\" VALUES(?";
    for (int c = 1; c < sqlite3_column_count(probe); ++c)
        sql += ", ?";
    sqlite3_finalize(probe);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, sql + ")", -1, &insert, nullptr);
    passRows(db, table, insert);
    sqlite3_finalize(insert);
}

// The copy of addFloor with a statement step per row, less the time the source's rows take to
// step through alone.
void addRowFloor(const QString &source, const QString &target, Floor *floor)
{
    sqlite3 *db = benchSqliteOpenCopy(source, target);
    const QList<QByteArray> tables = benchSqliteSchema(db, "table");
    QElapsedTimer timer;
    timer.start();
    benchSqliteCopyTables(db, tables, [db](const QByteArray &table) { insertRows(db, table); });
    const double copySeconds = timer.nsecsElapsed() / 1e9;
    timer.restart();
    for (int i = 0; i < tables.size(); i += 2)
        passRows(db, tables.at(i), nullptr);
    floor->rowInsertSeconds += copySeconds - timer.nsecsElapsed() / 1e9;
    sqlite3_close(db);
}

Floor sqliteFloor(const QString &objectFolder, const QString &name, const QString &scratch)
{
    Floor floor;
    for (const char *extension : { "r", "s", "x" }) {
        const QString file = QStringLiteral("%1.%2").arg(name, QLatin1String(extension));
        addFloor(QDir(objectFolder).filePath(file),
                 QDir(scratch).filePath(QStringLiteral("floor.") + file), &floor);
        addRowFloor(QDir(objectFolder).filePath(file),
                    QDir(scratch).filePath(QStringLiteral("rows.") + file), &floor);
    }
    return floor;
}

double peakRssMb()
{
    return peakRssKiB() / 1024.0;
}

struct Round
{
    double importSeconds = 0;
    double peakMb = 0;
    // What the process held as the import started.
    double startMb = 0;
    Floor floor;

    double floorSeconds() const
    {
        return floor.insertSeconds + floor.indexSeconds + floor.syncSeconds;
    }
    double rowFloorSeconds() const
    {
        return floor.rowInsertSeconds + floor.indexSeconds + floor.syncSeconds;
    }
};

// Imports the survey in FOLDER as an SPS object of a project in a new store beside it, then
// measures its floor; both start on settled data, so that neither pays for the other's
// write-back. The store goes after.
bool runRound(const QString &folder, Round *round)
{
    const Survey survey = surveyIn(folder);
    QTemporaryDir work(folder + QStringLiteral("/round-XXXXXX"));
    HubObjectManager::setImplementationFactory(benchLocalStore);
    HubObjectManager *manager = HubObjectManager::instance(work.filePath(QStringLiteral("db")));
    QDir().mkpath(work.filePath(QStringLiteral("db")));
    if (!manager->open())
        return false;
    const int project =
        manager->createObject(DBNameSpace::Project, QStringLiteral("Bench"), -1)->objectId();
    const QString name = QStringLiteral("Survey");
    benchSettle();
    malloc_trim(0);
    resetPeakRss();
    round->startMb = rssKiB() / 1024.0;
    QElapsedTimer timer;
    timer.start();
    HubSpsImporter importer;
    importer.setName(name);
    importer.setParentId(project);
    importer.setRFileNames(survey.r);
    importer.setSFileNames(survey.s);
    importer.setXFileNames(survey.x);
    importer.setRFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::RKind));
    importer.setSFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::SKind));
    importer.setXFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::XKind));
    importer.execute(nullptr);
    round->importSeconds = timer.nsecsElapsed() / 1e9;
    round->peakMb = peakRssMb();
    const bool imported = importer.createdObject() != nullptr;
    if (imported) {
        const QString scratch = work.filePath(QStringLiteral("floor"));
        QDir().mkpath(scratch);
        benchSettle();
        round->floor =
            sqliteFloor(manager->internalPath(DBNameSpace::Sps, name, project), name, scratch);
    }
    HubObjectManager::deleteInstance();
    HubObjectManager::setImplementationFactory(nullptr);
    return imported;
}

// The figures of a round, in the order the process that ran it prints them on its last line.
std::array<double *, 7> roundFields(Round *round)
{
    return { &round->importSeconds,
             &round->peakMb,
             &round->startMb,
             &round->floor.insertSeconds,
             &round->floor.indexSeconds,
             &round->floor.rowInsertSeconds,
             &round->floor.syncSeconds };
}

QByteArray roundLine(Round round)
{
    QList<QByteArray> values;
    for (const double *field : roundFields(&round))
        values << QByteArray::number(*field, 'g', 9);
    return values.join(' ');
}

bool readRoundLine(const QByteArray &line, Round *round)
{
    const QList<QByteArray> values = line.trimmed().split(' ');
    const std::array<double *, 7> fields = roundFields(round);
    if (values.size() != int(fields.size()))
        return false;
    bool ok = true;
    for (int i = 0; ok && i < values.size(); ++i)
        *fields[size_t(i)] = values.at(i).toDouble(&ok);
    return ok;
}

// A round in a new process of this program over the survey in FOLDER.
bool roundInChild(const QString &folder, Round *round)
{
    const QList<QByteArray> lines = benchRunChild({ QStringLiteral("--round"), folder });
    return !lines.isEmpty() && readRoundLine(lines.last(), round);
}

// The minimum, median and maximum of the rounds' values as counters named after WHAT.
void addCounters(benchmark::State &state, const std::string &what,
                 const std::vector<double> &values)
{
    state.counters[what + "_min"] = *std::min_element(values.begin(), values.end());
    state.counters[what + "_med"] = medianOf(values);
    state.counters[what + "_max"] = *std::max_element(values.begin(), values.end());
}

void BM_SpsImportAgainstLinePass(benchmark::State &state)
{
    QTemporaryDir dir;
    const Survey survey = writeSurvey(dir.path());
    double lineSeconds = 0;
    std::vector<Round> done;
    for (auto _ : state) {
        lineSeconds = linePass(survey);
        for (int i = 0; i < rounds(); ++i) {
            Round round;
            if (!roundInChild(dir.path(), &round)) {
                state.SkipWithError("import failed");
                break;
            }
            std::printf("round %d: import %.2f s, floor %.2f s (insert %.2f, index %.2f, sync "
                        "%.2f), import / floor %.2f, / row floor %.2f, peak %.2f x the text "
                        "(%.0f MB, %.0f MB held at the start)\n",
                        i + 1, round.importSeconds, round.floorSeconds(), round.floor.insertSeconds,
                        round.floor.indexSeconds, round.floor.syncSeconds,
                        round.importSeconds / round.floorSeconds(),
                        round.importSeconds / round.rowFloorSeconds(),
                        round.peakMb / (survey.bytes / 1e6), round.peakMb, round.startMb);
            std::fflush(stdout);
            done.push_back(round);
        }
    }
    if (done.empty())
        return;
    std::vector<double> imports, floors, ratios, rowRatios, peaks;
    for (const Round &round : done) {
        imports.push_back(round.importSeconds);
        floors.push_back(round.floorSeconds());
        ratios.push_back(round.importSeconds / round.floorSeconds());
        rowRatios.push_back(round.importSeconds / round.rowFloorSeconds());
        peaks.push_back(round.peakMb / (survey.bytes / 1e6));
    }
    state.counters["text_mb"] = survey.bytes / 1e6;
    state.counters["line_pass_s"] = lineSeconds;
    addCounters(state, "import_s", imports);
    addCounters(state, "floor_s", floors);
    addCounters(state, "import_per_floor", ratios);
    addCounters(state, "import_per_row_floor", rowRatios);
    addCounters(state, "import_peak_per_text", peaks);
    std::printf("import / floor over %zu rounds: min %.2f, median %.2f, max %.2f (bound 1.5); "
                "peak at most %.2f x the text (bound 2)\n",
                ratios.size(), *std::min_element(ratios.begin(), ratios.end()),
                medianOf(ratios), *std::max_element(ratios.begin(), ratios.end()),
                *std::max_element(peaks.begin(), peaks.end()));
}

BENCHMARK(BM_SpsImportAgainstLinePass)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--round")) {
        Round round;
        if (!runRound(args.at(2), &round))
            return 1;
        std::printf("%s\n", roundLine(round).constData());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
