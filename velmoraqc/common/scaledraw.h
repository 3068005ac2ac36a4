#ifndef SCALEDRAW_H
#define SCALEDRAW_H

#include <qwt_scale_draw.h>

// Tick labels in the locale's number format with their decimals trimmed to what the number
// needs.
class ScaleDraw : public QwtScaleDraw
{
public:
    ScaleDraw();
    ~ScaleDraw() override;

    QwtText label(double value) const override;
};

#endif // SCALEDRAW_H
