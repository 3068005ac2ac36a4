// SPS table paging benchmark: an R point file of 1,000,000 records (16 words) written through
// the point-levels writer into /dev/shm, shown by the real table widget off screen at
// 1280 x 1024. Measured: the first update with the records' positions in the natural order and
// the first sort by easting descending with its positions, each side in processes of its own;
// page fetches (pager set -> cells filled) at 0, 25, 50, 75 and 100 %, and at 0, 50 and 100 %
// once sorted; activate of the last record,
// natural and sorted; 1,000 pager moves 2 ms apart until the last page shows. Each against the
// identical statements (from the widget's statement helper) run bare through SQLite's C API on a
// connection of its own, and activate also against a walk of the whole table; a page fetch
// against its statement plus the floor the toolkit sets for its paint: the same page's strings
// painted by a plain QTableView over a plain model, in the same rounds (bound 1.3 x that paint
// plus the statement).
//
//   bench_sps_table_paging [--records N]
//   bench_sps_table_paging --first bare|widget FILE   (one side's first update and sort, for the
//                                                      run above)
//
// Prints each figure, its reference and their ratio, and whether the target holds.

#include "benchchild.h"
#include "benchcpulimit.h"
#include "benchoffscreen.h"
#include "benchpagefloor.h"
#include "benchratio.h"

#include <geonamespace.h>
#include <geopointfile.h>
#include <hubpointlevelswriter.h>
#include <spsnamespace.h>
#include <spssstablesql.h>
#include <spsstablewidget.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const int Repeats = 5;
const int PointsPerLine = 1000;

double milliseconds(const std::function<void()> &work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(const std::function<double()> &measure)
{
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i)
        times.push_back(measure());
    return medianOf(times);
}

void waitLoaded(SpsSSTableWidget *widget)
{
    BenchPageFloor::waitShown([widget] { return widget->isLoading(); }, widget->table());
}

GeoFormat receiverFormat()
{
    GeoFormat format;
    for (int word :
         { SpsNameSpace::RecordIdentification, SpsNameSpace::ReceiverLine,
           SpsNameSpace::PointNumber, SpsNameSpace::PointIndex, SpsNameSpace::PointCode,
           SpsNameSpace::StaticCorrection, SpsNameSpace::PointDepth, SpsNameSpace::SeismicDatum,
           SpsNameSpace::UpholeTime, SpsNameSpace::WaterDepth, SpsNameSpace::Easting,
           SpsNameSpace::Northing, SpsNameSpace::SurfaceElevation, SpsNameSpace::DayOfYear,
           SpsNameSpace::TimeOfDay, SpsNameSpace::LineIndex })
        format.append(GeoWord(SpsNameSpace::toString(word), SpsNameSpace::realWordName(word),
                              SpsNameSpace::dataCoding(word)));
    return format;
}

// Lines of PointsPerLine receivers 25 m apart, lines 100 m apart, in map order (by easting,
// then northing); the line index is the record's place in a file written line by line.
QList<GeoPoint> receivers(int records)
{
    const int lines = (records + PointsPerLine - 1) / PointsPerLine;
    QList<GeoPoint> points;
    points.reserve(records);
    for (int point = 0; point < PointsPerLine; ++point) {
        for (int line = 0; line < lines; ++line) {
            const int record = line * PointsPerLine + point;
            if (record >= records)
                continue;
            const double easting = 500000.0 + 25.0 * point;
            const double northing = 6500000.0 + 100.0 * line;
            GeoPoint receiver(QPointF(easting, northing));
            receiver.setWordValues({ "R", 1001.0 + line, 1.0 + point, 1, "PM", 0, 0.0, 0, 0, 0.0,
                                     easting, northing, 10.0 + record % 50, 200, 120000, record });
            points << receiver;
        }
    }
    return points;
}

// The widget's statements, run bare on a connection of their own.
class Bare
{
public:
    // FILEPRAGMAS: set up as the file's own connections, on which the widget runs its count
    // and search statements; else as the query thread's clone, which reads the pages.
    Bare(const QString &path, bool filePragmas)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_db, 10000);
        if (filePragmas) {
            run(QStringLiteral("PRAGMA cache_size = -16384"));
            run(QStringLiteral("PRAGMA mmap_size = 268435456"));
        }
    }
    ~Bare() { sqlite3_close(m_db); }

    // Runs the statement with the values bound, reading every column of every row; the rows.
    int run(const QString &sql, const QVector<QVariant> &values = {},
            QVector<QVariant> *firstRow = nullptr)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr)
            != SQLITE_OK) {
            std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(m_db));
            return -1;
        }
        for (int i = 0; i < values.size(); ++i)
            bind(statement, i + 1, values.at(i));
        int rows = 0;
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                const QVariant value = columnValue(statement, c);
                if (rows == 0 && firstRow)
                    *firstRow << value;
            }
            ++rows;
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    static void bind(sqlite3_stmt *statement, int i, const QVariant &value)
    {
        switch (value.type()) {
        case QVariant::Int:
        case QVariant::LongLong:
            sqlite3_bind_int64(statement, i, value.toLongLong());
            break;
        case QVariant::Double:
            sqlite3_bind_double(statement, i, value.toDouble());
            break;
        default:
            if (value.isNull())
                sqlite3_bind_null(statement, i);
            else
                sqlite3_bind_text(statement, i, value.toString().toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
        }
    }
    static QVariant columnValue(sqlite3_stmt *statement, int c)
    {
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(statement, c));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, c);
        case SQLITE_TEXT:
            return QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, c)));
        default:
            return QVariant();
        }
    }

    sqlite3 *m_db = nullptr;
};

int misses = 0;

// The search without SQL: the whole table read in ORDER through the file's connection in the
// GUI thread, each record compared with the values until one matches. The matching position.
int walk(QSqlDatabase *database, const QString &sql, const QList<int> &columns,
         const QVector<QVariant> &values)
{
    QSqlQuery query(*database);
    query.setForwardOnly(true);
    query.exec(sql);
    for (int position = 0; query.next(); ++position) {
        bool match = true;
        for (int i = 0; i < columns.size() && match; ++i)
            match = query.value(columns.at(i)) == values.at(i);
        if (match)
            return position;
    }
    return -1;
}

void report(const char *what, double time, double reference, double bound, const char *target)
{
    const bool held = time <= bound;
    misses += held ? 0 : 1;
    std::printf("%-34s %10.2f %10.2f %7.2f  %-26s %s\n", what, time, reference,
                reference > 0 ? time / reference : 0.0, target, held ? "ok" : "MISSED");
}

// The widget as the SPS spreadsheet's viewing mode shows it, over DATABASE.
std::unique_ptr<SpsSSTableWidget> shownWidget(QSqlDatabase *database, const GeoFormat &format)
{
    auto widget = std::make_unique<SpsSSTableWidget>();
    widget->setFileType(SpsSSNameSpace::RFile);
    widget->setDatabase(database);
    widget->setFormat(format);
    widget->setSortingEnabled(true);
    widget->resize(1280, 1024);
    widget->show();
    QCoreApplication::processEvents();
    return widget;
}

// A page's statement; its offset is bound.
QString pageOf(const QStringList &words, int rows)
{
    const QString table = SpsSSTableSql::tableName(SpsSSNameSpace::RFile);
    return SpsSSTableSql::pageStatement(table, words) + SpsSSTableSql::pageLimit(rows);
}

// A first update or sort bare: the positions in ORDER, the count and the first page.
double bareFirstPage(Bare *bare, Bare *barePages, const QStringList &words, const QString &order,
                     int rows)
{
    const QString table = SpsSSTableSql::tableName(SpsSSNameSpace::RFile);
    return milliseconds([&] {
        for (const QString &statement : SpsSSTableSql::positionsStatements(table, order))
            barePages->run(statement);
        bare->run(SpsSSTableSql::countStatement(table));
        barePages->run(pageOf(words, rows), { 0 });
    });
}

struct Firsts
{
    double update = -1; // ms of the first update, its positions in the natural order
    double sort = -1; // ms of the first sort, by easting descending
};

// One side's first update and first sort over the file at PATH, in this process (--first): the
// widget's, or its statements' bare.
Firsts firstsOn(const QString &path, bool widgetSide)
{
    GeoPointFile file(path);
    if (!file.open())
        return {};
    const GeoFormat format = file.format();
    const QStringList words = format.names();
    const QString easting = SpsNameSpace::toString(SpsNameSpace::Easting);
    // Made on both sides, so that both start from the same process.
    const std::unique_ptr<SpsSSTableWidget> widget = shownWidget(file.database(), format);
    const int rows = widget->pageSize();
    Firsts firsts;
    if (widgetSide) {
        firsts.update = milliseconds([&] {
            widget->update(true);
            waitLoaded(widget.get());
        });
        firsts.sort = milliseconds([&] {
            widget->sort(format.index(easting), Qt::DescendingOrder);
            waitLoaded(widget.get());
        });
    } else {
        Bare bare(path, true);
        Bare barePages(path, false);
        firsts.update =
            bareFirstPage(&bare, &barePages, words, SpsSSTableSql::naturalOrder(), rows);
        firsts.sort = bareFirstPage(&bare, &barePages, words,
                                    SpsSSTableSql::orderClause(easting, Qt::DescendingOrder), rows);
    }
    return firsts;
}

// The medians of both sides' first update and sort over the file at PATH, each side in a process
// of its own, in rounds whose order alternates. Timed once each in one process, the same
// statements took 300-600 ms on either side and in either order, on the CPU all along: the
// machine's speed moves, and one figure of each side set the ratio by chance.
std::pair<Firsts, Firsts> firstsInProcesses(const QString &path)
{
    std::vector<double> updates[2], sorts[2];
    for (int round = 0; round < Repeats; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int side = (round + turn) % 2;
            const QList<QByteArray> lines =
                benchRunChild({ QStringLiteral("--first"),
                                side ? QStringLiteral("widget") : QStringLiteral("bare"), path });
            const QList<QByteArray> figures = lines.value(lines.size() - 1).split(' ');
            if (figures.size() != 2)
                return {};
            updates[side].push_back(figures.at(0).toDouble());
            sorts[side].push_back(figures.at(1).toDouble());
        }
    }
    for (int side = 0; side < 2; ++side) {
        const auto [updateLow, updateHigh] =
            std::minmax_element(updates[side].begin(), updates[side].end());
        const auto [sortLow, sortHigh] =
            std::minmax_element(sorts[side].begin(), sorts[side].end());
        std::printf("first update and sort, %s, %d processes: %.0f-%.0f ms and %.0f-%.0f ms\n",
                    side ? "widget" : "bare", Repeats, *updateLow, *updateHigh, *sortLow,
                    *sortHigh);
    }
    Firsts bare { medianOf(updates[0]), medianOf(sorts[0]) };
    Firsts widget { medianOf(updates[1]), medianOf(sorts[1]) };
    return { bare, widget };
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    int records = 1000000;
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("--first")) {
        // Both sides on one CPU: reading the file from memory runs at one of two speeds here by
        // the CPU a thread lands on, which held one side's median above the other's by half.
        const BenchCpuLimit oneCpu(1);
        const Firsts firsts = firstsOn(arguments.at(3), arguments.at(2) == QLatin1String("widget"));
        if (firsts.update < 0)
            return 1;
        std::printf("%.3f %.3f\n", firsts.update, firsts.sort);
        return 0;
    }
    for (int i = 1; i < arguments.size(); ++i)
        records = arguments.at(i) == QLatin1String("--records") ? arguments.value(++i).toInt() : 0;
    if (records < 100) {
        std::fprintf(stderr, "usage: bench_sps_table_paging [--records N], N >= 100\n");
        return 2;
    }
    // Memory-backed, so the figures are the table's and not the disk's.
    const QString root =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir temporary(root + QStringLiteral("/velmora_bench_paging-XXXXXX"));
    const QString path = temporary.filePath(QStringLiteral("receivers.r"));
    auto file = std::make_unique<GeoPointFile>(path);
    const GeoFormat format = receiverFormat();
    double written = 0;
    if (!temporary.isValid() || !file->open() || !file->setFormat(format)
        || (written = milliseconds([&] {
                if (HubPointLevelsWriter(50.0).write(file.get(), receivers(records))
                    != HubPointLevelsWriter::Written)
                    records = 0;
            }),
            records == 0)) {
        std::fprintf(stderr, "cannot write the point file\n");
        return 1;
    }
    std::printf("R table: %d records of %d words, written in %.0f ms\n", records, format.size(),
                written);

    const QString table = SpsSSTableSql::tableName(SpsSSNameSpace::RFile);
    const QStringList words = format.names();
    const QString easting = SpsNameSpace::toString(SpsNameSpace::Easting);
    const QString natural = SpsSSTableSql::naturalOrder();
    const QString sorted = SpsSSTableSql::orderClause(easting, Qt::DescendingOrder);
    Bare bare(path, true);
    Bare barePages(path, false);

    const std::pair<Firsts, Firsts> firsts = firstsInProcesses(path);
    if (firsts.first.update < 0) {
        std::fprintf(stderr, "a first update in a process of its own failed\n");
        return 1;
    }
    std::unique_ptr<SpsSSTableWidget> widget = shownWidget(file->database(), format);
    const int rows = widget->pageSize();
    // Runs a page of the positions last made on the bare pages' connection.
    const auto page = [&](int offset) { return barePages.run(pageOf(words, rows), { offset }); };
    // The whole table in ORDER, read straight from the file.
    const auto ordered = [&](const QString &order) {
        return QStringLiteral("SELECT %1 FROM %2%3")
            .arg(words.join(QStringLiteral(", ")), table, order);
    };
    std::printf("page: %d rows\n\n%-34s %10s %10s %7s  %-26s\n", rows, "measured", "ms", "bare ms",
                "ratio", "target");

    // The first update takes the records' positions in the natural order (see
    // firstsInProcesses); here it shows the table for what follows.
    report("first update, positions taken", firsts.second.update, firsts.first.update,
           1.2 * firsts.first.update, "<= 1.2 x bare");
    widget->update(true);
    waitLoaded(widget.get());
    // The bare pages read the positions this leaves.
    bareFirstPage(&bare, &barePages, words, natural, rows);
    // The floor of any page fetch, whatever its statement, with the paint in rounds between the
    // fetches.
    const double roundTrip = BenchPageFloor::roundTrip(file->database());
    std::printf("%-34s %10.2f\n", "floor: query thread round trip", roundTrip);

    QScrollBar *pager = widget->findChild<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly);
    const int maximum = widget->scrollMaximum();
    BenchPageFloor::PlainTable plain;
    BenchPageFloor::RoundTrip trip(file->database());
    const auto fetches = [&](const char *name, std::initializer_list<int> percents) {
        for (int percent : percents) {
            const int offset = int(qint64(maximum) * percent / 100);
            std::vector<double> paints, plainPaints, trips;
            const double time = median([&] {
                widget->setScrollValue(offset == 0 ? 1 : 0);
                waitLoaded(widget.get());
                const double fetch = milliseconds([&] {
                    pager->setValue(offset);
                    waitLoaded(widget.get());
                });
                paints.push_back(BenchPageFloor::paint(widget->table()));
                plain.copy(widget->table());
                plainPaints.push_back(plain.paint());
                trips.push_back(trip.time());
                return fetch;
            });
            const double paint = medianOf(paints);
            const double plainPaint = medianOf(plainPaints);
            const double reference =
                median([&] { return milliseconds([&] { page(offset); }); });
            char label[64];
            std::snprintf(label, sizeof label, "%s page at %d %%", name, percent);
            // The toolkit's floor for the page: its cells painted by a plain QTableView.
            report(label, time, reference + plainPaint, 1.3 * plainPaint + reference,
                   "<= 1.3 x plain paint + bare");
            std::printf("%-34s %10.2f %10.2f %7.2f  (the table's paint against the plain view's; "
                        "statement %.2f, round trip %.2f)\n",
                        "", paint, plainPaint, paint / plainPaint, reference, medianOf(trips));
        }
    };
    fetches("natural", { 0, 25, 50, 75, 100 });

    // activate of the last record: two statements in SQL against them bare and the walk.
    const QStringList keys = { SpsNameSpace::toString(SpsNameSpace::ReceiverLine),
                               SpsNameSpace::toString(SpsNameSpace::PointNumber) };
    const QList<int> keyColumns = { format.index(keys.at(0)), format.index(keys.at(1)) };
    const auto activation = [&](const char *name, const QString &sortedWord, const QString &order) {
        QVector<QVariant> last;
        bare.run(ordered(order) + QStringLiteral(" LIMIT 1 OFFSET %1").arg(records - 1), {}, &last);
        const QVector<QVariant> values = { last.at(keyColumns.at(0)), last.at(keyColumns.at(1)) };
        const double time = median([&] {
            widget->setScrollValue(0);
            waitLoaded(widget.get());
            return milliseconds([&] {
                widget->activate(keys, values);
                waitLoaded(widget.get());
            });
        });
        if (widget->pageOffset() + widget->currentRow() != records - 1)
            std::printf("activate (%s) found position %d, not %d\n", name,
                        widget->pageOffset() + widget->currentRow(), records - 1);
        const double reference = median([&] {
            return milliseconds([&] {
                QVector<QVariant> terms;
                bare.run(SpsSSTableSql::findStatement(table, keys, sortedWord, Qt::DescendingOrder),
                         values, &terms);
                bare.run(SpsSSTableSql::precedingStatement(table, sortedWord, Qt::DescendingOrder,
                                                           false),
                         SpsSSTableSql::precedingValues(terms));
            });
        });
        // The page activate then loads: the last one, whose last row is the record.
        const double lastPage =
            median([&] { return milliseconds([&] { page(maximum); }); });
        const double walked =
            milliseconds([&] { walk(file->database(), ordered(order), keyColumns, values); });
        char label[64];
        std::snprintf(label, sizeof label, "activate last, %s", name);
        report(label, time, reference, 1.5 * reference, "<= 1.5 x bare");
        std::printf("%-34s %10.2f %10.2f %7.2f  (its statements and its page bare)\n", "", time,
                    reference + lastPage, time / (reference + lastPage));
        std::snprintf(label, sizeof label, "activate last, %s, vs walk", name);
        report(label, time, walked, 0.1 * walked, "<= 0.1 x whole-table walk");
    };
    activation("natural", QString(), natural);

    // The first sort by easting descending takes the positions in that order.
    report("first sort, positions taken", firsts.second.sort, firsts.first.sort,
           1.2 * firsts.first.sort, "<= 1.2 x bare");
    widget->sort(format.index(easting), Qt::DescendingOrder);
    waitLoaded(widget.get());
    bareFirstPage(&bare, &barePages, words, sorted, rows);
    fetches("sorted", { 0, 50, 100 });
    activation("sorted", easting, sorted);

    // A drag across the table: 1,000 moves 2 ms apart, then the wait for the last page.
    widget->sort(-1, Qt::AscendingOrder);
    waitLoaded(widget.get());
    const double lastFetch = median([&] {
        widget->setScrollValue(0);
        waitLoaded(widget.get());
        return milliseconds([&] {
            pager->setValue(maximum);
            waitLoaded(widget.get());
        });
    });
    widget->setScrollValue(0);
    waitLoaded(widget.get());
    const int moves = 1000;
    for (int move = 1; move <= moves; ++move) {
        if (move > 1) {
            QElapsedTimer pause;
            pause.start();
            while (pause.elapsed() < 2)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        pager->setValue(int(qint64(maximum) * move / moves));
    }
    const double tail = milliseconds([&] { waitLoaded(widget.get()); });
    const QTableWidgetItem *lastCell =
        widget->table()->item(widget->table()->rowCount() - 1,
                              format.index(SpsNameSpace::toString(SpsNameSpace::LineIndex)));
    if (!lastCell || lastCell->data(Qt::UserRole).toInt() != records - 1)
        std::printf("the drag did not end on the last page\n");
    report("drag end after the last move", tail, lastFetch, 2.0 * lastFetch,
           "<= 2 x one fetch at 100 %");

    std::printf("\n%s\n", misses ? "some targets missed" : "every target held");
    widget.reset();
    file.reset();
    return 0;
}
