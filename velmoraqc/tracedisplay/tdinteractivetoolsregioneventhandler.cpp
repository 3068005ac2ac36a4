#include "tdinteractivetoolsregioneventhandler.h"

#include <QTimer>

namespace {
const int CoalesceCount = 5;
const int CoalesceMilliseconds = 100;
} // namespace

struct TDInteractiveToolsRegionEventHandler::Private
{
    int changeCount = 0;
    bool timerPending = false;
};

TDInteractiveToolsRegionEventHandler::TDInteractiveToolsRegionEventHandler(GraphicsScene *scene)
    : SceneEventHandler(scene)
    , d(new Private)
{ }

TDInteractiveToolsRegionEventHandler::~TDInteractiveToolsRegionEventHandler() = default;

void TDInteractiveToolsRegionEventHandler::notifyRegionChanged()
{
    if (++d->changeCount % CoalesceCount == 0) {
        d->changeCount = 0;
        emit regionChanged();
        return;
    }
    if (!d->timerPending) {
        d->timerPending = true;
        QTimer::singleShot(CoalesceMilliseconds, this,
                           &TDInteractiveToolsRegionEventHandler::onTimer);
    }
}

void TDInteractiveToolsRegionEventHandler::onTimer()
{
    d->changeCount = 0;
    d->timerPending = false;
    emit regionChanged();
}
