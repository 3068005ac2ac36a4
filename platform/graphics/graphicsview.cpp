#include "graphicsview.h"

#include "graphicslayer.h"
#include "graphicsscene.h"

#include <QGraphicsItem>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <memory>

namespace {

bool isUsable(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height()) && !rect.normalized().isEmpty();
}

// Scene-to-target scale of QGraphicsScene::render for each axis.
QSizeF renderScale(const QRectF &target, const QRectF &source, Qt::AspectRatioMode mode)
{
    double sx = target.width() / source.width();
    double sy = target.height() / source.height();
    if (mode == Qt::KeepAspectRatio)
        sx = sy = std::min(sx, sy);
    else if (mode == Qt::KeepAspectRatioByExpanding)
        sx = sy = std::max(sx, sy);
    return QSizeF(sx, sy);
}

// While it lives, the device-cached items that would be painted larger than the target paint
// straight onto it. Off screen nothing bounds an item's device cache to what is visible: a
// survey-wide layer at close zoom would get a pixmap of gigabytes, or none and stay blank. The
// margin is the one the view allows its own caches.
class BoundedCaches
{
public:
    BoundedCaches(const QGraphicsScene *scene, const QTransform &sceneToDevice,
                  const QSizeF &target)
    {
        const QSizeF limit = target * 1.2;
        for (QGraphicsItem *item : scene->items()) {
            if (item->cacheMode() != QGraphicsItem::DeviceCoordinateCache)
                continue;
            const QRectF device =
                (item->sceneTransform() * sceneToDevice).mapRect(item->boundingRect());
            if (!(device.width() <= limit.width() && device.height() <= limit.height())) {
                item->setCacheMode(QGraphicsItem::NoCache);
                m_items.append(item);
            }
        }
    }
    ~BoundedCaches()
    {
        for (QGraphicsItem *item : qAsConst(m_items))
            item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    }

    BoundedCaches(const BoundedCaches &) = delete;
    BoundedCaches &operator=(const BoundedCaches &) = delete;

private:
    QList<QGraphicsItem *> m_items;
};

} // namespace

struct GraphicsView::Private
{
    bool yUp = true;
    bool resizeFit = false;
    bool sized = false; // the viewport got its first size
    bool pending = false; // the request waits for a usable viewport
    QRectF rect; // visible scene rectangle
    QRectF requested; // last request, refitted on resize when resizeFit
    Qt::AspectRatioMode requestedMode = Qt::KeepAspectRatio;
    bool dragging = false;
    QPointF dragLast;
};

GraphicsView::GraphicsView(bool yUp, QWidget *parent)
    : QGraphicsView(parent)
    , d(new Private)
{
    d->yUp = yUp;
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

GraphicsView::~GraphicsView() = default;

bool GraphicsView::isYUp() const
{
    return d->yUp;
}

void GraphicsView::setScene(GraphicsScene *scene)
{
    QGraphicsView::setScene(scene);
}

GraphicsScene *GraphicsView::scene() const
{
    return qobject_cast<GraphicsScene *>(QGraphicsView::scene());
}

QRectF GraphicsView::sceneRect() const
{
    return QGraphicsView::scene() ? QGraphicsView::scene()->sceneRect() : QRectF();
}

void GraphicsView::setSceneRect(const QRectF &rect)
{
    if (QGraphicsView::scene())
        QGraphicsView::scene()->setSceneRect(rect);
}

void GraphicsView::setSceneRect(qreal x, qreal y, qreal w, qreal h)
{
    setSceneRect(QRectF(x, y, w, h));
}

QRectF GraphicsView::viewRect() const
{
    return d->rect;
}

void GraphicsView::setViewRect(const QRectF &rect, Qt::AspectRatioMode mode, bool)
{
    if (!isUsable(rect))
        return;
    d->requested = rect.normalized();
    d->requestedMode = mode;
    if (!d->sized || viewport()->width() <= 0 || viewport()->height() <= 0) {
        // Applied at the next resize, when the viewport has its size.
        d->rect = d->requested;
        d->pending = true;
        return;
    }
    showRect(d->requested, mode);
}

void GraphicsView::setResizeFit(bool on)
{
    d->resizeFit = on;
}

bool GraphicsView::isResizeFit() const
{
    return d->resizeFit;
}

QPointF GraphicsView::mapToSceneF(const QPointF &viewportPos) const
{
    return transform().inverted().map(viewportPos);
}

void GraphicsView::renderScene(QPainter *painter, const QRectF &target, const QRectF &source,
                               Qt::AspectRatioMode mode)
{
    QGraphicsScene *s = QGraphicsView::scene();
    if (!s || !painter)
        return;
    QRectF from = source.isNull() ? d->rect : source.normalized();
    QRectF to = target;
    if (to.isNull() && painter->device())
        to = QRectF(0, 0, painter->device()->width(), painter->device()->height());
    painter->save();
    if (d->yUp) {
        // Mirror the target so that larger y lands higher, as on screen.
        painter->translate(0, to.top() + to.bottom());
        painter->scale(1, -1);
    }
    // The scene's rectangle stands for a null source, as in the scene's own render.
    const QRectF shown = from.isNull() ? s->sceneRect() : from;
    std::unique_ptr<BoundedCaches> caches;
    if (isUsable(shown) && isUsable(to)) {
        const QSizeF scale = renderScale(to, shown, mode);
        caches.reset(new BoundedCaches(
            s, QTransform::fromScale(scale.width(), scale.height()) * painter->worldTransform(),
            painter->worldTransform().mapRect(to).size()));
    }
    s->render(painter, to, from, mode);
    painter->restore();
}

void GraphicsView::showRect(const QRectF &rect, Qt::AspectRatioMode mode)
{
    const QSizeF port = viewport()->size();
    QRectF shown = rect;
    if (mode != Qt::IgnoreAspectRatio && port.width() > 0 && port.height() > 0) {
        const double sx = port.width() / rect.width();
        const double sy = port.height() / rect.height();
        const double scale = mode == Qt::KeepAspectRatio ? std::min(sx, sy) : std::max(sx, sy);
        const QSizeF size(port.width() / scale, port.height() / scale);
        shown = QRectF(QPointF(), size);
        shown.moveCenter(rect.center());
    }
    applyRect(shown);
}

// Maps the rectangle exactly onto the viewport: the view's own scene rectangle equals it,
// so the base never needs a scroll range and keeps its offsets at zero.
void GraphicsView::applyRect(const QRectF &rect)
{
    const QSizeF port = viewport()->size();
    if (port.width() <= 0 || port.height() <= 0 || !isUsable(rect))
        return;
    const double sx = port.width() / rect.width();
    const double sy = port.height() / rect.height();
    const QTransform matrix = d->yUp
        ? QTransform(sx, 0, 0, -sy, -rect.left() * sx, rect.bottom() * sy)
        : QTransform(sx, 0, 0, sy, -rect.left() * sx, -rect.top() * sy);
    QGraphicsView::setSceneRect(rect);
    setTransform(matrix);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
    if (rect == d->rect)
        return;
    d->rect = rect;
    emit viewRectChanged(rect);
}

// Keeps the scale and the corner (or centre) given by alignment().
void GraphicsView::keepScaleOnResize()
{
    const QTransform old = transform();
    const double sx = std::abs(old.m11());
    const double sy = std::abs(old.m22());
    if (sx <= 0 || sy <= 0 || d->rect.isEmpty()) {
        showRect(d->requested, d->requestedMode);
        return;
    }
    const QSizeF port = viewport()->size();
    QRectF r(d->rect.topLeft(), QSizeF(port.width() / sx, port.height() / sy));
    const Qt::Alignment a = alignment();
    if (a & Qt::AlignLeft)
        r.moveLeft(d->rect.left());
    else if (a & Qt::AlignRight)
        r.moveRight(d->rect.right());
    else
        r.moveLeft(d->rect.center().x() - r.width() / 2);
    // Screen top is the larger y when y grows upwards.
    const bool keepScreenTop = a & Qt::AlignTop;
    const bool keepScreenBottom = a & Qt::AlignBottom;
    if ((keepScreenTop && !d->yUp) || (keepScreenBottom && d->yUp))
        r.moveTop(d->rect.top());
    else if ((keepScreenTop && d->yUp) || (keepScreenBottom && !d->yUp))
        r.moveBottom(d->rect.bottom());
    else
        r.moveTop(d->rect.center().y() - r.height() / 2);
    applyRect(r);
}

void GraphicsView::paintEvent(QPaintEvent *event)
{
    // The layers note whether Qt may cache only part of them in this paint.
    if (QGraphicsScene *shown = QGraphicsView::scene()) {
        const QTransform sceneToDevice = viewportTransform();
        for (QGraphicsItem *item : shown->items()) {
            if (item->cacheMode() != QGraphicsItem::DeviceCoordinateCache)
                continue;
            if (auto *layer = dynamic_cast<GraphicsLayer *>(item))
                layer->notePaint(sceneToDevice, viewport()->size());
        }
    }
    QGraphicsView::paintEvent(event);
}

void GraphicsView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if (viewport()->width() <= 0 || viewport()->height() <= 0)
        return;
    d->sized = true;
    if (d->requested.isNull())
        return;
    if (d->pending || d->resizeFit) {
        // Reported once: the fitted rectangle replaces the bare waiting request.
        d->pending = false;
        d->rect = QRectF();
        showRect(d->requested, d->requestedMode);
        return;
    }
    keepScaleOnResize();
}

template<typename Call> void GraphicsView::withoutBaseDrag(Call call)
{
    // The base hand drag moves scroll bars (which we do not use) and clears the scene's
    // selection on a click: run the base handling without it.
    const DragMode mode = dragMode();
    if (mode == ScrollHandDrag)
        QGraphicsView::setDragMode(NoDrag);
    call();
    if (mode == ScrollHandDrag)
        QGraphicsView::setDragMode(ScrollHandDrag);
}

void GraphicsView::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(false);
    withoutBaseDrag([this, event] { QGraphicsView::mousePressEvent(event); });
    if (dragMode() == ScrollHandDrag && event->button() == Qt::LeftButton && !event->isAccepted()) {
        d->dragging = true;
        d->dragLast = event->localPos();
        viewport()->setCursor(Qt::ClosedHandCursor);
        event->accept();
    }
}

void GraphicsView::mouseMoveEvent(QMouseEvent *event)
{
    if (d->dragging && (event->buttons() & Qt::LeftButton)) {
        const QPointF delta = mapToSceneF(d->dragLast) - mapToSceneF(event->localPos());
        d->dragLast = event->localPos();
        applyRect(d->rect.translated(delta));
    }
    QGraphicsView::mouseMoveEvent(event);
    emit mouseCursorChanged(mapToSceneF(event->localPos()));
}

void GraphicsView::mouseReleaseEvent(QMouseEvent *event)
{
    if (d->dragging && event->button() == Qt::LeftButton) {
        d->dragging = false;
        if (dragMode() == ScrollHandDrag)
            viewport()->setCursor(Qt::OpenHandCursor);
    }
    withoutBaseDrag([this, event] { QGraphicsView::mouseReleaseEvent(event); });
}

void GraphicsView::wheelEvent(QWheelEvent *event)
{
    // Zooming by wheel is the callers' (through event filters); never scroll.
    event->ignore();
}
