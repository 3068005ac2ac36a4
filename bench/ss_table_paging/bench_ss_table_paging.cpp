// Paging, sorting and finding in the attributes table, against the very SQL it issues run
// through SQLite's C API on a connection of its own (every column read). Prints each figure,
// its reference and the ratio. Default: 100,000 records over 200 datasets; --full: 1,000,000
// over 2,000. The database is written once per size into a cache folder and reused.
#include "benchlocalstore.h"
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
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

int recordCount = 100000;
int datasetCount = 200;
const int repeats = 5;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void line(const char *what, double figure, double reference, double bound)
{
    const double ratio = reference > 0 ? figure / reference : 0;
    std::printf("%-58s %9.2f ms  ref %9.2f ms  ratio %5.2f  %s\n", what, figure, reference, ratio,
                bound <= 0 ? "(reported)" : figure <= bound ? "ok" : "OVER");
}

// The reference: the statement prepared once on a connection of its own, stepped through with
// every column read.
class Reference
{
public:
    explicit Reference(const QString &fileName)
    {
        sqlite3_open_v2(fileName.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_db, 10000);
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    ~Reference() { sqlite3_close(m_db); }

    double run(const QString &sql, const QVariantList &values = {}) const
    {
        sqlite3_stmt *statement = nullptr;
        const QByteArray text = sql.toUtf8();
        sqlite3_prepare_v2(m_db, text.constData(), -1, &statement, nullptr);
        std::vector<double> times;
        for (int r = 0; r < repeats; ++r) {
            times.push_back(millisecondsOf([&] {
                sqlite3_reset(statement);
                for (int i = 0; i < values.size(); ++i) {
                    const QVariant &v = values.at(i);
                    if (v.type() == QVariant::String)
                        sqlite3_bind_text(statement, i + 1, v.toString().toUtf8().constData(), -1,
                                          SQLITE_TRANSIENT);
                    else
                        sqlite3_bind_double(statement, i + 1, v.toDouble());
                }
                while (sqlite3_step(statement) == SQLITE_ROW) {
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
        return median(times);
    }

    void exec(const QString &sql) const
    {
        sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }

private:
    sqlite3 *m_db = nullptr;
};

struct Bench
{
    QString folder;
    HubObjectManager *hub = nullptr;
    SSAttributesManager *store = nullptr;
    SSAttributesTableWidget *table = nullptr;
    QString fileName;

    void settle() const
    {
        // Sleeps until the worker's rows arrive instead of spinning beside it.
        while (table->pendingPages() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
    }

    // The project of the size, written once.
    void open()
    {
        folder = QDir::temp().filePath(QStringLiteral("velmora-bench-ss-table-%1").arg(recordCount));
        const bool cached = QFile::exists(folder + QStringLiteral("/ready"));
        if (!cached)
            QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        HubObjectManager::setImplementationFactory(benchLocalStore);
        hub = HubObjectManager::instance(folder);
        hub->open();
        HubObject *project = cached ? hub->object(DBNameSpace::Project, QStringLiteral("P"), -1)
                                    : hub->createObject(DBNameSpace::Project, QStringLiteral("P"), -1);
        QDir().mkpath(project->internalPath());
        fileName = static_cast<const DBProject *>(project->dbObject())->attributesFileName();
        hub->setCurrentProjectId(project->objectId());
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
        const QString mark = AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute);
        const QString flag = AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute);
        columns << QStringLiteral("FFID") << QStringLiteral("CHAN") << mark << flag << reals;
        QStringList quoted;
        for (const QString &c : columns)
            quoted << QLatin1Char('"') + c + QLatin1Char('"');
        QSqlDatabase database = store->database();
        database.transaction();
        QSqlQuery object(database);
        object.prepare(QStringLiteral("INSERT INTO Object VALUES (?, ?, ?)"));
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral("INSERT INTO Attributes (%1) VALUES (%2)")
                           .arg(quoted.join(QLatin1Char(',')),
                                QVector<QString>(columns.size(), QStringLiteral("?")).toList().join(QLatin1Char(','))));
        QRandomGenerator random(7);
        const int perDataset = recordCount / datasetCount;
        for (int d = 0; d < datasetCount; ++d) {
            // Pairs of a line and a survey share a name.
            const auto type = d % 2 ? DBNameSpace::Survey : DBNameSpace::Line;
            const QString name = QStringLiteral("D%1").arg(d / 2, 4, 10, QLatin1Char('0'));
            HubObject *dataset = hub->createObject(type, name, projectId);
            object.addBindValue(dataset->objectId());
            object.addBindValue(name);
            object.addBindValue(int(type));
            object.exec();
            for (int r = 0; r < perDataset; ++r) {
                QVariantList values = { dataset->objectId(), r * 512, r / 24 + 1, r % 24 + 1,
                                        int(random.bounded(100) < 1), int(random.bounded(100) < 5) };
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
    line("Shift range of 10,000 records, one transaction", median(ranges), median(loops),
         2 * median(loops));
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

// The worker's page statement: handed to a query thread of its own, timed to its rows.
double workerPage(Bench &b, const QString &sql)
{
    QSqlDatabase database = b.store->database();
    SqlQueryThread worker;
    worker.start();
    worker.setDatabase(&database);
    std::vector<double> times;
    for (int r = 0; r <= repeats; ++r) {
        bool ready = false;
        QMetaObject::Connection c =
            QObject::connect(&worker, &SqlQueryThread::valuesReady, [&] { ready = true; });
        const double t = millisecondsOf([&] {
            worker.execute(sql);
            while (!ready)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
        QObject::disconnect(c);
        if (r > 0) // the first opens the worker's clone
            times.push_back(t);
    }
    worker.setDatabase(nullptr);
    return median(times);
}

double pagerFill(Bench &b, int top)
{
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        b.table->setTopRecord(top == 0 ? 1 : 0);
        b.settle();
        times.push_back(millisecondsOf([&] {
            b.table->setTopRecord(top);
            b.settle();
        }));
    }
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--full"))) {
        recordCount = 1000000;
        datasetCount = 2000;
    }
    QStandardPaths::setTestModeEnabled(true);
    Bench b;
    b.open();
    SSAttributesTableWidget table;
    table.resize(1000, 700);
    table.show();
    b.table = &table;
    b.store->setTableWidget(&table);
    b.store->updateView(true);
    b.settle();
    Reference reference(b.fileName);
    const int rows = table.visibleRowCount();
    std::printf("%d records, %d datasets, %d rows a page (a shared, loaded machine)\n",
                table.recordCount(), datasetCount, rows);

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
        const double pageBound = c.word.isEmpty() && !c.separate && !c.putDown ? 100 : 300;
        using At = QPair<QString, int>;
        for (const At &at : { At(QStringLiteral("middle"), max / 2), At(QStringLiteral("end"), max) }) {
            const QString sql = table.pageStatement(at.second, rows);
            const double ref = reference.run(sql);
            line(qPrintable(QStringLiteral("worker page statement, %1").arg(at.first)),
                 workerPage(b, sql), ref, c.reportedOnly ? 0 : 1.25 * ref);
        }
        for (const At &at : { At(QStringLiteral("top"), 0), At(QStringLiteral("middle"), max / 2),
                              At(QStringLiteral("end"), max) }) {
            const double ref = reference.run(table.pageStatement(at.second, rows));
            const double figure = pagerFill(b, at.second);
            line(qPrintable(QStringLiteral("pager set -> fill done, %1").arg(at.first)), figure,
                 ref, c.reportedOnly ? 0 : qMin(1.5 * ref + 10, pageBound));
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
                reference.run(query.page(0, rows));
            }));
        }
        std::printf("\n[sorting on demand, attribute ASC]\n");
        line("header click -> first sorted page (no index yet)", median(clicks), median(references),
             1.25 * median(references));
        std::vector<double> again;
        for (int r = 0; r < repeats; ++r) {
            table.sort(-1, Qt::AscendingOrder);
            b.settle();
            again.push_back(millisecondsOf([&] {
                table.sort(table.format().index(attribute), Qt::AscendingOrder);
                b.settle();
            }));
        }
        const double pageRef = reference.run(query.page(0, rows));
        line("the same click again (index there)", median(again), pageRef,
             qMin(1.5 * pageRef + 10, 300.0));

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
        const double findRef = reference.run(query.positionText(),
                                             SSAttributesPageQuery::positionValues(order))
            + reference.run(query.page(max, rows));
        std::printf("\n[find and show the last record, attribute ASC]\n");
        line("activateSeismogram -> page filled", median(finds), findRef,
             qMin(1.5 * findRef, 300.0));
    }
    shiftRange(b);
    b.store->close(true);
    SSAttributesManager::deleteInstance();
    HubObjectManager::deleteInstance();
    return 0;
}
