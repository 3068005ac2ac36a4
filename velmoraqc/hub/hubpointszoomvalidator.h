#ifndef HUBPOINTSZOOMVALIDATOR_H
#define HUBPOINTSZOOMVALIDATOR_H

#include <zoomvalidator.h>

// Refuses rubber bands that are 10 scene units or less wide or high, whichever way drawn.
class HubPointsZoomValidator : public ZoomValidator
{
public:
    bool validate(const QRectF &rect) override;

    // The smallest side a zoomed view may have, exclusive.
    static double minimumSide();
};

#endif // HUBPOINTSZOOMVALIDATOR_H
