#ifndef TDINTERACTIVETOOLSTRACEMODE_H
#define TDINTERACTIVETOOLSTRACEMODE_H

#include "tdinteractivetoolsregionmode.h"

class TDInteractiveToolsTraceEventHandler;

// Edit mode 3: the trace region follows the pointer until a click fixes it.
class TDInteractiveToolsTraceMode : public TDInteractiveToolsRegionMode
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsTraceMode(GraphicsScene *scene);
    ~TDInteractiveToolsTraceMode() override;

    TDInteractiveToolsTraceEventHandler *handler() const { return m_handler; }

public slots:
    void activate(bool on) override;

protected:
    bool initialiseRegion() override;

private:
    TDInteractiveToolsTraceEventHandler *m_handler;
};

#endif // TDINTERACTIVETOOLSTRACEMODE_H
