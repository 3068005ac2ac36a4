/*
 * Carries a binning grid between its project record and the map layer that draws it. Setting the
 * parent id copies the record's geometry and files into the layer; after that the geometry setters
 * change the layer alone. The static functions work over the whole map: isEdited() compares layers
 * with records, saveAll() writes the layers back, and revertAll() replaces the map's grids with
 * new ones made from the project. They share the helpers at the top, which list the grids on both
 * sides and find a grid's geometry record.
 */
#include "mvgeometryattributesobject.h"

#include "mvcommongeometryattributessettings.h"
#include "mvgeometryattributeslayer.h"
#include "mvgeometryattributessettings.h"

#include "mvobjectmanager.h"

#include <dbbinninggrid.h>
#include <fuzzycompare.h>
#include <geopointfile.h>
#include <hubbinninggrid.h>
#include <hubobjectmanager.h>

#include <iterator>

namespace {

const double Tolerance = 1e-20;

// Returns a list of its own, so a caller may remove objects from the manager while it walks
// through the result. Without a manager the list is empty.
QList<MVGeometryAttributesObject *> gridObjects()
{
    QList<MVGeometryAttributesObject *> grids;
    if (MVObjectManager *manager = MVObjectManager::instance()) {
        for (MVObject *object : manager->objects(MVNameSpace::GeometryAttributesObject))
            grids.append(static_cast<MVGeometryAttributesObject *>(object));
    }
    return grids;
}

QList<HubObject *> storedGrids()
{
    HubObjectManager *hub = HubObjectManager::instance();
    return hub->objects(DBNameSpace::BinningGrid, hub->currentProjectId(),
                        DBNameSpace::EnabledState);
}

// Null for a null grid and for a record of another type, so callers need a single check.
DBBinningGrid *storedGeometry(HubBinningGrid *grid)
{
    return grid ? dynamic_cast<DBBinningGrid *>(grid->dbObject()) : nullptr;
}

// The two arrays must keep the same order, since they are compared index by index. Row and column
// counts are compared exactly, the real values with the tolerance.
bool geometryDiffers(const MVGeometryAttributesLayer *layer, const DBBinningGrid *stored)
{
    const double layerValues[] = { layer->cellSize().width(), layer->cellSize().height(),
                                   layer->bindingPoint().x(), layer->bindingPoint().y(),
                                   layer->rotationAngle() };
    const double storedValues[] = { stored->cellSize().width(), stored->cellSize().height(),
                                    stored->bindingPoint().x(), stored->bindingPoint().y(),
                                    stored->rotationAngle() };
    if (layer->rowCount() != stored->rowCount() || layer->columnCount() != stored->columnCount())
        return true;
    for (size_t i = 0; i < std::size(layerValues); ++i) {
        if (!fuzzyCompare(layerValues[i], storedValues[i], Tolerance))
            return true;
    }
    return false;
}

} // namespace

MVGeometryAttributesObject::MVGeometryAttributesObject(int id, int parentId,
                                                       MVObjectSettings *common)
    : MVObject(id, parentId)
{
    auto *settings = new MVGeometryAttributesSettings;
    setSettings(settings);
    setLayer(new MVGeometryAttributesLayer(
        static_cast<MVCommonGeometryAttributesSettings *>(common), settings));
    // The base constructor has already taken the id, but it cannot reach this class's override.
    // The call has to come after setLayer(), because the override loads the record into the layer.
    setParentId(parentId);
}

MVGeometryAttributesObject::~MVGeometryAttributesObject()
{
    delete settings();
}

MVGeometryAttributesLayer *MVGeometryAttributesObject::gridLayer() const
{
    return static_cast<MVGeometryAttributesLayer *>(layer());
}

MVGeometryAttributesSettings *MVGeometryAttributesObject::gridSettings() const
{
    return static_cast<MVGeometryAttributesSettings *>(settings());
}

HubBinningGrid *MVGeometryAttributesObject::binningGrid() const
{
    if (parentId() < 0)
        return nullptr;
    // The cast gives null when the id belongs to a project object of another kind.
    return dynamic_cast<HubBinningGrid *>(HubObjectManager::instance()->object(parentId()));
}

void MVGeometryAttributesObject::setParentId(int parentId)
{
    // The base must take the id first: binningGrid() looks the project grid up by parentId().
    MVObject::setParentId(parentId);
    HubBinningGrid *grid = binningGrid();
    auto *record = grid ? dynamic_cast<DBBinningGrid *>(grid->dbObject()) : nullptr;
    if (!record)
        return;
    MVGeometryAttributesLayer *layer = gridLayer();
    layer->setRowCount(record->rowCount());
    layer->setColumnCount(record->columnCount());
    layer->setCellSize(record->cellSize());
    layer->setBindingPoint(record->bindingPoint());
    layer->setRotationAngle(record->rotationAngle());
    layer->setFiles(grid->pointFile(), grid->attributesFile(), grid->attributeFiles());
    // Comes after the geometry and the files, because it counts the bins of the point file just
    // set; hasData() relies on that count.
    layer->modify();
    layer->setVisible(grid->isVisible());
}

QString MVGeometryAttributesObject::name() const
{
    // The condition reads as (grid exists or m_name is empty): the name given to setName() shows
    // only while no project grid stands behind the object.
    return binningGrid() || m_name.isEmpty() ? MVObject::name() : m_name;
}

MVNameSpace::ObjectType MVGeometryAttributesObject::type() const
{
    return MVNameSpace::GeometryAttributesObject;
}

bool MVGeometryAttributesObject::hasData() const
{
    return gridLayer()->pointFile() && gridLayer()->pointCount() > 0;
}

void MVGeometryAttributesObject::rebuildAttributeFiles(
    const GeometryAttributesParameters &parameters)
{
    if (HubBinningGrid *grid = binningGrid()) {
        grid->rebuildAttributeFiles(parameters);
        // The layer keeps its own map of file pointers, so it must be given the new one once the
        // grid has rebuilt its files.
        gridLayer()->setAttributeFiles(grid->attributeFiles());
    }
}

void MVGeometryAttributesObject::setName(const QString &name)
{
    m_name = name;
}

// Like the three setters below, this changes the layer only. The project record keeps its old
// value until saveAll(), and isEdited() compares the two.
void MVGeometryAttributesObject::setRowCount(int count)
{
    gridLayer()->setRowCount(count);
}

void MVGeometryAttributesObject::setColumnCount(int count)
{
    gridLayer()->setColumnCount(count);
}

void MVGeometryAttributesObject::setCellSize(const QSizeF &size)
{
    gridLayer()->setCellSize(size);
}

void MVGeometryAttributesObject::setBindingPoint(const QPointF &point)
{
    gridLayer()->setBindingPoint(point);
}

bool MVGeometryAttributesObject::isEdited()
{
    const QList<MVGeometryAttributesObject *> grids = gridObjects();
    for (const MVGeometryAttributesObject *grid : grids) {
        const DBBinningGrid *stored = storedGeometry(grid->binningGrid());
        if (!stored || geometryDiffers(grid->gridLayer(), stored))
            return true;
    }
    // The loop above starts from the map and cannot notice a project grid that has no map object,
    // so the stored grids are looked up the other way round.
    MVObjectManager *manager = MVObjectManager::instance();
    for (const HubObject *record : storedGrids()) {
        if (!manager->object(MVNameSpace::GeometryAttributesObject, record->objectId()))
            return true;
    }
    return false;
}

bool MVGeometryAttributesObject::saveAll()
{
    HubObjectManager *hub = HubObjectManager::instance();
    for (MVGeometryAttributesObject *grid : gridObjects()) {
        HubBinningGrid *record = grid->binningGrid();
        // A map grid without a geometry record has nowhere to be written; it is passed over and
        // does not make the save fail.
        if (!storedGeometry(record))
            continue;
        const MVGeometryAttributesLayer *layer = grid->gridLayer();
        const bool stored = hub->updateObject(record->objectId(), [&](HubObject *object) {
            DBBinningGrid *values = storedGeometry(record);
            object->setName(grid->name());
            object->setVisible(layer->isVisible());
            values->setRowCount(layer->rowCount());
            values->setColumnCount(layer->columnCount());
            values->setCellSize(layer->cellSize());
            values->setBindingPoint(layer->bindingPoint());
            values->setRotationAngle(layer->rotationAngle());
        });
        // Grids handled earlier stay saved: if the second of three is refused, the first is
        // already stored and the third is not tried.
        if (!stored)
            return false;
        // The bins belong to the geometry the store no longer holds.
        if (layer->isEditing() && layer->pointFile())
            layer->pointFile()->clear();
    }
    return true;
}

void MVGeometryAttributesObject::revertAll()
{
    MVObjectManager *manager = MVObjectManager::instance();
    if (!manager)
        return;
    // All map grids go before any is made again, including those whose project object no longer
    // exists. The second loop also brings back stored grids that had been taken off the map.
    for (MVGeometryAttributesObject *grid : gridObjects())
        manager->removeObject(grid->id());
    for (HubObject *record : storedGrids())
        manager->createObject(MVNameSpace::GeometryAttributesObject, record->objectId());
}
