/*
 * Hands the base class a thousandth of the value: 2000 becomes 2.
 */
#include "tdtimescaledraw.h"

#include <qwt_text.h>

TDTimeScaleDraw::TDTimeScaleDraw() = default;

TDTimeScaleDraw::~TDTimeScaleDraw() = default;

QwtText TDTimeScaleDraw::label(double value) const
{
    return ScaleDraw::label(value / 1000.0);
}
