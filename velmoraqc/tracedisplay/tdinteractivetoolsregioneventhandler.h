#ifndef TDINTERACTIVETOOLSREGIONEVENTHANDLER_H
#define TDINTERACTIVETOOLSREGIONEVENTHANDLER_H

#include "sceneeventhandler.h"

#include <QScopedPointer>

// Base of the handlers that move a tool's region. Region changes of a drag are coalesced:
// every fifth change is announced at once, and one more 100 ms after a burst began.
class TDInteractiveToolsRegionEventHandler : public SceneEventHandler
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsRegionEventHandler(GraphicsScene *scene);
    ~TDInteractiveToolsRegionEventHandler() override;

    // Called by the derived handler whenever the user changed the region.
    void notifyRegionChanged();

public slots:
    void onTimer();

signals:
    void regionChanged();

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDINTERACTIVETOOLSREGIONEVENTHANDLER_H
