#ifndef MVGEOMETRYATTRIBUTESOBJECT_H
#define MVGEOMETRYATTRIBUTESOBJECT_H

#include "mvnewbinninggrid.h"
#include "mvobject.h"

class GeometryAttributesParameters;
class HubBinningGrid;
class MVGeometryAttributesLayer;
class MVGeometryAttributesSettings;
class MVObjectSettings;

// A binning grid on the map (kind 8192): loads the grid's geometry and files from its project
// object into its layer, and owns its display settings.
class MVGeometryAttributesObject : public MVObject, public MVNewBinningGrid
{
public:
    // common: the kind's MVCommonGeometryAttributesSettings.
    MVGeometryAttributesObject(int id, int parentId, MVObjectSettings *common);
    ~MVGeometryAttributesObject() override;

    // Takes the project grid's geometry and files into the layer; keeps the layer as it is for
    // an id that names no binning grid.
    void setParentId(int parentId) override;
    QString name() const override;
    MVNameSpace::ObjectType type() const override;
    // Whether the grid's point file held a bin at the last load or modify.
    bool hasData() const override;

    MVGeometryAttributesLayer *gridLayer() const;
    MVGeometryAttributesSettings *gridSettings() const;
    // The project grid; null when the id names none.
    HubBinningGrid *binningGrid() const;
    // Reopens the grid's cache files for the words and hands them to the layer.
    void rebuildAttributeFiles(const GeometryAttributesParameters &parameters);

    // Whether the map's grids differ from the stored ones: a grid whose project object is gone,
    // another geometry, or a stored grid of the open project without a map object.
    static bool isEdited();
    // Writes every grid's name, visibility and geometry into its project object. A grid edited
    // since its last calculation loses its bins, which belong to the old geometry; edit flags
    // stay. False when the store refused a grid: it and the grids after it keep their edits and
    // their bins, unsaved.
    static bool saveAll();
    // Makes the map's grids again from the project: edits and display settings go.
    static void revertAll();

    void setName(const QString &name) override;
    void setRowCount(int count) override;
    void setColumnCount(int count) override;
    void setCellSize(const QSizeF &size) override;
    void setBindingPoint(const QPointF &point) override;

private:
    QString m_name;
};

#endif // MVGEOMETRYATTRIBUTESOBJECT_H
