#ifndef TDTIMESCALEDRAW_H
#define TDTIMESCALEDRAW_H

#include "scaledraw.h"

// A time axis held in microseconds and labelled in milliseconds.
class TDTimeScaleDraw : public ScaleDraw
{
public:
    TDTimeScaleDraw();
    ~TDTimeScaleDraw() override;

    QwtText label(double value) const override;
};

#endif // TDTIMESCALEDRAW_H
