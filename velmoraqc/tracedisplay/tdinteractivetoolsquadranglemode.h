/*
 * Declares the mode that pairs the shared region mode with the quadrangle's own event handler,
 * adding the region widgets' switching and the first placement.
 */
#ifndef TDINTERACTIVETOOLSQUADRANGLEMODE_H
#define TDINTERACTIVETOOLSQUADRANGLEMODE_H

#include "tdinteractivetoolsregionmode.h"

class TDInteractiveToolsQuadrangleEventHandler;

// Edit mode 5: the quadrangle region, its corners, edges and body dragged.
class TDInteractiveToolsQuadrangleMode : public TDInteractiveToolsRegionMode
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsQuadrangleMode(GraphicsScene *scene);
    ~TDInteractiveToolsQuadrangleMode() override;

    TDInteractiveToolsQuadrangleEventHandler *handler() const { return m_handler; }

public slots:
    void activate(bool on) override;

protected:
    bool initialiseRegion() override;

private:
    // Created in the constructor and passed to setEventHandler(); the destructor here does not
    // delete it.
    TDInteractiveToolsQuadrangleEventHandler *m_handler;
};

#endif // TDINTERACTIVETOOLSQUADRANGLEMODE_H
