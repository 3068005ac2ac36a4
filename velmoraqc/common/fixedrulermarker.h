#ifndef FIXEDRULERMARKER_H
#define FIXEDRULERMARKER_H

#include "rulermarker.h"

// Ticks at a fixed origin and step instead of ones chosen from the ruler's length.
class FixedRulerMarker : public RulerMarker
{
public:
    FixedRulerMarker();
    ~FixedRulerMarker() override;

    void setOrigin(double origin);
    double origin() const;
    // Should be finite and above 0; any other step gives no ticks.
    void setStep(double step);
    double step() const;

    // first and last move onto the first and last tick inside the range; count is the number
    // of steps between them, -1 when no tick lies in the range or there would be more than
    // maximumSteps().
    void markByCount(double &first, double &last, int &count, double &step) const override;

    static double maximumSteps();

private:
    double m_origin;
    double m_step;
};

#endif // FIXEDRULERMARKER_H
