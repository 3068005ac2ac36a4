#ifndef TICKSTRANSFORMATION_H
#define TICKSTRANSFORMATION_H

#include "gui_global.h"

// Maps values of [minimum, maximum] onto positions of [first, last] and back; linear.
class GUI_EXPORT TicksTransformation
{
public:
    virtual ~TicksTransformation();
    virtual double toPosition(double value, double minimum, double maximum, double first,
                              double last) const;
    virtual double toValue(double position, double minimum, double maximum, double first,
                           double last) const;
};

// Logarithmic on both sides of zero from a threshold outwards; the band from -threshold to
// threshold keeps its linear width and stands for zero.
class GUI_EXPORT TicksLog10Transformation : public TicksTransformation
{
public:
    explicit TicksLog10Transformation(double threshold);

    double threshold() const;
    double toPosition(double value, double minimum, double maximum, double first,
                      double last) const override;
    double toValue(double position, double minimum, double maximum, double first,
                   double last) const override;

    // The position of x when the scale [s1, s2] is shown on [p1, p2]; shared with the
    // trace display's plot scale so that both agree.
    static double xForm(double x, double s1, double s2, double p1, double p2, double threshold);

private:
    double m_threshold;
};

#endif // TICKSTRANSFORMATION_H
