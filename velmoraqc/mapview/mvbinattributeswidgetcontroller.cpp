/*
 * Runs the window that shows one bin's attribute values and offset rose. A pick arrives in
 * binChanged, which clears the old bin through reset, marks the new one on the map, finds its
 * point in the grid's point file and uses the offsets in that point to read the attributes and
 * cache files. The point is kept in d->binPoint, so choosing another rose word in the combo box
 * only rereads the cache file. The grid's id lives in the map's bin object, not here, and is
 * looked up again for each rose.
 */
#include "mvbinattributeswidgetcontroller.h"
#include "ui_mvbinattributeswidget.h"

#include "mvbinattributeslayer.h"
#include "mvbinattributesobject.h"
#include "mvbinninggridfiles.h"
#include "mvcommongeometryattributessettings.h"
#include "mvgeometryattributesmanager.h"
#include "mvobjectmanager.h"
#include "mvoffsetroseitem.h"
#include "mvroles.h"

#include <dockwidget.h>
#include <geobinaryfile.h>
#include <geometryattributespoint.h>
#include <geopointfile.h>
#include <polygonfunctions.h>
#include <scaledraw.h>

#include <QEvent>
#include <QMainWindow>
#include <QSignalBlocker>

#include <qwt_plot_canvas.h>

#include <cmath>

namespace {

// A word with this value in the attributes file has none for the bin, and its cell keeps the
// dashes. Neighbouring doubles near 1e6 lie about 1e-10 apart, so the tolerance of 1e-20 amounts
// to an exact comparison.
const double MissingValue = -1e6;
const double Tolerance = 1e-20;

QString missingText()
{
    return MVBinAttributesWidgetController::tr("---");
}

// The name to show for a word: the format's real name, or the word's own name when the format does
// not list it.
QString displayName(const GeoFormat &format, const QString &name)
{
    const int index = format.index(name);
    return index >= 0 ? format.at(index).realName() : name;
}

} // namespace

struct MVBinAttributesWidgetControllerPrivate
{
    // The chosen bin's point, which carries its offsets into the attributes and cache files;
    // default-constructed while no bin is found.
    GeometryAttributesPoint binPoint;
    DockWidget *dock = nullptr;
    QWidget *content = nullptr;
    Ui::MVBinAttributesWidget ui;
    MVOffsetRoseItem *roseItem = nullptr;
    // Compared by address alone: the dock, deleted while the controller still filters, passes
    // the canvas's last events.
    QWidget *canvas = nullptr;
    // Names of the table's words, row by row.
    QStringList tableWords;
};

// Builds the whole window without a parent; install() later hands the dock to the main window. The
// connection to the object manager is made only if the manager already exists.
MVBinAttributesWidgetController::MVBinAttributesWidgetController(QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new MVBinAttributesWidgetControllerPrivate)
{
    d->dock = new DockWidget;
    d->dock->setWindowTitle(tr("Bin Attributes"));
    d->dock->setObjectName(QStringLiteral("BinAttributesToolBar"));
    // With no area allowed the dock cannot be docked by dragging and stays a floating window.
    d->dock->setAllowedAreas(Qt::NoDockWidgetArea);
    d->dock->resize(250, 150);
    d->content = new QWidget;
    d->dock->setWidget(d->content);
    d->ui.setupUi(d->content);
    QTableWidget *table = d->ui.pTableWidgetGeometryAttributes;
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    d->ui.pComboBoxOffsetRose->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(d->ui.pComboBoxOffsetRose, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MVBinAttributesWidgetController::comboBoxOffsetRoseCurrentIndexChanged);
    QwtPlot *plot = d->ui.pPlot;
    plot->setFocusPolicy(Qt::NoFocus);
    plot->setAutoReplot(true);
    plot->canvas()->setCursor(Qt::ArrowCursor);
    plot->setCanvasBackground(plot->palette().color(QPalette::Base));
    d->canvas = plot->canvas();
    // The plot's axis ranges depend on the canvas's shape, so each resize has to recompute them;
    // see eventFilter.
    d->canvas->installEventFilter(this);
    for (const int axis : { QwtPlot::yLeft, QwtPlot::xBottom }) {
        plot->setAxisFont(axis, d->content->font());
        plot->setAxisScaleDraw(axis, new ScaleDraw);
        // The narrow window keeps room between the labels of the round scale.
        plot->setAxisMaxMajor(axis, 4);
    }
    d->roseItem = new MVOffsetRoseItem;
    d->roseItem->setZ(0);
    d->roseItem->attach(plot);
    if (MVObjectManager *manager = MVObjectManager::instance())
        connect(manager, &MVObjectManager::aboutToRemoveObject, this,
                &MVBinAttributesWidgetController::aboutToRemoveObject);
}

MVBinAttributesWidgetController::~MVBinAttributesWidgetController()
{
    // Detached first, because a QwtPlot by default deletes the items still attached to it, and
    // this one is deleted here.
    d->roseItem->detach();
    delete d->roseItem;
    // Installed, the dock belongs to the main window.
    if (!d->dock->parent())
        delete d->dock;
    delete d;
}

DockWidget *MVBinAttributesWidgetController::dock() const
{
    return d->dock;
}

MVOffsetRoseItem *MVBinAttributesWidgetController::roseItem() const
{
    return d->roseItem;
}

// The dock has a parent only after the first call, so later calls change nothing but its
// visibility.
void MVBinAttributesWidgetController::install(QMainWindow *window, bool visible)
{
    if (!d->dock->parent()) {
        // The main window wants an area when adding a dock; the dock is hidden and made floating
        // at once, so it never settles there.
        window->addDockWidget(Qt::RightDockWidgetArea, d->dock);
        d->dock->hide();
        d->dock->setFloating(true);
        // Closing the window switches the mode off.
        connect(d->dock, SIGNAL(closed()), window, SLOT(binAttributesModeTriggered()));
    }
    setVisible(visible);
}

void MVBinAttributesWidgetController::setVisible(bool visible)
{
    d->dock->setVisible(visible);
}

void MVBinAttributesWidgetController::setModeActive(bool active)
{
    // One string serves both branches, so the text removed is the text that was appended.
    const QString hint = tr("Use left mouse button to choose bin");
    if (active)
        appendStatusBarText(hint);
    else
        removeStatusBarText(hint);
}

// Returning false lets the canvas handle its own events as usual; the filter only listens.
bool MVBinAttributesWidgetController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->canvas && event->type() == QEvent::Resize)
        rescalePlot();
    return false;
}

// Null without an object manager or while the map has no bin object, so callers check before use.
MVBinAttributesObject *MVBinAttributesWidgetController::binObject()
{
    MVObjectManager *manager = MVObjectManager::instance();
    return manager ? dynamic_cast<MVBinAttributesObject *>(manager->binAttributesObject())
                   : nullptr;
}

void MVBinAttributesWidgetController::forgetBin()
{
    MVBinAttributesObject *object = binObject();
    if (!object)
        return;
    // The id, the outline and the redraw go together: a stale id would let updateRose go on
    // reading the old grid.
    object->setGridObjectId(-1);
    object->binLayer()->setShown(false);
    updateLayer(object->id(), MVNameSpace::Modify);
}

// Rebuilds the table and the combo box from the store's current word parameters, so added or
// removed words appear at the next pick or when the mode is switched on. The bin is forgotten
// first because the rose update at the end looks up its grid.
void MVBinAttributesWidgetController::reset()
{
    forgetBin();
    d->binPoint = GeometryAttributesPoint();
    MVGeometryAttributesManager *store = MVGeometryAttributesManager::instance();
    const GeoFormat format = store->format();
    d->tableWords.clear();
    for (const GeometryAttributeWordParameters *word :
         MVGeometryAttributesManager::nonRoseWordParameters(store->parameters()))
        d->tableWords.append(word->name());
    QTableWidget *table = d->ui.pTableWidgetGeometryAttributes;
    table->setRowCount(d->tableWords.size());
    for (int row = 0; row < d->tableWords.size(); ++row) {
        for (int column = 0; column < 2; ++column) {
            // Cells left from an earlier reset are reused; only newly added rows need items.
            if (!table->item(row, column))
                table->setItem(row, column, new QTableWidgetItem);
        }
        table->item(row, 0)->setText(displayName(format, d->tableWords.at(row)));
        table->item(row, 1)->setText(missingText());
    }
    table->resizeColumnToContents(0);
    QComboBox *roses = d->ui.pComboBoxOffsetRose;
    {
        // Clearing and filling the box would fire currentIndexChanged midway, as the first item
        // added becomes current. The slot is called once by hand below instead, which also covers
        // an index that ends up unchanged.
        const QSignalBlocker blocker(roses);
        roses->clear();
        for (const GeometryAttributeWordParameters *word :
             MVGeometryAttributesManager::roseWordParameters(store->parameters()))
            roses->addItem(displayName(format, word->name()), word->name());
        roses->setCurrentIndex(roses->count() > 0 ? 0 : -1);
    }
    comboBoxOffsetRoseCurrentIndexChanged(roses->currentIndex());
}

// The outline is shown even if no point is found in the bin; the table then keeps its dashes.
void MVBinAttributesWidgetController::binChanged(int objId, QPolygonF binPolygon)
{
    // Everything is cleared before the new bin is set, so that a pick which stops early below
    // leaves no values of the previous bin.
    reset();
    MVBinAttributesObject *object = binObject();
    if (!object)
        return;
    object->setGridObjectId(objId);
    object->binLayer()->setBinPolygon(binPolygon);
    object->binLayer()->setShown(true);
    updateLayer(object->id(), MVNameSpace::Modify);
    MVObject *grid = MVObjectManager::instance()->object(objId);
    auto *files = grid && grid->type() == MVNameSpace::GeometryAttributesObject
        ? MVRoles::layer<MVBinningGridFiles>(grid)
        : nullptr;
    if (!files || !files->pointFile())
        return;
    // The file is searched by upright rectangle, which for a rotated grid reaches into
    // neighbouring bins: a 20 by 20 bin turned by 45 degrees has bounds of about 28.3 by 28.3. The
    // polygon test in the loop drops those extra points.
    const QRectF rect = binPolygon.boundingRect();
    const QPointF centre = rect.center();
    double nearest = 0.0;
    bool found = false;
    for (const GeoPoint &point : files->pointFile()->points(rect, 0.0, true)) {
        if (!polygonContainsPoint(binPolygon, point.coordinate()))
            continue;
        const QPointF delta = point.coordinate() - centre;
        // The squared distance is enough to compare: offsets (3, 4) and (1, 2) give 25 and 5, so
        // the second point wins. On a tie the first one stays.
        const double distance = QPointF::dotProduct(delta, delta);
        if (!found || distance < nearest) {
            d->binPoint = GeometryAttributesPoint(point);
            nearest = distance;
            found = true;
        }
    }
    if (!found)
        return;
    GeoBinaryFile *attributes = files->attributesFile();
    QTableWidget *table = d->ui.pTableWidgetGeometryAttributes;
    // Row numbers index tableWords, which reset filled in the same order. Without an attributes
    // file the loop does not run.
    for (int row = 0; attributes && row < d->tableWords.size(); ++row) {
        const QVariant value =
            attributes->value(d->binPoint.attributesFileOffset(), d->tableWords.at(row));
        if (value.isValid() && std::abs(value.toDouble() - MissingValue) > Tolerance)
            table->item(row, 1)->setText(QStringLiteral("%L1").arg(value.toDouble(), 0, 'f', 3));
    }
    // The update made by reset ran before the bin's grid and point were known.
    updateRose();
}

// The index is -1 when there are no rose words; the plot is then greyed out and its rose hidden.
void MVBinAttributesWidgetController::comboBoxOffsetRoseCurrentIndexChanged(int index)
{
    d->ui.pPlot->setEnabled(index >= 0);
    if (index < 0)
        hideRose();
    else
        updateRose();
}

// Shows the chosen word's rose for the current bin, or hides it when the grid, its files or the
// word's cache file are not to be had.
void MVBinAttributesWidgetController::updateRose()
{
    MVBinAttributesObject *object = binObject();
    MVObject *grid = object ? MVObjectManager::instance()->object(object->binIndex()) : nullptr;
    auto *files = grid && grid->type() == MVNameSpace::GeometryAttributesObject
        ? MVRoles::layer<MVBinningGridFiles>(grid)
        : nullptr;
    const int rose = d->ui.pComboBoxOffsetRose->currentIndex();
    const QString name = d->ui.pComboBoxOffsetRose->currentData().toString();
    GeoBinaryFile *cache = files && rose >= 0 ? files->cacheFile(name) : nullptr;
    if (!cache) {
        hideRose();
        return;
    }
    d->roseItem->setData(
        cache->data(d->binPoint.cacheFileOffset(rose), d->binPoint.cacheFileCount(rose)));
    // The rose in the colour the map draws the word's roses in.
    const auto *common = dynamic_cast<const MVCommonGeometryAttributesSettings *>(
        MVObjectManager::instance()->commonSettings(MVNameSpace::GeometryAttributesObject));
    d->roseItem->setPen(QPen(common ? common->offsetRoseColor(name) : QColor(Qt::black)));
    d->roseItem->show();
    d->roseItem->itemChanged();
    // The new data may have other bounds, so the axes are fitted again.
    rescalePlot();
}

void MVBinAttributesWidgetController::hideRose()
{
    d->roseItem->hide();
    d->roseItem->itemChanged();
}

// When the grid that holds the chosen bin goes, its bin goes with it; removal of other objects is
// ignored. The table stays empty until the next reset fills it.
void MVBinAttributesWidgetController::aboutToRemoveObject(int objId)
{
    MVBinAttributesObject *object = binObject();
    if (!object || object->binIndex() < 0 || object->binIndex() != objId)
        return;
    forgetBin();
    d->ui.pTableWidgetGeometryAttributes->setRowCount(0);
}

// Gives both axes the same number of units per pixel. The canvas's shorter side takes the rose's
// own extent and the longer side is widened about the centre. For a rose 200 by 200 on a canvas
// 200 wide and 400 high, half is 0.5 * 200 * 400 / 200 = 200, so y spans 400 units over 400 pixels
// and x 200 over 200.
void MVBinAttributesWidgetController::rescalePlot()
{
    QwtPlot *plot = d->ui.pPlot;
    const QRectF r = d->roseItem->boundingRect();
    const QPointF c = r.center();
    const double cw = plot->canvas()->width();
    const double ch = plot->canvas()->height();
    // A canvas not yet laid out may have no size, and the divisions below need one.
    if (cw <= 0 || ch <= 0)
        return;
    if (cw < ch) {
        const double half = 0.5 * r.width() * ch / cw;
        // The step of 0 leaves the choice of tick spacing to Qwt.
        plot->setAxisScale(QwtPlot::xBottom, r.left(), r.right(), 0);
        plot->setAxisScale(QwtPlot::yLeft, c.y() - half, c.y() + half, 0);
    } else {
        const double half = 0.5 * r.height() * cw / ch;
        // In a QRectF top() is the smaller y, so the axis still grows upwards.
        plot->setAxisScale(QwtPlot::yLeft, r.top(), r.bottom(), 0);
        plot->setAxisScale(QwtPlot::xBottom, c.x() - half, c.x() + half, 0);
    }
    plot->replot();
}
