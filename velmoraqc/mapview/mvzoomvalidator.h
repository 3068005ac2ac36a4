#ifndef MVZOOMVALIDATOR_H
#define MVZOOMVALIDATOR_H

#include <zoomvalidator.h>

// Refuses rubber bands of 10 scene units or less across in either direction: a click or a
// slip of the hand, not a zoom.
class MVZoomValidator : public ZoomValidator
{
public:
    bool validate(const QRectF &rect) override;
};

#endif // MVZOOMVALIDATOR_H
