// Paging, sorting and finding in the attributes table, against the very SQL it issues run
// through SQLite's C API on a connection of its own (every column read). Prints each figure,
// its reference and the ratio; a page fill also against its statement plus the floor the toolkit
// sets for its paint, the same page's strings painted by a plain QTableView over a plain model in
// the same rounds (bound 1.3 x that paint plus the statement). Default: 1,000,000 records over
// 2,000 datasets; --small: 100,000 over 200. The database is written once per size into a cache
// folder and reused.
#include "benchattributestable.h"
#include "benchcpulimit.h"
#include "benchoffscreen.h"

#include <attributesfile.h>
#include <dbproject.h>
#include <hubdataset.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <sqlquerythread.h>
#include <ssattributesmanager.h>
#include <ssattributespagequery.h>
#include <ssattributestablewidget.h>
#include <sseditunqualifiedattributesmode.h>
#include <statusbar.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace BenchAttributesTable;

const int repeats = Reference::repeats;

// A Shift range over 10,000 records of 10 datasets written through the store's own writer
// (the database and each dataset's attribute file), against a bare loop of the same writes.
void shiftRange(Bench &b)
{
    const int marked = 10000;
    HubObject *project = b.hub->object(DBNameSpace::Project, QStringLiteral("Marks"), -1);
    const bool cached = project != nullptr;
    if (!project)
        project = b.hub->createObject(DBNameSpace::Project, QStringLiteral("Marks"), -1);
    QDir().mkpath(project->internalPath());
    const QString fileName = static_cast<const DBProject *>(project->dbObject())->attributesFileName();
    if (!cached)
        SSAttributesManager::writeKeysFormat(fileName, b.store->keysFormat());
    b.store->close(true);
    b.hub->setCurrentProjectId(project->objectId());
    b.store->setFileName(fileName);
    b.store->open();
    const QString mark = AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute);
    if (!cached) {
        std::printf("writing %d records through the store once...\n", marked);
        AttributesData values(AttributesFormat { b.store->format(AttributesNameSpace::GeophysicalFormat)[mark] });
        values.setValue(0, 0);
        const int recordSize = (b.store->keysFormat()
                                + b.store->attributeWords(b.store->tableFormat(AttributesNameSpace::GeophysicalFormat)))
                                   .dataSize(15);
        b.store->beginTransaction();
        for (int d = 0; d < 10; ++d) {
            HubObject *dataset = b.hub->createObject(DBNameSpace::Survey, QStringLiteral("M%1").arg(d),
                                                     project->objectId());
            QDir().mkpath(dataset->internalPath());
            for (int r = 0; r < marked / 10; ++r) {
                SSKeysData keys(b.store->keysFormat());
                keys.setValue(0, r + 1);
                keys.setValue(1, 1);
                b.store->insert(dataset->objectId(), keys, values, r * recordSize, QString());
            }
        }
        b.store->commitTransaction(false, false);
    }
    b.store->updateView(true);
    b.settle();

    StatusBar statusBar;
    auto *marking = new SSEditUnqualifiedAttributesMode(b.table, &statusBar);
    marking->activate(true);
    b.settle();
    const int rows = b.table->table()->rowCount();
    const auto click = [&](int top, int row, Qt::KeyboardModifiers modifiers) {
        b.table->setTopRecord(top);
        b.settle();
        QTableWidget *cells = b.table->table();
        QTest::mouseClick(cells->viewport(), Qt::LeftButton, modifiers,
                          cells->visualItemRect(cells->item(row, 0)).center());
    };
    std::vector<double> ranges;
    for (int r = 0; r < 3; ++r) {
        click(0, 0, Qt::NoModifier);
        b.table->setTopRecord(marked - rows);
        b.settle();
        ranges.push_back(millisecondsOf([&] { click(marked - rows, rows - 1, Qt::ShiftModifier); }));
    }
    marking->activate(false);
    delete marking;

    // The bare loop: one prepared UPDATE per record and the same attribute-file write.
    std::vector<double> loops;
    QSqlDatabase database = b.store->database();
    for (int r = 0; r < 3; ++r) {
        loops.push_back(millisecondsOf([&] {
            database.transaction();
            QSqlQuery select(database);
            select.exec(QStringLiteral("SELECT rowid, ObjId, FileOffset FROM Attributes"));
            QSqlQuery update(database);
            update.prepare(QStringLiteral("UPDATE Attributes SET \"%1\"=? WHERE rowid=?").arg(mark));
            AttributesData value(AttributesFormat { b.store->format(AttributesNameSpace::GeophysicalFormat)[mark] });
            value.setValue(0, r % 2);
            while (select.next()) {
                update.addBindValue(r % 2);
                update.addBindValue(select.value(0));
                update.exec();
                auto *dataset = static_cast<HubDataset *>(b.hub->object(select.value(1).toInt()));
                if (!dataset->attributesFile()->isOpen())
                    dataset->open();
                dataset->attributesFile()->setData(select.value(2).toLongLong(), value);
            }
            database.commit();
        }));
    }
    std::printf("\n[marking]\n");
    line("Shift range of 10,000 records, one transaction", medianOf(ranges), medianOf(loops),
         2 * medianOf(loops));
}

struct Case
{
    const char *name;
    bool separate;
    bool putDown;
    QString word;
    Qt::SortOrder order;
    bool reportedOnly;
};

void apply(Bench &b, const Case &c)
{
    b.table->setSeparateFiles(c.separate);
    b.table->setPutDownUnqualified(c.putDown);
    QHeaderView *header = b.table->table()->horizontalHeader();
    {
        const QSignalBlocker blocker(header);
        header->setSortIndicator(c.word.isEmpty() ? -1 : b.table->format().index(c.word), c.order);
    }
    b.table->update(true);
    b.settle();
}

using Statement = SSAttributesPageQuery::Statement;

// The worker's page statement: handed to its query thread, timed to its rows.
double workerPage(SqlQueryThread &worker, const Statement &sql)
{
    bool ready = false;
    QMetaObject::Connection c =
        QObject::connect(&worker, &SqlQueryThread::valuesReady, [&] { ready = true; });
    const double t = millisecondsOf([&] {
        worker.execute(sql.text, sql.values);
        while (!ready)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    QObject::disconnect(c);
    return t;
}

// The statement run and every value read through Qt's SQL layer on this thread, as the worker
// runs it: compiled once, as the worker keeps it, and its values bound each time; the median of
// ROUNDS runs.
double qtSqlPage(Bench &b, const Statement &sql, int rounds = repeats)
{
    QSqlQuery query(b.store->database());
    query.setForwardOnly(true);
    query.prepare(sql.text);
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        times.push_back(millisecondsOf([&] {
            for (int i = 0; i < sql.values.size(); ++i)
                query.bindValue(i, sql.values.at(i));
            query.exec();
            const int columns = query.record().count();
            while (query.next()) {
                for (int i = 0; i < columns; ++i)
                    query.value(i);
            }
        }));
    }
    return medianOf(times);
}

// Medians of a page's statement three ways: SQLite's own (the reference), through Qt's SQL layer
// on this thread (the worker's floor) and handed to a query thread of its own. Each round takes
// the three in turn, so that the machine's changes of speed meet them alike.
struct PageStatement
{
    double reference;
    // The statement through Qt's SQL layer on this thread.
    double floor;
    double worker;
};

PageStatement pageStatement(Bench &b, const Reference &reference, const Statement &sql)
{
    QSqlDatabase database = b.store->database();
    SqlQueryThread worker;
    worker.start();
    worker.setDatabase(&database);
    workerPage(worker, sql); // the first opens the worker's clone
    std::vector<double> references, floors, workers;
    // A statement of a millisecond or so meets the worker thread's wake-up as much as its own
    // work (0.9 against 1.2 ms in one run): such statements take three times the rounds.
    for (int r = 0; r < repeats || (r < 3 * repeats && medianOf(workers) < 5.0); ++r) {
        references.push_back(reference.run(sql.text, sql.values, 1));
        floors.push_back(qtSqlPage(b, sql, 1));
        workers.push_back(workerPage(worker, sql));
    }
    worker.setDatabase(nullptr);
    return { medianOf(references), medianOf(floors), medianOf(workers) };
}

struct Fill
{
    double time;
    // A paint of the table with the page in it, in rounds between the fills.
    double paint;
    // The same page's strings painted by a plain QTableView, in the same rounds: the floor the
    // toolkit sets for the paint.
    double plainPaint;
    // SQLite's own statement for the page, in the same rounds.
    double reference;
    // The query thread's round trip, in the same rounds.
    double roundTrip;
};

Fill pagerFill(Bench &b, const Reference &reference, BenchPageFloor::PlainTable &plain,
               BenchPageFloor::RoundTrip &trip, const Statement &sql, int top)
{
    std::vector<double> times;
    std::vector<double> paints, plainPaints;
    std::vector<double> references, trips;
    for (int r = 0; r < repeats; ++r) {
        b.table->setTopRecord(top == 0 ? 1 : 0);
        b.settle();
        times.push_back(millisecondsOf([&] {
            b.table->setTopRecord(top);
            b.settle();
        }));
        paints.push_back(BenchPageFloor::paint(b.table->table()));
        plain.copy(b.table->table());
        plainPaints.push_back(plain.paint());
        references.push_back(reference.run(sql.text, sql.values, 1));
        trips.push_back(trip.time());
    }
    return { medianOf(times), medianOf(paints), medianOf(plainPaints), medianOf(references),
             medianOf(trips) };
}

} // namespace

int main(int argc, char **argv)
{
    // Every thread on one CPU, the table's workers and the references' among them: a statement
    // runs at one of two speeds on this machine, after the CPU that runs it, and each figure
    // compares the table's work with its reference, not the CPUs their threads landed on.
    BenchCpuLimit oneCpu(1);
    benchPreferOffscreen();
    QApplication app(argc, argv);
    Bench b;
    if (app.arguments().contains(QStringLiteral("--small"))) {
        b.recordCount = 100000;
        b.datasetCount = 200;
    }
    QStandardPaths::setTestModeEnabled(true);
    b.open();
    SSAttributesTableWidget table;
    table.resize(1000, 700);
    table.show();
    b.table = &table;
    b.store->setTableWidget(&table);
    b.store->updateView(true);
    b.settle();
    Reference reference(b.fileName);
    // The same pages' strings in a plain view: the toolkit's floor for their paint.
    BenchPageFloor::PlainTable plain;
    // Round trips of a query thread of its own, between the pages: the floor the thread sets.
    auto trip = [&] {
        QSqlDatabase database = b.store->database();
        return std::make_unique<BenchPageFloor::RoundTrip>(&database);
    }();
    const double roundTrip = [&] {
        QSqlDatabase database = b.store->database();
        return BenchPageFloor::roundTrip(&database);
    }();
    const int rows = table.visibleRowCount();
    std::printf("%d records, %d datasets, %d rows a page (a shared, loaded machine)\n",
                table.recordCount(), b.datasetCount, rows);
    std::printf("query thread round trip %.2f ms\n", roundTrip);

    const QString attribute = AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute);
    const Case cases[] = {
        { "default", false, false, QString(), Qt::AscendingOrder, false },
        { "separate files", true, false, QString(), Qt::AscendingOrder, false },
        { "put down", false, true, QString(), Qt::AscendingOrder, false },
        { "sorted on an attribute DESC", false, false, attribute, Qt::DescendingOrder, false },
        { "sorted on a key ASC", false, false, QStringLiteral("FFID"), Qt::AscendingOrder, false },
        { "separate, put down, attribute ASC", true, true, attribute, Qt::AscendingOrder, false },
        { "put down, sorted on TypeId", false, true, QStringLiteral("TypeId"), Qt::AscendingOrder,
          true },
    };
    // --marking: the Shift range alone.
    const bool markingOnly = app.arguments().contains(QStringLiteral("--marking"));
    for (const Case &c : cases) {
        if (markingOnly)
            break;
        apply(b, c);
        std::printf("\n[%s]\n", c.name);
        const int max = qMax(0, table.recordCount() - rows);
        using At = QPair<QString, int>;
        for (const At &at : { At(QStringLiteral("middle"), max / 2), At(QStringLiteral("end"), max) }) {
            // A page of a few rows costs what Qt's SQL layer adds to the statement, and the
            // round trip every statement of the worker makes: its floor.
            const PageStatement page =
                pageStatement(b, reference, table.pageStatement(at.second, rows));
            const double floor = page.floor + roundTrip;
            line(qPrintable(QStringLiteral("worker page statement, %1").arg(at.first)),
                 page.worker, page.reference,
                 c.reportedOnly ? 0 : 1.25 * qMax(page.reference, floor));
            line("  its floor: through Qt's SQL layer, and a round trip", floor,
                 page.reference, 0);
        }
        for (const At &at : { At(QStringLiteral("top"), 0), At(QStringLiteral("middle"), max / 2),
                              At(QStringLiteral("end"), max) }) {
            const Statement sql = table.pageStatement(at.second, rows);
            const Fill fill = pagerFill(b, reference, plain, *trip, sql, at.second);
            // Against the statement and the floor the toolkit sets for the page's paint.
            line(qPrintable(QStringLiteral("pager set -> fill done, %1").arg(at.first)), fill.time,
                 fill.reference + fill.plainPaint,
                 c.reportedOnly ? 0 : 1.3 * fill.plainPaint + fill.reference);
            line("  its paint against a plain QTableView's", fill.paint, fill.plainPaint, 0);
            // What any page needs of the toolkit: its statement through Qt's SQL layer, the
            // worker's round trip and a paint.
            line("  its floor: Qt SQL statement, thread round trip, one paint", fill.time,
                 qMax(fill.reference, qtSqlPage(b, sql)) + fill.roundTrip + fill.paint, 0);
        }
    }

    // Sorting on demand: the header click without the sort's index, against the same CREATE
    // INDEX and page query.
    if (!markingOnly) {
        apply(b, { "", false, false, QString(), Qt::AscendingOrder, false });
        const SSAttributesPageQuery query(table.format().names(), b.store->enabledObjectIds(),
                                          attribute, Qt::AscendingOrder, false, false);
        std::vector<double> clicks;
        std::vector<double> references;
        for (int r = 0; r < 3; ++r) {
            for (const auto &index : query.indexes())
                reference.exec(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(index.first));
            clicks.push_back(millisecondsOf([&] {
                table.sort(table.format().index(attribute), Qt::AscendingOrder);
                b.settle();
            }));
            table.sort(-1, Qt::AscendingOrder);
            b.settle();
            for (const auto &index : query.indexes())
                reference.exec(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(index.first));
            references.push_back(millisecondsOf([&] {
                for (const auto &index : query.indexes())
                    reference.exec(index.second);
                const Statement first = query.page(0, rows, table.recordCount());
                reference.run(first.text, first.values);
            }));
        }
        std::printf("\n[sorting on demand, attribute ASC]\n");
        line("header click -> first sorted page (no index yet)", medianOf(clicks),
             medianOf(references), 1.25 * medianOf(references));
        std::vector<double> again;
        std::vector<double> paints;
        for (int r = 0; r < repeats; ++r) {
            table.sort(-1, Qt::AscendingOrder);
            b.settle();
            again.push_back(millisecondsOf([&] {
                table.sort(table.format().index(attribute), Qt::AscendingOrder);
                b.settle();
            }));
            paints.push_back(BenchPageFloor::paint(table.table()));
        }
        const Statement first = query.page(0, rows, table.recordCount());
        const double pageRef = reference.run(first.text, first.values);
        line("the same click again (index there)", medianOf(again), pageRef,
             qMin(1.5 * pageRef + 10, 300.0));
        line("  its floor: Qt SQL statement, thread round trip, one paint", medianOf(again),
             qMax(pageRef, qtSqlPage(b, first)) + roundTrip
                 + medianOf(paints),
             0);

        // Find and show the last record of the sorted view.
        const int max = qMax(0, table.recordCount() - rows);
        table.setTopRecord(max);
        b.settle();
        QTableWidget *cells = table.table();
        const int last = cells->rowCount() - 1;
        const auto value = [&](const QString &word) {
            return cells->item(last, table.format().index(word))->data(Qt::UserRole);
        };
        HubObject *dataset = b.hub->object(DBNameSpace::ObjectType(value(QStringLiteral("TypeId")).toInt()),
                                           value(QStringLiteral("ObjName")).toString(),
                                           b.hub->currentProjectId());
        SSKeysData keys(b.store->keysFormat());
        keys.setValue(0, value(QStringLiteral("FFID")));
        keys.setValue(1, value(QStringLiteral("CHAN")));
        std::vector<double> finds;
        for (int r = 0; r < repeats; ++r) {
            table.setTopRecord(0);
            b.settle();
            finds.push_back(millisecondsOf([&] {
                table.activateSeismogram(dataset->objectId(), keys);
                b.settle();
            }));
        }
        QVariantList order;
        const AttributesData data = b.store->data(dataset->objectId(), keys, [&] {
            AttributesFormat f;
            for (const QString &column : query.orderColumns()) {
                if (column != QLatin1String("ObjId"))
                    f += AttributeWord(column, 2);
            }
            return f;
        }());
        for (const QString &column : query.orderColumns())
            order << (column == QLatin1String("ObjId") ? QVariant(dataset->objectId())
                                                       : data.value(column));
        // The table's own statements: the records before it up to half of them, those after
        // it, and the last page.
        const int count = table.recordCount();
        const SSAttributesPageQuery::Statement before =
            query.neighbourCount(order, false, (count + 1) / 2);
        const SSAttributesPageQuery::Statement after = query.neighbourCount(order, true, count);
        const Statement lastPage = query.page(max, rows, count);
        const double findRef = reference.run(before.text, before.values)
            + reference.run(after.text, after.values) + reference.run(lastPage.text, lastPage.values);
        std::printf("\n[find and show the last record, attribute ASC]\n");
        line("activateSeismogram -> page filled", medianOf(finds), findRef,
             qMin(1.5 * findRef, 300.0));
        line("  its floor: its statements, round trip and one paint", medianOf(finds),
             findRef + roundTrip + BenchPageFloor::paint(table.table()), 0);
    }
    trip.reset();
    shiftRange(b);
    b.store->close(true);
    SSAttributesManager::deleteInstance();
    HubObjectManager::deleteInstance();
    return 0;
}
