/*
 * Builds three result pages (spectrum, signal/noise, header and amplitudes) and keeps them filled
 * from the data fitter. The constructor creates every page up front, the show methods hand one to
 * a stack, and fillContents runs the fit once and passes its result to the two plots, while the
 * tables read the fitter's trace data. Exports and copies do not refit: they read back what the
 * magnitude curve, the signal/noise curve and the tables hold at that moment. All of these share
 * the pointers in Private, where widgets are guarded and plot items are raw, so a plot item may be
 * used only while its plot exists.
 */
#include "tdinteractivetoolsquadranglewidgetcontentscontroller.h"

#include "attributesnamespace.h"
#include "fuzzycompare.h"
#include "guinamespace.h"
#include "plottext.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolsdatafitter.h"
#include "tdinteractivetoolstextexport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace {

// The points of a curve, one "x TAB y CR LF" line each.
QString curveText(const QwtPlotCurve *curve)
{
    // Numbers follow the default locale because of %L, so the decimal sign in the text can differ
    // between users. A null or empty curve gives an empty text.
    QString text;
    if (!curve)
        return text;
    for (size_t i = 0; i < curve->dataSize(); ++i) {
        const QPointF p = curve->sample(int(i));
        text += QString("%L1\t%L2\r\n").arg(p.x(), 0, 'f').arg(p.y(), 0, 'f');
    }
    return text;
}

// The rows of a table, one "TAB column 0 TAB column 1 CR LF" line each.
QString tableText(const QTableWidget *table)
{
    // The column titles are not written, and each line starts with a tab, which leaves the first
    // field empty when the text is pasted into a spreadsheet.
    QString text;
    if (!table)
        return text;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *a = table->item(row, 0), *b = table->item(row, 1);
        // A cell without an item becomes an empty field, so the line keeps its shape. Both texts
        // go into one arg call, so a cell that itself contains "%2" is not expanded a second time.
        text += QString("\t%1\t%2\r\n").arg(a ? a->text() : QString(), b ? b->text() : QString());
    }
    return text;
}

// Sets the row count, giving new rows empty items to fill.
void resizeTable(QTableWidget *table, int rows)
{
    // Growing from 3 to 5 rows creates items for rows 3 and 4 only; the older rows keep their
    // items and old texts until the caller overwrites them. When the table shrinks the loop does
    // not run, and the table deletes the items of the dropped rows itself.
    const int old = table->rowCount();
    table->setRowCount(rows);
    for (int row = old; row < rows; ++row) {
        // The table takes ownership of its items. Without them item() would return null for a new
        // row, and fillTables calls setText on that result directly.
        table->setItem(row, 0, new QTableWidgetItem);
        table->setItem(row, 1, new QTableWidgetItem);
    }
}

// Room beside a label's longest line: its white box reaches 5 pixels left of the text.
const int labelMargin = 12;

PlotText *makeLabel(QwtPlot *plot)
{
    auto *label = new PlotText;
    label->xRatio = 0.6;
    label->yRatio = 0.1;
    label->pen = QPen(QColor(0, 0, 0, 178));
    label->brush = QBrush(Qt::white, Qt::SolidPattern);
    label->font = QApplication::font();
    label->setZ(2.0);
    label->attach(plot);
    return label;
}

// The layout reparents the bar and the contents to the page, so deleting the page deletes them
// too. The margins are zero to let the contents reach the page's edges.
QWidget *makePage(QMenuBar *bar, QWidget *page, QWidget *contents)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(contents);
    return page;
}

} // namespace

// Pages, plots and tables are held by QPointer because whoever takes over a page can destroy it
// first, which turns these pointers null. Plot items are not QObjects and cannot be guarded that
// way; the guard of their plot has to answer for them.
struct TDInteractiveToolsQuadrangleWidgetContentsController::Private
{
    QPointer<QWidget> spectrumPage, signalNoisePage, headerPage;
    QPointer<QwtPlot> spectrumPlot, signalNoisePlot;
    QwtPlotItem *spectrumGrid = nullptr, *signalNoiseGrid = nullptr;
    QwtPlotCurve *magnitudeCurve = nullptr, *widthCurve = nullptr, *dominantCurve = nullptr;
    QwtPlotCurve *signalNoiseCurve = nullptr, *averageCurve = nullptr;
    PlotText *attributesLabel = nullptr, *averageLabel = nullptr;
    QPointer<QTableWidget> headerTable, amplitudesTable;
};

TDInteractiveToolsQuadrangleWidgetContentsController::
    TDInteractiveToolsQuadrangleWidgetContentsController(QObject *parent)
    : TDInteractiveToolsWidgetContentsController(parent)
    , d(new Private)
{
    buildSpectrumPage();
    buildSignalNoisePage();
    buildHeaderAmplitudesPage();
}

TDInteractiveToolsQuadrangleWidgetContentsController::
    ~TDInteractiveToolsQuadrangleWidgetContentsController()
{
    // A QwtPlot by default deletes its attached items together with itself, after which the raw
    // pointers here would dangle. The guarded plot is therefore passed along with each item. The
    // items must go before the pages, because deleting a page also deletes its plot.
    for (QwtPlotItem *item :
         { d->spectrumGrid, static_cast<QwtPlotItem *>(d->magnitudeCurve),
           static_cast<QwtPlotItem *>(d->widthCurve), static_cast<QwtPlotItem *>(d->dominantCurve),
           static_cast<QwtPlotItem *>(d->attributesLabel) })
        deleteItem(item, d->spectrumPlot);
    for (QwtPlotItem *item : { d->signalNoiseGrid, static_cast<QwtPlotItem *>(d->signalNoiseCurve),
                               static_cast<QwtPlotItem *>(d->averageCurve),
                               static_cast<QwtPlotItem *>(d->averageLabel) })
        deleteItem(item, d->signalNoisePlot);
    // The pages are created without a parent, so nothing else frees a page that was never placed
    // anywhere. Private goes last, since the steps above read their pointers from it.
    deleteUnplacedPage(d->spectrumPage);
    deleteUnplacedPage(d->signalNoisePage);
    deleteUnplacedPage(d->headerPage);
    delete d;
}

void TDInteractiveToolsQuadrangleWidgetContentsController::buildSpectrumPage()
{
    // The page has no parent yet. The actions are its children, so they live exactly as long as
    // the page that offers them.
    d->spectrumPage = new QWidget;
    auto *exportAction = new QAction(tr("Export..."), d->spectrumPage);
    auto *copyAction = new QAction(tr("Copy..."), d->spectrumPage);
    copyAction->setShortcut(QKeySequence::Copy);
    connect(exportAction, &QAction::triggered, this,
            &TDInteractiveToolsQuadrangleWidgetContentsController::actionExportSpectrumTriggered);
    connect(copyAction, &QAction::triggered, this,
            &TDInteractiveToolsQuadrangleWidgetContentsController::actionCopySpectrumTriggered);
    QMenuBar *bar = makeMenuBar(d->spectrumPage, { exportAction }, { copyAction });
    d->spectrumPlot = makePlot(d->spectrumPage, tr("Amplitude"), tr("Frequency [Hz]"));
    d->spectrumGrid = makeGrid(d->spectrumPlot);
    // Only this curve is read by spectrumText; the width and dominant frequency curves are markers
    // and do not reach the export.
    d->magnitudeCurve =
        makeCurve(d->spectrumPlot, tr("- magnitude of averaged spectrum"), Qt::black, false);
    d->widthCurve = makeCurve(d->spectrumPlot, tr("- spectrum width"), Qt::blue, true);
    d->dominantCurve = makeCurve(d->spectrumPlot, tr("- dominant frequency"), Qt::red, true);
    d->attributesLabel = makeLabel(d->spectrumPlot);
    makePage(bar, d->spectrumPage, d->spectrumPlot);
}

void TDInteractiveToolsQuadrangleWidgetContentsController::buildSignalNoisePage()
{
    d->signalNoisePage = new QWidget;
    auto *exportAction = new QAction(tr("Export..."), d->signalNoisePage);
    auto *copyAction = new QAction(tr("Copy..."), d->signalNoisePage);
    copyAction->setShortcut(QKeySequence::Copy);
    connect(
        exportAction, &QAction::triggered, this,
        &TDInteractiveToolsQuadrangleWidgetContentsController::actionExportSignalNoiseTriggered);
    connect(copyAction, &QAction::triggered, this,
            &TDInteractiveToolsQuadrangleWidgetContentsController::actionCopySignalNoiseTriggered);
    QMenuBar *bar = makeMenuBar(d->signalNoisePage, { exportAction }, { copyAction });
    d->signalNoisePlot = makePlot(d->signalNoisePage, tr("SignalNoise"), tr("Trace Number"));
    d->signalNoiseGrid = makeGrid(d->signalNoisePlot);
    // This curve is the source of signalNoiseText, while the average line is only drawn.
    d->signalNoiseCurve = makeCurve(d->signalNoisePlot, tr("- signal/noise"), Qt::black, false);
    d->averageCurve = makeCurve(d->signalNoisePlot, tr("- average value"), Qt::green, true);
    d->averageLabel = makeLabel(d->signalNoisePlot);
    makePage(bar, d->signalNoisePage, d->signalNoisePlot);
}

void TDInteractiveToolsQuadrangleWidgetContentsController::buildHeaderAmplitudesPage()
{
    d->headerPage = new QWidget;
    // The order of the entries matters: the menu bar below takes the first two as exports and the
    // last two as copies, by position. A new entry needs the mid() calls adjusted.
    const struct
    {
        QString text;
        void (TDInteractiveToolsQuadrangleWidgetContentsController::*slot)();
    } actions[] = {
        { tr("Export Header..."),
          &TDInteractiveToolsQuadrangleWidgetContentsController::actionExportHeaderTriggered },
        { tr("Export Amplitudes..."),
          &TDInteractiveToolsQuadrangleWidgetContentsController::actionExportAmplitudesTriggered },
        { tr("Copy Header..."),
          &TDInteractiveToolsQuadrangleWidgetContentsController::actionCopyHeaderTriggered },
        { tr("Copy Amplitudes..."),
          &TDInteractiveToolsQuadrangleWidgetContentsController::actionCopyAmplitudesTriggered },
    };
    // Neither copy action gets the standard copy shortcut the other pages use, as one key could
    // not choose between header and amplitudes.
    QList<QAction *> made;
    for (const auto &a : actions) {
        made.append(new QAction(a.text, d->headerPage));
        connect(made.last(), &QAction::triggered, this, a.slot);
    }
    QMenuBar *bar = makeMenuBar(d->headerPage, made.mid(0, 2), made.mid(2, 2));
    auto *tabs = new QTabWidget(d->headerPage);
    d->headerTable = new QTableWidget(tabs);
    styleTable(d->headerTable, tr("Header Word;Value"));
    d->amplitudesTable = new QTableWidget(tabs);
    styleTable(d->amplitudesTable, tr("Time [msec];Amplitude"));
    tabs->addTab(d->headerTable, tr("Header"));
    tabs->addTab(d->amplitudesTable, tr("Amplitudes"));
    makePage(bar, d->headerPage, tabs);
}

void TDInteractiveToolsQuadrangleWidgetContentsController::showSpectrum(QStackedWidget *stack)
{
    showPage(stack, d->spectrumPage);
}

void TDInteractiveToolsQuadrangleWidgetContentsController::showSignalNoise(QStackedWidget *stack)
{
    showPage(stack, d->signalNoisePage);
}

void TDInteractiveToolsQuadrangleWidgetContentsController::showHeaderAmplitudes(
    QStackedWidget *stack)
{
    showPage(stack, d->headerPage);
}

QWidget *TDInteractiveToolsQuadrangleWidgetContentsController::spectrumPage() const
{
    return d->spectrumPage;
}

QWidget *TDInteractiveToolsQuadrangleWidgetContentsController::signalNoisePage() const
{
    return d->signalNoisePage;
}

QWidget *TDInteractiveToolsQuadrangleWidgetContentsController::headerAmplitudesPage() const
{
    return d->headerPage;
}

// The pages must still exist here, since the fill methods use the plots, labels and tables
// directly. One fit serves the amplitude value and both plots, so these belong to the same state
// of the region.
void TDInteractiveToolsQuadrangleWidgetContentsController::fillContents()
{
    setAmplitudeType(parameters()->amplitudeType());
    const TDInteractiveToolsResult result = dataFitter()->fit();
    setAmplitudeValue(result.amplitude);
    fillSpectrum(result);
    fillSignalNoise(result);
    fillTables();
}

void TDInteractiveToolsQuadrangleWidgetContentsController::fillSpectrum(
    const TDInteractiveToolsResult &r)
{
    const int decimals = parameters()->spectrumDecimals();
    // The entries refer to the lists inside the result instead of copying them, which holds
    // because the result outlives this array. The order here is the order of the lines in the
    // label.
    const struct
    {
        const QList<float> &values;
        AttributesNameSpace::AttributeType type;
    } lines[] = {
        { r.spectrumWidths, AttributesNameSpace::SpectrumWidthAttribute },
        { r.dominantFrequencies, AttributesNameSpace::DominantFrequencyAttribute },
        { r.lowCutFrequencies, AttributesNameSpace::LowCutFrequencyAttribute },
        { r.highCutFrequencies, AttributesNameSpace::HighCutFrequencyAttribute },
    };
    QStringList text;
    for (const auto &line : lines) {
        // Only the first value of each list is shown; an empty list reads as undefined instead of
        // being accessed.
        const QString value =
            line.values.isEmpty() ? tr("undefined") : valueText(line.values.first(), decimals);
        // Name and value are inserted in one call, so a percent sign in a translated name is not
        // mistaken for a placeholder.
        text.append(QString("%1: %2").arg(
            AttributesNameSpace::realAttributeName(line.type, QVariant()), value));
    }
    d->attributesLabel->setText(text.join('\n'));
    // The label moves left to stay inside the canvas: a canvas narrower than its longest line
    // (the translated names run long) cut the lines' starts.
    const QFontMetrics metrics(d->attributesLabel->font);
    // Each line is measured on its own, in the label's font, since the joined text would count as
    // one long line.
    int widest = 0;
    for (const QString &line : qAsConst(text))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    d->spectrumPlot->canvas()->setMinimumWidth(widest + labelMargin);
    // The plot's own fixed minimum would hide the canvas's from the tool's window, which must
    // grow: the plot's minimum follows what its canvas, axes and legend need.
    d->spectrumPlot->setMinimumWidth(0);
    d->spectrumPlot->setMinimumWidth(d->spectrumPlot->minimumSizeHint().width());

    // Only the first spectrum is drawn, although the axis below also looks at the last one.
    if (!r.spectra.isEmpty()) {
        d->magnitudeCurve->setSamples(r.spectra.first());
        // value(0) returns an empty polygon when there is no marker, which clears the curve where
        // first() would need an element.
        d->widthCurve->setSamples(r.spectrumWidthMarkers.value(0));
        d->dominantCurve->setSamples(r.dominantFrequencyMarkers.value(0));
        // The axis runs from the first point of the first spectrum to the last point of the last;
        // a single spectrum from 0 to 125 Hz gives 0 to 125. The step of 0 lets Qwt choose the
        // tick distance. If either spectrum is empty, the axis keeps its former scale.
        if (!r.spectra.first().isEmpty() && !r.spectra.last().isEmpty())
            d->spectrumPlot->setAxisScale(QwtPlot::xBottom, r.spectra.first().first().x(),
                                          r.spectra.last().last().x(), 0);
    } else {
        // Without a spectrum the curves are emptied, so that neither the plot nor spectrumText
        // keeps the data of an earlier fill. The axis is left alone.
        for (QwtPlotCurve *curve : { d->magnitudeCurve, d->widthCurve, d->dominantCurve })
            curve->setSamples(QVector<QPointF>());
    }
    d->spectrumPlot->replot();
}

void TDInteractiveToolsQuadrangleWidgetContentsController::fillSignalNoise(
    const TDInteractiveToolsResult &r)
{
    // The number is turned into localised text here, because the line below has to accept the word
    // for undefined in the same place.
    const QString average = r.signalNoiseAverages.isEmpty()
        ? tr("undefined")
        : QString("%L1").arg(double(r.signalNoiseAverages.first()), 0, 'f',
                             parameters()->signalNoiseDecimals(), QChar(' '));
    // The argument is already a finished string, so the L in the placeholder changes nothing.
    d->averageLabel->setText(tr("Average value: %L1").arg(average));

    // The lists are nested, so both levels must have an entry before the first curve can be taken.
    if (!r.signalNoiseCurves.isEmpty() && !r.signalNoiseCurves.first().isEmpty()) {
        const QPolygonF curve = r.signalNoiseCurves.first().first();
        const QPolygonF line = r.signalNoiseAverageLines.value(0).value(0);
        d->signalNoiseCurve->setSamples(curve);
        d->averageCurve->setSamples(line);
        // With no average lines the index is -1, for which value() returns an empty list. The last
        // line then stays empty and the axis is not touched.
        const QList<QPolygonF> lastLines =
            r.signalNoiseAverageLines.value(r.signalNoiseAverageLines.size() - 1);
        const QPolygonF lastLine = lastLines.isEmpty() ? QPolygonF() : lastLines.last();
        if (!curve.isEmpty() && !line.isEmpty() && !lastLine.isEmpty()) {
            // The range spans from the start of the first average line to the end of the last one,
            // not just the curve that is drawn.
            const double a = line.first().x(), b = lastLine.last().x();
            // A range of no width cannot be drawn as an axis, so equal ends are widened by one
            // trace on each side: 7 and 7 become 6 to 8, while 3 and 9 stay as they are.
            if (fuzzyCompare(a, b))
                d->signalNoisePlot->setAxisScale(QwtPlot::xBottom, a - 1, b + 1, 0);
            else
                d->signalNoisePlot->setAxisScale(QwtPlot::xBottom, a, b, 0);
        }
    } else {
        // Both curves are emptied so that an earlier region's values are neither shown nor
        // exported.
        d->signalNoiseCurve->setSamples(QVector<QPointF>());
        d->averageCurve->setSamples(QVector<QPointF>());
    }
    d->signalNoisePlot->replot();
}

void TDInteractiveToolsQuadrangleWidgetContentsController::fillTables()
{
    // Both tables are filled from this one local object, so header and amplitudes come from the
    // same call.
    const TDInteractiveToolsTraceData data = dataFitter()->traceData();
    // This must come before the loop, which relies on an item in both columns of every row. Empty
    // data leaves a table with no rows.
    resizeTable(d->headerTable, data.headerValues.size());
    for (int i = 0; i < data.headerValues.size(); ++i) {
        const TDInteractiveToolsHeaderValue &v = data.headerValues.at(i);
        d->headerTable->item(i, 0)->setText(v.name);
        // The value is first written with two decimals in the user's locale, and that text, not
        // the number, goes through adjustDoubleDecimals.
        d->headerTable->item(i, 1)->setText(
            GuiNameSpace::adjustDoubleDecimals(QString("%L1").arg(v.value, 0, 'f', 2, QChar(' '))));
    }
    const int decimals = parameters()->amplitudesDecimals();
    resizeTable(d->amplitudesTable, data.amplitudes.size());
    for (int i = 0; i < data.amplitudes.size(); ++i) {
        const TDInteractiveToolsSample &s = data.amplitudes.at(i);
        // The cast cuts a fraction instead of rounding it, so a time of 12.75 would appear as 12.
        d->amplitudesTable->item(i, 0)->setText(QString("%L1").arg(int(s.time), 0, 10, QChar(' ')));
        d->amplitudesTable->item(i, 1)->setText(
            QString("%L1").arg(double(s.amplitude), 0, 'f', decimals, QChar(' ')));
    }
}

// The plot is checked because the curve is a raw pointer that says nothing once the plot is gone;
// the text is then empty.
QString TDInteractiveToolsQuadrangleWidgetContentsController::spectrumText() const
{
    return d->spectrumPlot ? curveText(d->magnitudeCurve) : QString();
}

// Guarded by its plot in the same way as spectrumText.
QString TDInteractiveToolsQuadrangleWidgetContentsController::signalNoiseText() const
{
    return d->signalNoisePlot ? curveText(d->signalNoiseCurve) : QString();
}

// The guarded table pointer turns null with its page, and tableText answers null with an empty
// text.
QString TDInteractiveToolsQuadrangleWidgetContentsController::headerText() const
{
    return tableText(d->headerTable);
}

QString TDInteractiveToolsQuadrangleWidgetContentsController::amplitudesText() const
{
    return tableText(d->amplitudesTable);
}

// The page's parent, not the page, is passed on as the parent widget, and null if the page is
// gone. The text is complete before this is called, so a later refill does not change what is
// handed over.
void TDInteractiveToolsQuadrangleWidgetContentsController::exportText(QWidget *page,
                                                                      const QString &key,
                                                                      const QString &title,
                                                                      const QString &text)
{
    TDInteractiveToolsTextExport::save(page ? page->parentWidget() : nullptr, key, title, text);
}

void TDInteractiveToolsQuadrangleWidgetContentsController::actionExportSpectrumTriggered()
{
    exportText(d->spectrumPage, "Export/SpectrumDataPath",
               tr("Export Spectrum Data to Textual File"), spectrumText());
}

// Copies the same text the export writes, to the global clipboard and not to the mouse selection
// some platforms have.
void TDInteractiveToolsQuadrangleWidgetContentsController::actionCopySpectrumTriggered()
{
    QApplication::clipboard()->setText(spectrumText(), QClipboard::Clipboard);
}

void TDInteractiveToolsQuadrangleWidgetContentsController::actionExportSignalNoiseTriggered()
{
    exportText(d->signalNoisePage, "Export/SignalNoiseDataPath",
               tr("Export Signal/Noise Data to Textual File"), signalNoiseText());
}

void TDInteractiveToolsQuadrangleWidgetContentsController::actionCopySignalNoiseTriggered()
{
    QApplication::clipboard()->setText(signalNoiseText(), QClipboard::Clipboard);
}

// Header and amplitudes share a page, so they pass the same widget but separate keys.
void TDInteractiveToolsQuadrangleWidgetContentsController::actionExportHeaderTriggered()
{
    exportText(d->headerPage, "Export/TraceHeaderPath", tr("Export Trace Header to Textual File"),
               headerText());
}

void TDInteractiveToolsQuadrangleWidgetContentsController::actionExportAmplitudesTriggered()
{
    exportText(d->headerPage, "Export/AmplitudesPath", tr("Export Amplitudes to Textual File"),
               amplitudesText());
}

void TDInteractiveToolsQuadrangleWidgetContentsController::actionCopyHeaderTriggered()
{
    QApplication::clipboard()->setText(headerText(), QClipboard::Clipboard);
}

// Takes the cell texts as displayed, so the copied amplitudes have the decimals set at the last
// fill.
void TDInteractiveToolsQuadrangleWidgetContentsController::actionCopyAmplitudesTriggered()
{
    QApplication::clipboard()->setText(amplitudesText(), QClipboard::Clipboard);
}
