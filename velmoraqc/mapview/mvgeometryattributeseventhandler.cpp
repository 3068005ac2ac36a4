/*
 * Lets the user edit binning grids on the map with the mouse. Dragging inside a grid moves it, or
 * rotates it about its binding point with Ctrl; double-clicking near an edge adds a column or row
 * there, or removes one with Ctrl. Hit areas are built in view pixels and turned with the grid,
 * and grids are tried from the topmost down. A press stores the grid's id, the action and the
 * pointer position; moves apply the change since the last event, and release drops the id. Changes
 * to a grid are announced through one common step, and the current cursor shape is shared by all
 * views.
 */
#include "mvgeometryattributeseventhandler.h"

#include "mvgeometryattributeslayer.h"
#include "mvobject.h"
#include "mvobjectmanager.h"

#include <dbbinninggrid.h>
#include <graphicsscene.h>
#include <polygonfunctions.h>
#include <velmoraresources.h>

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineF>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cmath>

namespace {

// Half the width of an edge band in view pixels, so a band is 16 pixels across at every zoom.
constexpr int HalfBand = 8;
constexpr int CursorSide = 24;

// Tests for equality, so Ctrl together with Shift does not count as Ctrl.
bool ctrlOnly(Qt::KeyboardModifiers modifiers)
{
    return modifiers == Qt::ControlModifier;
}

// Gives null for a null object and for a layer of another type, so callers need one check only.
MVGeometryAttributesLayer *gridLayerOf(const MVObject *object)
{
    return object ? dynamic_cast<MVGeometryAttributesLayer *>(object->layer()) : nullptr;
}

QList<MVObject *> visibleGridsTopmostFirst()
{
    return MVSceneEventHandler::objectsByZOrder(MVNameSpace::GeometryAttributesObject, true);
}

// The grid rectangle's pixels in the view, taken as if it were in map coordinates.
QRect viewGridRect(const QGraphicsView *view, const MVGeometryAttributesLayer *layer)
{
    // The grid's rotation is left out here, so the rectangle is upright and its bounding box fits
    // it. toMap() applies the rotation afterwards; a box around the turned grid would be too
    // large.
    return view->mapFromScene(layer->gridRect()).boundingRect();
}

// A view rectangle back in map coordinates, turned with the grid.
QPolygonF toMap(const QGraphicsView *view, const MVGeometryAttributesLayer *layer,
                const QRect &rect)
{
    return layer->transform().map(view->mapToScene(rect));
}

// The angle of the line from b to p in degrees, in [0, 360), towards negative y.
double lineAngle(const QPointF &b, const QPointF &p)
{
    return QLineF(b, p).angle();
}

} // namespace

MVGeometryAttributesEventHandler::MVGeometryAttributesEventHandler(GraphicsScene *scene)
    : MVSceneEventHandler(scene)
    , m_rotateCursor(rotateCursor())
{ }

MVGeometryAttributesEventHandler::~MVGeometryAttributesEventHandler() = default;

// The resources are initialised before the SVG is loaded from them. The pixmap is filled first
// because a new QPixmap has undefined content, and painting ends before the cursor is made from
// it. The hot spot is the centre, (12, 12).
QCursor MVGeometryAttributesEventHandler::rotateCursor()
{
    initVelmoraResources();
    QPixmap pixmap(CursorSide, CursorSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(QStringLiteral(":/cursors/rotatecursor.svg")).render(&painter);
    painter.end();
    return QCursor(pixmap, CursorSide / 2, CursorSide / 2);
}

QPolygonF MVGeometryAttributesEventHandler::innerArea(const QGraphicsView *view,
                                                      const MVGeometryAttributesLayer *layer)
{
    const QRect r = viewGridRect(view, layer);
    const QPoint topLeft(r.left() + HalfBand, r.top() + HalfBand);
    const QPoint bottomRight(r.right() - HalfBand, r.bottom() - HalfBand);
    // The grid must span at least 18 pixels each way: with left 0 and right 17 the corners are 8
    // and 9, with right 16 both are 8 and the area is empty.
    if (topLeft.x() >= bottomRight.x() || topLeft.y() >= bottomRight.y())
        return {};
    return toMap(view, layer, QRect(topLeft, bottomRight));
}

QPolygonF MVGeometryAttributesEventHandler::bandArea(const QGraphicsView *view,
                                                     const MVGeometryAttributesLayer *layer,
                                                     Band band)
{
    const QRect r = viewGridRect(view, layer);
    // QRect's right and bottom are inclusive, hence the + 1: left 10 and right 109 give a width of
    // 100.
    const int width = r.right() - r.left() + 1;
    const int height = r.bottom() - r.top() + 1;
    const int side = 2 * HalfBand;
    switch (band) {
    case LeftBand:
        return toMap(view, layer, QRect(r.left() - HalfBand, r.top(), side, height));
    case RightBand:
        return toMap(view, layer, QRect(r.right() - HalfBand, r.top(), side, height));
    case TopBand:
        return toMap(view, layer, QRect(r.left(), r.top() - HalfBand, width, side));
    case BottomBand:
        return toMap(view, layer, QRect(r.left(), r.bottom() - HalfBand, width, side));
    }
    return {};
}

// Looks the grid up by id on each call instead of keeping a pointer, as it may leave the map
// during a drag. Null means that no drag is active.
MVGeometryAttributesLayer *MVGeometryAttributesEventHandler::dragLayer() const
{
    MVObjectManager *manager = MVObjectManager::instance();
    return m_objectId >= 0 && manager ? gridLayerOf(manager->object(m_objectId)) : nullptr;
}

void MVGeometryAttributesEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsView *view = eventView(event, scene());
    if (!view)
        return;
    for (MVObject *grid : visibleGridsTopmostFirst()) {
        MVGeometryAttributesLayer *layer = gridLayerOf(grid);
        if (!layer || !polygonContainsPoint(innerArea(view, layer), event->scenePos()))
            continue;
        // The action is fixed here for the whole drag; pressing or releasing Ctrl later does not
        // change it.
        if (ctrlOnly(event->modifiers())) {
            m_action = Rotate;
            setViewCursor(view, RotateShape);
        } else {
            m_action = Move;
            setViewCursor(view, MoveShape);
        }
        m_lastScenePos = event->scenePos();
        m_objectId = grid->id();
        emit objectActivated(grid->id());
        return;
    }
}

void MVGeometryAttributesEventHandler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    MVGeometryAttributesLayer *layer = dragLayer();
    if (!layer) {
        // Also drops the id of a grid that can no longer be found, which ends its drag.
        m_objectId = -1;
        if (QGraphicsView *view = eventView(event, scene()))
            hover(view, event->scenePos(), ctrlOnly(event->modifiers()));
        return;
    }
    const QPointF pos = event->scenePos();
    if (m_action == Rotate) {
        const QPointF b = layer->bindingPoint();
        // The turn since the last event, brought into [0, 360). Going from 10 to 350 degrees gives
        // -340, then 20, so crossing zero causes no jump.
        double turn = std::fmod(lineAngle(b, m_lastScenePos) - lineAngle(b, pos), 360.0);
        if (turn < 0.0)
            turn += 360.0;
        // Brings the sum into (-180, 180] for a start in that range: 170 + 20 = 190 becomes -170,
        // and 170 + 340, a turn of 20 the other way, is 510 and becomes 150.
        double angle = layer->rotationAngle() + turn;
        while (angle > 360.0)
            angle -= 360.0;
        if (angle > 180.0)
            angle -= 360.0;
        layer->setRotationAngle(angle);
    } else {
        // Shifting by the pointer's step keeps the grid at the place where it was grabbed.
        layer->setBindingPoint(layer->bindingPoint() + (pos - m_lastScenePos));
    }
    m_lastScenePos = pos;
    edited(m_objectId, layer);
}

void MVGeometryAttributesEventHandler::hover(QGraphicsView *view, const QPointF &pos, bool ctrl)
{
    for (MVObject *grid : visibleGridsTopmostFirst()) {
        const MVGeometryAttributesLayer *layer = gridLayerOf(grid);
        if (!layer)
            continue;
        if (polygonContainsPoint(innerArea(view, layer), pos)) {
            setViewCursor(view, ctrl ? RotateShape : MoveShape);
            return;
        }
        // A band of a higher grid ends the search with the arrow, so the inner area of a grid
        // below it does not set the cursor.
        for (const Band band : { LeftBand, RightBand, TopBand, BottomBand }) {
            if (polygonContainsPoint(bandArea(view, layer, band), pos)) {
                setViewCursor(view, ArrowShape);
                return;
            }
        }
    }
    setViewCursor(view, ArrowShape);
}

void MVGeometryAttributesEventHandler::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_objectId = -1;
    // Key releases are ignored during a drag, so if Ctrl was let go meanwhile, the rotate cursor
    // is corrected here.
    if (!ctrlOnly(event->modifiers()) && m_cursorShape == RotateShape)
        setViewCursor(eventView(event, scene()), MoveShape);
}

void MVGeometryAttributesEventHandler::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsView *view = eventView(event, scene());
    if (!view)
        return;
    const bool remove = ctrlOnly(event->modifiers());
    for (MVObject *grid : visibleGridsTopmostFirst()) {
        MVGeometryAttributesLayer *layer = gridLayerOf(grid);
        if (!layer)
            continue;
        for (const Band band : { LeftBand, RightBand, TopBand, BottomBand }) {
            // A refused change lets the search go on. Bands overlap at corners, where columns are
            // tried first: with one column left, Ctrl and a double click at the top left corner
            // can still remove a row.
            if (!polygonContainsPoint(bandArea(view, layer, band), event->scenePos())
                || !changeAtBand(layer, band, remove))
                continue;
            edited(grid->id(), layer);
            emit objectActivated(grid->id());
            return;
        }
    }
}

bool MVGeometryAttributesEventHandler::changeAtBand(MVGeometryAttributesLayer *layer, Band band,
                                                    bool remove)
{
    const bool columns = band == LeftBand || band == RightBand;
    const int count = columns ? layer->columnCount() : layer->rowCount();
    // Within the counts a stored grid may hold.
    if (remove ? count <= 1 : count >= DBBinningGrid::maximumCount)
        return false;
    const int step = remove ? -1 : 1;
    // The edge opposite the band stays: a change at the grid's first column or row moves the
    // binding point by one cell along the grid's axis.
    const QTransform t = layer->transform();
    const QPointF b = layer->bindingPoint();
    const QSizeF cell = layer->cellSize();
    // The step is taken along the unturned axes and then mapped by the transform read before the
    // change. Without rotation, adding a column 25 wide at the left moves the binding point from x
    // 100 to 75; removing one moves it to 125.
    if (band == LeftBand)
        layer->setBindingPoint(t.map(QPointF(b.x() - step * cell.width(), b.y())));
    else if (band == BottomBand)
        layer->setBindingPoint(t.map(QPointF(b.x(), b.y() - step * cell.height())));
    if (columns)
        layer->setColumnCount(count + step);
    else
        layer->setRowCount(count + step);
    return true;
}

// The editing flag is set before the signal, so receivers already see it, and the map layer is
// updated last.
void MVGeometryAttributesEventHandler::edited(int objId, MVGeometryAttributesLayer *layer)
{
    layer->setEditing(true);
    emit geometryAttributesEdited(layer);
    if (MVObjectManager *manager = MVObjectManager::instance())
        manager->updateLayer(objId, MVNameSpace::Modify);
}

// Swaps the cursor at once, without waiting for a mouse move. It acts only when the move cursor is
// showing, that is, over a grid's inner area, and not during a drag.
void MVGeometryAttributesEventHandler::keyPressEvent(QKeyEvent *event)
{
    if (!dragLayer() && event->key() == Qt::Key_Control && m_cursorShape == MoveShape)
        setAllCursors(RotateShape);
}

void MVGeometryAttributesEventHandler::keyReleaseEvent(QKeyEvent *event)
{
    if (!dragLayer() && event->key() == Qt::Key_Control && m_cursorShape == RotateShape)
        setAllCursors(MoveShape);
}

void MVGeometryAttributesEventHandler::leaveEvent()
{
    resetCursors();
}

void MVGeometryAttributesEventHandler::windowDeactivateEvent()
{
    resetCursors();
}

// The arrow also stops the key handlers from swapping cursors, as they react only to the move and
// rotate shapes.
void MVGeometryAttributesEventHandler::resetCursors()
{
    setAllCursors(ArrowShape);
}

// The shape is recorded even without a view. Shapes other than RotateShape are cast straight to
// Qt::CursorShape, so their values must be Qt's own; RotateShape uses the pixmap cursor and must
// be tested first.
void MVGeometryAttributesEventHandler::setViewCursor(QGraphicsView *view, CursorShape shape)
{
    m_cursorShape = shape;
    if (!view)
        return;
    if (shape == RotateShape)
        view->viewport()->setCursor(m_rotateCursor);
    else
        view->viewport()->setCursor(Qt::CursorShape(shape));
}

void MVGeometryAttributesEventHandler::setAllCursors(CursorShape shape)
{
    // Set before the loop so that the shape is recorded even if the scene has no views.
    m_cursorShape = shape;
    for (QGraphicsView *view : scene()->views())
        setViewCursor(view, shape);
}
