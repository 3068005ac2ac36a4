#ifndef LOG10SCALETRANSFORMATION_H
#define LOG10SCALETRANSFORMATION_H

#include <qwt_transform.h>

#include <memory>

// The scale interval an axis shows, shared by the scale engine that divides it and every
// transformation the engine hands out.
struct Log10ScaleInterval
{
    double minimum = -1.0;
    double maximum = 1.0;
};

// Amplitudes on a scale that is logarithmic on both sides of zero from the threshold outwards;
// every value within the threshold stands at zero. The mapping depends on the shown interval,
// so transform() gives the normalised position: 0 at the interval's minimum, 1 at its maximum.
// The scale map's linear step from there to pixels then gives exactly the position of the
// ticks widget's TicksLog10Transformation.
class Log10ScaleTransformation : public QwtTransform
{
public:
    Log10ScaleTransformation(double threshold, std::shared_ptr<Log10ScaleInterval> interval);
    ~Log10ScaleTransformation() override;

    double threshold() const { return m_threshold; }

    double transform(double value) const override;
    double invTransform(double position) const override;
    QwtTransform *copy() const override;

private:
    double m_threshold;
    std::shared_ptr<Log10ScaleInterval> m_interval;
};

#endif // LOG10SCALETRANSFORMATION_H
