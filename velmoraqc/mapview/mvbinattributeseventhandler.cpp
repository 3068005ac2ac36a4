/*
 * Turns a left click on the map into a choice of bin. The press handler walks the binning grids,
 * brings the click into each grid's own coordinates, works out the row and column there, and stops
 * at the first grid that holds it. It keeps no state: the result leaves only through binChanged,
 * as the grid's object id and the bin's outline in scene coordinates.
 */
#include "mvbinattributeseventhandler.h"

#include "mvgeometryattributeslayer.h"
#include "mvobject.h"

#include <QGraphicsSceneMouseEvent>

#include <cmath>

MVBinAttributesEventHandler::MVBinAttributesEventHandler(GraphicsScene *scene)
    : MVSceneEventHandler(scene)
{ }

MVBinAttributesEventHandler::~MVBinAttributesEventHandler() = default;

void MVBinAttributesEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (MVObject *grid : objectsByZOrder(MVNameSpace::GeometryAttributesObject, false)) {
        const auto *layer = dynamic_cast<const MVGeometryAttributesLayer *>(grid->layer());
        if (!layer)
            continue;
        // The grid may be rotated or scaled on the map, so the click is mapped back into grid
        // coordinates, where bins are upright rectangles.
        const QTransform transform = layer->transform();
        const QPointF g = transform.inverted().map(event->scenePos());
        const QPointF b = layer->bindingPoint();
        const QSizeF cell = layer->cellSize();
        // With the binding point at y 100, cells 25 high and the click at y 160, floor(60 / 25)
        // gives row 2. Floor rather than a cast to int, which would turn -0.4 into 0 and accept a
        // click just before the first row.
        const double row = std::floor((g.y() - b.y()) / cell.height());
        const double column = std::floor((g.x() - b.x()) / cell.width());
        // Written as a negated "inside" test so that NaN, as from 0 / 0 with an empty cell size,
        // also counts as outside.
        if (!(row >= 0.0 && row < layer->rowCount() && column >= 0.0
              && column < layer->columnCount()))
            continue;
        const QRectF bin(b.x() + column * cell.width(), b.y() + row * cell.height(), cell.width(),
                         cell.height());
        // The outline is mapped as a polygon, not a rectangle, so a rotated bin keeps its four
        // true corners.
        emit binChanged(grid->id(), transform.map(QPolygonF(bin)));
        return;
    }
}
