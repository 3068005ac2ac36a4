// The windows controller's side of the interactive tools: the windows region's activation, its
// tool contents and their coalesced refresh while windows are dragged.
#include "tdwindowswidgetcontroller.h"
#include "tdwindowswidgetcontroller_p.h"

#include "dockwidget.h"
#include "tdinteractivetoolscontroller.h"
#include "tdinteractivetoolswindowsdatafitter.h"
#include "tdinteractivetoolswindowswidgetcontentscontroller.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdwindowsobject.h"

#include <QTimer>

namespace {
const int CoalesceCount = 5;
const int CoalesceMilliseconds = 100;

// The display's slots that closing the dock reaches in each use of the windows.
const char *const toolsClosedSlots[] = { SLOT(spectrumAttributesTriggered()),
                                         SLOT(signalNoiseAttributeTriggered()) };
const char *const editingClosedSlot = SLOT(editWindowsModeTriggered());

// The receiver is known only as a QObject, so its slots are looked up by name at run time.
// indexOfSlot() expects a normalized signature and gives -1 for an unknown one.
bool hasSlot(QObject *receiver, const char *slot)
{
    // SLOT() puts a code digit before the signature.
    return receiver->metaObject()->indexOfSlot(
               QMetaObject::normalizedSignature(slot + 1).constData())
        >= 0;
}

// Disconnecting first keeps repeated activations from piling up connections, which would run the
// slot several times for one closing. A receiver without the slot is left alone.
void reconnect(DockWidget *dock, QObject *window, const char *slot, bool connected)
{
    if (!hasSlot(window, slot))
        return;
    QObject::disconnect(dock, SIGNAL(closed()), window, slot);
    if (connected)
        QObject::connect(dock, SIGNAL(closed()), window, slot);
}
} // namespace

TDInteractiveToolsWindowsDataFitter *TDWindowsWidgetController::interactiveToolsDataFitter() const
{
    return d->dataFitter.get();
}

TDInteractiveToolsWindowsWidgetContentsController *
TDWindowsWidgetController::interactiveToolsContents() const
{
    return d->windowsContents;
}

void TDWindowsWidgetController::activateInteractiveTools(bool on)
{
    TDInteractiveToolsController *tools = TDInteractiveToolsController::instance();
    tools->enableSignalNoiseAttribute();
    tools->disableHeaderAmplitudes();
    tools->setContents(d->windowsContents);
    // The tools become active only when the windows are switched on and serve the tools, so the
    // mode has to be set before this call.
    tools->setActive(d->interactiveToolsMode && on);
    QObject *window = d->dock ? d->dock->parentWidget() : nullptr;
    if (!on || !window)
        return;
    // Closing the dock switches off whatever showed it.
    for (const char *slot : toolsClosedSlots)
        reconnect(d->dock, window, slot, d->interactiveToolsMode);
    // The two uses exclude each other: in tools mode the editing slot is disconnected and the tool
    // slots are connected, in editing mode the reverse.
    reconnect(d->dock, window, editingClosedSlot, !d->interactiveToolsMode);
}

void TDWindowsWidgetController::objectChanged(TDWindowsObject *window)
{
    countChange(window ? window->id() : -1);
}

void TDWindowsWidgetController::countChange(int sceneId)
{
    if (!d->interactiveToolsMode)
        return;
    using Pending = Private::PendingChange;
    // Starting from None, window 4 gives One, and 4 again stays One; window 7 then turns it into
    // All, which holds until the next refresh resets it.
    if (sceneId < 0 || d->pendingChange == Pending::All
        || (d->pendingChange == Pending::One && d->pendingWindowId != sceneId)) {
        d->pendingChange = Pending::All;
    } else {
        d->pendingChange = Pending::One;
        d->pendingWindowId = sceneId;
    }
    // Changes one to four only wait for the timer; the fifth gives 5 % 5 == 0 and refreshes at
    // once.
    if (++d->changeCount % CoalesceCount == 0) {
        d->changeCount = 0;
        fillInteractiveToolsContents(true);
        return;
    }
    // One timer serves a burst and runs from its first change, so steady dragging cannot keep
    // postponing the refresh.
    if (!d->refreshPending) {
        d->refreshPending = true;
        QTimer::singleShot(CoalesceMilliseconds, this, &TDWindowsWidgetController::onTimer);
    }
}

void TDWindowsWidgetController::onTimer()
{
    // The count and flag are cleared first, so that the next change can start a new timer.
    d->changeCount = 0;
    d->refreshPending = false;
    fillInteractiveToolsContents(true);
}

void TDWindowsWidgetController::fillInteractiveToolsContents(bool useCache)
{
    QList<int> ids;
    if (TDObjectManager *objects = TDObjectManager::instance()) {
        for (TDObject *window : objects->objects(TDNameSpace::WindowsObject)) {
            if (window->isVisible())
                ids.append(window->id());
        }
    }
    d->dataFitter->setWindowIds(ids);
    // A window id is passed on only for a cached refresh with exactly one changed window;
    // otherwise the fitter gets -1.
    const bool one = useCache && d->pendingChange == Private::PendingChange::One;
    d->dataFitter->setChangedWindowId(one ? d->pendingWindowId : -1);
    // The pending change is used up here, so a direct call resets it just as the timer does.
    d->pendingChange = Private::PendingChange::None;
    d->pendingWindowId = -1;
    TDInteractiveToolsController *tools = TDInteractiveToolsController::instance();
    tools->setContents(d->windowsContents);
    tools->regionChanged();
}
