#ifndef TDINTERACTIVETOOLSTRACEEVENTHANDLER_H
#define TDINTERACTIVETOOLSTRACEEVENTHANDLER_H

#include "tdinteractivetoolsregioneventhandler.h"

// The trace region follows the pointer from trace to trace while tracking; a left click fixes
// it, the next one lets it follow again.
class TDInteractiveToolsTraceEventHandler : public TDInteractiveToolsRegionEventHandler
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsTraceEventHandler(GraphicsScene *scene);
    ~TDInteractiveToolsTraceEventHandler() override;

    bool tracking() const { return m_tracking; }
    void setTracking(bool tracking) { m_tracking = tracking; }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool m_tracking = true;
};

#endif // TDINTERACTIVETOOLSTRACEEVENTHANDLER_H
