#ifndef TIMERULERMARKER_H
#define TIMERULERMARKER_H

#include "fixedrulermarker.h"

// The trace display's time ruler: scene times are microseconds, the labels seconds.
class TimeRulerMarker : public FixedRulerMarker
{
public:
    TimeRulerMarker();
    ~TimeRulerMarker() override;

    QString valueText(double value) const override;
};

#endif // TIMERULERMARKER_H
