/*
 * Builds a page with two point layers and a grid between rulers, and turns keys and the mouse
 * wheel into zooming and panning. refill() hands the layers their files and then fits the scene
 * and the view to their common extent. The key slots start from the rectangle the view shows at
 * that moment; zoom steps also push it onto the zoom handler's history, while panning does not.
 * Wheel events reach the same zoom slots through an event filter on the viewport. The page owns
 * the widgets, and the preview deletes the page if nothing else has done so before.
 */
#include "hubpointspreview.h"

#include "hubdatasetpointslayer.h"
#include "hubdatasetpointszoomvalidator.h"
#include "hubspspointslayer.h"
#include "hubspspointszoomvalidator.h"

#include <fuzzycompare.h>
#include <geopointfile.h>
#include <graphicsscene.h>
#include <graphicsview.h>
#include <gridlayer.h>
#include <rectfunctions.h>
#include <ruler.h>
#include <rulermarker.h>
#include <zoomeventhandler.h>
#include <zoomlayer.h>

#include <QGridLayout>
#include <QPointer>
#include <QShortcut>
#include <QWheelEvent>

#include <memory>

namespace {
const double tolerance = 1e-20;
// A fraction of the visible width or height: a view 500 wide moves by 50 at a key press.
const double panStep = 0.1;
} // namespace

// The parts of one preview. The page may be destroyed before the preview, and the bare pointers to
// its widgets and layers then dangle.
struct HubPointsPreviewPrivate
{
    HubPointsPreview::Kind kind;
    // Becomes null when the page is destroyed elsewhere, which is how the destructor learns that
    // the view is gone too.
    QPointer<QWidget> page;
    GraphicsView *view = nullptr;
    // Compared by address alone: the tab widget may destroy the page, and with it the view, while
    // the preview still filters the viewport's last events.
    QWidget *viewport = nullptr;
    QShortcut *shortcuts[6] = {};
    Ruler *horizontalRuler = nullptr;
    Ruler *verticalRuler = nullptr;
    std::unique_ptr<HubPointsZoomValidator> validator;
    ZoomEventHandler *zoomHandler = nullptr;
    // Both rulers and the grid are given its address, so it has to outlive the page.
    RulerMarker marker;
    GridLayer *grid = nullptr;
    HubPointsLayer *first = nullptr;
    HubPointsLayer *second = nullptr;
};

HubPointsPreview::HubPointsPreview(Kind kind, QWidget *parent)
    : QObject(parent)
    , d(new HubPointsPreviewPrivate)
{
    d->kind = kind;
    d->page = new QWidget(parent);
    d->view = new GraphicsView(true, parent);
    d->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->viewport = d->view->viewport();
    // A scroll area gets its wheel events on the viewport, not on the view itself, so the filter
    // sits there.
    d->viewport->installEventFilter(this);

    // Keys and slots are paired by position, so the two arrays must keep the same order and
    // length.
    const int keys[] = { Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Up,
                         Qt::Key_Down, Qt::Key_Left,  Qt::Key_Right };
    void (HubPointsPreview::*triggered[])() = {
        &HubPointsPreview::zoomInTriggered, &HubPointsPreview::zoomOutTriggered,
        &HubPointsPreview::upTriggered,     &HubPointsPreview::downTriggered,
        &HubPointsPreview::leftTriggered,   &HubPointsPreview::rightTriggered
    };
    for (int i = 0; i < 6; ++i) {
        d->shortcuts[i] = new QShortcut(QKeySequence(keys[i]), d->view);
        // The keys work only while the view itself has the focus; otherwise the arrows would be
        // taken from other widgets of the window.
        d->shortcuts[i]->setContext(Qt::WidgetShortcut);
        connect(d->shortcuts[i], &QShortcut::activated, this, triggered[i]);
    }

    d->horizontalRuler = new Ruler(Qt::Horizontal, parent);
    d->horizontalRuler->setTickFormat(Ruler::MajorAndMinorTicks);
    d->horizontalRuler->setMarker(&d->marker);
    d->verticalRuler = new Ruler(Qt::Vertical, parent);
    d->verticalRuler->setSynchronizeWithRuler(true);
    d->verticalRuler->setRulerToSynchronize(d->horizontalRuler);
    d->verticalRuler->setMarker(&d->marker);

    auto *scene = new GraphicsScene(d->view);
    d->view->setScene(scene);
    auto *zoomLayer = new ZoomLayer;
    scene->addLayer(zoomLayer);
    // The validator has to exist before the handler, which is given a bare pointer to it.
    // zoomInTriggered() asks the same validator, so the keys and the wheel keep its limits as
    // well.
    if (kind == DatasetPreview)
        d->validator = std::make_unique<HubDatasetPointsZoomValidator>();
    else
        d->validator = std::make_unique<HubSpsPointsZoomValidator>();
    d->zoomHandler = new ZoomEventHandler(zoomLayer, d->validator.get(), scene);
    // As a child of the preview and not of the scene, the handler is still there when the page is
    // destroyed first.
    d->zoomHandler->setParent(this);
    d->zoomHandler->setEnabledProportionalScale(true);
    scene->addEventHandler(d->zoomHandler);

    // Adding the widgets to this layout makes the page their parent in place of the one they were
    // built with, so deleting the page deletes the view and both rulers.
    auto *layout = new QGridLayout(d->page);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->verticalRuler, 0, 0);
    layout->addWidget(d->view, 0, 1);
    layout->addWidget(d->horizontalRuler, 1, 1);

    d->grid = new GridLayer(&d->marker, &d->marker);
    d->grid->setUniformStep(true);
    d->grid->setPen(QPen(Qt::black));
    scene->addLayer(d->grid);

    // The symbols are swapped between the kinds: the first layer shows crosses for a dataset but
    // squares for SPS, and the second the other. The files given to refill() must follow this
    // order.
    if (kind == DatasetPreview) {
        d->first = new HubDatasetPointsLayer;
        d->first->setPointPixmap(HubPointsLayer::crossPixmap(Qt::red));
        d->second = new HubDatasetPointsLayer;
        d->second->setPointPixmap(HubPointsLayer::squarePixmap(Qt::blue));
    } else {
        d->first = new HubSpsPointsLayer;
        d->first->setPointPixmap(HubPointsLayer::squarePixmap(QColor(127, 0, 255)));
        d->second = new HubSpsPointsLayer;
        d->second->setPointPixmap(HubPointsLayer::crossPixmap(QColor(252, 15, 192)));
    }
    scene->addLayer(d->first);
    scene->addLayer(d->second);

    // The rulers follow the view through its signals, so the zoom and pan methods do not address
    // them.
    for (Ruler *ruler : { d->horizontalRuler, d->verticalRuler }) {
        connect(d->view, &GraphicsView::viewRectChanged, ruler, &Ruler::setRange);
        connect(d->view, &GraphicsView::mouseCursorChanged, ruler,
                QOverload<const QPointF &>::of(&Ruler::setCursor));
    }
}

HubPointsPreview::~HubPointsPreview()
{
    // The page, with the view, the scene and the layers that point at the shown files, goes
    // with the preview; the handler and its validator go with this record.
    if (d->page) {
        // The handler must leave the scene while the scene still exists. With the page gone the
        // view pointer is stale, and this step is skipped with the deletion.
        d->view->scene()->removeEventHandler(d->zoomHandler);
        delete d->page;
    }
    delete d;
}

QWidget *HubPointsPreview::page() const
{
    return d->page;
}

GraphicsView *HubPointsPreview::view() const
{
    return d->view;
}

ZoomEventHandler *HubPointsPreview::zoomHandler() const
{
    return d->zoomHandler;
}

HubPointsLayer *HubPointsPreview::firstLayer() const
{
    return d->first;
}

HubPointsLayer *HubPointsPreview::secondLayer() const
{
    return d->second;
}

GridLayer *HubPointsPreview::gridLayer() const
{
    return d->grid;
}

QRectF HubPointsPreview::extent() const
{
    const QRectF first = d->first->boundingRect();
    const QRectF second = d->second->boundingRect();
    // A layer without a file has a null rectangle, which leaves the union as it is.
    if (d->kind == DatasetPreview)
        return first | second;
    // An SPS file without points is left out of the extent.
    const bool firstHasPoints = d->first->pointFile() && d->first->pointFile()->count() > 0;
    // The count decides and not the rectangle, because boundingRect() grows the rectangle of an
    // empty file too.
    const bool secondHasPoints = d->second->pointFile() && d->second->pointFile()->count() > 0;
    if (firstHasPoints && secondHasPoints)
        return first | second;
    if (firstHasPoints)
        return first;
    if (secondHasPoints)
        return second;
    return QRectF(0, 0, 0, 0);
}

void HubPointsPreview::refill(GeoPointFile *first, GeoPointFile *second)
{
    // The remembered rectangles belong to the files shown before, so the history is emptied first.
    d->zoomHandler->reset();
    d->first->setPointFile(first);
    // modify() is needed even for the same file pointer: it drops the remembered placements and
    // takes the count and rectangle afresh.
    d->first->modify();
    d->second->setPointFile(second);
    d->second->modify();

    // The extent comes from the layers, so it is right only after both have their new files.
    const QRectF rect = quadrate(extent());
    d->grid->setRect(rect);
    d->grid->modify();
    d->view->setSceneRect(rect);
    d->view->setViewRect(d->view->sceneRect(), Qt::KeepAspectRatio, false);
}

void HubPointsPreview::pushZoom(const QRectF &visible, const QRectF &next)
{
    QStack<QRectF> history = d->zoomHandler->zoomRects();
    // The rectangle being left goes on top of the history, in a copy that is then handed back to
    // the handler.
    history.push(visible);
    d->zoomHandler->setZoomRects(history);
    d->view->setViewRect(next, Qt::KeepAspectRatio, false);
}

void HubPointsPreview::zoomInTriggered()
{
    const QRectF v = d->view->viewRect();
    // Half the size about the same centre: a view at (0, 0) of 400 x 200 becomes (100, 50) with
    // 200 x 100.
    const QRectF next(v.x() + v.width() / 4, v.y() + v.height() / 4, v.width() / 2, v.height() / 2);
    // A refused rectangle changes neither the view nor the history.
    if (d->validator->validate(next))
        pushZoom(v, next);
}

void HubPointsPreview::zoomOutTriggered()
{
    const QRectF s = d->view->sceneRect();
    const QRectF v = d->view->viewRect();
    // The whole scene shows already: the view is at least as wide and as high as the scene
    // (an exact fit included, which would otherwise add a history entry that changes nothing).
    if (!fuzzyLess(v.width(), s.width(), tolerance)
        && !fuzzyLess(v.height(), s.height(), tolerance))
        return;
    // Twice the size about the same centre, the reverse of a zoom in: (100, 50) with 200 x 100
    // becomes (0, 0) with 400 x 200.
    QRectF next(v.x() - v.width() / 2, v.y() - v.height() / 2, 2 * v.width(), 2 * v.height());
    // Only a rectangle larger than the scene both ways is cut back; one that exceeds it in a
    // single direction still has more to show in the other.
    if (fuzzyMore(next.width(), s.width(), tolerance)
        && fuzzyMore(next.height(), s.height(), tolerance)) {
        // Reduced to as wide or as high as the scene, about the view's centre.
        const double m = qMin(next.width() / s.width(), next.height() / s.height());
        // In a scene of 1000 x 1000 a view of 800 x 600 doubles to 1600 x 1200, so m is 1.2 and
        // the result about 1333 x 1000. setSize() keeps the top left corner, hence the centre is
        // saved before and restored after.
        const QPointF centre = next.center();
        next.setSize(next.size() / m);
        next.moveCenter(centre);
    }
    pushZoom(v, next);
}

void HubPointsPreview::pan(double dx, double dy)
{
    const QRectF v = d->view->viewRect();
    d->view->setViewRect(v.translated(dx * v.width(), dy * v.height()), Qt::KeepAspectRatio, true);
}

// Up goes to larger y, which suits coordinates that grow upwards, not Qt's usual downward axis.
void HubPointsPreview::upTriggered()
{
    pan(0, panStep);
}

void HubPointsPreview::downTriggered()
{
    pan(0, -panStep);
}

void HubPointsPreview::leftTriggered()
{
    pan(-panStep, 0);
}

void HubPointsPreview::rightTriggered()
{
    pan(panStep, 0);
}

bool HubPointsPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport may already be gone when late events arrive, so its address is compared but not
    // followed.
    if (watched == d->viewport && event->type() == QEvent::Wheel) {
        if (static_cast<QWheelEvent *>(event)->angleDelta().y() > 0)
            zoomInTriggered();
        else
            zoomOutTriggered();
        // The event ends here, so the view does not scroll as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
