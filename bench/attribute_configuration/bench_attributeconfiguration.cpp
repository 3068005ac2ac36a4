// The attribute configuration's passes over a whole attributes database, each against the same
// work done bare through SQLite's C API in the same run (the fastest of three rounds each, the
// side going first alternating, so neither gains from a warmer cache; the bare statements are
// written before the clock starts):
// - the quality-coefficient form's histogram of three words against a bare prepared SELECT of
//   the same column with the same condition feeding the same binning loop;
// - three cold maximumValue queries (no cached range, as after any write) against bare
//   SELECT MAX with the same condition;
// - the statistics command's job over 20 words against a bare SELECT loop of the same rows
//   computing the same four values.
// Records: VELMORA_BENCH_RECORDS (default 1,000,000), written through the store, every word of
// both formats holding a value and every 50th record user-marked.
#include "attributesdata.h"
#include "attributesparameters.h"
#include "attributewordparameters.h"
#include "attributewordstatistics.h"
#include "benchattributesproject.h"
#include "benchlocalstore.h"
#include "dbmanager.h"
#include "dbobject.h"
#include "fuzzycompare.h"
#include "hubobjectmanager.h"
#include "ssattributesmanager.h"
#include "ssattributesparameterswidget.h"
#include "ssattributessql.h"
#include "ssqualitycoefficientparametersformwidget.h"
#include "ssstatisticscalculator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace AttributesNameSpace;

namespace {

const int bins = 500;
const int statisticsWords = 20;

int recordCount()
{
    const int n = qEnvironmentVariableIntValue("VELMORA_BENCH_RECORDS");
    return n > 0 ? n : 1000000;
}

const QStringList histogramWords = { toString(SignalNoiseAttribute),
                                     toString(SpectrumWidthAttribute),
                                     toString(DominantFrequencyAttribute) };

// Amplitude words added as "Add Attribute..." adds them, until the statistics command reads 20.
void addWords(SSAttributesManager *manager)
{
    AttributesFormat format = manager->format(GeophysicalFormat);
    AttributesParameters records = manager->parameters(GeophysicalFormat).clone();
    for (int n = records.size() + manager->parameters(TechnicalFormat).size(); n < statisticsWords;
         ++n) {
        AttributeWord word(manager->nextAttributeName(), dataCoding(AmplitudeAttribute),
                           QStringLiteral("Extra %1").arg(n), QString(), AmplitudeAttribute);
        format += word;
        records.append(SSAttributesParametersWidget::createWordParameters(word));
        manager->updateTableStructure(format, GeophysicalFormat);
    }
    manager->setParameters(records, GeophysicalFormat);
}

// A project with one line whose records hold a value in every word and a user mark on every
// 50th.
SSAttributesManager *fill(const QTemporaryDir &dir)
{
    DBManager *store = DBManager::instance();
    store->setImplementation(benchLocalStore(store));
    store->setDatabasePath(dir.path());
    store->open();
    const BenchAttributesProject made = openAttributesProject(store);
    SSAttributesManager *manager = made.manager;
    addWords(manager);
    const AttributesFormat words = manager->attributeWords(manager->tableFormat(GeophysicalFormat));
    const int flag = words.index(toString(UserUnqualifiedAttribute));
    AttributesData data(words);
    SSKeysData key(manager->keysFormat());
    manager->beginTransaction();
    for (int i = 0; i < recordCount(); ++i) {
        for (int w = 0; w < words.size(); ++w)
            data.setValue(w, double((i * (7 + w)) % 1000) * 0.25 + w);
        data.setValue(flag, i % 50 == 0 ? 1 : 0);
        key.setValue(0, i + 1);
        manager->insert(made.line->objectId(), key, data, i * 64, QString());
    }
    manager->commitTransaction(false, false);
    return manager;
}

// The condition nextValue and maximumValue range over, as bare SQL.
QString rangeSql(SSAttributesManager *manager, const QString &select, const QString &word,
                 bool aboveBlank)
{
    using SSAttributesSql::quote;
    return QStringLiteral("SELECT %1 FROM Attributes INNER JOIN Object ON "
                          "Attributes.ObjId=Object.ObjId WHERE %2%3=0 AND %4")
        .arg(select,
             aboveBlank ? QStringLiteral("%1>%2 AND ")
                              .arg(quote(word))
                              .arg(AttributesData::blankValue().toDouble())
                        : QString(),
             quote(toString(UserUnqualifiedAttribute)),
             SSAttributesManager::objectIdFilter(QStringLiteral("Object.ObjId"),
                                                 manager->enabledObjectIds()));
}

// Steps a prepared statement through the C API, handing each row to the visitor.
void stepBare(sqlite3 *database, const QString &sql, const std::function<void(sqlite3_stmt *)> &row)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(database, sql.toUtf8().constData(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        row(statement);
    sqlite3_finalize(statement);
}

// The same binning loop the form runs.
double bareHistogram(sqlite3 *database, const QString &sql, double minimum, double maximum)
{
    const double step = (maximum - minimum) / bins;
    const double factor = 1.0 / step;
    std::vector<qint64> counts(bins, 0);
    stepBare(database, sql, [&](sqlite3_stmt *statement) {
        const double value = float(sqlite3_column_double(statement, 0));
        const double bin = std::min(std::max((value - minimum) * factor, 0.0), double(bins - 1));
        ++counts[size_t(bin)];
    });
    const auto chosen = std::max_element(counts.begin(), counts.end()) - counts.begin();
    return minimum + (double(chosen) + 0.5) * step;
}

double bareMaximum(sqlite3 *database, const QString &sql)
{
    double maximum = 0;
    stepBare(database, sql,
             [&](sqlite3_stmt *statement) { maximum = sqlite3_column_double(statement, 0); });
    return maximum;
}

// Minimum, maximum, average and RMS of each column over the non-blank values of every row.
std::vector<AttributeWordStatistics> bareStatistics(sqlite3 *database, const QString &sql,
                                                    int columns)
{
    const double blank = AttributesData::blankValue().toDouble();
    std::vector<double> low(size_t(columns), 0), high(size_t(columns), 0), sum(size_t(columns), 0),
        squares(size_t(columns), 0);
    std::vector<qint64> counted(size_t(columns), 0);
    stepBare(database, sql, [&](sqlite3_stmt *statement) {
        for (size_t c = 0; c < size_t(columns); ++c) {
            const double v = sqlite3_column_double(statement, int(c));
            if (fuzzyCompare(v, blank))
                continue;
            low[c] = counted[c] ? std::min(low[c], v) : v;
            high[c] = counted[c] ? std::max(high[c], v) : v;
            sum[c] += v;
            squares[c] += v * v;
            ++counted[c];
        }
    });
    auto result = std::vector<AttributeWordStatistics>(size_t(columns));
    for (size_t c = 0; c < size_t(columns); ++c) {
        result[c].setMinimum(low[c]);
        result[c].setMaximum(high[c]);
        result[c].setAverage(counted[c] ? sum[c] / double(counted[c]) : blank);
        result[c].setRms(counted[c] ? std::sqrt(squares[c] / double(counted[c])) : blank);
    }
    return result;
}

// The words the statistics command reads: the records of both types in order, the first 20.
AttributesFormat statisticsFormat(SSAttributesManager *manager)
{
    const AttributesFormat table = manager->tableFormat(GeophysicalFormat);
    AttributesFormat words;
    for (const AttributeWordParameters *record :
         manager->parameters(GeophysicalFormat) + manager->parameters(TechnicalFormat)) {
        if (words.size() < statisticsWords)
            words.append(table[record->name()]);
    }
    return words;
}

// The fastest of three rounds of each side, in milliseconds; the side that goes first
// alternates, so neither always finds the file cache as the other left it. prepare runs before
// each run of ours, off the clock.
struct Line
{
    double ours = 1e300;
    double bare = 1e300;
};

Line timeAlternating(
    const std::function<void()> &ours, const std::function<void()> &bare,
    const std::function<void()> &prepare = [] {})
{
    Line line;
    QElapsedTimer timer;
    const auto time = [&timer](const std::function<void()> &run, double *fastest) {
        timer.restart();
        run();
        *fastest = std::min(*fastest, timer.nsecsElapsed() / 1e6);
    };
    for (int round = 0; round < 3; ++round) {
        if (round % 2)
            time(bare, &line.bare);
        prepare();
        time(ours, &line.ours);
        if (!(round % 2))
            time(bare, &line.bare);
    }
    return line;
}

void print(const char *what, const char *reference, const Line &line, double limit)
{
    std::printf("%s, %d records: %.1f ms; %s: %.1f ms; ratio %.2f (limit %.1f)\n", what,
                recordCount(), line.ours, reference, line.bare, line.ours / line.bare, limit);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    SSAttributesManager *manager = fill(dir);
    sqlite3 *database = nullptr;
    sqlite3_open_v2(manager->fileName().toUtf8().constData(), &database, SQLITE_OPEN_READONLY,
                    nullptr);

    double minimum[3], maximum[3], ours[3], bare[3];
    QString valuesSql[3], maximumSql[3];
    for (int w = 0; w < 3; ++w) { // both histogram sides start from the cached range
        minimum[w] = manager->nextValue(histogramWords[w]).toDouble();
        maximum[w] = manager->maximumValue(histogramWords[w]).toDouble();
        const QString column = SSAttributesSql::quote(histogramWords[w]);
        valuesSql[w] = rangeSql(manager, column, histogramWords[w], true);
        maximumSql[w] =
            rangeSql(manager, QStringLiteral("max(%1)").arg(column), histogramWords[w], false);
    }
    const Line histogram = timeAlternating(
        [&] {
            for (int w = 0; w < 3; ++w)
                ours[w] = SSQualityCoefficientParametersFormWidget::maximumHistogramValue(
                    histogramWords[w], bins);
        },
        [&] {
            for (int w = 0; w < 3; ++w)
                bare[w] = bareHistogram(database, valuesSql[w], minimum[w], maximum[w]);
        });
    for (int w = 0; w < 3; ++w)
        std::printf("%s: histogram mode %.4f, bare %.4f\n", qPrintable(histogramWords[w]), ours[w],
                    bare[w]);
    print("maximumHistogramValue, 3 words", "bare SELECT + binning", histogram, 1.3);

    const Line maxima = timeAlternating(
        [&] {
            for (int w = 0; w < 3; ++w)
                ours[w] = manager->maximumValue(histogramWords[w]).toDouble();
        },
        [&] {
            for (int w = 0; w < 3; ++w)
                bare[w] = bareMaximum(database, maximumSql[w]);
        },
        [manager] { // an empty write drops the cached ranges
            manager->beginTransaction();
            manager->commitTransaction(false, false);
        });
    for (int w = 0; w < 3; ++w)
        std::printf("%s: maximum %.4f, bare %.4f\n", qPrintable(histogramWords[w]), ours[w],
                    bare[w]);
    print("3 cold maximumValue queries", "bare SELECT MAX", maxima, 1.2);

    const AttributesFormat words = statisticsFormat(manager);
    SSStatisticsCalculator job;
    job.setFormat(words);
    std::vector<AttributeWordStatistics> reference;
    const QString statisticsSql =
        QStringLiteral("SELECT %1 FROM Attributes INNER JOIN Object ON "
                       "Attributes.ObjId=Object.ObjId%2")
            .arg(SSAttributesSql::quotedList(words.names()), SSAttributesManager::recordOrder());
    const Line statistics =
        timeAlternating([&] { job.execute(nullptr); },
                        [&] { reference = bareStatistics(database, statisticsSql, words.size()); });
    double difference = 0;
    const AttributesStatistics computed = job.statistics();
    for (int i = 0; i < words.size(); ++i) {
        const AttributeWordStatistics &a = computed.at(i);
        const AttributeWordStatistics &b = reference[size_t(i)];
        for (const double d : { a.minimum() - b.minimum(), a.maximum() - b.maximum(),
                                a.average() - b.average(), a.rms() - b.rms() })
            difference = std::max(difference, std::abs(d));
    }
    std::printf("statistics of %d words: largest difference from the bare values %.3g\n",
                words.size(), difference);
    print(qPrintable(QStringLiteral("statistics job, %1 words").arg(words.size())),
          "bare SELECT loop", statistics, 1.5);

    sqlite3_close(database);
    manager->close(true);
    SSAttributesManager::deleteInstance();
    HubObjectManager::deleteInstance();
    return 0;
}
