#ifndef TDINVERTSCALEENGINE_H
#define TDINVERTSCALEENGINE_H

#include <qwt_scale_engine.h>

// A linear scale turned upside down: on a vertical axis the smallest value is drawn at the top,
// so time grows downwards as in the trace display.
class TDInvertScaleEngine : public QwtLinearScaleEngine
{
public:
    TDInvertScaleEngine();
    ~TDInvertScaleEngine() override;

    // The linear division, turned over while the engine is inverted: Qwt only turns the scales
    // it finds itself, not those a caller sets.
    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;
};

#endif // TDINVERTSCALEENGINE_H
