#ifndef LOG10SCALEENGINE_H
#define LOG10SCALEENGINE_H

#include <qwt_scale_engine.h>

#include <memory>

struct Log10ScaleInterval;

// Divides an amplitude axis that is logarithmic on both sides of zero: the decades of the
// negative half mirrored, one major tick at zero, the decades of the positive half. Dividing
// also tells the engine's transformations which interval the axis shows.
class Log10ScaleEngine : public QwtLogScaleEngine
{
public:
    explicit Log10ScaleEngine(double threshold);
    ~Log10ScaleEngine() override;

    double threshold() const { return m_threshold; }

    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;

private:
    double m_threshold;
    std::shared_ptr<Log10ScaleInterval> m_interval;
};

#endif // LOG10SCALEENGINE_H
