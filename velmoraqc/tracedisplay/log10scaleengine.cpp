/*
 * Divides each half of the axis as an ordinary logarithmic scale starting at the threshold, then
 * joins the mirrored negative ticks, a zero and the positive ticks into one ascending division.
 * Every division also stores its bounds in an interval shared with the transformation, so
 * positions are only right for the interval divided last.
 */
#include "log10scaleengine.h"

#include "log10scaletransformation.h"

#include <qwt_interval.h>
#include <qwt_scale_div.h>

#include <cmath>

namespace {
const double ScaleLimit = 1e100;

QList<double> negated(const QList<double> &values)
{
    QList<double> result;
    result.reserve(values.size());
    for (double value : values)
        result.append(-value);
    return result;
}
} // namespace

Log10ScaleEngine::Log10ScaleEngine(double threshold)
    : m_threshold(threshold)
    , m_interval(std::make_shared<Log10ScaleInterval>())
{
    setTransformation(new Log10ScaleTransformation(threshold, m_interval));
}

Log10ScaleEngine::~Log10ScaleEngine() = default;

QwtScaleDiv Log10ScaleEngine::divideScale(double x1, double x2, int maxMajorSteps,
                                          int maxMinorSteps, double stepSize) const
{
    const QwtInterval interval =
        QwtInterval(x1, x2).normalized().limited(-ScaleLimit, ScaleLimit);
    // Written through the shared pointer, which a const method may do; transformations already
    // handed out see the new bounds at once.
    m_interval->minimum = interval.minValue();
    m_interval->maximum = interval.maxValue();

    const QwtScaleDiv positive = QwtLogScaleEngine::divideScale(m_threshold, x2, maxMajorSteps,
                                                                maxMinorSteps, stepSize);
    QwtScaleDiv negative = QwtLogScaleEngine::divideScale(m_threshold, std::abs(x1),
                                                          maxMajorSteps, maxMinorSteps, stepSize);
    // Inverting reverses the tick order, so the negated values ascend: 10, 100, 1000 becomes 1000,
    // 100, 10 and then -1000, -100, -10.
    negative.invert();

    QList<double> ticks[QwtScaleDiv::NTickTypes];
    for (int type : { QwtScaleDiv::MinorTick, QwtScaleDiv::MediumTick }) {
        ticks[type] = negated(negative.ticks(type)) + positive.ticks(type);
    }
    // One major tick at zero stands for the band within the threshold.
    QList<double> negativeMajors = negated(negative.ticks(QwtScaleDiv::MajorTick));
    QList<double> positiveMajors = positive.ticks(QwtScaleDiv::MajorTick);
    // Drops the innermost major of each half in favour of zero: with majors 10, 100, 1000 on both
    // sides the result is -1000, -100, 0, 100, 1000.
    if (!negativeMajors.isEmpty())
        negativeMajors.removeLast();
    if (!positiveMajors.isEmpty())
        positiveMajors.removeFirst();
    ticks[QwtScaleDiv::MajorTick] = negativeMajors + QList<double>{ 0.0 } + positiveMajors;

    return QwtScaleDiv(interval, ticks);
}
