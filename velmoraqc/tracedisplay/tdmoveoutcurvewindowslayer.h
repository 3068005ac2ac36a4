#ifndef TDMOVEOUTCURVEWINDOWSLAYER_H
#define TDMOVEOUTCURVEWINDOWSLAYER_H

#include "tdwindowslayer.h"

// A moveout-curve window: around T(h) = sqrt((h / v)^2 + t0^2) for limitation values h between
// the two limitations, timeWindowSize long. Velocity in distance per microsecond, times in
// microseconds. A velocity that is not positive draws no curve.
class TDMoveoutCurveWindowsLayer : public TDWindowsLayer
{
public:
    TDMoveoutCurveWindowsLayer();
    ~TDMoveoutCurveWindowsLayer() override;

    // The outline and fill, then the dashed centre lines.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    // The centre lines from the fitter, in scene coordinates.
    QList<QVector<QPointF>> curves() const { return m_curves; }
    void setCurves(const QList<QVector<QPointF>> &curves) { m_curves = curves; }

    double waveVelocity() const { return m_waveVelocity; }
    void setWaveVelocity(double velocity) { m_waveVelocity = velocity; }
    double timeZero() const { return m_timeZero; }
    void setTimeZero(double time) { m_timeZero = time; }
    double timeWindowSize() const { return m_timeWindowSize; }
    void setTimeWindowSize(double size) { m_timeWindowSize = size; }
    double minimumLimitation() const { return m_minimumLimitation; }
    double maximumLimitation() const { return m_maximumLimitation; }
    void setLimitations(double minimum, double maximum)
    {
        m_minimumLimitation = minimum;
        m_maximumLimitation = maximum;
    }

private:
    QList<QVector<QPointF>> m_curves;
    double m_waveVelocity = 0.002;
    double m_timeZero = 1.5e6;
    double m_timeWindowSize = 500000;
    double m_minimumLimitation = 0;
    double m_maximumLimitation = 0;
};

#endif // TDMOVEOUTCURVEWINDOWSLAYER_H
