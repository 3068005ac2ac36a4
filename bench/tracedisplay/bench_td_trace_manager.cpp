// The trace manager against the bare calls it makes, on one shot of a survey imported into a
// fresh local project, its indexes built before the timing.
//
//   bench_td_trace_manager [--tiny] [--repeat N]
//
// Activation to changed() against DatasetYIndexFile open, execute and traces() of the same
// query (bound 1.15); traces(2) against a bare JFlow AGC run on the same traces (bound 1.1).
// Full size: one shot of 10,000 traces by 2,000 samples at 2 ms; --tiny: 500 by 100.
#include "benchoffscreen.h"
#include "benchratio.h"
#include "benchsurvey.h"

#include "datasetyindexfile.h"
#include "exeexecutablethread.h"
#include "hubobject.h"
#include "jagcprocedure.h"
#include "jagcprocedureparameters.h"
#include "jflow.h"
#include "tdtracemanager.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

void report(const char *what, double ours, double reference, double bound)
{
    const double ratio = ours / reference;
    std::printf("%-12s manager %9.2f ms  reference %9.2f ms  ratio %.2f (bound %.2f)%s\n", what,
                ours, reference, ratio, bound, ratio <= bound ? "" : "  OVER");
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    int traces = 10000, samples = 2000, repeat = 5;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--tiny"))
            traces = 500, samples = 100, repeat = 1;
        else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
    }
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/velmora_bench_td-XXXXXX"));
    const QString segy = folder.filePath(QStringLiteral("shot.sgy"));
    const int projectId = BenchSurvey::openProject(folder.filePath(QStringLiteral("db")));
    if (projectId < 0 || !BenchSurvey::generate(segy, traces, traces, samples)) {
        std::fprintf(stderr, "cannot set up the project\n");
        return 1;
    }
    HubDatasetsImporter importer;
    BenchSurvey::prepareImport(&importer, projectId, segy, QStringLiteral("Survey"));
    HubObject *survey = nullptr;
    if (importer.execute(nullptr))
        survey = HubObjectManager::instance()->object(DBNameSpace::Survey, QStringLiteral("Survey"),
                                                      projectId);
    if (!survey) {
        std::fprintf(stderr, "import failed\n");
        return 1;
    }
    const int datasetId = survey->objectId();
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    SSKeysData keys(store->keysFormat());
    keys.setValue(0, 1);
    const QString query = store->seismogramQuery(datasetId, keys);
    std::printf("%d traces x %d samples, query \"%s\", best of %d (the AGC of %d)\n", traces,
                samples, qPrintable(query), repeat, 3 * repeat);

    TDTraceManager *manager = TDTraceManager::instance();
    manager->activateSeismogram(datasetId, keys); // builds the indexes
    const double activation =
        bestOfMs(repeat, [&] { manager->activateSeismogram(datasetId, keys); });
    const double reading = bestOfMs(repeat, [&] {
        DatasetYIndexFile reader(datasetId);
        bool needBuild = false;
        reader.open(query, &needBuild);
        reader.execute();
        DatasetTraceList list = reader.traces();
        reader.close();
        list.clear();
    });
    report("activation", activation, reading, 1.15);

    const TDTraceSet raw = manager->traces(1);
    JFlow flow;
    ExeExecutableThread thread;
    thread.setExecutor(&flow);
    DatasetTraceList previous;
    // The AGC and its reference in turn, round by round: a thread here runs at one of two speeds
    // after the CPU it lands on, and a change between rounds meets both alike. The activation is
    // not taken so: right after a bare read of the same shot it took a seventh of its time. A
    // round is short (about 30 ms a side), so three times as many rounds let each side meet the
    // faster speed at least once.
    const auto [processing, bare] = bestOfMsInTurn(
        3 * repeat,
        [&] {
            manager->traces(1); // forgets the processed kind: the next call runs AGC again
            manager->traces(2);
        },
        [&] {
            previous.clear();
            auto *agc = new JAgcProcedure;
            agc->setSampleInterval(manager->sampleRate());
            agc->setAmplitude(manager->amplitude());
            agc->agcParameters()->setOperatorsLength(manager->agcParameters().operatorsLength());
            JProcedures job;
            job.append(agc);
            flow.setProcedures(job);
            flow.setTraces(&raw.list());
            thread.start();
            thread.wait();
            previous = flow.outputTraces();
            delete agc;
        });
    previous.clear();
    report("traces(2)", processing, bare, 1.1);

    TDTraceManager::deleteInstance();
    BenchSurvey::closeProject();
    return 0;
}
