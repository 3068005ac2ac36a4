/*
 * Adds binning grids to a project and fills them with calculated geometry attributes. SetUp puts
 * the standard words and parameters into the shared store, and calculate hands these to the
 * calculator, so a test that changes the store must do so before calculating. Grids should be
 * added before calculate as well, since it works on the project as it stands and then refreshes
 * the layers found on the map.
 */
#include "mvbinninggridfixture.h"

#include <dbbinninggrid.h>
#include <geometryattributesnamespace.h>
#include <geometryattributesparameters.h>
#include <hubbinninggrid.h>
#include <mvgeometryattributescalculator.h>
#include <mvgeometryattributesmanager.h>
#include <mvgeometryattributesobject.h>
#include <mvobjectmanager.h>

void MVBinningGridTest::SetUp()
{
    MVSpsTest::SetUp();
    MVGeometryAttributesManager *store = MVGeometryAttributesManager::instance();
    store->setFormat(GeometryAttributesNameSpace::standartFormat());
    store->setParameters(GeometryAttributesParameters::standartParameters());
}

HubBinningGrid *MVBinningGridTest::addGrid(const QString &name, const GridGeometry &geometry)
{
    HubObject *object = createWithFolder(DBNameSpace::BinningGrid, name, projectId);
    auto *record = dynamic_cast<DBBinningGrid *>(object->dbObject());
    record->setRowCount(geometry.rows);
    record->setColumnCount(geometry.columns);
    record->setCellSize(QSizeF(geometry.cell, geometry.cell));
    record->setBindingPoint(geometry.bindingPoint);
    record->setRotationAngle(geometry.angle);
    // The geometry is saved before the grid is opened, so the grid opens with its final rows,
    // cells and angle.
    EXPECT_TRUE(manager->updateObject(object->objectId()));
    manager->openObject(object->objectId());
    EXPECT_TRUE(object->isOpen());
    return dynamic_cast<HubBinningGrid *>(object);
}

void MVBinningGridTest::calculate()
{
    MVGeometryAttributesCalculator calculator;
    MVGeometryAttributesManager *store = MVGeometryAttributesManager::instance();
    calculator.setObjectId(projectId);
    calculator.setFormat(store->format());
    calculator.setParameters(store->parameters());
    ASSERT_TRUE(calculator.execute(nullptr));
    // The layers are told to refresh only after a successful calculation; a failed assertion above
    // skips this.
    for (MVObject *object :
         MVObjectManager::instance()->objects(MVNameSpace::GeometryAttributesObject))
        MVObjectManager::instance()->updateLayer(object->id(), MVNameSpace::Modify);
}

MVGeometryAttributesObject *MVBinningGridTest::gridObject(const HubBinningGrid *grid)
{
    return dynamic_cast<MVGeometryAttributesObject *>(MVObjectManager::instance()->object(
        MVNameSpace::GeometryAttributesObject, grid->objectId()));
}

// Gives null when the grid has no map object, so callers can test the result.
MVGeometryAttributesLayer *MVBinningGridTest::gridLayer(const HubBinningGrid *grid)
{
    MVGeometryAttributesObject *object = gridObject(grid);
    return object ? object->gridLayer() : nullptr;
}
