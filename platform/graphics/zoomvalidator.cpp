/*
 * Accepts every band by default; subclasses override validate to refuse some.
 */
#include "zoomvalidator.h"

ZoomValidator::~ZoomValidator() = default;

bool ZoomValidator::validate(const QRectF &)
{
    return true;
}
