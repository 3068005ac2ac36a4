#ifndef MVBINNINGGRIDFIXTURE_H
#define MVBINNINGGRIDFIXTURE_H

#include "mvspsfixture.h"

#include <QPointF>

class HubBinningGrid;
class MVGeometryAttributesLayer;
class MVGeometryAttributesObject;

struct GridGeometry
{
    int rows, columns;
    double cell;
    QPointF bindingPoint;
    double angle = 0.0;
};

// The map window over a project whose geometry-attribute store holds the standard words, with
// binning grids the tests add.
class MVBinningGridTest : public MVSpsTest
{
protected:
    void SetUp() override;

    // A stored and opened grid with square cells; its map object is made by the window.
    HubBinningGrid *addGrid(const QString &name, const GridGeometry &geometry);
    // Runs the calculator over the project's grids with the store's words; the layers repaint.
    void calculate();
    static MVGeometryAttributesObject *gridObject(const HubBinningGrid *grid);
    static MVGeometryAttributesLayer *gridLayer(const HubBinningGrid *grid);
};

#endif // MVBINNINGGRIDFIXTURE_H
