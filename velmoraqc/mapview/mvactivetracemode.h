#ifndef MVACTIVETRACEMODE_H
#define MVACTIVETRACEMODE_H

#include "mveditmode.h"

#include <sskeysdata.h>

#include <QPointF>

class MVActiveTraceEventHandler;

// Mode 8: the left button chooses the trace display's active trace on the map. The mode only
// reports: the main window passes the point to the trace display and the keys to the
// seismogram activation; the trace display's own active trace mode follows its switching.
class MVActiveTraceMode : public MVEditMode
{
    Q_OBJECT

public:
    enum { Id = 8 };

    explicit MVActiveTraceMode(GraphicsScene *scene);
    ~MVActiveTraceMode() override;

    MVActiveTraceEventHandler *activeTraceHandler() const;

public slots:
    // Also shows or hides the active trace's hint and header-word bar, then reports.
    void activate(bool on) override;

signals:
    void modeActivated(bool on);
    void activated(QPointF coordinate, bool waitNextSeismogram);
    void activePatternActivated(int objId, SSKeysData keys);
};

#endif // MVACTIVETRACEMODE_H
