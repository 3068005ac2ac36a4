/*
 * Declares the edit mode that ties the trace segment region to its own event handler and supplies
 * the region's first placement.
 */
#ifndef TDINTERACTIVETOOLSTRACESEGMENTMODE_H
#define TDINTERACTIVETOOLSTRACESEGMENTMODE_H

#include "tdinteractivetoolsregionmode.h"

class TDInteractiveToolsTraceSegmentEventHandler;

// Edit mode 4: the trace segment region, its ends and the whole segment dragged.
class TDInteractiveToolsTraceSegmentMode : public TDInteractiveToolsRegionMode
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsTraceSegmentMode(GraphicsScene *scene);
    ~TDInteractiveToolsTraceSegmentMode() override;

    TDInteractiveToolsTraceSegmentEventHandler *handler() const { return m_handler; }

public slots:
    void activate(bool on) override;

protected:
    bool initialiseRegion() override;

private:
    // The object given to setEventHandler(), kept under its own type for handler(); the destructor
    // here does not delete it.
    TDInteractiveToolsTraceSegmentEventHandler *m_handler;
};

#endif // TDINTERACTIVETOOLSTRACESEGMENTMODE_H
