/*
 * Turns mouse drags into zoom steps and keeps the rectangles to go back to. A left press stores
 * the start point, moves redraw the band on the layer, and the release hands the band to zoomIn,
 * which pushes the current view rectangle and shows the new one. Right and middle releases read
 * that history, and every view change goes through show.
 */
#include "zoomeventhandler.h"

#include "graphicsscene.h"
#include "graphicsview.h"
#include "zoomlayer.h"
#include "zoomvalidator.h"

#include <QGraphicsSceneMouseEvent>

ZoomEventHandler::ZoomEventHandler(ZoomLayer *layer, ZoomValidator *validator, GraphicsScene *scene)
    : SceneEventHandler(scene)
    , m_layer(layer)
    , m_validator(validator)
{ }

ZoomEventHandler::~ZoomEventHandler() = default;

void ZoomEventHandler::setEnabledProportionalScale(bool on)
{
    m_proportional = on;
}

bool ZoomEventHandler::isEnabledProportionalScale() const
{
    return m_proportional;
}

QStack<QRectF> ZoomEventHandler::zoomRects() const
{
    return m_rects;
}

void ZoomEventHandler::setZoomRects(const QStack<QRectF> &rects)
{
    m_rects = rects;
}

// Forgets the history and any band in progress; the view keeps its rectangle and changed is not
// emitted.
void ZoomEventHandler::reset()
{
    m_rects.clear();
    m_banding = false;
    if (m_layer)
        m_layer->clearBand();
}

void ZoomEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_banding = true;
    m_start = event->scenePos();
    event->accept();
}

void ZoomEventHandler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_banding || !(event->buttons() & Qt::LeftButton))
        return;
    if (m_layer)
        m_layer->setBand(QRectF(m_start, event->scenePos()));
}

void ZoomEventHandler::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsView *view = viewOf(event);
    switch (event->button()) {
    case Qt::LeftButton:
        if (!m_banding)
            return;
        m_banding = false;
        if (m_layer)
            m_layer->clearBand();
        zoomIn(view, QRectF(m_start, event->scenePos()));
        break;
    case Qt::RightButton:
        if (m_rects.isEmpty())
            return;
        // Zooming from A to B to C leaves [A, B]: a right release shows B and leaves [A], a middle
        // release would show A and empty the stack.
        show(view, m_rects.pop());
        break;
    case Qt::MiddleButton:
        if (m_rects.isEmpty())
            return;
        show(view, m_rects.first());
        m_rects.clear();
        break;
    default:
        break;
    }
}

GraphicsView *ZoomEventHandler::viewOf(QGraphicsSceneMouseEvent *event) const
{
    // A scene mouse event carries the viewport it came from, whose parent is the view; otherwise
    // the scene's first view is used.
    if (QWidget *port = event->widget()) {
        if (auto *view = qobject_cast<GraphicsView *>(port->parentWidget()))
            return view;
    }
    if (!scene())
        return nullptr;
    const QList<QGraphicsView *> views = scene()->views();
    return views.isEmpty() ? nullptr : qobject_cast<GraphicsView *>(views.first());
}

void ZoomEventHandler::show(GraphicsView *view, const QRectF &rect)
{
    if (view)
        view->setViewRect(rect, m_proportional ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    emit changed();
}

void ZoomEventHandler::zoomIn(GraphicsView *view, const QRectF &band)
{
    // A plain click, or a drag with no width or height, ends here and adds no history.
    if (!view || band.normalized().isEmpty())
        return;
    if (m_validator && !m_validator->validate(band))
        return;
    // Must come before show, which replaces the view's rectangle.
    m_rects.push(view->viewRect());
    show(view, band.normalized());
}
