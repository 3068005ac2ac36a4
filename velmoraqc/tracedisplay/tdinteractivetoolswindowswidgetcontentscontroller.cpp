/*
 * Shows the windows fitter's results on two pages, spectra and signal/noise, each with a plot, a
 * table and export and copy actions. The constructor builds both pages without a parent, and the
 * show methods hand them to a stack. Filling runs one fit and spreads its result over the
 * amplitude display, the curves and the table rows, matching window ids with result lists by
 * position. The text exports run a fit of their own, but the signal/noise text takes its rows from
 * the plot's bottom axis, so that page has to be filled first.
 */
#include "tdinteractivetoolswindowswidgetcontentscontroller.h"

#include "datasetnamespace.h"
#include "fuzzycompare.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolstextexport.h"
#include "tdinteractivetoolswindowsdatafitter.h"
#include "tdwindowsobject.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

namespace {

// An id without a window object gives an empty name, so callers still write its row or column and
// later windows keep their places.
QString windowName(int id)
{
    const TDWindowsObject *window = TDInteractiveToolsWindowsDataFitter::windowObject(id);
    return window ? window->name() : QString();
}

// A range of x values that grows to hold every range given to it.
struct Range
{
    // Until the first add the bounds are placeholders and stay out of the comparison: a first
    // range of 40 to 60 would otherwise become 0 to 60.
    bool set = false;
    double low = 0.0, high = 0.0;
    // Expects first to be no greater than last. Adding 10 to 20 and then 5 to 15 leaves 5 to 20.
    void add(double first, double last)
    {
        low = set ? std::min(low, first) : first;
        high = set ? std::max(high, last) : last;
        set = true;
    }
};

// Cells fill the columns from 0, so their order must match the headers; the table owns the new
// items.
void appendRow(QTableWidget *table, const QStringList &cells)
{
    const int row = table->rowCount();
    table->setRowCount(row + 1);
    for (int column = 0; column < cells.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
}

} // namespace

// The widgets can be destroyed together with the stack that holds their page, so QPointer members
// turn null then. Plot items are no QObjects and cannot be followed that way; the pointer to their
// plot tells whether they may still be touched.
struct TDInteractiveToolsWindowsWidgetContentsController::Private
{
    QPointer<QWidget> spectrumPage, signalNoisePage;
    QPointer<QCheckBox> separate;
    QPointer<QwtPlot> spectrumPlot, signalNoisePlot;
    QPointer<QTableWidget> attributesTable, averagesTable;
    QwtPlotItem *spectrumGrid = nullptr, *signalNoiseGrid = nullptr;
    QList<QwtPlotItem *> spectrumCurves, signalNoiseCurves;
};

TDInteractiveToolsWindowsWidgetContentsController::
    TDInteractiveToolsWindowsWidgetContentsController(QObject *parent)
    : TDInteractiveToolsWidgetContentsController(parent)
    , d(new Private)
{
    using C = TDInteractiveToolsWindowsWidgetContentsController;
    d->spectrumPage =
        buildPage(tr("Amplitude"), tr("Frequency [Hz]"), tr("Attributes"),
                  tr("Window Name;Spectrum Width;Dominant Frequency;Low Cut "
                     "Frequency;High Cut Frequency"),
                  true, &C::actionExportSpectrumTriggered, &C::actionCopySpectrumTriggered);
    d->signalNoisePage =
        buildPage(tr("SignalNoise"), tr("Trace Number"), tr("Average Values"),
                  tr("Window Name;Average Value"), false, &C::actionExportSignalNoiseTriggered,
                  &C::actionCopySignalNoiseTriggered);
}

TDInteractiveToolsWindowsWidgetContentsController::
    ~TDInteractiveToolsWindowsWidgetContentsController()
{
    // Plot items go before the pages, because a Qwt plot by default deletes what is still attached
    // to it and the raw pointers would then dangle.
    clearCurves(&d->spectrumCurves, true);
    clearCurves(&d->signalNoiseCurves, false);
    deleteItem(d->spectrumGrid, d->spectrumPlot);
    deleteItem(d->signalNoiseGrid, d->signalNoisePlot);
    deleteUnplacedPage(d->spectrumPage);
    deleteUnplacedPage(d->signalNoisePage);
    delete d;
}

// Holds 19 colours, built on the first call. Callers take the index modulo the size, so window
// positions 0 and 19 are both black.
const QStringList &TDInteractiveToolsWindowsWidgetContentsController::curveColors()
{
    static const QStringList colors = {
        "#000000", "#FF0000", "#00FF00", "#0000FF", "#808080", "#800000", "#804040",
        "#FF8080", "#FFFF80", "#FFFF00", "#FF8040", "#FF8000", "#80FF80", "#80FF00",
        "#80FFFF", "#00FFFF", "#004080", "#0080FF", "#0080C0",
    };
    return colors;
}

// The checkBox flag does more than add the box: it also decides whether the plot, grid and table
// are stored as those of the spectrum page or of the signal/noise page.
QWidget *TDInteractiveToolsWindowsWidgetContentsController::buildPage(
    const QString &leftTitle, const QString &bottomTitle, const QString &tableTab,
    const QString &headers, bool checkBox,
    void (TDInteractiveToolsWindowsWidgetContentsController::*exportSlot)(),
    void (TDInteractiveToolsWindowsWidgetContentsController::*copySlot)())
{
    // The page has no parent until a stack takes it; actions, check box and tabs are its children
    // and are destroyed with it.
    auto *page = new QWidget;
    auto *exportAction = new QAction(tr("Export..."), page);
    auto *copyAction = new QAction(tr("Copy..."), page);
    copyAction->setShortcut(QKeySequence::Copy);
    connect(exportAction, &QAction::triggered, this, exportSlot);
    connect(copyAction, &QAction::triggered, this, copySlot);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(makeMenuBar(page, { exportAction }, { copyAction }));
    if (checkBox) {
        d->separate = new QCheckBox(tr("Separate graphics on windows"), page);
        connect(d->separate, &QCheckBox::toggled, this,
                &TDInteractiveToolsWindowsWidgetContentsController::checkBoxAllWindowsToggled);
        auto *row = new QHBoxLayout;
        row->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
        row->addWidget(d->separate);
        layout->addLayout(row);
    }
    auto *tabs = new QTabWidget(page);
    QwtPlot *plot = makePlot(tabs, leftTitle, bottomTitle);
    auto *table = new QTableWidget(tabs);
    styleTable(table, headers);
    tabs->addTab(plot, tr("Graphics"));
    tabs->addTab(table, tableTab);
    layout->addWidget(tabs);
    if (checkBox) {
        d->spectrumPlot = plot;
        d->spectrumGrid = makeGrid(plot);
        d->attributesTable = table;
    } else {
        d->signalNoisePlot = plot;
        d->signalNoiseGrid = makeGrid(plot);
        d->averagesTable = table;
    }
    return page;
}

// An unchecked cast: the base class must hold a windows fitter. The fill and text methods use the
// result without a null test, so it has to be set before they run.
TDInteractiveToolsWindowsDataFitter *
TDInteractiveToolsWindowsWidgetContentsController::fitter() const
{
    return static_cast<TDInteractiveToolsWindowsDataFitter *>(dataFitter());
}

void TDInteractiveToolsWindowsWidgetContentsController::showSpectrum(QStackedWidget *stack)
{
    showPage(stack, d->spectrumPage);
}

void TDInteractiveToolsWindowsWidgetContentsController::showSignalNoise(QStackedWidget *stack)
{
    showPage(stack, d->signalNoisePage);
}

void TDInteractiveToolsWindowsWidgetContentsController::showHeaderAmplitudes(QStackedWidget *) { }

QWidget *TDInteractiveToolsWindowsWidgetContentsController::spectrumPage() const
{
    return d->spectrumPage;
}

QWidget *TDInteractiveToolsWindowsWidgetContentsController::signalNoisePage() const
{
    return d->signalNoisePage;
}

// The spectrum flag must name the plot the curves belong to, since that pointer decides whether
// they can be detached. Emptying the list keeps the next fill and the destructor from reaching
// deleted items.
void TDInteractiveToolsWindowsWidgetContentsController::clearCurves(QList<QwtPlotItem *> *curves,
                                                                    bool spectrum)
{
    const QPointer<QwtPlot> &plot = spectrum ? d->spectrumPlot : d->signalNoisePlot;
    for (QwtPlotItem *curve : qAsConst(*curves)) {
        if (plot)
            curve->detach();
        deleteItem(curve, plot);
    }
    curves->clear();
}

// One fit serves amplitude, spectra and signal/noise, so all three show the same state of the
// windows.
void TDInteractiveToolsWindowsWidgetContentsController::fillContents()
{
    setAmplitudeType(parameters()->amplitudeType());
    const TDInteractiveToolsResult result = fitter()->fit();
    setAmplitudeValue(result.amplitude);
    fillSpectrum(result);
    fillSignalNoise(result);
}

// In separate mode position n picks the window id, the colour and the entry of each result list;
// otherwise position 0 holds the values of all windows together.
void TDInteractiveToolsWindowsWidgetContentsController::fillSpectrum(
    const TDInteractiveToolsResult &r)
{
    clearCurves(&d->spectrumCurves, true);
    QTableWidget *table = d->attributesTable;
    table->setRowCount(0);
    const int decimals = parameters()->spectrumDecimals();
    const float blank = TDInteractiveToolsDataFitter::blankValue();
    // Gives the four attributes in the order of the table columns after the name. A list too short
    // for i yields the blank value instead of an access out of range.
    const auto values = [&](int i) {
        return QStringList { valueText(r.spectrumWidths.value(i, blank), decimals),
                             valueText(r.dominantFrequencies.value(i, blank), decimals),
                             valueText(r.lowCutFrequencies.value(i, blank), decimals),
                             valueText(r.highCutFrequencies.value(i, blank), decimals) };
    };
    QwtPlot *plot = d->spectrumPlot;
    if (fitter()->isSeparate()) {
        table->verticalHeader()->show();
        table->showColumn(0);
        const QList<int> ids = fitter()->windowIds();
        Range range;
        for (int n = 0; n < ids.size(); ++n) {
            const QString name = windowName(ids.at(n));
            const QColor color(curveColors().at(n % curveColors().size()));
            const QPolygonF spectrum = r.spectra.value(n);
            // A window without a spectrum draws nothing but still gets its table row. Later
            // windows keep their colours, which depend on n and not on the number of curves drawn.
            if (!spectrum.isEmpty()) {
                range.add(spectrum.first().x(), spectrum.last().x());
                QwtPlotCurve *curve = makeCurve(plot, tr("- %1").arg(name), color, false);
                curve->setSamples(spectrum);
                QwtPlotCurve *width = makeCurve(plot, QString(), color, true, false);
                width->setSamples(r.spectrumWidthMarkers.value(n));
                QwtPlotCurve *dominant = makeCurve(plot, QString(), color, true, false);
                dominant->setSamples(r.dominantFrequencyMarkers.value(n));
                d->spectrumCurves << curve << width << dominant;
            }
            appendRow(table, QStringList { name } + values(n));
        }
        // The bounds span the spectra of all windows drawn; a step of 0 leaves the tick distance
        // to Qwt.
        plot->setAxisScale(QwtPlot::xBottom, range.low, range.high, 0);
    } else {
        QwtPlotCurve *curve =
            makeCurve(plot, tr("- magnitude of averaged spectrum"), Qt::black, false);
        QwtPlotCurve *width = makeCurve(plot, tr("- spectrum width"), Qt::blue, true);
        QwtPlotCurve *dominant = makeCurve(plot, tr("- dominant frequency"), Qt::red, true);
        d->spectrumCurves << curve << width << dominant;
        if (!r.spectra.isEmpty()) {
            curve->setSamples(r.spectra.first());
            width->setSamples(r.spectrumWidthMarkers.value(0));
            dominant->setSamples(r.dominantFrequencyMarkers.value(0));
            if (!r.spectra.first().isEmpty())
                plot->setAxisScale(QwtPlot::xBottom, r.spectra.first().first().x(),
                                   r.spectra.first().last().x(), 0);
            // One row stands for all windows, so its number and name column are hidden. The empty
            // first cell keeps the values in columns 1 to 4; separate mode shows both again.
            table->verticalHeader()->hide();
            table->hideColumn(0);
            appendRow(table, QStringList { QString() } + values(0));
        }
    }
    plot->replot();
}

// A window can have several curves, each paired by index k with its average line. They share the
// window's name and colour, and the table gets one row with one average.
void TDInteractiveToolsWindowsWidgetContentsController::fillSignalNoise(
    const TDInteractiveToolsResult &r)
{
    clearCurves(&d->signalNoiseCurves, false);
    QTableWidget *table = d->averagesTable;
    table->setRowCount(0);
    QwtPlot *plot = d->signalNoisePlot;
    const int decimals = parameters()->signalNoiseDecimals();
    const float blank = TDInteractiveToolsDataFitter::blankValue();
    const QList<int> ids = fitter()->windowIds();
    Range range;
    for (int n = 0; n < ids.size(); ++n) {
        const QString name = windowName(ids.at(n));
        const QColor color(curveColors().at(n % curveColors().size()));
        const QList<QPolygonF> curves = r.signalNoiseCurves.value(n);
        const QList<QPolygonF> lines = r.signalNoiseAverageLines.value(n);
        if (!curves.isEmpty() && !curves.first().isEmpty()) {
            for (int k = 0; k < curves.size(); ++k) {
                if (curves.at(k).isEmpty())
                    continue;
                range.add(curves.at(k).first().x(), curves.at(k).last().x());
                QwtPlotCurve *curve = makeCurve(plot, tr("- %1").arg(name), color, false, k == 0);
                curve->setSamples(curves.at(k));
                QwtPlotCurve *line = makeCurve(plot, QString(), color, true, false);
                line->setSamples(lines.value(k));
                d->signalNoiseCurves << curve << line;
            }
        }
        appendRow(table, { name, valueText(r.signalNoiseAverages.value(n, blank), decimals) });
    }
    // A single trace gives a range without width, so it is widened by one on each side: trace 7
    // alone gives an axis from 6 to 8.
    if (fuzzyCompare(range.low, range.high))
        plot->setAxisScale(QwtPlot::xBottom, range.low - 1, range.high + 1, 0);
    else
        plot->setAxisScale(QwtPlot::xBottom, range.low, range.high, 0);
    plot->replot();
}

// Runs a new fit, so the text follows the fitter's current windows and mode, not the curves on
// screen. %L writes numbers in the default locale, with six decimals: 12.5 becomes 12.500000 where
// the decimal sign is a point.
QString TDInteractiveToolsWindowsWidgetContentsController::spectrumText() const
{
    const TDInteractiveToolsResult r = fitter()->fit();
    QString text;
    if (!fitter()->isSeparate()) {
        for (const QPointF &p : r.spectra.value(0))
            text += QString("%L1\t%L2\r\n").arg(p.x(), 0, 'f').arg(p.y(), 0, 'f');
        return text;
    }
    // Each window takes two cells, its name and a blank, to stand above its Frequency and
    // Amplitude columns. The leading tab leaves the first cell of the line empty.
    for (int id : fitter()->windowIds())
        text += QString("\t%1\t ").arg(windowName(id));
    text += "\r\n";
    // Rows end with the shortest spectrum so that at(row) is valid in each of them: spectra of 128
    // and 65 points give 65 rows.
    int rows = r.spectra.isEmpty() ? 0 : r.spectra.first().size();
    for (const QPolygonF &spectrum : r.spectra) {
        text += tr("\tFrequency\tAmplitude");
        rows = std::min(rows, spectrum.size());
    }
    for (int row = 0; row < rows; ++row) {
        text += "\r\n";
        for (const QPolygonF &spectrum : r.spectra)
            text += QString("\t%L1\t%L2")
                        .arg(spectrum.at(row).x(), 0, 'f')
                        .arg(spectrum.at(row).y(), 0, 'f');
    }
    return text;
}

// Writes one row per trace number: the channel from the trace header, then the ratio in each
// window. The ratios come from a new fit, the span of rows from the plot, which must still exist.
QString TDInteractiveToolsWindowsWidgetContentsController::signalNoiseText() const
{
    const TDInteractiveToolsResult r = fitter()->fit();
    const TDTraceSet traces = fitter()->traces();
    QString text = " \t ";
    for (int id : fitter()->windowIds())
        text += QString("\t%1").arg(windowName(id));
    // The ratio of each window by trace number; the first point wins.
    QList<QHash<int, double>> ratios;
    for (const QList<QPolygonF> &curves : r.signalNoiseCurves) {
        QHash<int, double> byTrace;
        for (const QPolygonF &curve : curves) {
            for (const QPointF &p : curve) {
                // Points between traces have a fractional x and are passed over: 12 is taken, 12.5
                // is not.
                if (p.x() == double(int(p.x())) && !byTrace.contains(int(p.x())))
                    byTrace.insert(int(p.x()), p.y());
            }
        }
        ratios.append(byTrace);
    }
    const QString channel = DatasetNameSpace::toString(DatasetNameSpace::ChannelWord);
    const QwtScaleDiv &axis = d->signalNoisePlot->axisScaleDiv(QwtPlot::xBottom);
    // Rows of trace numbers outside the trace list are left out: no such trace is read.
    for (int t = std::max(int(axis.lowerBound()), 1); t <= axis.upperBound(); ++t) {
        if (t > traces.count())
            break;
        text += QString("\r\n%L1").arg(t);
        text += QString("\t%L1").arg(traces.at(t - 1)->headerValue(channel));
        // A window without a point at this trace gets a dash, which keeps the columns of the
        // windows after it in place.
        for (const QHash<int, double> &byTrace : qAsConst(ratios)) {
            const auto it = byTrace.constFind(t);
            text += "\t"
                + (it == byTrace.constEnd() ? QString("-")
                                            : QString("%L1").arg(it.value(), 0, 'f'));
        }
    }
    return text;
}

// The text is made before save is called, so a fit runs even if nothing is written in the end.
void TDInteractiveToolsWindowsWidgetContentsController::actionExportSpectrumTriggered()
{
    TDInteractiveToolsTextExport::save(d->spectrumPage ? d->spectrumPage->parentWidget() : nullptr,
                                       "Export/SpectrumDataPath",
                                       tr("Export Spectrum Data to Textual File"), spectrumText());
}

void TDInteractiveToolsWindowsWidgetContentsController::actionCopySpectrumTriggered()
{
    QApplication::clipboard()->setText(spectrumText(), QClipboard::Clipboard);
}

void TDInteractiveToolsWindowsWidgetContentsController::actionExportSignalNoiseTriggered()
{
    TDInteractiveToolsTextExport::save(
        d->signalNoisePage ? d->signalNoisePage->parentWidget() : nullptr,
        "Export/SignalNoiseDataPath", tr("Export Signal/Noise Data to Textual File"),
        signalNoiseText());
}

void TDInteractiveToolsWindowsWidgetContentsController::actionCopySignalNoiseTriggered()
{
    QApplication::clipboard()->setText(signalNoiseText(), QClipboard::Clipboard);
}

// The mode must reach the fitter before the refill. The changed window is reset to -1 because one
// window's new result cannot be merged into results kept from the other mode.
void TDInteractiveToolsWindowsWidgetContentsController::checkBoxAllWindowsToggled(bool checked)
{
    fitter()->setSeparate(checked);
    fitter()->setChangedWindowId(-1);
    fillContents();
}
