// Opening and closing every wrapper of a project through the object manager, against opening
// and closing the same files directly.
#include "benchlocalstore.h"

#include <attributesfile.h>
#include <dbbinninggrid.h>
#include <dbdataset.h>
#include <dbmanager.h>
#include <dbsps.h>
#include <geobinaryfile.h>
#include <geometryattributesparameters.h>
#include <geopointfile.h>
#include <georelationfile.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <mvgeometryattributesmanager.h>
#include <ssattributesmanager.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Together 230 objects, which is the item count of one iteration in both benchmarks.
const int datasetCount = 200;
const int spsCount = 20;
const int gridCount = 10;

// One project with its datasets, SPS sets and grids, every file made by a first open.
struct Project
{
    // The order matters: the factory is set before the manager is first asked for, the project
    // directory exists before the two attribute managers open files in it, and the geometry words
    // are in place before any grid is created or opened.
    Project()
    {
        // Sends the QStandardPaths locations to test directories, so the run stays away from the
        // user's own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        HubObjectManager::setImplementationFactory(benchLocalStore);
        manager = HubObjectManager::instance(dir.path());
        manager->open();
        HubObject *project = manager->createObject(DBNameSpace::Project, "P", -1);
        QDir().mkpath(project->internalPath());
        SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        attributes->setFileName(project->internalPath() + "/P.att");
        attributes->open();
        MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance(QString());
        geometry->setFileName(project->internalPath() + "/P.gaf");
        geometry->open();
        // Works on a clone of the words that are not rose words and adds two new ones, then hands
        // the whole set back. DirectFiles::prepare() later reads the rose words from the same
        // manager to name the cache files of each grid.
        GeometryAttributesParameters parameters =
            MVGeometryAttributesManager::nonRoseWordParameters(geometry->parameters()).clone();
        parameters.append(GeometryAttributeWordParameters::create("RoseNear", 5, true));
        parameters.append(GeometryAttributeWordParameters::create("RoseFar", 5, true));
        geometry->setParameters(parameters);

        add(DBNameSpace::Line, "L", datasetCount, project->objectId());
        add(DBNameSpace::Sps, "S", spsCount, project->objectId());
        add(DBNameSpace::BinningGrid, "G", gridCount, project->objectId());
        // Goes straight to the objects instead of through the manager, and leaves each one closed
        // again, so the benchmarks start with everything closed.
        for (HubObject *object : objects) {
            object->open();
            object->close();
        }
    }

    // The body runs before the members are destroyed, so the temporary directory still exists
    // while the managers close their files. Each attribute manager is closed before its instance
    // is deleted, and the object manager goes last.
    ~Project()
    {
        MVGeometryAttributesManager::instance(QString())->close();
        MVGeometryAttributesManager::destroy();
        SSAttributesManager::instance(QString())->close(false);
        SSAttributesManager::deleteInstance();
        HubObjectManager::deleteInstance();
    }

    // Numbers the names from zero, so the datasets are L0 to L199, and makes the directory of each
    // object, which has to be there before the first open puts files into it. Nothing is opened
    // here.
    void add(DBNameSpace::ObjectType type, const QString &prefix, int count, int parentId)
    {
        for (int i = 0; i < count; ++i) {
            HubObject *object = manager->createObject(type, prefix + QString::number(i), parentId);
            QDir().mkpath(object->internalPath());
            objects.push_back(object);
        }
    }

    QTemporaryDir dir;
    HubObjectManager *manager = nullptr;
    // Plain pointers in creation order: datasets, SPS sets, grids. The project object itself is
    // not in the list, and this struct never deletes them.
    std::vector<HubObject *> objects;
};

// Made on first use, gone before the application object.
std::unique_ptr<Project> sharedProject;

// Both benchmarks call this ahead of their timed loop, so building the project is not measured,
// whichever of them runs first.
Project &project()
{
    if (!sharedProject)
        sharedProject = std::make_unique<Project>();
    return *sharedProject;
}

// Opens all objects before closing the first, so all 230 are open at the same time, as the files
// are in BM_OpenCloseDirectly. One item is one object opened and closed.
void BM_OpenCloseThroughManager(benchmark::State &state)
{
    Project &p = project();
    for (auto _ : state) {
        for (HubObject *object : p.objects)
            p.manager->openObject(object->objectId());
        for (HubObject *object : p.objects)
            p.manager->closeObject(object->objectId());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(p.objects.size()));
}

// The same files with the file classes alone, formats taken the same way.
struct DirectFiles
{
    std::vector<std::unique_ptr<GeoPointFile>> points;
    std::vector<std::unique_ptr<GeoRelationFile>> relations;
    // Also holds the attributes files of the datasets, through the base class pointer.
    std::vector<std::unique_ptr<GeoBinaryFile>> binaries;

    // Names the files and gives them their formats once, as the wrappers keep theirs.
    void prepare(const std::vector<HubObject *> &objects)
    {
        const SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        const MVGeometryAttributesManager *geometry =
            MVGeometryAttributesManager::instance(QString());
        // The type of the wrapped object decides which files are added; an object of another type
        // adds none. A dataset gives three point files and one attributes file, so 200 of them
        // make 600 point files. An SPS set gives two point files and one relation file.
        for (HubObject *object : objects) {
            if (auto *dataset = dynamic_cast<DBDataset *>(object->dbObject())) {
                addPoint(dataset->sourcesFileName());
                addPoint(dataset->receiversFileName());
                addPoint(dataset->cdpsFileName());
                // Built here and not through addBinary(), which makes plain GeoBinaryFile objects.
                // The format is the key words followed by the geophysical attribute words.
                auto file = std::make_unique<AttributesFile>(dataset->attributesFileName());
                file->setFormat(attributes->keysFormat()
                                + attributes->attributeWords(attributes->tableFormat(
                                    AttributesNameSpace::GeophysicalFormat)));
                binaries.push_back(std::move(file));
            } else if (auto *sps = dynamic_cast<DBSps *>(object->dbObject())) {
                addPoint(sps->rFileName());
                addPoint(sps->sFileName());
                relations.push_back(std::make_unique<GeoRelationFile>(sps->xFileName()));
            } else if (auto *grid = dynamic_cast<DBBinningGrid *>(object->dbObject())) {
                addPoint(grid->pointFileName());
                addBinary(grid->attributesFileName(), geometry->format());
                // One cache file for each rose word, so the number of files per grid follows the
                // parameters set in the Project constructor.
                for (const GeometryAttributeWordParameters *word :
                     MVGeometryAttributesManager::roseWordParameters(geometry->parameters()))
                    addBinary(grid->cacheFileName(word->name()),
                              GeometryAttributesNameSpace::cacheFormat());
            }
        }
    }

    // Creates the file object without opening it; that is left to openAll() so that it falls into
    // the timed part.
    void addPoint(const QString &fileName)
    {
        points.push_back(std::make_unique<GeoPointFile>(fileName));
    }

    // Sets the format before the first open. The object is kept between iterations, so the format
    // is given once and not timed.
    void addBinary(const QString &fileName, const GeoFormat &format)
    {
        binaries.push_back(std::make_unique<GeoBinaryFile>(fileName));
        binaries.back()->setFormat(format);
    }

    // Goes by kind of file and not by object, but the set of files is the same in every iteration.
    void openAll()
    {
        for (auto &file : points)
            file->open();
        for (auto &file : relations)
            file->open();
        for (auto &file : binaries)
            file->open();
    }

    // Closes the files but keeps the objects in the lists, so the next openAll() reopens the same
    // ones.
    void closeAll()
    {
        for (auto &file : points)
            file->close();
        for (auto &file : relations)
            file->close();
        for (auto &file : binaries)
            file->close();
    }
};

void BM_OpenCloseDirectly(benchmark::State &state)
{
    Project &p = project();
    DirectFiles files;
    // Naming the files and fetching the formats happens outside the loop, which leaves just open
    // and close to be timed.
    files.prepare(p.objects);
    for (auto _ : state) {
        files.openAll();
        files.closeAll();
    }
    // Counts objects, not files, although one object stands for several files. That keeps the rate
    // per item comparable with BM_OpenCloseThroughManager.
    state.SetItemsProcessed(state.iterations() * int64_t(p.objects.size()));
}

BENCHMARK(BM_OpenCloseThroughManager)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCloseDirectly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closes the managers and removes the directory while the application object is still alive.
    // Left to the static destructor, this would happen after main has returned. If no benchmark
    // ran, the pointer is null and the call does nothing.
    sharedProject.reset();
    return 0;
}
