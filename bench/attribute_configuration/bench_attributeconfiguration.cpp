// The quality-coefficient form's histogram against a bare prepared SELECT of the same two
// columns with the same condition, stepped through the SQLite C API into the same binning loop,
// in the same run (the faster of two alternating rounds each). Records: VELMORA_BENCH_RECORDS
// (default 1,000,000), written through the store.
#include "attributesdata.h"
#include "benchattributesproject.h"
#include "benchlocalstore.h"
#include "dbmanager.h"
#include "dbobject.h"
#include "dbproject.h"
#include "fuzzycompare.h"
#include "hubobjectmanager.h"
#include "ssattributesmanager.h"
#include "ssattributesquery.h"
#include "ssqualitycoefficientparametersformwidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace AttributesNameSpace;

namespace {

const int bins = 500;

int recordCount()
{
    const int n = qEnvironmentVariableIntValue("VELMORA_BENCH_RECORDS");
    return n > 0 ? n : 1000000;
}

const QStringList words = { toString(SignalNoiseAttribute), toString(SpectrumWidthAttribute),
                            toString(DominantFrequencyAttribute) };

// A project with one line whose records carry the three words and a user mark on every 50th.
SSAttributesManager *fill(const QTemporaryDir &dir)
{
    DBManager *store = DBManager::instance();
    store->setImplementation(benchLocalStore(store));
    store->setDatabasePath(dir.path());
    store->open();
    const BenchAttributesProject made = openAttributesProject(store);
    SSAttributesManager *manager = made.manager;
    DBObject *line = made.line;
    const AttributesFormat format = manager->format(GeophysicalFormat);
    AttributesData data(AttributesFormat { format[words[0]], format[words[1]], format[words[2]],
                                           format[toString(UserUnqualifiedAttribute)] });
    SSKeysData key(manager->keysFormat());
    manager->beginTransaction();
    for (int i = 0; i < recordCount(); ++i) {
        for (int w = 0; w < 3; ++w)
            data.setValue(w, double((i * (7 + w)) % 1000) * 0.25 + w);
        data.setValue(3, i % 50 == 0 ? 1 : 0);
        key.setValue(0, i + 1);
        manager->insert(line->objectId(), key, data, i * 64, QString());
    }
    manager->commitTransaction(false, false);
    return manager;
}

// The same loop the form runs, over rows stepped by the C API.
double bareHistogram(sqlite3 *database, const QString &statement, double minimum, double maximum)
{
    const double step = (maximum - minimum) / bins;
    const double factor = 1.0 / step;
    const double blank = AttributesData::blankValue().toDouble();
    std::vector<qint64> counts(bins, 0);
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(database, statement.toUtf8().constData(), -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW) {
        if (sqlite3_column_int(query, 1) != 0)
            continue;
        const double value = float(sqlite3_column_double(query, 0));
        if (fuzzyCompare(value, blank, 1e-20))
            continue;
        const double bin = std::min(std::max((value - minimum) * factor, 0.0), double(bins - 1));
        ++counts[size_t(bin)];
    }
    sqlite3_finalize(query);
    const auto chosen = std::max_element(counts.begin(), counts.end()) - counts.begin();
    return minimum + (double(chosen) + 0.5) * step;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    SSAttributesManager *manager = fill(dir);
    const QString fileName = manager->fileName();
    double minimum[3], maximum[3], ours[3], bare[3];
    QString statements[3];
    for (int w = 0; w < 3; ++w) { // both sides start from the cached range
        minimum[w] = manager->nextValue(words[w]).toDouble();
        maximum[w] = manager->maximumValue(words[w]).toDouble();
        const AttributesFormat format { AttributeWord(words[w], 2),
                                        AttributeWord(toString(UserUnqualifiedAttribute), 8) };
        std::unique_ptr<SSAttributesQuery> query(manager->select(format, 0, -1, true, false));
        statements[w] = query->statement();
    }
    sqlite3 *database = nullptr;
    sqlite3_open_v2(fileName.toUtf8().constData(), &database, SQLITE_OPEN_READONLY, nullptr);
    // Two rounds, alternating, the faster of each side: neither gains from a warmer cache.
    double oursMs = 1e300, bareMs = 1e300;
    QElapsedTimer timer;
    for (int round = 0; round < 2; ++round) {
        timer.restart();
        for (int w = 0; w < 3; ++w)
            ours[w] =
                SSQualityCoefficientParametersFormWidget::maximumHistogramValue(words[w], bins);
        oursMs = std::min(oursMs, timer.nsecsElapsed() / 1e6);
        timer.restart();
        for (int w = 0; w < 3; ++w)
            bare[w] = bareHistogram(database, statements[w], minimum[w], maximum[w]);
        bareMs = std::min(bareMs, timer.nsecsElapsed() / 1e6);
    }
    sqlite3_close(database);
    for (int w = 0; w < 3; ++w)
        std::printf("%s: histogram mode %.4f, bare %.4f\n", qPrintable(words[w]), ours[w], bare[w]);
    std::printf("maximumHistogramValue, 3 words, %d records: %.1f ms; bare SELECT + binning: %.1f "
                "ms; ratio %.2f (limit 1.3)\n",
                recordCount(), oursMs, bareMs, oursMs / bareMs);
    manager->close(true);
    SSAttributesManager::deleteInstance();
    HubObjectManager::deleteInstance();
    return 0;
}
