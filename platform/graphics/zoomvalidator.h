#ifndef ZOOMVALIDATOR_H
#define ZOOMVALIDATOR_H

#include "graphics_global.h"

#include <QRectF>

// Decides whether a rubber band may become the view rectangle.
class GRAPHICS_EXPORT ZoomValidator
{
public:
    virtual ~ZoomValidator();
    // The band from the press to the release point, not normalised.
    virtual bool validate(const QRectF &rect);
};

#endif // ZOOMVALIDATOR_H
