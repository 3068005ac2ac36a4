// The geometry-attributes calculator over imported SEG-Y datasets: scaled trace-header
// coordinates, the trace display's reader left alone, and a dataset that cannot be read.

#include "importfixture.h"
#include "russiantranslation.h"

#include <mvgeometryattributescalculator.h>
#include <mvgeometryattributesmanager.h>
#include <mvobjectmanager.h>
#include <mvregisterfamilies.h>
#include <mvview.h>

#include <datasetyindexfile.h>
#include <dbbinninggrid.h>
#include <dbdataset.h>
#include <geobinaryfile.h>
#include <geometryattributesnamespace.h>
#include <geopointfile.h>
#include <hubbinninggrid.h>
#include <hubdataset.h>
#include <tdobjectmanager.h>

#include <pointorder.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <memory>

namespace {

class MVGeometryAttributesDatasetsTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        ASSERT_TRUE(settingsFolder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        openStore(shotKeys());
        MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance();
        geometry->setFormat(GeometryAttributesNameSpace::standartFormat());
        geometry->setParameters(GeometryAttributesParameters::standartParameters());
        TDObjectManager::createInstance();
        mvRegisterFamilies();
        window = std::make_unique<MVView>();
        manager->openObject(projectId);
    }
    void TearDown() override
    {
        window.reset();
        TDObjectManager::deleteInstance();
        MVGeometryAttributesManager::destroy();
        ImportTest::TearDown();
    }

    // Two shots of six channels: sources at (1000 x shot, 500), receivers at (10 x channel, 0),
    // before the scalar.
    HubDataset *importSurvey(qint16 scalar)
    {
        const QString file = writeSegy("s.sgy", survey(2, 6, 5, 4, scalar));
        if (!runImport({ file }, { "S" }, nullptr))
            return nullptr;
        const int id = datasetId("S");
        manager->openObject(id);
        return dynamic_cast<HubDataset *>(manager->object(id));
    }

    HubBinningGrid *addGrid(double cell)
    {
        HubObject *object = manager->createObject(DBNameSpace::BinningGrid, "G", projectId);
        EXPECT_TRUE(QDir().mkpath(object->internalPath()));
        auto *record = dynamic_cast<DBBinningGrid *>(object->dbObject());
        record->setRowCount(1);
        record->setColumnCount(3);
        record->setCellSize(QSizeF(cell, cell));
        record->setBindingPoint(QPointF(0.0, 0.0));
        EXPECT_TRUE(manager->updateObject(object->objectId()));
        manager->openObject(object->objectId());
        return dynamic_cast<HubBinningGrid *>(object);
    }

    bool run()
    {
        MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance();
        calculator.setObjectId(projectId);
        calculator.setFormat(geometry->format());
        calculator.setParameters(geometry->parameters());
        return calculator.execute(&requester);
    }

    static void expectBins(HubBinningGrid *grid, const QPointF &first, const QPointF &second)
    {
        // The point file keeps its points by cells, not in bin order.
        QList<QPointF> centres;
        for (const GeoPoint &point : grid->pointFile()->points())
            centres.append(point.coordinate());
        std::sort(centres.begin(), centres.end());
        EXPECT_EQ(centres, (QList<QPointF> { first, second }));
        GeoBinaryFile *attributes = grid->attributesFile();
        for (qint64 k = 0; k < 2; ++k)
            EXPECT_EQ(attributes->data(k * attributes->recordSize()).at(0).toInt(), 6) << k;
    }

    QTemporaryDir settingsFolder;
    std::unique_ptr<MVView> window;
    MVGeometryAttributesCalculator calculator;
    RecordingRequester requester;
};

} // namespace

// Header coordinates are taken with their scalar: a negative one divides, a positive one
// multiplies. Either way each shot's six midpoints fill one bin.
TEST_F(MVGeometryAttributesDatasetsTest, NegativeScalarDivides)
{
    ASSERT_TRUE(importSurvey(-100));
    HubBinningGrid *grid = addGrid(10.0);
    ASSERT_TRUE(run()) << qPrintable(requester.texts().join('\n'));
    expectBins(grid, { 5.0, 5.0 }, { 15.0, 5.0 });
}

TEST_F(MVGeometryAttributesDatasetsTest, PositiveScalarMultiplies)
{
    ASSERT_TRUE(importSurvey(10));
    HubBinningGrid *grid = addGrid(10000.0);
    ASSERT_TRUE(run()) << qPrintable(requester.texts().join('\n'));
    expectBins(grid, { 5000.0, 5000.0 }, { 15000.0, 5000.0 });
}

// The calculator reads through a reader of its own: the wrapper's reader, which the trace
// display uses, keeps its query and reads whole traces.
TEST_F(MVGeometryAttributesDatasetsTest, TheTraceDisplaysReaderIsLeftAlone)
{
    HubDataset *dataset = importSurvey(-100);
    ASSERT_TRUE(dataset);
    DatasetYIndexFile *reader = dataset->yIndexFile();
    ASSERT_TRUE(reader->executeQuery("# 3"));
    addGrid(10.0);
    ASSERT_TRUE(run());
    EXPECT_FALSE(reader->isExtractHeaderOnly());
    EXPECT_TRUE(reader->isOpen());
    std::unique_ptr<DatasetTrace> trace(reader->nextTrace());
    ASSERT_TRUE(trace);
    EXPECT_EQ(trace->dataCount(), 4);
}

// A dataset whose traces cannot be read stops the run with an error that names it; the grid
// counts as not completed.
TEST_F(MVGeometryAttributesDatasetsTest, AnUnreadableDatasetIsNamed)
{
    ASSERT_TRUE(importSurvey(-100));
    addGrid(10.0);
    ASSERT_TRUE(QFile::resize(dir.filePath("in/s.sgy"), 3600 + 240 + 8));
    EXPECT_FALSE(run());
    const QStringList errors = requester.texts();
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.last().contains("'S'")) << qPrintable(errors.last());
    EXPECT_TRUE(calculator.completedObjects().isEmpty());
}

// Under Russian the reasons of the trace reader and of the bin point file come in Russian too,
// after the calculator's translated message.
TEST_F(MVGeometryAttributesDatasetsTest, LibraryReasonsAreRussianUnderRussian)
{
    RussianTranslation russian;
    ASSERT_TRUE(russian.missing().isEmpty()) << qPrintable(russian.missing().join(", "));
    HubDataset *dataset = importSurvey(-100);
    ASSERT_TRUE(dataset);
    const QString segy = static_cast<const DBDataset *>(dataset->dbObject())->fileName();
    HubBinningGrid *grid = addGrid(10.0);

    grid->pointFile()->close();
    EXPECT_FALSE(run());
    ASSERT_FALSE(requester.texts().isEmpty());
    EXPECT_EQ(requester.texts().last().toStdString(),
              "Не удаётся записать файл точек бинов сетки бинирования 'G': Файл не открыт");

    ASSERT_TRUE(QFile::remove(segy));
    EXPECT_FALSE(run());
    EXPECT_TRUE(requester.texts().last().startsWith(
        QStringLiteral("Не удалось прочитать трассы 3D площади «S». Не удаётся открыть "
                       "файл %1.\n")
            .arg(segy)))
        << qPrintable(requester.texts().last());
}
