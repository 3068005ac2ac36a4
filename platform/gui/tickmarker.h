#ifndef TICKMARKER_H
#define TICKMARKER_H

#include "gui_global.h"

#include <QString>
#include <Qt>

// Places the ticks of a ruler. markByCount and markByStep move first and last onto the
// first and last tick of the range and give the number of steps between them (-1: none).
class GUI_EXPORT TickMarker
{
public:
    virtual ~TickMarker();
    // Ticks wanted along a device length; 0 for none.
    virtual int tickCountHint(Qt::Orientation orientation, double length) const = 0;
    virtual void markByCount(double &first, double &last, int &count, double &step) const = 0;
    virtual void markByStep(double &first, double &last, int &count, double step) const = 0;
    // A tick's label; empty for none.
    virtual QString valueText(double value) const = 0;

    // Most ticks any marker gives.
    static int maximumTickCount();
};

#endif // TICKMARKER_H
