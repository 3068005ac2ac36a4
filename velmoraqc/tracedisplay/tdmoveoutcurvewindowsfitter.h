#ifndef TDMOVEOUTCURVEWINDOWSFITTER_H
#define TDMOVEOUTCURVEWINDOWSFITTER_H

#include "tdwindowsfitter.h"

#include <vector>

// Lays a moveout-curve window onto the traces: the curve T(h) = sqrt((h / v)^2 + t0^2) between
// the two limitations, cut between neighbouring traces, and a band of the time window size
// around each piece. A velocity that is not positive, or a parameter that is not finite, gives
// no curve at all.
class TDMoveoutCurveWindowsFitter : public TDWindowsFitter
{
public:
    TDMoveoutCurveWindowsFitter();
    ~TDMoveoutCurveWindowsFitter() override;

    // Metres per microsecond.
    void setWaveVelocity(double velocity);
    // Microseconds.
    void setTimeZero(double time);
    void setTimeWindowSize(double size);
    void setLimitations(double minimum, double maximum);

    // The centre lines, one per piece, in scene coordinates.
    QList<QVector<QPointF>> curves();

protected:
    void compute() override;

private:
    void addSegment(const QPointF &p, const QPointF &q);

    double m_waveVelocity = 0.002;
    double m_timeZero = 1.5e6;
    double m_timeWindowSize = 500000;
    double m_minimumLimitation = 0;
    double m_maximumLimitation = 0;
    QList<QVector<QPointF>> m_curves;
    // The pieces of the curve end to end, each from its start to the next one's; kept between
    // fits, so a refit reuses their memory.
    std::vector<QPointF> m_piecePoints;
    std::vector<int> m_pieceStarts;
};

#endif // TDMOVEOUTCURVEWINDOWSFITTER_H
