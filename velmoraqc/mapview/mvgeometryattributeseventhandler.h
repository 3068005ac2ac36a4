#ifndef MVGEOMETRYATTRIBUTESEVENTHANDLER_H
#define MVGEOMETRYATTRIBUTESEVENTHANDLER_H

#include "mvsceneeventhandler.h"

#include <QCursor>
#include <QPointF>

class MVGeometryAttributesLayer;
class QGraphicsView;
class QPolygonF;
class QRect;

// Changes binning grids with the mouse: a drag inside a grid moves it, with Ctrl it turns the
// grid about its binding point; a double click on a border adds a row or column there, with
// Ctrl it removes one (never the last). Only the layers change: the window saves or drops the
// edits later.
//
// The pick areas are taken in the pixels of the view the event came from: 16 pixel bands
// centred on the grid's edges, and the inside 8 pixels clear of them. Visible grids are tried
// topmost first. Ctrl counts only without other modifiers.
class MVGeometryAttributesEventHandler : public MVSceneEventHandler
{
    Q_OBJECT

public:
    enum GridEditAction { Rotate, Move };
    enum Band { LeftBand, RightBand, TopBand, BottomBand };

    explicit MVGeometryAttributesEventHandler(GraphicsScene *scene);
    ~MVGeometryAttributesEventHandler() override;

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void leaveEvent() override;
    void windowDeactivateEvent() override;

    // The arrow cursor on every view.
    void resetCursors();
    // The rotate cursor: a 24 x 24 picture with its hot spot in the middle.
    static QCursor rotateCursor();
    // The grid's pick area in map coordinates as the view shows it; empty for an inside too
    // small to pick.
    static QPolygonF innerArea(const QGraphicsView *view, const MVGeometryAttributesLayer *layer);
    static QPolygonF bandArea(const QGraphicsView *view, const MVGeometryAttributesLayer *layer,
                              Band band);

signals:
    void objectActivated(int objId);
    void geometryAttributesEdited(MVGeometryAttributesLayer *layer);

private:
    enum CursorShape { ArrowShape = 0, MoveShape = 9, RotateShape = 25 };

    // The dragged grid's layer, found by its id on each event: a grid removed during a drag
    // ends the drag instead of leaving a dangling layer.
    MVGeometryAttributesLayer *dragLayer() const;
    void hover(QGraphicsView *view, const QPointF &pos, bool ctrl);
    // Adds or removes a row or column at the band; false when a removal would leave none.
    static bool changeAtBand(MVGeometryAttributesLayer *layer, Band band, bool remove);
    // Marks the grid edited, tells the pages and repaints it.
    void edited(int objId, MVGeometryAttributesLayer *layer);
    void setViewCursor(QGraphicsView *view, CursorShape shape);
    void setAllCursors(CursorShape shape);

    GridEditAction m_action = Move;
    QPointF m_lastScenePos;
    int m_objectId = -1;
    CursorShape m_cursorShape = ArrowShape;
    QCursor m_rotateCursor;
};

#endif // MVGEOMETRYATTRIBUTESEVENTHANDLER_H
