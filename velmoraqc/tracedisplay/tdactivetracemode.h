#ifndef TDACTIVETRACEMODE_H
#define TDACTIVETRACEMODE_H

#include "tdinteractivetoolsregionmode.h"

class DatasetTrace;
class TDActiveTraceEventHandler;

// The active trace (mode 6): the trace under the mouse, or the one fixed by a click, is
// highlighted, shown in the status bar and announced. Other windows connect to the mode's
// signals; a trace sent in traceChanged is valid during the call only.
class TDActiveTraceMode : public TDInteractiveToolsRegionMode
{
    Q_OBJECT

public:
    explicit TDActiveTraceMode(GraphicsScene *scene);
    ~TDActiveTraceMode() override;

    TDActiveTraceEventHandler *activeTraceEventHandler() const { return m_handler; }
    bool isTraceFollowing() const;

public slots:
    void activate(bool on) override;

signals:
    void modeActivated(bool on);
    void traceChanged(DatasetTrace *trace, bool traceFixed);

protected:
    // The trace at the view's centre; false, with the layer hidden, without traces.
    bool initialiseRegion() override;

private:
    TDActiveTraceEventHandler *m_handler;
};

#endif // TDACTIVETRACEMODE_H
