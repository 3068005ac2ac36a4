#include "mvgeometryattributesobject.h"

#include "mvcommongeometryattributessettings.h"
#include "mvgeometryattributeslayer.h"
#include "mvgeometryattributessettings.h"

#include <dbbinninggrid.h>
#include <hubbinninggrid.h>
#include <hubobjectmanager.h>

MVGeometryAttributesObject::MVGeometryAttributesObject(int id, int parentId,
                                                       MVObjectSettings *common)
    : MVObject(id, parentId)
{
    auto *settings = new MVGeometryAttributesSettings;
    setSettings(settings);
    setLayer(new MVGeometryAttributesLayer(
        static_cast<MVCommonGeometryAttributesSettings *>(common), settings));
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
    return dynamic_cast<HubBinningGrid *>(HubObjectManager::instance()->object(parentId()));
}

void MVGeometryAttributesObject::setParentId(int parentId)
{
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
    layer->modify();
    layer->setVisible(grid->isVisible());
}

QString MVGeometryAttributesObject::name() const
{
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
        gridLayer()->setAttributeFiles(grid->attributeFiles());
    }
}

void MVGeometryAttributesObject::setName(const QString &name)
{
    m_name = name;
}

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
