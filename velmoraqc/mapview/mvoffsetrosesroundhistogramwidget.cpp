/*
 * Counts the records of one word by angle sector and offset ring and shows the counts as a
 * coloured rose. The setters only store values; update() reads both steps, calls count(), hands
 * the result to the rose and then refits the axes and the palette strip. A user's change of step
 * or palette runs update() first and emits the matching signal afterwards. The rose item holds the
 * palette, and the two input widgets hold the steps.
 */
#include "mvoffsetrosesroundhistogramwidget.h"

#include "mvbinninggridfiles.h"
#include "mvdialogrunner.h"
#include "mvgeometryattributesmanager.h"
#include "mvnamespace.h"
#include "mvroundhistogramitem.h"

#include <formhelpers.h>
#include <discretepalettedialog.h>
#include <fuzzycompare.h>
#include <geometryattributesnamespace.h>
#include <markedpalettelinewidget.h>
#include <palette.h>
#include <scaledraw.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_text.h>

#include <cmath>

struct MVOffsetRosesRoundHistogramWidgetPrivate
{
    QString word;
    MVRoundHistogramItem *rose = nullptr;
    QwtPlotGrid *grid = nullptr;

    QComboBox *angleStep = nullptr;
    QDoubleSpinBox *offsetStep = nullptr;
    MarkedPaletteLineWidget *paletteStrip = nullptr;
    QwtPlot *plot = nullptr;
    QPushButton *editPalette = nullptr;
};

using FormHelpers::named;

namespace {

// Each entry divides 360 without remainder, so the circle splits into whole sectors, such as 36 of
// them for 10 degrees.
const int AngleSteps[] = { 1, 2, 3, 4, 5, 6, 9, 10, 12, 15, 18, 20, 30, 36, 45, 60, 90, 180 };
const int DefaultAngleStep = 10;

} // namespace

MVOffsetRosesRoundHistogramWidget::MVOffsetRosesRoundHistogramWidget(QWidget *parent)
    : QMainWindow(parent)
    , d(new MVOffsetRosesRoundHistogramWidgetPrivate)
{
    // The connections need the widgets to exist. Their starting values are set here too, before
    // any connection, so filling the chooser does not call update() while the rose is still null.
    buildForm();
    connect(d->paletteStrip, &MarkedPaletteLineWidget::paletteWidgetDoubleClicked, this,
            &MVOffsetRosesRoundHistogramWidget::pushButtonEditPaletteClicked);
    connect(d->editPalette, &QPushButton::clicked, this,
            &MVOffsetRosesRoundHistogramWidget::pushButtonEditPaletteClicked);
    connect(d->angleStep, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MVOffsetRosesRoundHistogramWidget::comboBoxAngleStepCurrentIndexChanged);
    // Sent on Enter or loss of focus, so a half-typed number starts no recount over all the
    // records.
    connect(d->offsetStep, &QDoubleSpinBox::editingFinished, this,
            &MVOffsetRosesRoundHistogramWidget::doubleSpinBoxOffsetStepEditingFinished);
    setupPlot();
    delete statusBar();
}

MVOffsetRosesRoundHistogramWidget::~MVOffsetRosesRoundHistogramWidget()
{
    // Deleting an item detaches it from its plot, so the plot, destroyed later with the child
    // widgets, does not delete it a second time.
    delete d->rose;
    delete d->grid;
}

void MVOffsetRosesRoundHistogramWidget::buildForm()
{
    setWindowTitle(tr("MainWindow"));
    resize(800, 600);
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *title = named(new QLabel(tr("Traces count")), "pLabelTraceCount");
    QFont bold = font();
    bold.setWeight(75);
    title->setFont(bold);
    layout->addWidget(title);
    auto *line = named(new QFrame, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *steps = new QHBoxLayout;
    steps->addWidget(named(new QLabel(tr("Angle step:")), "label"));
    d->angleStep = named(new QComboBox, "pComboBoxAngleStep");
    // Written in the default locale, the same one angleStep() uses to read the text back.
    for (int step : AngleSteps)
        d->angleStep->addItem(QStringLiteral("%L1").arg(step));
    d->angleStep->setCurrentIndex(d->angleStep->findText(QStringLiteral("%L1").arg(DefaultAngleStep)));
    steps->addWidget(d->angleStep);
    steps->addWidget(named(new QLabel(QString(QChar(0x00B0))), "pLabelAngleStep"));
    steps->addWidget(named(new QLabel(tr("Offset step:")), "label_2"));
    d->offsetStep = named(new QDoubleSpinBox, "pDoubleSpinBoxOffsetStep");
    d->offsetStep->setDecimals(0);
    d->offsetStep->setRange(1.0, 100000.0);
    d->offsetStep->setSingleStep(100.0);
    d->offsetStep->setValue(100.0);
    steps->addWidget(d->offsetStep);
    steps->addWidget(named(new QLabel(tr("m")), "label_3"));
    steps->addStretch();
    layout->addLayout(steps);

    d->paletteStrip = named(new MarkedPaletteLineWidget, "pWidgetPalette");
    layout->addWidget(d->paletteStrip);
    d->plot = named(new QwtPlot, "pPlot");
    layout->addWidget(d->plot, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    d->editPalette = named(new QPushButton(tr("Edit Palette")), "pPushButtonEditPalette");
    buttons->addWidget(d->editPalette);
    layout->addLayout(buttons);
    setCentralWidget(central);
}

void MVOffsetRosesRoundHistogramWidget::setupPlot()
{
    QwtPlot *plot = d->plot;
    plot->setFocusPolicy(Qt::NoFocus);
    plot->setAutoReplot(true);
    plot->canvas()->setCursor(Qt::ArrowCursor);
    plot->canvas()->installEventFilter(this);
    // The class's own palette() hides the widget's and reads the rose, which does not exist yet,
    // hence the qualified call.
    plot->setCanvasBackground(QWidget::palette().color(QPalette::Base));
    QFont bold = font();
    bold.setWeight(75);
    for (int axis : { QwtPlot::yLeft, QwtPlot::xBottom }) {
        plot->setAxisFont(axis, font());
        QwtText title(tr("OFFSET [m]"));
        title.setFont(bold);
        plot->setAxisTitle(axis, title);
        plot->setAxisScaleDraw(axis, new ScaleDraw);
    }
    d->rose = new MVRoundHistogramItem;
    d->rose->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    d->rose->setZ(1.0);
    d->grid = new QwtPlotGrid;
    d->grid->setMajorPen(QPen(Qt::gray, 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    d->grid->setZ(0.0);
    d->rose->attach(plot);
    d->grid->attach(plot);
}

void MVOffsetRosesRoundHistogramWidget::setAttributeName(const QString &name)
{
    d->word = name;
}

void MVOffsetRosesRoundHistogramWidget::setPalette(const Palette &palette)
{
    d->rose->setPalette(palette);
}

void MVOffsetRosesRoundHistogramWidget::setAngleStep(double step)
{
    // Without the blocker the chooser would run update() and emit angleStepChanged() as if the
    // user had picked the step.
    const QSignalBlocker blocker(d->angleStep);
    int index = -1;
    // Converting a double outside int's range is undefined, so such values and NaN skip the
    // lookup. Fractions are cut off: 12.7 selects "12", while 7 is not on offer and selects "10".
    if (std::isfinite(step) && std::abs(step) < 1e9)
        index = d->angleStep->findText(QStringLiteral("%L1").arg(int(step)),
                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A stored step the chooser does not offer would leave no step at all.
    if (index < 0)
        index = d->angleStep->findText(QStringLiteral("%L1").arg(DefaultAngleStep));
    d->angleStep->setCurrentIndex(index);
}

void MVOffsetRosesRoundHistogramWidget::setOffsetStep(double step)
{
    const QSignalBlocker blocker(d->offsetStep);
    // The field clamps and rounds the value: 0 becomes 1 and 250.4 becomes 250.
    d->offsetStep->setValue(step);
}

Palette MVOffsetRosesRoundHistogramWidget::palette() const
{
    return d->rose->palette();
}

double MVOffsetRosesRoundHistogramWidget::angleStep() const
{
    // Text that does not parse gives 0, which max() lifts to 1 so that count() can divide by it.
    return std::max(1, QLocale().toInt(d->angleStep->currentText()));
}

double MVOffsetRosesRoundHistogramWidget::offsetStep() const
{
    return d->offsetStep->value();
}

// Both steps must be above zero. With steps of 10 degrees and 100, offset 250 at angle 95 falls
// into ring 2 and sector 9. The table has 37 columns, the last one for an angle of exactly 360, so
// the cell is 2 * 37 + 9 = 83; at the end 83 % 37 = 9 and 83 / 37 = 2 give the key (9, 2).
QMap<QPair<int, int>, int> MVOffsetRosesRoundHistogramWidget::count(const QString &word,
                                                                    double angleStep,
                                                                    double offsetStep)
{
    const GeoFormat cache = GeometryAttributesNameSpace::cacheFormat();
    const int offsetColumn = cache.index(QStringLiteral("Offset"));
    const int angleColumn = cache.index(QStringLiteral("Angle"));
    const float missing = -1e6f;
    // Dense while counting: sectors by rings grow as the farthest ring does.
    const int sectors = int(std::ceil(360.0 / angleStep)) + 1;
    QVector<int> table;
    int rings = 0;
    const auto add = [&](const QVector<QVariant> &record) {
        const double offset = record.at(offsetColumn).toDouble();
        if (fuzzyCompare(float(offset), missing))
            return;
        const double ring = std::trunc(offset / offsetStep);
        const double sector = std::trunc(record.at(angleColumn).toDouble() / angleStep);
        // Written as a negation so that NaN, for which these comparisons are false, is dropped
        // too. The limit on rings keeps the index within int: a million rings of 361 sectors, at a
        // 1-degree step, make 361 million cells.
        if (!(ring >= 0 && ring < 1e6 && sector >= 0 && sector < sectors))
            return;
        // Rings are the rows, so a farther ring only appends zeroed cells and the counts so far
        // keep their places.
        if (int(ring) >= rings) {
            rings = int(ring) + 1;
            table.resize(rings * sectors);
        }
        ++table[int(ring) * sectors + int(sector)];
    };
    MVBinningGridFiles::forEachCacheRun(word, [&](const QList<QVector<QVariant>> &run) {
        for (const QVector<QVariant> &record : run)
            add(record);
    });
    QMap<QPair<int, int>, int> counts;
    for (int k = 0; k < table.size(); ++k) {
        if (table.at(k) > 0)
            counts.insert(qMakePair(k % sectors, k / sectors), table.at(k));
    }
    return counts;
}

// Hides QWidget::update(), so a call on this class recounts instead of scheduling a repaint.
void MVOffsetRosesRoundHistogramWidget::update()
{
    if (d->word.isEmpty() || !MVGeometryAttributesManager::instance()->isOpen()) {
        setEnabled(false);
        d->rose->hide();
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    setEnabled(true);
    // The rose needs the same steps as count(), since the map's keys are sector and ring numbers,
    // not degrees or metres.
    d->rose->setAngleStep(angleStep());
    d->rose->setOffsetStep(offsetStep());
    d->rose->setData(count(d->word, angleStep(), offsetStep()));
    d->rose->setFont(font());
    d->rose->show();
    d->rose->itemChanged();
    rescaleAxes();
    d->paletteStrip->setPalette(d->rose->palette());
    d->paletteStrip->setRange(1.0, d->rose->maximumCount(),
                              int(d->rose->palette().picks().size() / 2));
    QApplication::restoreOverrideCursor();
}

// Gives both axes the same number of units per pixel, so circles stay round. The shorter canvas
// side shows exactly the rose's rectangle: 1000 by 1000 units on 800 by 400 pixels show 2000 units
// across and 1000 up, 2.5 units per pixel either way.
void MVOffsetRosesRoundHistogramWidget::rescaleAxes()
{
    const QRectF r = d->rose->boundingRect();
    const QWidget *canvas = d->plot->canvas();
    const double w = canvas->width();
    const double h = canvas->height();
    if (w <= 0 || h <= 0 || r.isEmpty())
        return;
    const QPointF c = r.center();
    if (w >= h) {
        const double half = w * r.height() / h / 2;
        d->plot->setAxisScale(QwtPlot::xBottom, c.x() - half, c.x() + half);
        d->plot->setAxisScale(QwtPlot::yLeft, r.y(), r.y() + r.height());
    } else {
        const double half = h * r.width() / w / 2;
        d->plot->setAxisScale(QwtPlot::yLeft, c.y() - half, c.y() + half);
        d->plot->setAxisScale(QwtPlot::xBottom, r.x(), r.x() + r.width());
    }
    d->plot->replot();
}

bool MVOffsetRosesRoundHistogramWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->plot->canvas() && event->type() == QEvent::Resize)
        rescaleAxes();
    return QMainWindow::eventFilter(watched, event);
}

void MVOffsetRosesRoundHistogramWidget::pushButtonEditPaletteClicked()
{
    DiscretePaletteDialog dialog(this);
    dialog.setPalette(d->rose->palette());
    dialog.setPaletteFileFilter(
        tr("Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)"));
    dialog.setPaletteHeaderString(MVNameSpace::paletteHeader());
    dialog.setWindowTitle(tr("Edit Palette"));
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    // With no word or no open store update() returns early, but the new palette is kept and still
    // signalled.
    d->rose->setPalette(dialog.palette());
    update();
    emit paletteChanged(dialog.palette());
}

void MVOffsetRosesRoundHistogramWidget::comboBoxAngleStepCurrentIndexChanged(int)
{
    update();
    emit angleStepChanged(angleStep());
}

// Leaving the field unchanged also ends the editing, so the same value can be counted and
// signalled again.
void MVOffsetRosesRoundHistogramWidget::doubleSpinBoxOffsetStepEditingFinished()
{
    update();
    emit offsetStepChanged(d->offsetStep->value());
}
