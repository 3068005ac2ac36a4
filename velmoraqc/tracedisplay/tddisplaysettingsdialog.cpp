/*
 * Lets the user edit the display settings and the amplitude range, with a histogram of the trace
 * amplitudes drawn above the two range ticks in the colours of the palette. The form's widgets
 * hold the edited values: setSettings fills them, settings reads them back, and Apply emits the
 * results. A new histogram, palette or range goes through updateHistogram, which fits the axis and
 * aligns the ticks, then through widgetTicksChanged, which recolours the bars and shades what lies
 * outside the ticks. A dragged tick enters at that second step. The header word names have to be
 * supplied before setSettings, which can only select words already listed.
 */
#include "tddisplaysettingsdialog.h"

#include "ui_tddisplaysettingsdialog.h"

#include "datasettracedatahistogram.h"
#include "fuzzycompare.h"
#include "histogramitem.h"
#include "interpolatedpalettedialog.h"
#include "limitsdialog.h"
#include "log10scaleengine.h"
#include "polygonitem.h"
#include "scaledraw.h"
#include "tickstransformation.h"

#include <QEvent>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>

#include <cmath>
#include <limits>

namespace {
// Also shared by the ticks' transformation and the plot's amplitude axis. Both need the same
// value, or a tick would no longer stand under the amplitude it marks.
const double Threshold = 0.001; // amplitudes within it stand at zero on the axis
const double Tolerance = 1e-20;
const int KeptEmptyBars = 3;
const QString PaletteFileFilter = QStringLiteral(
    "Trace Display (Velmora QC) palette files (*.dpl);;Text files (*.txt);;All files (*)");
const QString PaletteHeader = QStringLiteral("Trace Display (Velmora QC) Palette\r\n");

// The bars of the occupied part of the histogram with up to three empty ones on each side;
// none when no bar is occupied.
QVector<HistogramBar> keptBars(const DatasetTraceDataHistogram &histogram)
{
    // A histogram of n ranges needs n + 1 boundaries, since bar i runs from boundary i to boundary
    // i + 1.
    const int n = histogram.rangesCount();
    const QVector<float> bounds = histogram.boundaries();
    int first = n;
    int last = -1;
    for (int i = 0; i < n; ++i) {
        if (histogram.count(i) != 0) {
            first = qMin(first, i);
            last = i;
        }
    }
    QVector<HistogramBar> bars;
    // With 100 ranges of which 10 to 20 are occupied, bars 7 to 23 are kept. The bounds clamp this
    // to the histogram, so an occupied range 1 starts the result at bar 0.
    for (int i = qMax(0, first - KeptEmptyBars); i <= qMin(n - 1, last + KeptEmptyBars); ++i) {
        HistogramBar bar;
        bar.minimum = double(bounds.at(i));
        bar.maximum = double(bounds.at(i + 1));
        // The 64-bit count is capped before the cast, as a larger one would not fit the int of the
        // bar.
        bar.count = int(qMin<qint64>(histogram.count(i), std::numeric_limits<int>::max()));
        bars.append(bar);
    }
    return bars;
}

// Selects the entry of exactly that text; none when the box does not offer it.
void selectText(QComboBox *box, const QString &text)
{
    // findText gives -1 for an unknown word, and that index clears the selection rather than
    // leaving the previous word chosen.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Covers the amplitudes from one bound to the other over the full height of the bars. A hidden
// shade keeps its old polygon, which is set anew when it is next shown.
void setShade(PolygonItem *shade, bool visible, double from, double to, const QRectF &area)
{
    shade->setVisible(visible);
    if (visible)
        shade->setPolygon({ QPointF(from, area.y()), QPointF(to, area.y()),
                            QPointF(to, area.y() + area.height()),
                            QPointF(from, area.y() + area.height()) });
}
} // namespace

// State the form's widgets do not hold. The full histogram is kept so that it can be trimmed again
// on every update, while bars is the trimmed copy that is recoloured in place when a tick moves.
// The plot items are created in setupPlot and deleted by the dialog's destructor.
struct TDDisplaySettingsDialogPrivate
{
    QString palettePath;
    DatasetTraceDataHistogram histogram;
    HistogramItem *histogramItem = nullptr;
    PolygonItem *leftShadeItem = nullptr;
    PolygonItem *rightShadeItem = nullptr;
    QwtPlotGrid *grid = nullptr;
    QVector<HistogramBar> bars;
    TDDisplaySettingsDialog::DialogRunner runDialog;
};

TDDisplaySettingsDialog::TDDisplaySettingsDialog(QWidget *parent)
    : QDialog(parent)
    , m_form(new Ui::TDDisplaySettingsDialog)
    , d(new TDDisplaySettingsDialogPrivate)
{
    // Sub-dialogs run modally unless setDialogRunner replaces this.
    d->runDialog = [](QDialog *dialog) { return dialog->exec(); };
    m_form->setupUi(this);
    // These two connections make the group boxes exclude each other, since each slot sets the
    // other box to the opposite state.
    connect(m_form->pGroupBoxWiggle, &QGroupBox::toggled, this,
            &TDDisplaySettingsDialog::groubBoxWiggleChecked);
    connect(m_form->pGroupBoxColor, &QGroupBox::toggled, this,
            &TDDisplaySettingsDialog::groubBoxColorChecked);
    connect(m_form->pWidgetTicks, &TwoTicksWidget::tickMoved, this,
            &TDDisplaySettingsDialog::widgetTicksChanged);
    connect(m_form->pPushButtonEditPalette, &QPushButton::clicked, this,
            &TDDisplaySettingsDialog::pushButtonEditPaletteClicked);
    connect(m_form->pPushButtonEditAmplitudesRange, &QPushButton::clicked, this,
            &TDDisplaySettingsDialog::pushButtonEditAmplitudesRangeClicked);
    connect(m_form->pCheckBoxSymmetricallyTicks, &QCheckBox::toggled, this,
            &TDDisplaySettingsDialog::checkBoxSymmetricallyTicksChecked);
    connect(m_form->pPushButtonReset, &QPushButton::clicked, this,
            &TDDisplaySettingsDialog::pushButtonResetClicked);
    connect(m_form->pPushButtonApply, &QPushButton::clicked, this,
            &TDDisplaySettingsDialog::pushButtonApplyClicked);

    m_form->pWidgetTicks->setTransformation(new TicksLog10Transformation(Threshold));
    // setValue clamps to the range in force, so this has to be widened before setSettings puts a
    // gain in the box.
    m_form->pDoubleSpinBoxGain->setRange(1e-6, std::numeric_limits<double>::max() / 2);
    m_form->pComboBoxHorLinesColor->setCustomColorItemText(tr("Custom Color..."));
    // Creates the plot items that the tick and histogram handlers use without a null check, so it
    // has to run before any of them can be called.
    setupPlot();
}

// The items go before the plot, each detaching itself.
TDDisplaySettingsDialog::~TDDisplaySettingsDialog()
{
    // The plot is a child widget, destroyed only after this body by the base class. A Qwt plot
    // deletes items still attached to it, so removing them here keeps them from being deleted
    // twice.
    delete d->histogramItem;
    delete d->leftShadeItem;
    delete d->rightShadeItem;
    delete d->grid;
    delete d;
    // Frees only the structure of widget pointers; the widgets themselves belong to the dialog.
    delete m_form;
}

void TDDisplaySettingsDialog::setupPlot()
{
    QwtPlot *plot = m_form->pPlot;
    plot->canvas()->setCursor(Qt::ArrowCursor);
    plot->setCanvasBackground(palette().color(QPalette::Base));
    plot->setAxisFont(QwtPlot::yLeft, font());
    // The plot takes ownership of the scale draw and of the scale engines set below.
    plot->setAxisScaleDraw(QwtPlot::yLeft, new ScaleDraw);
    plot->setAxisScaleEngine(QwtPlot::yLeft, new QwtLogScaleEngine);
    plot->setAxisFont(QwtPlot::xBottom, font());
    QFont bold = font();
    bold.setWeight(75);
    QwtText title(tr("Amplitude"));
    title.setFont(bold);
    plot->setAxisTitle(QwtPlot::xBottom, title);
    plot->setAxisScaleEngine(QwtPlot::xBottom, new Log10ScaleEngine(Threshold));
    // Watches for the plot being shown, when eventFilter measures it again.
    plot->installEventFilter(this);

    // Outlined as the map's histogram: bars near zero take the palette's white.
    d->histogramItem = new HistogramItem;
    // Items with a higher z are drawn later: the grid at 0 lies behind the bars, and the shades at
    // 2 dim the bars they cover.
    d->histogramItem->setZ(1);
    d->histogramItem->attach(plot);
    const QColor shade(127, 127, 127, 177);
    for (PolygonItem **item : { &d->leftShadeItem, &d->rightShadeItem }) {
        *item = new PolygonItem;
        (*item)->setColor(shade);
        (*item)->setZ(2);
        (*item)->attach(plot);
    }
    d->grid = new QwtPlotGrid;
    d->grid->enableXMin(true);
    d->grid->enableYMin(true);
    d->grid->setMajorPen(QPen(Qt::gray, 1, Qt::DashLine));
    d->grid->setMinorPen(QPen(QColor(127, 127, 127, 77), 1, Qt::DashLine));
    d->grid->setZ(0);
    d->grid->attach(plot);
}

void TDDisplaySettingsDialog::setCurrentTabIndex(int index)
{
    m_form->pTabWidget->setCurrentIndex(index);
}

// The second sort word may be none: its first entry stands for the empty name.
void TDDisplaySettingsDialog::setHeaderWordNames(const QStringList &names)
{
    // The names are appended to what the boxes already hold, so this is meant to be called once.
    for (QComboBox *box : { m_form->pComboBoxHeaderWord1, m_form->pComboBoxHeaderWord2,
                            m_form->pComboBoxSortHeaderWord1 })
        box->addItems(names);
    m_form->pComboBoxSortHeaderWord2->addItems(QStringList(tr("None")) + names);
}

void TDDisplaySettingsDialog::setSettings(const TDDisplaySettings &settings)
{
    // Clearing a checked box turns the other on through the toggled slots, so if either was on,
    // wiggle is on after these two calls. Method 2 then checks the colour box, whose slot clears
    // wiggle.
    m_form->pGroupBoxWiggle->setChecked(false);
    m_form->pGroupBoxColor->setChecked(false);
    if (settings.visualizationMethod() == 1)
        m_form->pGroupBoxWiggle->setChecked(true);
    else if (settings.visualizationMethod() == 2)
        m_form->pGroupBoxColor->setChecked(true);
    m_form->pDoubleSpinBoxTraceDistance->setValue(settings.traceDistance());
    m_form->pDoubleSpinBoxTimeDistance->setValue(settings.timeDistance());
    m_form->pDoubleSpinBoxVerRulerStep->setValue(settings.timeRulerStep());
    m_form->pComboBoxHorLinesColor->setColor(settings.markingLinesColor());
    m_form->pCheckBoxShowHorLines->setChecked(settings.showMarkingLines());
    m_form->pDoubleSpinBoxGain->setValue(settings.gain());
    m_form->pCheckBoxApplyTrimming->setChecked(settings.applyTrimming());
    m_form->pCheckBoxApplyAntialiasing->setChecked(settings.applyAntialiasing());
    m_form->pWidgetPalette->setPalette(settings.palette());
    selectText(m_form->pComboBoxHeaderWord1, settings.firstHeaderWordName());
    m_form->pSpinBoxHeaderWordStep1->setValue(settings.firstHeaderWordStep());
    selectText(m_form->pComboBoxHeaderWord2, settings.secondHeaderWordName());
    m_form->pSpinBoxHeaderWordStep2->setValue(settings.secondHeaderWordStep());
    m_form->pCheckBoxShowHeaderWord2->setChecked(settings.showSecondHeaderWord());
    m_form->pCheckBoxApplySort->setChecked(settings.applySort());
    selectText(m_form->pComboBoxSortHeaderWord1, settings.firstSortHeaderWordName());
    // The empty name is handled apart because the entry that stands for it carries a visible text,
    // which a search for an empty string would not match.
    const QString second = settings.secondSortHeaderWordName();
    if (second.isEmpty())
        m_form->pComboBoxSortHeaderWord2->setCurrentIndex(0);
    else
        selectText(m_form->pComboBoxSortHeaderWord2, second);
}

TDDisplaySettings TDDisplaySettingsDialog::settings() const
{
    TDDisplaySettings settings;
    // Anything but a checked colour box is reported as wiggle, so the result is 1 or 2 and never
    // 0.
    settings.setVisualizationMethod(m_form->pGroupBoxColor->isChecked() ? 2 : 1);
    settings.setTraceDistance(m_form->pDoubleSpinBoxTraceDistance->value());
    settings.setTimeDistance(m_form->pDoubleSpinBoxTimeDistance->value());
    settings.setTimeRulerStep(m_form->pDoubleSpinBoxVerRulerStep->value());
    QColor lines = m_form->pComboBoxHorLinesColor->color();
    // The lines are always returned half transparent, the same alpha as in the default colour,
    // whatever alpha was passed to setSettings.
    lines.setAlpha(127);
    settings.setMarkingLinesColor(lines);
    settings.setShowMarkingLines(m_form->pCheckBoxShowHorLines->isChecked());
    settings.setGain(m_form->pDoubleSpinBoxGain->value());
    settings.setApplyTrimming(m_form->pCheckBoxApplyTrimming->isChecked());
    settings.setApplyAntialiasing(m_form->pCheckBoxApplyAntialiasing->isChecked());
    settings.setPalette(m_form->pWidgetPalette->palette());
    settings.setFirstHeaderWordName(m_form->pComboBoxHeaderWord1->currentText());
    settings.setFirstHeaderWordStep(m_form->pSpinBoxHeaderWordStep1->value());
    settings.setSecondHeaderWordName(m_form->pComboBoxHeaderWord2->currentText());
    settings.setSecondHeaderWordStep(m_form->pSpinBoxHeaderWordStep2->value());
    settings.setShowSecondHeaderWord(m_form->pCheckBoxShowHeaderWord2->isChecked());
    settings.setApplySort(m_form->pCheckBoxApplySort->isChecked());
    settings.setFirstSortHeaderWordName(m_form->pComboBoxSortHeaderWord1->currentText());
    // Both the first entry and no selection at all, index 0 or -1, give the empty name, meaning no
    // second sort key.
    settings.setSecondSortHeaderWordName(m_form->pComboBoxSortHeaderWord2->currentIndex() > 0
                                             ? m_form->pComboBoxSortHeaderWord2->currentText()
                                             : QString());
    return settings;
}

void TDDisplaySettingsDialog::setPalettePath(const QString &path)
{
    d->palettePath = path;
}

QString TDDisplaySettingsDialog::palettePath() const
{
    return d->palettePath;
}

// Goes through the check box, so a change of state runs checkBoxSymmetricallyTicksChecked and may
// move the ticks; setting the present state again does nothing.
void TDDisplaySettingsDialog::setSymmetricAmplitudes(bool symmetric)
{
    m_form->pCheckBoxSymmetricallyTicks->setChecked(symmetric);
}

bool TDDisplaySettingsDialog::symmetricAmplitudes() const
{
    return m_form->pCheckBoxSymmetricallyTicks->isChecked();
}

// Does not refit the axis itself. That happens at the next updateHistogram, for instance from
// setHistogram or when the plot is shown.
void TDDisplaySettingsDialog::setAmplitudeRange(float minimum, float maximum)
{
    m_form->pWidgetTicks->setLeftTickValue(minimum);
    m_form->pWidgetTicks->setRightTickValue(maximum);
}

float TDDisplaySettingsDialog::minimumAmplitude() const
{
    return float(m_form->pWidgetTicks->leftTickValue());
}

float TDDisplaySettingsDialog::maximumAmplitude() const
{
    return float(m_form->pWidgetTicks->rightTickValue());
}

void TDDisplaySettingsDialog::setHistogram(const DatasetTraceDataHistogram &histogram)
{
    d->histogram = histogram;
    updateHistogram();
}

void TDDisplaySettingsDialog::setDialogRunner(const DialogRunner &runner)
{
    d->runDialog = runner;
}

QwtPlot *TDDisplaySettingsDialog::plot() const
{
    return m_form->pPlot;
}

TwoTicksWidget *TDDisplaySettingsDialog::ticksWidget() const
{
    return m_form->pWidgetTicks;
}

bool TDDisplaySettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The margins of the ticks depend on the laid out canvas, so values computed while the plot
    // was hidden are worked out again once it appears. Returning true keeps the event from the
    // plot itself.
    if (watched == m_form->pPlot && event->type() == QEvent::Show) {
        updateHistogram();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Switching one box off switches the other on. The mutual calls end by themselves because toggled
// is emitted only on a real change: the second slot sets this box to the state it already has.
void TDDisplaySettingsDialog::groubBoxWiggleChecked(bool on)
{
    m_form->pGroupBoxColor->setChecked(!on);
    m_form->pPlot->replot();
}

void TDDisplaySettingsDialog::groubBoxColorChecked(bool on)
{
    m_form->pGroupBoxWiggle->setChecked(!on);
    m_form->pPlot->replot();
}

// Without an occupied bar the axis spans the present range (or -1 to 1), so the ticks stay
// usable.
void TDDisplaySettingsDialog::updateHistogram()
{
    if (d->histogram.rangesCount() == 0) {
        widgetTicksChanged();
        return;
    }
    TwoTicksWidget *ticks = m_form->pWidgetTicks;
    d->bars = keptBars(d->histogram);
    // The axis is symmetric about zero and reaches the farther end of the bars: bars from -3 to 8
    // give m = 8 and an axis from -8 to 8. A vanishing m would leave an axis of no width, hence
    // the fallback to 1.
    double m = qMax(std::abs(ticks->leftTickValue()), std::abs(ticks->rightTickValue()));
    if (!d->bars.isEmpty())
        m = qMax(std::abs(d->bars.first().minimum), std::abs(d->bars.last().maximum));
    if (fuzzyIsNull(m, Tolerance))
        m = 1.0;
    d->histogramItem->setData(d->bars);
    QwtPlot *plot = m_form->pPlot;
    plot->setAxisScale(QwtPlot::xBottom, -m, m);
    // The count axis is logarithmic and cannot begin at zero. Starting at 0.1 gives a bar of count
    // 1 a visible height of one decade, and the upper end is held to at least 1.
    plot->setAxisScale(QwtPlot::yLeft, 0.1, qMax(1.0, d->histogramItem->boundingRect().height()));
    // Replotting applies the new scales, which alignTicksWidget then reads through the canvas map.
    plot->replot();
    alignTicksWidget(m);
    ticks->setMinimum(-m);
    ticks->setMaximum(m);
    ticks->update();
    // Compares the distances of the ticks from their ends. With m = 8 and ticks at -3 and 5 they
    // are 5 and 3, so the range is no longer symmetric and the box is cleared; its slot then only
    // switches the symmetry mode off.
    if (!fuzzyCompare(m - ticks->rightTickValue(), ticks->leftTickValue() + m, Tolerance))
        m_form->pCheckBoxSymmetricallyTicks->setChecked(false);
    widgetTicksChanged();
}

// The canvas does not start at the left axis widget's width (layout spacing, canvas frame),
// so the margins are measured from the canvas's place in the plot.
void TDDisplaySettingsDialog::alignTicksWidget(double m)
{
    QwtPlot *plot = m_form->pPlot;
    // Brings the canvas geometry up to date first, as new axis labels can change the space left
    // for it.
    plot->updateLayout();
    const QwtScaleMap map = plot->canvasMap(QwtPlot::xBottom);
    const double canvasX = plot->canvas()->geometry().x();
    // Rounded to the nearest pixel. With the canvas at 50 and -m drawn at 4 inside it, the left
    // margin is 54; in a plot 600 wide with m drawn at 540, the right one is 600 - 590 = 10.
    const int left = int(std::floor(canvasX + map.transform(-m) + 0.5));
    const int right = int(std::floor(plot->width() - (canvasX + map.transform(m)) + 0.5));
    m_form->pWidgetLeftMargin->setFixedWidth(qMax(0, left));
    m_form->pWidgetRightMargin->setFixedWidth(qMax(0, right));
}

void TDDisplaySettingsDialog::widgetTicksChanged()
{
    const TwoTicksWidget *ticks = m_form->pWidgetTicks;
    const double left = ticks->leftTickValue();
    const double right = ticks->rightTickValue();
    const double k = 1.0 / (right - left);
    const Palette palette = m_form->pWidgetPalette->palette();
    for (HistogramBar &bar : d->bars) {
        // Maps the middle of the bar to a palette position from 0 at the left tick to 1 at the
        // right. With ticks at -2 and 2, a bar centred on 1 gets (1 + 2) / 4 = 0.75; bars beyond a
        // tick take the end colour.
        const double t = qBound(0.0, ((bar.minimum + bar.maximum) / 2 - left) * k, 1.0);
        bar.color = palette.colorAt(t);
    }
    // The item is given the bars again after each recolouring, and before updateShades asks it for
    // its bounding rectangle.
    d->histogramItem->setData(d->bars);
    updateShades();
    m_form->pPlot->replot();
}

void TDDisplaySettingsDialog::updateShades()
{
    const TwoTicksWidget *ticks = m_form->pWidgetTicks;
    const QRectF area = d->histogramItem->boundingRect();
    // A tick resting at its end excludes nothing, so its shade is hidden. On a range from -8 to 8
    // with the left tick at -3, the left shade runs from -8 to -3.
    setShade(d->leftShadeItem,
             !fuzzyCompare(ticks->leftTickValue(), ticks->minimum(), Tolerance), ticks->minimum(),
             ticks->leftTickValue(), area);
    setShade(d->rightShadeItem,
             !fuzzyCompare(ticks->rightTickValue(), ticks->maximum(), Tolerance),
             ticks->rightTickValue(), ticks->maximum(), area);
}

void TDDisplaySettingsDialog::checkBoxSymmetricallyTicksChecked(bool on)
{
    TwoTicksWidget *ticks = m_form->pWidgetTicks;
    ticks->setSymmetryMode(on);
    // Nothing needs moving when symmetry is switched off or the ticks already stand equally far
    // from their ends.
    if (!on
        || fuzzyCompare(ticks->leftTickValue() - ticks->minimum(),
                        ticks->maximum() - ticks->rightTickValue(), Tolerance))
        return;
    // The tick nearer to zero decides, so the range shrinks: -3 and 5 become -3 and 3. If that
    // tick is at zero, Threshold is used instead, so that the two ticks do not meet.
    double v = qMin(std::abs(ticks->leftTickValue()), std::abs(ticks->rightTickValue()));
    if (fuzzyIsNull(v, Tolerance))
        v = Threshold;
    ticks->setLeftTickValue(-v);
    ticks->setRightTickValue(v);
    ticks->update();
    widgetTicksChanged();
}

void TDDisplaySettingsDialog::pushButtonEditPaletteClicked()
{
    InterpolatedPaletteDialog dialog(this);
    dialog.setPalette(m_form->pWidgetPalette->palette());
    dialog.setPalettePath(d->palettePath);
    dialog.setPaletteFileFilter(PaletteFileFilter);
    dialog.setPaletteHeaderString(PaletteHeader);
    dialog.setWindowTitle(tr("Edit Palette"));
    // The new palette reaches the bars through the recolouring at the end of updateHistogram.
    if (d->runDialog(&dialog) == QDialog::Accepted) {
        m_form->pWidgetPalette->setPalette(dialog.palette());
        updateHistogram();
    }
    // Taken over even when the dialog is cancelled, unlike the palette.
    d->palettePath = dialog.palettePath();
}

void TDDisplaySettingsDialog::pushButtonEditAmplitudesRangeClicked()
{
    TwoTicksWidget *ticks = m_form->pWidgetTicks;
    LimitsDialog dialog(this);
    // The ends of the ticks bound what may be entered and also serve as the values to reset to, so
    // the dialog offers the span of the histogram axis.
    dialog.setRange(ticks->minimum(), ticks->maximum());
    dialog.setLimits(ticks->leftTickValue(), ticks->rightTickValue());
    dialog.setResetLimits(ticks->minimum(), ticks->maximum());
    dialog.setResetFlag(m_form->pCheckBoxSymmetricallyTicks->isChecked());
    dialog.setWindowTitle(tr("Edit Amplitudes Range"));
    if (d->runDialog(&dialog) != QDialog::Accepted)
        return;
    ticks->setLeftTickValue(dialog.leftLimit());
    ticks->setRightTickValue(dialog.rightLimit());
    // Clears the symmetry box if the limits entered are unequal: on a range from -8 to 8, limits
    // of -2 and 6 leave distances of 6 and 2.
    updateHistogram();
}

// Puts the defaults into the widgets and opens the ticks to the full range. No signal is emitted
// to apply them, so the display takes them over only through Apply.
void TDDisplaySettingsDialog::pushButtonResetClicked()
{
    setSettings(TDDisplaySettings());
    TwoTicksWidget *ticks = m_form->pWidgetTicks;
    ticks->setLeftTickValue(ticks->minimum());
    ticks->setRightTickValue(ticks->maximum());
    updateHistogram();
}

// The settings go out before the amplitude range, as two separate signals, and the dialog is not
// closed here.
void TDDisplaySettingsDialog::pushButtonApplyClicked()
{
    emit applySettings(settings());
    emit applyAmplitudeRange(minimumAmplitude(), maximumAmplitude());
}
