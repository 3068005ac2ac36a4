#include "tdmoveoutcurvewindowsfitter.h"

#include "tdnamespace.h"

#include <cmath>

namespace {

bool validParameters(double velocity, double timeZero, double size, double lo, double hi)
{
    return velocity > 0 && std::isfinite(velocity) && std::isfinite(timeZero)
            && std::isfinite(size) && std::isfinite(lo) && std::isfinite(hi);
}

QVector<QPointF> band(const QVector<QPointF> &curve, double half)
{
    QVector<QPointF> polygon;
    polygon.reserve(curve.size() * 2);
    for (const QPointF &point : curve)
        polygon.append({ point.x(), point.y() - half });
    for (int i = curve.size() - 1; i >= 0; --i)
        polygon.append({ curve.at(i).x(), curve.at(i).y() + half });
    return polygon;
}

} // namespace

TDMoveoutCurveWindowsFitter::TDMoveoutCurveWindowsFitter() = default;

TDMoveoutCurveWindowsFitter::~TDMoveoutCurveWindowsFitter() = default;

void TDMoveoutCurveWindowsFitter::setWaveVelocity(double velocity)
{
    m_waveVelocity = velocity;
    markStale();
}

void TDMoveoutCurveWindowsFitter::setTimeZero(double time)
{
    m_timeZero = time;
    markStale();
}

void TDMoveoutCurveWindowsFitter::setTimeWindowSize(double size)
{
    m_timeWindowSize = size;
    markStale();
}

void TDMoveoutCurveWindowsFitter::setLimitations(double minimum, double maximum)
{
    m_minimumLimitation = minimum;
    m_maximumLimitation = maximum;
    markStale();
}

QList<QVector<QPointF>> TDMoveoutCurveWindowsFitter::curves()
{
    fit();
    return m_curves;
}

void TDMoveoutCurveWindowsFitter::compute()
{
    m_curves.clear();
    const double lo = m_minimumLimitation;
    const double hi = m_maximumLimitation;
    if (!validParameters(m_waveVelocity, m_timeZero, m_timeWindowSize, lo, hi)) {
        setOutlines({});
        return;
    }
    const QVector<double> &h = limitationValues();
    const double slowness = 1.0 / m_waveVelocity;
    const auto T = [&](double u) {
        const double h = u * slowness;
        return std::sqrt(h * h + m_timeZero * m_timeZero);
    };

    QVector<QPointF> segments;
    segments.reserve(2 * h.size());
    // The curve at both limitations is the same for every pair of traces.
    const double atLoTime = T(lo);
    const double atHiTime = T(hi);
    double h0Time = h.isEmpty() ? 0.0 : T(h.at(0));
    for (int j = 1; j < h.size(); ++j) {
        const double h0 = h.at(j - 1);
        const double h1 = h.at(j);
        const double x0 = j * TDNameSpace::TraceSpacing;
        const double x1 = (j + 1) * TDNameSpace::TraceSpacing;
        const double h1Time = T(h1);
        const double firstTime = h0Time;
        h0Time = h1Time;
        const auto X = [&](double u) { return interpolatedX(j - 1, h0, h1, u); };
        QPointF p;
        QPointF q;
        if (equal(lo, hi)) {
            if (equal(h0, lo)) {
                p = { x0, atLoTime };
                q = { x0, atHiTime };
            } else if (equal(h1, lo)) {
                p = { x1, atLoTime };
                q = { x1, atHiTime };
            } else if ((h0 < lo && lo < h1) || (h1 < lo && lo < h0)) {
                p = { X(lo), atLoTime };
                q = { X(hi), atHiTime };
            } else {
                continue;
            }
        } else {
            const Placement h0lo = place(h0, lo);
            const Placement h0hi = place(h0, hi);
            const Placement h1lo = place(h1, lo);
            const Placement h1hi = place(h1, hi);
            const QPointF first(x0, firstTime);
            const QPointF last(x1, h1Time);
            const auto atLo = [&] { return QPointF(X(lo), atLoTime); };
            const auto atHi = [&] { return QPointF(X(hi), atHiTime); };
            if (equal(h0, h1)) {
                if (h0lo == Below || h0hi == Above)
                    continue;
                p = first;
                q = last;
            } else if (h0 < h1) {
                if (h0lo == Below && h1lo == Above && h1hi != Above) {
                    p = atLo();
                    q = last;
                } else if (h0lo == Below && h1lo == Above && h1hi == Above && h0hi == Below) {
                    p = atLo();
                    q = atHi();
                } else if (h0lo != Below && h1hi != Above) {
                    p = first;
                    q = last;
                } else if (h0lo != Below && h1hi == Above && h0hi == Below) {
                    p = first;
                    q = atHi();
                } else {
                    continue;
                }
            } else {
                if (h1lo == Below && h0lo == Above && h0hi != Above) {
                    p = first;
                    q = atLo();
                } else if (h1lo == Below && h0lo == Above && h0hi == Above && h1hi == Below) {
                    p = atLo();
                    q = atHi();
                } else if (h1lo != Below && h0hi != Above) {
                    p = first;
                    q = last;
                } else if (h1lo != Below && h0hi == Above && h1hi == Below) {
                    p = atHi();
                    q = last;
                } else {
                    continue;
                }
            }
        }
        segments.append(p);
        segments.append(q);
    }

    for (int s = 0; s + 1 < segments.size(); s += 2) {
        const QPointF &p = segments.at(s);
        const QPointF &q = segments.at(s + 1);
        const bool continues = !m_curves.isEmpty() && samePoint(m_curves.last().last(), p);
        if (samePoint(p, q)) {
            if (!continues)
                m_curves.append({ p });
        } else if (continues) {
            m_curves.last().append(q);
        } else {
            m_curves.append({ p, q });
        }
    }
    QList<QVector<QPointF>> bands;
    for (const QVector<QPointF> &curve : qAsConst(m_curves))
        bands.append(band(curve, m_timeWindowSize * 0.5));
    setOutlines(bands);
}
