#ifndef TDWIDGETSIZE_H
#define TDWIDGETSIZE_H

#include <QSizeF>

#include <functional>

class QWidget;

// The physical size of a widget in millimetres, as its screen reports it. Offscreen and
// virtual screens report arbitrary sizes, so tests put their own measure in.
QSizeF tdWidgetSizeMM(const QWidget *widget);

using TDWidgetSizeFunction = std::function<QSizeF(const QWidget *)>;
// An empty function restores the screen's measure.
void tdSetWidgetSizeFunction(const TDWidgetSizeFunction &function);

#endif // TDWIDGETSIZE_H
