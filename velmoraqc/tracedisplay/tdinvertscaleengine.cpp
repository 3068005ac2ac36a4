/*
 * Divides a linear scale and turns the result over, so its lower bound is the larger value.
 */
#include "tdinvertscaleengine.h"

#include <qwt_scale_div.h>

TDInvertScaleEngine::TDInvertScaleEngine()
{
    setAttribute(QwtScaleEngine::Inverted);
}

TDInvertScaleEngine::~TDInvertScaleEngine() = default;

QwtScaleDiv TDInvertScaleEngine::divideScale(double x1, double x2, int maxMajorSteps,
                                             int maxMinorSteps, double stepSize) const
{
    QwtScaleDiv division = QwtLinearScaleEngine::divideScale(x1, x2, maxMajorSteps,
                                                            maxMinorSteps, stepSize);
    // A division from 100 to 0 arrives already turned; inverting it again would undo that.
    if (testAttribute(QwtScaleEngine::Inverted)
        && division.lowerBound() < division.upperBound())
        division.invert();
    return division;
}
