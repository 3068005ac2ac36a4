/*
 * Keeps track of which trace is highlighted as the active one and shows its header words in
 * status-bar panes. A trace is picked by map coordinates, by its place in a new list, or is
 * already set in the layer; each path ends by updating the panes and emitting traceChanged. A map
 * point can arrive before its seismogram, in which case it waits in the private data until
 * tracesChanged() runs. The panes live in a splitter that the controller owns while it has no
 * parent and lends to the status bar while the hint shows.
 */
#include "tdactivetracewidgetcontroller.h"

#include "datasetnamespace.h"
#include "datasettrace.h"
#include "fuzzycompare.h"
#include "graphicsview.h"
#include "scrollsplitter.h"
#include "ssattributesmanager.h"
#include "sskeysformat.h"
#include "statusbar.h"
#include "tdactivetracelayer.h"
#include "tdactivetracemode.h"
#include "tdactivetraceobject.h"
#include "tdactivetracestatusbarsettings.h"
#include "tdeditmode.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdtraceslayer.h"
#include "tdtracesobject.h"
#include "textwidget.h"

namespace {
const double CoordinateTolerance = 1e-20;
// Stretch factor for the splitter in the status bar, so that it gets most of the width beside
// widgets with small factors.
const int SplitterStretch = 200;

// Null when no mode is registered for the active trace, so callers must check before using it.
TDActiveTraceMode *activeTraceMode()
{
    return qobject_cast<TDActiveTraceMode *>(TDEditMode::mode(TDNameSpace::ActiveTraceMode));
}

// Receiver gathers are matched by the source's position, all others by the receiver's.
QPair<QString, QString> coordinateWords()
{
    using namespace DatasetNameSpace;
    const SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    if (attributes && attributes->keysFormat().isReceiverKeys())
        return { toString(SourceXWord), toString(SourceYWord) };
    // Also used when there is no attributes manager to ask for the key type.
    return { toString(ReceiverXWord), toString(ReceiverYWord) };
}

} // namespace

struct TDActiveTraceWidgetController::Private
{
    // Set by activateTrace() and cleared by the next tracesChanged(), whether or not a trace is
    // found. The coordinate below has a meaning only while this is true, and a later waiting
    // request overwrites it.
    bool waitNextSeismogram = false;
    QPointF pendingCoordinate;
    ScrollSplitter *splitter = nullptr;
};

TDActiveTraceWidgetController::TDActiveTraceWidgetController(QObject *parent)
    : TDObjectWidgetController(parent)
    , d(new Private)
{
    d->splitter = new ScrollSplitter;
}

TDActiveTraceWidgetController::~TDActiveTraceWidgetController()
{
    // In the status bar only while the hint shows; the status bar then deletes it.
    if (!d->splitter->parent())
        delete d->splitter;
}

TDActiveTraceWidgetController *TDActiveTraceWidgetController::instance()
{
    return qobject_cast<TDActiveTraceWidgetController *>(
        controller(TDNameSpace::ActiveTraceObject));
}

void TDActiveTraceWidgetController::showHint(bool show)
{
    TDObjectWidgetController::showHint(show);
    if (!statusBar())
        return;
    if (show) {
        statusBar()->showMessage(tr("Press MB1 to fix/select trace"));
        statusBar()->addPermanentWidget(d->splitter, SplitterStretch);
        // Needed each time, because taking the splitter out of the status bar hides it.
        d->splitter->show();
    } else if (d->splitter->parent()) {
        // removeWidget() only hides the widget and leaves the status bar as its parent. Clearing
        // the parent returns ownership to the controller, which the destructor and the next hide
        // check through parent().
        statusBar()->removeWidget(d->splitter);
        d->splitter->setParent(nullptr);
    }
}

// Object and layer each have a visibility of their own, so both are switched together. Without an
// active-trace object nothing happens.
void TDActiveTraceWidgetController::setLayerVisible(bool visible)
{
    TDObjectManager *objects = TDObjectManager::instance();
    TDObject *object = objects ? objects->activeTraceObject() : nullptr;
    if (!object)
        return;
    object->setVisible(visible);
    object->layer()->setVisible(visible);
}

void TDActiveTraceWidgetController::rebuildTraceInfoWidgets()
{
    // The pane pointers are gathered before the splitter is cleared, so that the panes can be
    // deleted afterwards. This happens before the settings check, so without settings the splitter
    // ends up empty.
    QList<QWidget *> old;
    for (int i = 0; i < d->splitter->count(); ++i)
        old.append(d->splitter->widget(i));
    d->splitter->clear();
    qDeleteAll(old);
    TDActiveTraceLayer *layer = TDActiveTraceObject::currentLayer();
    const TDActiveTraceStatusBarSettings *settings = layer ? layer->settings() : nullptr;
    if (!settings)
        return;
    const QStringList colors = settings->textColorNames();
    const int count = settings->headerWordNames().count();
    for (int i = 0; i < count; ++i) {
        auto *pane = new TextWidget;
        pane->setStyleSheet(QStringLiteral("background: #FFFFFF"));
        QColor color;
        // A word beyond the end of the colour list gets the default: with two words and one
        // colour, the second pane is drawn in the default colour.
        color.setNamedColor(colors.value(i, TDActiveTraceStatusBarSettings::defaultTextColorName()));
        pane->setPen(QPen(color));
        pane->setMinimumWidth(10);
        d->splitter->addWidget(pane);
    }
    d->splitter->setVisibleCount(count);
    // New panes have no text, so they are filled at once if a trace is active. The layer cannot be
    // null here, since the settings came from it.
    if (DatasetTrace *trace = layer->trace())
        updateStatusBar(trace);
}

void TDActiveTraceWidgetController::updateStatusBar(DatasetTrace *trace)
{
    TDActiveTraceLayer *layer = TDActiveTraceObject::currentLayer();
    if (!trace || !layer || !layer->settings())
        return;
    const QStringList words = layer->settings()->headerWordNames();
    // Panes follow the settings only after rebuildTraceInfoWidgets(), so both counts limit the
    // loop. With two panes and three words, the first two words are written.
    for (int i = 0; i < d->splitter->count() && i < words.count(); ++i) {
        if (auto *pane = dynamic_cast<TextWidget *>(d->splitter->widget(i)))
            pane->setText(QStringLiteral("%1: %2").arg(words.at(i), TDNameSpace::headerValueText(trace, words.at(i))));
    }
}

void TDActiveTraceWidgetController::activateTrace(const QPointF &coordinate,
                                                  bool waitNextSeismogram)
{
    if (!waitNextSeismogram) {
        activateTraceAt(coordinate);
        return;
    }
    d->pendingCoordinate = coordinate;
    d->waitNextSeismogram = true;
}

bool TDActiveTraceWidgetController::activateTraceAt(const QPointF &coordinate)
{
    const TDTracesLayer *traces = TDTracesObject::currentTracesLayer();
    TDActiveTraceLayer *layer = TDActiveTraceObject::currentLayer();
    if (!traces || !layer)
        return false;
    const TDTraceSet shown = traces->traces();
    const QPair<QString, QString> words = coordinateWords();
    int index = -1;
    // The index doubles as the stop condition, so the first match wins when several traces share
    // the coordinates.
    for (int i = 0; i < shown.count() && index < 0; ++i) {
        const DatasetTrace *trace = shown.at(i);
        if (fuzzyCompare(trace->scaleHeaderValue(words.first), coordinate.x(), CoordinateTolerance)
            && fuzzyCompare(trace->scaleHeaderValue(words.second), coordinate.y(),
                            CoordinateTolerance))
            index = i;
    }
    if (index < 0)
        return false;
    layer->setTrace(shown, index);
    layer->modify();
    GraphicsView *view = TDObjectManager::instance()->graphicsView();
    const TDActiveTraceStatusBarSettings *settings = layer->settings();
    // Traces are placed from one spacing onwards: index 0 lies at one spacing, index 4 at five.
    const double x = (index + 1) * TDNameSpace::TraceSpacing;
    if (view && settings && settings->positionOnCenter()) {
        QRectF rect = view->viewRect();
        // The test point takes its height from the middle of the view, so only the horizontal
        // position decides. A trace already in view does not scroll it. For a view 40 wide and a
        // trace at x = 200, the left edge moves to 180 and the trace lands in the middle.
        if (!rect.contains(QPointF(x, rect.y() + rect.height() * 0.5))) {
            rect.moveLeft(x - rect.width() * 0.5);
            view->setViewRect(rect, Qt::IgnoreAspectRatio, true);
        }
    }
    updateStatusBar(layer->trace());
    emit traceChanged(layer->trace(), false);
    return true;
}

void TDActiveTraceWidgetController::tracesReplaced()
{
    TDActiveTraceLayer *layer = TDActiveTraceObject::currentLayer();
    // While the mode is current the layer keeps its list here, and tracesChanged() gives it the
    // new one.
    if (layer && TDEditMode::currentMode() != activeTraceMode())
        layer->dropTraces();
}

void TDActiveTraceWidgetController::activeTraceChanged()
{
    TDActiveTraceLayer *layer = TDActiveTraceObject::currentLayer();
    DatasetTrace *trace = layer ? layer->trace() : nullptr;
    updateStatusBar(trace);
    TDActiveTraceMode *mode = activeTraceMode();
    // The trace counts as fixed only when the mode exists and is not following; without a mode the
    // flag is false.
    emit traceChanged(trace, mode && !mode->isTraceFollowing());
}

void TDActiveTraceWidgetController::tracesChanged()
{
    // A seismogram without a trace at the waiting map point is treated as any new list: the
    // highlight and the map's marker must not stay on a trace of the old one.
    if (d->waitNextSeismogram) {
        // Cleared before the attempt, so a point that is not found is not tried again on later
        // lists.
        d->waitNextSeismogram = false;
        if (activateTraceAt(d->pendingCoordinate))
            return;
    }
    const TDTracesLayer *traces = TDTracesObject::currentTracesLayer();
    TDActiveTraceLayer *layer = TDActiveTraceObject::currentLayer();
    if (!traces || !layer)
        return;
    const TDTraceSet shown = traces->traces();
    // The highlight keeps its place in the list, not its trace or coordinates; the old index is
    // fitted to the new list's count.
    layer->setTrace(shown, TDActiveTraceLayer::clampedIndex(layer->index(), shown.count()));
    layer->modify();
    updateStatusBar(layer->trace());
    emit traceChanged(layer->trace(), false);
}

ScrollSplitter *TDActiveTraceWidgetController::splitter() const
{
    return d->splitter;
}

QString TDActiveTraceWidgetController::splitterState() const
{
    return d->splitter->saveState();
}

bool TDActiveTraceWidgetController::restoreSplitterState(const QString &state)
{
    return d->splitter->restoreState(state);
}

bool TDActiveTraceWidgetController::isWaitingForNextSeismogram() const
{
    return d->waitNextSeismogram;
}
