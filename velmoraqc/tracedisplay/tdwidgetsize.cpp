/*
 * Measures a widget through one replaceable function shared by the whole process, or by the
 * widget's own millimetre size while none is set.
 */
#include "tdwidgetsize.h"

#include <QWidget>

namespace {
TDWidgetSizeFunction &measure()
{
    static TDWidgetSizeFunction function;
    return function;
}
} // namespace

QSizeF tdWidgetSizeMM(const QWidget *widget)
{
    if (measure())
        return measure()(widget);
    return widget ? QSizeF(widget->widthMM(), widget->heightMM()) : QSizeF();
}

void tdSetWidgetSizeFunction(const TDWidgetSizeFunction &function)
{
    measure() = function;
}
