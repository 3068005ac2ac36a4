/*
 * Shows the active trace outside the trace display: its marker on the map and a status bar strip
 * with one pane per chosen header word. traceChanged() copies the trace's values, moves the marker
 * and refills the panes; rebuildTraceInfoWidgets() makes new panes from the settings and fills
 * them from the same copy. Switching the mode only adds the strip to the status bar or takes it
 * out, so its panes stay current while it is hidden.
 */
#include "mvactivetracewidgetcontroller.h"

#include "mvactivepatternlayer.h"
#include "mvactivetracelayer.h"
#include "mvactivetraceobject.h"
#include "mvactivetracesettings.h"
#include "mvcentreview.h"
#include "mvobjectmanager.h"

#include <datasetheader.h>
#include <datasettrace.h>
#include <guinamespace.h>
#include <scrollsplitter.h>
#include <statusbar.h>
#include <textwidget.h>

#include <QHash>
#include <QKeySequence>
#include <QPointer>

namespace {

// Panes without a colour entry of their own, or with an empty one.
const QString missingTextColor = QStringLiteral("#FF0000");

// Null without a manager or a marker object; callers then skip the marker's part.
MVActiveTraceObject *traceObject()
{
    MVObjectManager *manager = MVObjectManager::instance();
    return manager ? dynamic_cast<MVActiveTraceObject *>(manager->activeTraceObject()) : nullptr;
}

// Every header word of the trace by name, scaled.
QHash<QString, double> scaledHeaderValues(const DatasetTrace &trace)
{
    QHash<QString, double> values;
    const DatasetHeader header = trace.header();
    for (int i = 0; i < header.count(); ++i)
        values.insert(header.at(i).name(), trace.scaleHeaderValue(i));
    return values;
}

QPointF pointOf(const QHash<QString, double> &values, const QStringList &words)
{
    return QPointF(values.value(words.at(0)), values.value(words.at(1)));
}

} // namespace

struct MVActiveTraceWidgetController::Private
{
    // Guarded, because the strip starts without a parent and can be deleted by the status bar once
    // added there. The pointer then reads null, which the methods test before use.
    QPointer<ScrollSplitter> bar;
    bool hasTrace = false;
    // The active trace's scaled header values by word name; a word the trace does not carry
    // reads 0, as the trace itself gives it.
    QHash<QString, double> values;
};

MVActiveTraceWidgetController::MVActiveTraceWidgetController(QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new Private)
{
    d->bar = new ScrollSplitter;
}

MVActiveTraceWidgetController::~MVActiveTraceWidgetController()
{
    delete d->bar.data();
}

QString MVActiveTraceWidgetController::hintText()
{
    // The key text is "Ctrl+", plus sign included, so the placeholder stands directly before
    // "left".
    return tr("Use left mouse button to choose active trace, use %1left mouse button to change "
              "active pattern")
        .arg(QKeySequence(Qt::CTRL).toString(QKeySequence::PortableText));
}

void MVActiveTraceWidgetController::setModeActive(bool active)
{
    StatusBar *bar = statusBar();
    if (!bar || !d->bar)
        return;
    // Out first, so that a mode switched on again does not add the bar twice.
    bar->removeWidget(d->bar);
    if (active) {
        appendStatusBarText(hintText());
        bar->addPermanentWidget(d->bar, 170);
        // Taking a widget out of a status bar hides it, so it has to be shown again.
        d->bar->show();
    } else {
        removeStatusBarText(hintText());
    }
}

void MVActiveTraceWidgetController::rebuildTraceInfoWidgets()
{
    MVActiveTraceObject *object = traceObject();
    if (!object || !d->bar)
        return;
    QList<QWidget *> panes;
    // The panes are collected before the strip is cleared, since afterwards it can no longer list
    // them for deletion.
    for (int i = 0; i < d->bar->count(); ++i)
        panes << d->bar->widget(i);
    d->bar->clear();
    qDeleteAll(panes);
    const MVActiveTraceSettings *settings = object->traceSettings();
    const QStringList names = settings->headerWordNames();
    const QStringList colors = settings->textColorNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *pane = new TextWidget(d->bar);
        pane->setStyleSheet(QStringLiteral("background: #FFFFFF"));
        const QString color = colors.value(i);
        pane->setPen(QPen(QColor(color.isEmpty() ? missingTextColor : color)));
        pane->setMinimumWidth(10);
        d->bar->addWidget(pane);
    }
    d->bar->setVisibleCount(names.size());
    // Fills the new panes from the last trace's values at once, without waiting for another trace.
    fillPanes();
}

QString MVActiveTraceWidgetController::saveInfoBarState() const
{
    return d->bar ? d->bar->saveState() : QString();
}

void MVActiveTraceWidgetController::restoreInfoBarState(const QString &state)
{
    if (d->bar)
        d->bar->restoreState(state);
}

ScrollSplitter *MVActiveTraceWidgetController::infoBar() const
{
    return d->bar;
}

void MVActiveTraceWidgetController::traceChanged(DatasetTrace *trace, bool traceFixed)
{
    d->hasTrace = trace;
    // The values are copied, so the panes can be rebuilt later without the trace itself.
    d->values = trace ? scaledHeaderValues(*trace) : QHash<QString, double>();
    QPointF coordinate;
    QPointF original;
    if (trace) {
        const QStringList words = MVActivePatternLayer::positionWords(false);
        coordinate = pointOf(d->values, words);
        // Taken unscaled from the trace, unlike the scene coordinate: the seismogram query needs
        // the header's own values.
        original = QPointF(trace->headerValue(words.at(0)), trace->headerValue(words.at(1)));
    }
    MVActiveTraceObject *object = traceObject();
    if (object) {
        object->traceLayer()->setCoordinates(coordinate, original);
        // A null trace hides the marker, whose coordinates have just gone back to the origin.
        object->traceLayer()->setMarkerVisible(trace);
        object->traceLayer()->modify();
    }
    fillPanes();
    // The view moves only for a fixed trace and with the centring setting on; a cleared trace
    // leaves it where it is.
    if (trace && traceFixed && object && object->traceSettings()->positionOnCenter())
        mvCentreViewOn(coordinate);
}

void MVActiveTraceWidgetController::fillPanes()
{
    MVActiveTraceObject *object = traceObject();
    if (!object || !d->bar)
        return;
    const QStringList names = object->traceSettings()->headerWordNames();
    // Runs over the existing panes, not the names: if the settings have changed since the last
    // rebuild, a pane without a name gets an empty one.
    for (int i = 0; i < d->bar->count(); ++i) {
        auto *pane = dynamic_cast<TextWidget *>(d->bar->widget(i));
        if (!pane)
            continue;
        const QString name = names.value(i);
        // Without a trace a pane shows just the word, such as "R_LINE"; with one, the word, a
        // colon and the value with the locale's group separators.
        pane->setText(d->hasTrace ? QStringLiteral("%1: %2").arg(
                          name,
                          GuiNameSpace::adjustDoubleDecimals(
                              QStringLiteral("%L1").arg(d->values.value(name), 0, 'f', -1)))
                                  : name);
    }
}
