/*
 * Shows how the values of one attribute are distributed, as a bar plot with two movable ticks that
 * mark the clip range. The setters store the source, name, range, palette and column count;
 * update() then recounts the values, sets the axes and lines the ticks up with the plot. User
 * actions either change the ticks and update, or are passed on as signals. The range lives in the
 * tick widget, which update(), the shading and the limits dialog all read. Offset rose words get
 * plain bars and a button for a round histogram instead of ticks.
 */
#include "mvattributeshistogramwidget.h"

#include "mvbinninggridfiles.h"
#include "mvdialogrunner.h"
#include "mvgeometryattributesmanager.h"
#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvpatternvalues.h"

#include <attributesdata.h>
#include <attributesformat.h>
#include <attributesnamespace.h>
#include <formhelpers.h>
#include <fuzzycompare.h>
#include <geobinaryfile.h>
#include <geometryattributesnamespace.h>
#include <geometryattributespoint.h>
#include <geopointfile.h>
#include <graphicslayer.h>
#include <limitsdialog.h>
#include <palette.h>
#include <polygonitem.h>
#include <scaledraw.h>
#include <ssattributesmanager.h>
#include <ssattributesquery.h>
#include <twotickswidget.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>

// The widget's state and its controls. sourceType picks where values come from: 1 is the geometry
// attributes, 2 the active pattern object, and other values the attribute records. The four plot
// items are deleted by the widget's destructor.
struct MVAttributesHistogramWidgetPrivate
{
    int sourceType = 0;
    QString attributeName;
    Palette palette;
    HistogramItem *bars = nullptr;
    PolygonItem *leftShade = nullptr;
    PolygonItem *rightShade = nullptr;
    QwtPlotGrid *grid = nullptr;

    QAction *editLimits = nullptr;
    QAction *resetLimits = nullptr;
    QComboBox *attributeNames = nullptr;
    QPushButton *showRoundHistogram = nullptr;
    QLabel *columnCountLabel = nullptr;
    QSpinBox *columnCount = nullptr;
    QWidget *plotLayoutWidget = nullptr;
    QWidget *leftMargin = nullptr;
    QWidget *rightMargin = nullptr;
    TwoTicksWidget *ticks = nullptr;
    QwtPlot *plot = nullptr;
};

using FormHelpers::named;

namespace {

// Kept as a float because the values are narrowed to float before they are compared with it.
const float GeometryMissingValue = -1e6f;

void countRecords(const QString &name, MVHistogramBins *bins)
{
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    // Column 0 of the query is the attribute itself and column 1 the user's unqualified flag; the
    // loop below reads them by these positions.
    const AttributesFormat format {
        AttributeWord(name, 2),
        AttributeWord(AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute),
                      8)
    };
    const float missing = AttributesData::blankValue().toFloat();
    QScopedPointer<SSAttributesQuery> query(store->select(format, 0, -1, true, false));
    // A null query counts nothing and leaves the bins empty.
    while (query && query->next()) {
        const AttributesData &record = query->current();
        bool number = false;
        const float value = record.value(0).toFloat(&number);
        // A word the store does not hold reads as its own name, not as a number.
        if (!number || fuzzyCompare(value, missing) || record.value(1).toBool())
            continue;
        bins->add(value);
    }
}

void countBins(const QString &name, MVHistogramBins *bins)
{
    // Rose words are read from the cache runs, where a record holds its value in the Offset
    // column; other geometry words are read from the grids' attribute files.
    if (MVAttributesHistogramWidget::isRoseWord(name)) {
        // The column is looked up once, before the runs are walked, as it is the same for all
        // records.
        const int offset =
            GeometryAttributesNameSpace::cacheFormat().index(QStringLiteral("Offset"));
        MVBinningGridFiles::forEachCacheRun(name, [&](const QList<QVector<QVariant>> &run) {
            for (const QVector<QVariant> &record : run) {
                const double value = record.at(offset).toDouble();
                if (!fuzzyCompare(float(value), GeometryMissingValue))
                    bins->add(value);
            }
        });
        return;
    }
    for (MVBinningGridFiles *grid : MVBinningGridFiles::readableGrids()) {
        // A grid without an attributes file is skipped, and the other grids still count.
        const GeoBinaryFile *values = grid->attributesFile();
        if (!values)
            continue;
        // The point supplies the offset of its record in the attributes file. Null and missing
        // values are left out, so they don't pile up in a column.
        for (const GeoPoint &point : grid->pointFile()->points()) {
            const QVariant value =
                values->value(GeometryAttributesPoint(point).attributesFileOffset(), name);
            if (!value.isNull() && !fuzzyCompare(value.toFloat(), GeometryMissingValue))
                bins->add(value.toDouble());
        }
    }
}

void countPattern(MVHistogramBins *bins)
{
    MVObjectManager *manager = MVObjectManager::instance();
    MVObject *object = manager ? manager->activePatternAttributesObject() : nullptr;
    // The layer may be of a kind that has no pattern values; the cast then gives null and the
    // histogram stays empty.
    const auto *pattern = object ? dynamic_cast<MVPatternValues *>(object->layer()) : nullptr;
    if (!pattern)
        return;
    // Pattern values go in through addClamped, unlike the other two sources, which use add.
    for (float value : pattern->values())
        bins->addClamped(value);
}

} // namespace

MVAttributesHistogramWidget::MVAttributesHistogramWidget(QWidget *parent)
    : QMainWindow(parent)
    , d(new MVAttributesHistogramWidgetPrivate)
{
    // The form comes first because the connections below need its widgets, and setupPlot() must
    // precede clear(), which hides the plot items.
    buildForm();
    connect(d->editLimits, &QAction::triggered, this,
            &MVAttributesHistogramWidget::actionEditLimitsTriggered);
    connect(d->resetLimits, &QAction::triggered, this,
            &MVAttributesHistogramWidget::actionResetLimitsTriggered);
    connect(d->attributeNames, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MVAttributesHistogramWidget::comboBoxAttributeNameCurrentIndexChanged);
    // editingFinished rather than valueChanged, so that typing 250 causes one recount and not one
    // per digit.
    connect(d->columnCount, &QSpinBox::editingFinished, this,
            &MVAttributesHistogramWidget::spinBoxColumnCountEditingFinished);
    connect(d->showRoundHistogram, &QPushButton::clicked, this,
            &MVAttributesHistogramWidget::showRoundHistogram);
    connect(d->ticks, &TwoTicksWidget::tickMoved, this,
            &MVAttributesHistogramWidget::widgetTicksTickMoved);
    setupPlot();
    delete statusBar();
    clear();
}

MVAttributesHistogramWidget::~MVAttributesHistogramWidget()
{
    // The items go while the plot still exists: a Qwt plot item detaches itself when deleted, and
    // the plot, a child widget, is destroyed later by the base class.
    delete d->bars;
    delete d->leftShade;
    delete d->rightShade;
    delete d->grid;
}

void MVAttributesHistogramWidget::buildForm()
{
    setWindowTitle(tr("MainWindow"));
    resize(424, 340);
    QMenu *edit = named(menuBar()->addMenu(tr("Edit")), "menuEdit");
    menuBar()->setObjectName(QStringLiteral("menubar"));
    d->editLimits = named(edit->addAction(tr("Edit Limits...")), "pActionEditLimits");
    d->resetLimits = named(edit->addAction(tr("Reset Limits")), "pActionResetLimits");

    auto *central = named(new QWidget, "centralwidget");
    auto *outer = named(new QGridLayout(central), "gridLayout_2");
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(named(new QLabel(tr("Attribute name:")), "label"), 0, 0);
    d->attributeNames = named(new QComboBox, "pComboBoxAttributeName");
    d->attributeNames->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(d->attributeNames, 0, 1);
    grid->addItem(new QSpacerItem(244, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    d->showRoundHistogram =
        named(new QPushButton(tr("Show Round Histogram")), "pPushButtonShowRoundHistogram");
    grid->addWidget(d->showRoundHistogram, 0, 3);
    d->columnCountLabel = named(new QLabel(tr("Columns count:")), "pLabelColumnCount");
    grid->addWidget(d->columnCountLabel, 1, 0);
    d->columnCount = named(new QSpinBox, "pSpinBoxColumnCount");
    d->columnCount->setRange(1, 1000);
    grid->addWidget(d->columnCount, 1, 1);
    outer->addLayout(grid, 0, 0);

    d->plotLayoutWidget = new QWidget;
    auto *plotLayout = named(new QVBoxLayout(d->plotLayoutWidget), "pLayoutPlot");
    plotLayout->setContentsMargins(0, 0, 0, 0);
    auto *strip = new QHBoxLayout;
    strip->setObjectName(QStringLiteral("horizontalLayout"));
    strip->setSpacing(0);
    d->leftMargin = named(new QWidget, "pWidgetLeftMargin");
    d->rightMargin = named(new QWidget, "pWidgetRightMargin");
    // The margins take no room until alignTicks() works out their widths.
    d->leftMargin->setMaximumWidth(0);
    d->rightMargin->setMaximumWidth(0);
    d->ticks = named(new TwoTicksWidget, "pWidgetTicks");
    d->ticks->setFocusPolicy(Qt::StrongFocus);
    strip->addWidget(d->leftMargin);
    strip->addWidget(d->ticks);
    strip->addWidget(d->rightMargin);
    plotLayout->addLayout(strip);
    d->plot = named(new QwtPlot, "pPlot");
    plotLayout->addWidget(d->plot);
    outer->addWidget(d->plotLayoutWidget, 1, 0);
    setCentralWidget(central);
    // The tab order runs from the attribute box to the column count and then the ticks; the plot
    // takes no focus.
    setTabOrder(d->attributeNames, d->columnCount);
    setTabOrder(d->columnCount, d->ticks);
}

void MVAttributesHistogramWidget::setupPlot()
{
    QwtPlot *plot = d->plot;
    plot->setFocusPolicy(Qt::NoFocus);
    plot->setAutoReplot(true);
    plot->canvas()->setCursor(Qt::ArrowCursor);
    plot->setCanvasBackground(palette().color(QPalette::Base));
    for (int axis : { QwtPlot::yLeft, QwtPlot::xBottom }) {
        plot->setAxisFont(axis, font());
        // Each axis needs its own scale draw, since the plot takes ownership of it.
        plot->setAxisScaleDraw(axis, new ScaleDraw);
    }
    d->bars = new HistogramItem;
    // The z values stack the items: grid at 0, bars at 1, shades at 2. The half-transparent grey
    // of the shades therefore dims the bars outside the clip range without hiding them.
    d->bars->setZ(1.0);
    d->leftShade = new PolygonItem;
    d->rightShade = new PolygonItem;
    for (PolygonItem *shade : { d->leftShade, d->rightShade }) {
        shade->setColor(QColor(127, 127, 127, 177));
        shade->setPen(Qt::NoPen);
        shade->setZ(2.0);
    }
    d->grid = new QwtPlotGrid;
    d->grid->setMajorPen(QPen(Qt::gray, 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    d->grid->setZ(0.0);
    for (QwtPlotItem *item :
         std::initializer_list<QwtPlotItem *> { d->bars, d->leftShade, d->rightShade, d->grid })
        item->attach(plot);
}

void MVAttributesHistogramWidget::setSourceType(int type)
{
    d->sourceType = type;
}

int MVAttributesHistogramWidget::sourceType() const
{
    return d->sourceType;
}

void MVAttributesHistogramWidget::setItems(const QStringList &names, const QStringList &texts)
{
    // Blocked so that refilling the box doesn't emit attributeNameChanged for a choice the user
    // never made.
    const QSignalBlocker blocker(d->attributeNames);
    d->attributeNames->clear();
    // The name is stored as item data behind the displayed text. If texts is shorter than names,
    // the remaining items show an empty text.
    for (int i = 0; i < names.size(); ++i)
        d->attributeNames->addItem(texts.value(i), names.at(i));
}

void MVAttributesHistogramWidget::setAttributeName(const QString &name)
{
    d->attributeName = name;
    {
        const QSignalBlocker blocker(d->attributeNames);
        // A name that isn't in the box gives index -1, which clears the selection, while the name
        // itself is still kept.
        d->attributeNames->setCurrentIndex(d->attributeNames->findData(
            name, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // Rose words count as special only for source 1. They lose the menu, margins and ticks, as no
    // clip range applies, and gain the round histogram button.
    const bool ordinary = !(d->sourceType == 1 && isRoseWord(name));
    menuBar()->setVisible(ordinary);
    d->leftMargin->setVisible(ordinary);
    d->rightMargin->setVisible(ordinary);
    d->ticks->setVisible(ordinary);
    d->showRoundHistogram->setVisible(!ordinary);
}

QString MVAttributesHistogramWidget::attributeName() const
{
    return d->attributeName;
}

void MVAttributesHistogramWidget::setRange(double minimum, double maximum)
{
    // Changes the ticks only; the bars follow at the next update(), so range, clip range and
    // palette can be set together before one recount.
    d->ticks->setMinimum(minimum);
    d->ticks->setMaximum(maximum);
}

void MVAttributesHistogramWidget::setClipRange(double left, double right)
{
    d->ticks->setLeftTickValue(left);
    d->ticks->setRightTickValue(right);
}

void MVAttributesHistogramWidget::setDecimals(int decimals)
{
    d->ticks->setDecimals(decimals);
}

void MVAttributesHistogramWidget::setPalette(const Palette &palette)
{
    d->palette = palette;
}

void MVAttributesHistogramWidget::setColumnCount(int count)
{
    const QSignalBlocker blocker(d->columnCount);
    // The spin box limits the value to 1 to 1000, so a count of 5000 becomes 1000.
    d->columnCount->setValue(count);
}

QVector<HistogramBar> MVAttributesHistogramWidget::bars() const
{
    // clear() hides the bars but leaves their old data in place, so visibility decides whether
    // there is anything to report.
    return d->bars->isVisible() ? d->bars->data() : QVector<HistogramBar>();
}

bool MVAttributesHistogramWidget::isRoseWord(const QString &name)
{
    const GeometryAttributeWordParameters *word =
        MVGeometryAttributesManager::instance()->parameters()[name];
    // A name without parameters counts as an ordinary word.
    return word && word->type() == GeometryAttributesNameSpace::OffsetRoseWord;
}

MVHistogramBins MVAttributesHistogramWidget::count(int sourceType, const QString &name,
                                                   double minimum, double maximum, int n)
{
    // The bins are set up with the range and column count first, and the chosen source then only
    // adds values to them.
    MVHistogramBins bins(minimum, maximum, n);
    if (sourceType == 1)
        countBins(name, &bins);
    else if (sourceType == 2)
        countPattern(&bins);
    else
        countRecords(name, &bins);
    return bins;
}

bool MVAttributesHistogramWidget::isUsable() const
{
    if (d->attributeName.isEmpty())
        return false;
    // Source 1 depends on the geometry attributes being open, all other sources on the attribute
    // record store.
    const bool open = d->sourceType == 1 ? MVGeometryAttributesManager::instance()->isOpen()
                                         : SSAttributesManager::instance(QString())->isOpen();
    // Equal ends would leave the columns without width, so such a range counts as unusable.
    return open && !fuzzyCompare(d->ticks->minimum(), d->ticks->maximum());
}

void MVAttributesHistogramWidget::setControlsEnabled(bool enabled)
{
    // The attribute box is left out on purpose of this list, so another attribute can still be
    // chosen while the rest is disabled.
    menuBar()->setEnabled(enabled);
    d->columnCountLabel->setEnabled(enabled);
    d->columnCount->setEnabled(enabled);
    d->plotLayoutWidget->setEnabled(enabled);
}

void MVAttributesHistogramWidget::clear()
{
    setControlsEnabled(false);
    d->showRoundHistogram->hide();
    d->leftMargin->hide();
    d->rightMargin->hide();
    d->ticks->hide();
    d->bars->hide();
    d->leftShade->hide();
    d->rightShade->hide();
}

void MVAttributesHistogramWidget::update()
{
    // Returns before the busy cursor is set, because override cursors are stacked and need one
    // restore for each set.
    if (!isUsable()) {
        clear();
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    setControlsEnabled(true);
    const double minimum = d->ticks->minimum();
    const double maximum = d->ticks->maximum();
    // The new data must be in place before the vertical axis is scaled, since its top is the
    // height of the bars' bounding rectangle.
    d->bars->setData(
        count(d->sourceType, d->attributeName, minimum, maximum, d->columnCount->value())
            .bars(d->palette));
    d->bars->show();
    d->plot->setAxisScale(QwtPlot::xBottom, minimum, maximum);
    d->plot->setAxisScale(QwtPlot::yLeft, 0.0, d->bars->boundingRect().height());
    if (d->sourceType == 1 && isRoseWord(d->attributeName)) {
        d->leftShade->hide();
        d->rightShade->hide();
    } else {
        // Also draws the shades and emits clipRangeChanged, so a slot that answers that signal by
        // calling update() directly would re-enter this method.
        alignTicks();
    }
    d->plot->replot();
    QApplication::restoreOverrideCursor();
}

void MVAttributesHistogramWidget::alignTicks()
{
    // Axes and layout are brought up to date first; otherwise the scale map and widths read below
    // would still belong to the previous range.
    d->plot->updateAxes();
    d->plot->updateLayout();
    const QwtScaleMap map = d->plot->canvasMap(QwtPlot::xBottom);
    // The left margin spans the vertical axis and the gap from the canvas edge to the minimum.
    // With an axis 40 pixels wide and the minimum at canvas position 3, it is 43. On the right, a
    // canvas of 300 with the maximum at 295 leaves 5.
    const int left =
        d->plot->axisWidget(QwtPlot::yLeft)->width() + qRound(map.transform(d->ticks->minimum()));
    const int right = d->plot->canvas()->width() - qRound(map.transform(d->ticks->maximum()));
    // Lifts the zero limit set in buildForm() before the widths are fixed; negative results are
    // cut to 0.
    d->leftMargin->setMaximumWidth(QWIDGETSIZE_MAX);
    d->rightMargin->setMaximumWidth(QWIDGETSIZE_MAX);
    d->leftMargin->setFixedWidth(qMax(0, left));
    d->rightMargin->setFixedWidth(qMax(0, right));
    d->leftMargin->show();
    d->rightMargin->show();
    d->ticks->show();
    d->ticks->update();
    // Called directly because the shades depend on the bars' new height even when no tick has
    // moved.
    widgetTicksTickMoved();
}

void MVAttributesHistogramWidget::widgetTicksTickMoved()
{
    // The shades run over the full height of the bars, from the outer edge to the tick. With bars
    // from 0 to 100 and ticks at 20 and 90, the left one covers 0 to 20 and the right one 90 to
    // 100.
    const QRectF r = d->bars->boundingRect();
    const double left = d->ticks->leftTickValue();
    const double right = d->ticks->rightTickValue();
    // A tick resting on its end of the range clips nothing, so its shade is hidden.
    if (!fuzzyCompare(left, d->ticks->minimum())) {
        d->leftShade->setPolygon({ r.topLeft(), QPointF(left, r.y()),
                                   QPointF(left, r.y() + r.height()), r.bottomLeft() });
        d->leftShade->show();
    } else {
        d->leftShade->hide();
    }
    if (!fuzzyCompare(right, d->ticks->maximum())) {
        d->rightShade->setPolygon({ QPointF(right, r.y()), r.topRight(), r.bottomRight(),
                                    QPointF(right, r.y() + r.height()) });
        d->rightShade->show();
    } else {
        d->rightShade->hide();
    }
    // Tells the plot that the items have changed; with auto replot on, this redraws it.
    d->leftShade->itemChanged();
    d->rightShade->itemChanged();
    emit clipRangeChanged(left, right);
}

void MVAttributesHistogramWidget::actionEditLimitsTriggered()
{
    LimitsDialog dialog(this);
    dialog.setDecimals(d->ticks->decimals());
    dialog.setRange(d->ticks->minimum(), d->ticks->maximum());
    dialog.setLimits(d->ticks->leftTickValue(), d->ticks->rightTickValue());
    // Reset in the dialog returns to the full range, not to the limits the dialog opened with.
    dialog.setResetLimits(d->ticks->minimum(), d->ticks->maximum());
    dialog.setWindowTitle(tr("Edit Limits"));
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    // Reached only after acceptance; a cancelled dialog leaves the ticks and bars alone.
    d->ticks->setLeftTickValue(dialog.leftLimit());
    d->ticks->setRightTickValue(dialog.rightLimit());
    update();
}

void MVAttributesHistogramWidget::actionResetLimitsTriggered()
{
    // Ticks at both ends mean no clipping, so the update that follows hides both shades.
    d->ticks->setLeftTickValue(d->ticks->minimum());
    d->ticks->setRightTickValue(d->ticks->maximum());
    update();
}

void MVAttributesHistogramWidget::comboBoxAttributeNameCurrentIndexChanged(int index)
{
    // Only announces the choice. The widget keeps its present name until setAttributeName() is
    // called, and an index of -1 sends an empty name.
    emit attributeNameChanged(d->attributeNames->itemData(index).toString());
}

void MVAttributesHistogramWidget::spinBoxColumnCountEditingFinished()
{
    // The bars are recounted before the signal goes out, so a receiver that calls bars() gets the
    // new columns.
    update();
    emit columnCountChanged(d->columnCount->value());
}

void MVAttributesHistogramWidget::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Recounts whenever the widget is shown, which picks up values and settings that changed while
    // it was hidden.
    update();
}

void MVAttributesHistogramWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu;
    QAction *edit = menu.addAction(tr("Edit Limits..."));
    QAction *reset = menu.addAction(tr("Reset Limits"));
    // exec() returns null when the menu is dismissed, and then neither branch runs.
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == edit)
        actionEditLimitsTriggered();
    else if (chosen == reset)
        actionResetLimitsTriggered();
}
