// The main window's record commands on a large project, each against the work it cannot avoid,
// measured in the same run through SQLite's C API on a connection of its own:
// - "Save Spreadsheet to Text File..." in a sorted view against a bare loop stepping the same
//   ordered SELECT and writing the same formatted values through one UTF-8 text stream;
// - activatedRow() of the last record against one prepared count with the same predicate;
// - "Calculate for Active Pattern..." on the last record against the same command on the first
//   record plus one bare SELECT of the last record at its row position.
// Prints both figures and the ratio of each line. Default: 1,000,000 records over 2,000
// datasets; --small: 100,000 over 200 (the attributes-table benchmarks' project, in a cache folder
// of its own, with one small imported line first and one small imported survey last in record
// order, whose seismograms the calculation reads).
#include "benchattributestable.h"
#include "benchoffscreen.h"
#include "benchsurvey.h"

#include <attributesnamespace.h>
#include <checkitemsdialog.h>
#include <hubdatasetsimporter.h>
#include <prompter.h>
#include <ssattributespagequery.h>
#include <ssattributesparameterscheckdialog.h>
#include <ssattributesquery.h>
#include <ssjobrunner.h>
#include <sstable.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>

namespace {

using namespace BenchAttributesTable;

// Answers the file chooser with one path and counts the boxes, which a clean run never shows.
class BenchPrompter : public Prompter
{
public:
    int choose(QWidget *, QMessageBox::Icon, const QString &, const QString &text,
               const QStringList &) override
    {
        std::printf("box: %s\n", qPrintable(text));
        ++boxes;
        return 0;
    }
    QMessageBox::StandardButton question(QWidget *, const QString &, const QString &,
                                         QMessageBox::StandardButtons) override
    {
        return QMessageBox::Yes;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return saveFile;
    }
    QString existingFolder(QWidget *, const QString &, const QString &) override
    {
        return QString();
    }

    QString saveFile;
    int boxes = 0;
};

// The small imported datasets whose seismograms can be read: first and last in record order
// (lines before surveys, then by name).
const QString firstName = QStringLiteral("A");
const QString lastName = QStringLiteral("Z");

void importEnds(Bench &b)
{
    const int project = b.hub->currentProjectId();
    if (b.hub->object(DBNameSpace::Survey, lastName, project))
        return;
    std::printf("importing two small datasets once...\n");
    SSJobRunner runner;
    for (const auto &end : { qMakePair(firstName, int(DBNameSpace::Line)),
                             qMakePair(lastName, int(DBNameSpace::Survey)) }) {
        const QString segy = QDir(b.folder).filePath(end.first + QStringLiteral(".sgy"));
        BenchSurvey::generate(segy, 48, 24, 1000);
        HubDatasetsImporter importer;
        BenchSurvey::prepareImport(&importer, project, segy, end.first);
        importer.setObjectType(end.second);
        if (!runner.run(&importer))
            std::printf("import of %s failed: %s\n", qPrintable(segy),
                        qPrintable(runner.errors().join(QLatin1Char('\n'))));
    }
}

// Accepts the attribute check list of the calculation commands as it stands, and the warning
// about invalid parameters ("Continue Anyway").
class ListAnswer
{
public:
    ListAnswer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            QWidget *modal = QApplication::activeModalWidget();
            if (qobject_cast<CheckItemsDialog *>(modal)
                || qobject_cast<SSAttributesParametersCheckDialog *>(modal))
                static_cast<QDialog *>(modal)->accept();
        });
        m_timer.start(1);
    }

private:
    QTimer m_timer;
};

// A record by its dataset and keys.
struct Record
{
    int objectId = -1;
    SSKeysData keys;
};

// The record at the row of record order, by a bare SELECT of the store's join through the C API;
// the time it took.
double recordAt(const Reference &reference, Bench &b, int row, Record *record)
{
    const AttributesFormat table = b.store->tableFormat(AttributesNameSpace::GeophysicalFormat);
    AttributesFormat words;
    words << table[QStringLiteral("TypeId")] << table[QStringLiteral("ObjName")]
          << b.store->keysFormat();
    const QString sql = SSAttributesQuery::selectText(words, true)
        + SSAttributesManager::recordOrder() + QStringLiteral(" LIMIT 1 OFFSET %1").arg(row);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(reference.handle(), sql.toUtf8().constData(), -1, &statement, nullptr);
    std::vector<double> times;
    for (int r = 0; r < Reference::repeats; ++r) {
        times.push_back(millisecondsOf([&] {
            sqlite3_reset(statement);
            if (sqlite3_step(statement) != SQLITE_ROW)
                return;
            const auto type = DBNameSpace::ObjectType(sqlite3_column_int(statement, 0));
            const QString name = QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)));
            record->objectId = b.hub->object(type, name, b.hub->currentProjectId())->objectId();
            record->keys = SSKeysData(b.store->keysFormat());
            for (int k = 0; k < record->keys.count(); ++k)
                record->keys.setValue(k, sqlite3_column_int(statement, 2 + k));
        }));
    }
    sqlite3_finalize(statement);
    return medianOf(times);
}

// Activates the record through the table, as a click would, and waits for the announcement.
void activate(Bench &b, const Record &record)
{
    const auto held = [&] {
        return b.store->activatedObjectId() == record.objectId
            && b.store->activatedKeys() == record.keys;
    };
    b.settle();
    b.store->activate(record.objectId, record.keys);
    QElapsedTimer waited;
    waited.start();
    while (!held()) {
        if (waited.elapsed() > 10000)
            qFatal("The activated record was not announced within 10 s");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    b.settle();
}

// The export's floor: its ordered SELECT stepped through the C API, each value formatted by the
// attributes library and written through one UTF-8 text stream.
void bareExport(const Reference &reference, Bench &b, const QString &fileName)
{
    const AttributesFormat words = b.store->shownFormat(b.store->formatType());
    const AttributesParameters parameters = b.store->parameters(b.store->formatType());
    QList<int> decimals;
    for (const AttributeWord &word : words) {
        const AttributeWordParameters *p = parameters.value(word.name());
        decimals << (p ? p->decimals() : -1);
    }
    QString sql;
    {
        SSAttributesQuery query(b.store, words, 0, -1, true, true);
        sql = query.statement();
    }
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    const QLatin1Char tab('\t');
    const QString lineEnd = QStringLiteral("\r\n");
    QStringList header;
    for (const AttributeWord &word : words)
        header << word.realName();
    stream << header.join(tab) << lineEnd;
    const int typeColumn = words.index(QStringLiteral("TypeId"));
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(reference.handle(), sql.toUtf8().constData(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < words.size(); ++c) {
            if (c > 0)
                stream << tab;
            QVariant value;
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                value = qlonglong(sqlite3_column_int64(statement, c));
                break;
            case SQLITE_FLOAT:
                value = sqlite3_column_double(statement, c);
                break;
            case SQLITE_TEXT:
                value = QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, c)));
                break;
            default:
                break;
            }
            if (c == typeColumn)
                stream << b.hub->typeName(DBNameSpace::ObjectType(value.toInt()),
                                          RussianNameSpace::Nominative, 1);
            else if (AttributesData::isBlank(value))
                stream << QStringLiteral("---");
            else
                stream << AttributesNameSpace::valueToString(words.at(c).dataCoding(), value,
                                                             decimals.at(c));
        }
        stream << lineEnd;
    }
    sqlite3_finalize(statement);
    stream.flush();
}

double medianOfRuns(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r)
        times.push_back(millisecondsOf(work));
    return medianOf(times);
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    Bench b;
    if (app.arguments().contains(QStringLiteral("--small"))) {
        b.recordCount = 100000;
        b.datasetCount = 200;
    }
    b.open(QStringLiteral("velmora-bench-ss-commands"));
    importEnds(b);
    BenchPrompter prompter;
    Prompter::setInstance(&prompter);
    // The window's own table takes the records once the store opens again.
    b.store->close(true);
    SSTable *window = SSTable::instance();
    window->resize(1000, 700);
    window->show();
    b.store->open();
    b.table = window->tableWidget();
    b.settle();
    const int records = b.table->recordCount();
    Reference reference(b.fileName);
    std::printf("%d records, %d datasets (a shared, loaded machine)\n", records,
                b.datasetCount + 2);

    // Sorted on an attribute, descending; the sort's index is made before anything is timed.
    const QString attribute =
        AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute);
    b.table->sort(b.table->format().index(attribute), Qt::DescendingOrder);
    b.settle();

    std::printf("\n[save spreadsheet to text file, sorted on an attribute DESC]\n");
    const int exportRuns = 3;
    prompter.saveFile = QDir(b.folder).filePath(QStringLiteral("export.txt"));
    const double exported = medianOfRuns(exportRuns, [&] { window->exportToTextFileTriggered(); });
    const QString bareFile = QDir(b.folder).filePath(QStringLiteral("bare.txt"));
    const double bare = medianOfRuns(exportRuns, [&] { bareExport(reference, b, bareFile); });
    line("export command -> file written", exported, bare, 1.5 * bare);

    Record first;
    Record last;
    recordAt(reference, b, 0, &first);
    const double lastSelect = recordAt(reference, b, records - 1, &last);

    std::printf("\n[activated row of the last record]\n");
    activate(b, last);
    const double row =
        medianOfRuns(Reference::repeats, [&] { b.store->activatedRow(AttributesFormat()); });
    const SSAttributesPageQuery order({ QStringLiteral("FileOffset") }, {}, QString(),
                                      Qt::AscendingOrder, false, false);
    const QVariant offset = b.store->fileOffset(last.objectId, last.keys);
    HubObject *lastDataset = b.hub->object(last.objectId);
    const double count =
        reference.run(order.positionText(),
                      SSAttributesPageQuery::positionValues(
                          { int(lastDataset->typeId()), lastDataset->name(), offset }));
    line("activatedRow", row, count, 1.5 * count);

    std::printf("\n[calculate for active pattern]\n");
    ListAnswer answer;
    // The refresh after each run announces the record at the table's current row: the record
    // is activated again before each run, untimed.
    const auto calculate = [&](const Record &record) {
        std::vector<double> times;
        for (int r = 0; r < Reference::repeats; ++r) {
            activate(b, record);
            times.push_back(millisecondsOf([&] {
                window->calculateForActivePatternTriggered();
                b.settle();
            }));
        }
        return medianOf(times);
    };
    const double onFirst = calculate(first);
    const double onLast = calculate(last);
    std::printf("%-58s %9.2f ms\n", "the command on the first record", onFirst);
    std::printf("%-58s %9.2f ms\n", "bare SELECT of the last record at its row", lastSelect);
    line("the command on the last record", onLast, onFirst + lastSelect,
         1.5 * (onFirst + lastSelect));
    if (prompter.boxes > 0)
        std::printf("%d boxes came up: the figures are not of clean runs\n", prompter.boxes);

    Prompter::setInstance(nullptr);
    b.store->close(true);
    SSTable::deleteInstance();
    SSAttributesManager::deleteInstance();
    HubObjectManager::deleteInstance();
    return 0;
}
