// Opening and closing a project through the main window, against the work it cannot avoid: the
// two databases, reading every SEG-Y file's 3600-byte header and opening the wrappers' files.
#include "benchlocalstore.h"
#include "benchoffscreen.h"

#include <dbdataset.h>
#include <dbproject.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <hubsegyfunctions.h>
#include <mvgeometryattributesmanager.h>
#include <ssattributesmanager.h>
#include <sstable.h>

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Also the item count of each iteration in both benchmarks, so their items per second read as
// surveys per second, for example 600 when one open and close of the project takes 500 ms.
const int datasetCount = 300;
const int traceCount = 24;
const int sampleCount = 50;

// A SEG-Y file of IEEE samples whose size fits its binary header.
void writeSegy(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QDataStream out(&file);
    out.setByteOrder(QDataStream::BigEndian);
    QByteArray header(3600, '\0');
    // Stores the high byte first, as SEG-Y requires: 2000 (0x07D0) becomes 07 D0. The swap is done
    // by hand because writeRawData copies bytes as they are and ignores the stream's byte order.
    const auto put16 = [&header](int offset, qint16 value) {
        header[offset] = char(value >> 8);
        header[offset + 1] = char(value & 0xff);
    };
    // Zero-based offsets into the binary header that follows the 3200-byte text header: sample
    // interval in microseconds, samples per trace, and format code 5, the 4-byte IEEE float.
    put16(3216, 2000);
    put16(3220, sampleCount);
    put16(3224, 5);
    out.writeRawData(header.constData(), header.size());
    // A 240-byte trace header and 50 samples of 4 bytes make 440 bytes, so each file is 3600 + 24
    // * 440 = 14160 bytes long. Changing the sample size here without the format code above would
    // break that match.
    const QByteArray trace(240 + 4 * sampleCount, '\0');
    for (int i = 0; i < traceCount; ++i)
        out.writeRawData(trace.constData(), trace.size());
}

// One project of 300 surveys with their files, in a temporary database folder.
struct Project
{
    Project()
    {
        // The standard paths and the settings folder are redirected before the manager is created,
        // which keeps the run away from the user's own data.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("settings"));
        HubObjectManager::setImplementationFactory(benchLocalStore);
        manager = HubObjectManager::instance(dir.filePath("db"));
        QDir().mkpath(manager->databasePath());
        manager->open();
        HubObject *project = manager->createObject(DBNameSpace::Project, "P", -1);
        id = project->objectId();
        QDir().mkpath(project->internalPath());
        const auto *record = static_cast<const DBProject *>(project->dbObject());
        attributesFile = record->attributesFileName();
        geometryFile = record->geometryAttributesFormatFileName();
        openDatabases();
        QDir().mkpath(dir.filePath("segy"));
        for (int i = 0; i < datasetCount; ++i) {
            HubObject *dataset =
                manager->createObject(DBNameSpace::Survey, QString("D%1").arg(i), id);
            QDir().mkpath(dataset->internalPath());
            const QString segy = dir.filePath(QString("segy/d%1.sgy").arg(i));
            writeSegy(segy);
            static_cast<DBDataset *>(dataset->dbObject())->setFileName(segy);
            manager->updateObject(dataset->objectId());
            // One untimed open and close per survey, so that no wrapper is opened for the first
            // time inside a timed loop.
            dataset->open();
            dataset->close();
            datasets.push_back(dataset);
            segyFiles.push_back(segy);
        }
        // Leaves both databases closed, the state in which each benchmark iteration starts and
        // ends.
        closeDatabases();
    }

    ~Project()
    {
        // This body runs before the members are destroyed, so the window goes first, then the
        // manager, and only then does dir remove the folder that holds their files.
        SSTable::deleteInstance();
        HubObjectManager::deleteInstance();
    }

    void openDatabases() const
    {
        SSAttributesManager::instance(QString())->setFileName(attributesFile);
        SSAttributesManager::instance(QString())->open();
        MVGeometryAttributesManager::instance()->setFileName(geometryFile);
        MVGeometryAttributesManager::instance()->open();
    }

    static void closeDatabases()
    {
        SSAttributesManager::instance(QString())->close(true);
        MVGeometryAttributesManager::instance()->close();
    }

    QTemporaryDir dir;
    HubObjectManager *manager = nullptr;
    int id = -1;
    QString attributesFile;
    QString geometryFile;
    std::vector<HubObject *> datasets;
    std::vector<QString> segyFiles;
};

std::unique_ptr<Project> sharedProject;

Project &project()
{
    // Built by whichever benchmark runs first and reused by the other. Both call this ahead of
    // their timing loop, so the setup is not measured.
    if (!sharedProject)
        sharedProject = std::make_unique<Project>();
    return *sharedProject;
}

void BM_OpenProjectThroughWindow(benchmark::State &state)
{
    Project &p = project();
    SSTable *window = SSTable::instance();
    for (auto _ : state) {
        window->openProject(p.id);
        window->closeProject(p.id);
    }
    state.SetItemsProcessed(state.iterations() * datasetCount);
}

void BM_OpenFilesDirectly(benchmark::State &state)
{
    Project &p = project();
    HubObject *projectObject = p.manager->object(p.id);
    for (auto _ : state) {
        p.openDatabases();
        // One index serves both vectors because the constructor appends to them in pairs.
        for (size_t i = 0; i < p.datasets.size(); ++i) {
            QFile file(p.segyFiles[i]);
            file.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(isSegyFileSizeValid(&file));
            file.close();
            p.datasets[i]->open();
        }
        projectObject->open();
        projectObject->close();
        for (HubObject *dataset : p.datasets)
            dataset->close();
        Project::closeDatabases();
    }
    state.SetItemsProcessed(state.iterations() * datasetCount);
}

BENCHMARK(BM_OpenProjectThroughWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFilesDirectly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to precede QApplication, which chooses its platform plugin on construction.
    benchPreferOffscreen();
    QApplication app(argc, argv);
    // QApplication has already removed the Qt options from argv and this removes the benchmark
    // ones, so whatever remains is reported as unrecognized and ends the run before a project is
    // built.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroys the project while app still exists; left to static destruction, the window would be
    // deleted after QApplication.
    sharedProject.reset();
    return 0;
}
