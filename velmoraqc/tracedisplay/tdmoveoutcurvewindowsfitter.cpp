/*
 * Computes the centre lines and bands of a moveout curve over neighbouring traces. compute() takes
 * the header values pair by pair, decides which stretch of each pair lies between the limitations
 * and hands its two ends to addSegment(), which joins touching segments into pieces. The pieces
 * lie end to end in one buffer with a list of their starts, and are copied out with their bands at
 * the end. Joining depends on the pairs coming in trace order.
 */
#include "tdmoveoutcurvewindowsfitter.h"

#include "tdnamespace.h"

#include <algorithm>
#include <cmath>

namespace {

// The velocity is divided by, so zero is turned down, and NaN fails the comparison too. The time
// zero may have either sign, since it is squared.
bool validParameters(double velocity, double timeZero, double size, double lo, double hi)
{
    return velocity > 0 && std::isfinite(velocity) && std::isfinite(timeZero)
            && std::isfinite(size) && std::isfinite(lo) && std::isfinite(hi);
}

} // namespace

TDMoveoutCurveWindowsFitter::TDMoveoutCurveWindowsFitter() = default;

TDMoveoutCurveWindowsFitter::~TDMoveoutCurveWindowsFitter() = default;

void TDMoveoutCurveWindowsFitter::setWaveVelocity(double velocity)
{
    setParameter(m_waveVelocity, velocity);
}

void TDMoveoutCurveWindowsFitter::setTimeZero(double time)
{
    setParameter(m_timeZero, time);
}

void TDMoveoutCurveWindowsFitter::setTimeWindowSize(double size)
{
    setParameter(m_timeWindowSize, size);
}

void TDMoveoutCurveWindowsFitter::setLimitations(double minimum, double maximum)
{
    setParameter(m_minimumLimitation, minimum);
    setParameter(m_maximumLimitation, maximum);
}

QList<QVector<QPointF>> TDMoveoutCurveWindowsFitter::curves()
{
    // Has to run first, because m_curves holds the result of the last compute().
    fit();
    return m_curves;
}

// A segment starting where the last piece ends continues it; any other starts a piece.
inline void TDMoveoutCurveWindowsFitter::addSegment(const QPointF &p, const QPointF &q)
{
    // Segments A-B, B-C and D-E leave the points A B C D E and the starts 0 and 3. Each start is
    // stored with at least one point, so back() is valid whenever a start exists.
    const bool continues = !m_pieceStarts.empty() && samePoint(m_piecePoints.back(), p);
    if (samePoint(p, q)) {
        if (!continues) {
            // A segment without length still opens a piece of one point, which a later segment
            // from the same place can extend.
            m_pieceStarts.push_back(int(m_piecePoints.size()));
            m_piecePoints.push_back(p);
        }
    } else if (continues) {
        m_piecePoints.push_back(q);
    } else {
        m_pieceStarts.push_back(int(m_piecePoints.size()));
        m_piecePoints.push_back(p);
        m_piecePoints.push_back(q);
    }
}

void TDMoveoutCurveWindowsFitter::compute()
{
    const double lo = m_minimumLimitation;
    const double hi = m_maximumLimitation;
    if (!validParameters(m_waveVelocity, m_timeZero, m_timeWindowSize, lo, hi)) {
        // Curves and outlines are emptied together, so nothing of an earlier fit stays behind.
        m_curves.clear();
        setOutlines({});
        return;
    }
    const QVector<double> &h = limitationValues();
    // With a velocity of 0.002 the slowness is 500 microseconds per metre. A header value of 2000
    // gives 1000000, and with a time zero of 1500000 the curve lies at about 1803000 microseconds.
    const double slowness = 1.0 / m_waveVelocity;
    const auto T = [&](double u) {
        const double h = u * slowness;
        return std::sqrt(h * h + m_timeZero * m_timeZero);
    };
    // Each trace's time is wanted by the pairs on both sides of it: the last one is kept.
    int timedTrace = -1;
    // Valid only for the trace in timedTrace, whose starting value of -1 matches no trace.
    double timeAtTrace = 0;
    const auto traceTime = [&](int j) {
        if (j != timedTrace) {
            timedTrace = j;
            timeAtTrace = T(h.at(j));
        }
        return timeAtTrace;
    };

    m_piecePoints.clear();
    m_pieceStarts.clear();
    // The curve at both limitations is the same for every pair of traces.
    const double atLoTime = T(lo);
    const double atHiTime = T(hi);
    // Equal limitations leave no stretch to cut, only the places where the header value is met, so
    // they are handled apart.
    const bool bar = equal(lo, hi);
    // Each trace's placement serves the pairs on both sides of it.
    Placement nextLo = h.isEmpty() ? Below : place(h.at(0), lo);
    Placement nextHi = h.isEmpty() ? Below : place(h.at(0), hi);
    bool lastInside = false;
    for (int j = 1; j < h.size(); ++j) {
        const double h0 = h.at(j - 1);
        const double h1 = h.at(j);
        // The trace with index j - 1 stands at j spacings, so the first trace is one spacing from
        // zero.
        const double x0 = j * TDNameSpace::TraceSpacing;
        const double x1 = (j + 1) * TDNameSpace::TraceSpacing;
        const auto X = [&](double u) { return interpolatedX(j - 1, h0, h1, u); };
        QPointF p;
        QPointF q;
        if (bar) {
            // A matching trace is found by the pairs on both sides. For values 100, 200, 300 and a
            // limitation of 200, the first pair gives the point at its x1 and the second the same
            // point at its x0, which addSegment() drops.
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
            const Placement h0lo = nextLo;
            const Placement h0hi = nextHi;
            const Placement h1lo = nextLo = place(h1, lo);
            const Placement h1hi = nextHi = place(h1, hi);
            // A pair strictly inside the limitations runs from trace to trace; after another
            // such pair, its segment only continues the piece.
            const bool inside = h0lo == Above && h0hi == Below && h1lo == Above && h1hi == Below
                    && !equal(h0, h1);
            // The pair before ended on this pair's first trace, so that point is already the last
            // one stored and the comparison in addSegment() can be left out.
            if (inside && lastInside) {
                m_piecePoints.push_back({ x1, traceTime(j) });
                continue;
            }
            // Set before the skips below, so a pair that adds nothing also ends the run of inside
            // pairs.
            lastInside = inside;
            // Both traces short of the curve, or both beyond it: nothing between them.
            if (h0lo == Below && h1lo == Below)
                continue;
            if (h0hi == Above && h1hi == Above)
                continue;
            // The four ends are lambdas so that only those a case picks are worked out.
            const auto first = [&] { return QPointF(x0, traceTime(j - 1)); };
            const auto last = [&] { return QPointF(x1, traceTime(j)); };
            const auto atLo = [&] { return QPointF(X(lo), atLoTime); };
            const auto atHi = [&] { return QPointF(X(hi), atHiTime); };
            // With equal values there is no slope to place a limitation on, so the pair counts
            // whole or not at all.
            if (equal(h0, h1)) {
                if (h0lo == Below || h0hi == Above)
                    continue;
                p = first();
                q = last();
            } else if (h0 < h1) {
                // Rising values, with limitations 1000 and 2000: the pair 900, 1100 runs from the
                // cut at 1000 to its second trace, 500, 2500 from cut to cut, 1100, 1200 from
                // trace to trace, and 1900, 2100 from its first trace to the cut at 2000.
                if (h0lo == Below && h1lo == Above && h1hi != Above) {
                    p = atLo();
                    q = last();
                } else if (h0lo == Below && h1lo == Above && h1hi == Above && h0hi == Below) {
                    p = atLo();
                    q = atHi();
                } else if (h0lo != Below && h1hi != Above) {
                    p = first();
                    q = last();
                } else if (h0lo != Below && h1hi == Above && h0hi == Below) {
                    p = first();
                    q = atHi();
                } else {
                    // A trace neither Below nor Above a limitation only touches it; a pair leaving
                    // the limitations from there covers no stretch of the curve.
                    continue;
                }
            } else {
                // Falling values leave at the lower limitation: 1100, 900 runs from its first
                // trace to the cut at 1000.
                if (h1lo == Below && h0lo == Above && h0hi != Above) {
                    p = first();
                    q = atLo();
                } else if (h1lo == Below && h0lo == Above && h0hi == Above && h1hi == Below) {
                    p = atLo();
                    q = atHi();
                } else if (h1lo != Below && h0hi != Above) {
                    p = first();
                    q = last();
                } else if (h1lo != Below && h0hi == Above && h1hi == Below) {
                    // Falling values come in at the upper limitation: 2100, 1900 starts at the cut
                    // at 2000 and ends on its second trace.
                    p = atHi();
                    q = last();
                } else {
                    continue;
                }
            }
        }
        addSegment(p, q);
    }

    // An extra start marks the end of the last piece, so each length is the difference of two
    // neighbouring starts. Without any piece the list holds just this one and the count is zero.
    m_pieceStarts.push_back(int(m_piecePoints.size()));
    const int pieces = int(m_pieceStarts.size()) - 1;
    const double half = m_timeWindowSize * 0.5;
    for (int c = 0; c < pieces; ++c) {
        const QPointF *piece = m_piecePoints.data() + m_pieceStarts[c];
        const int n = m_pieceStarts[c + 1] - m_pieceStarts[c];
        std::copy(piece, piece + n, reusedPoints(m_curves, c, n));
        // The band: along the curve above it, back below it.
        QPointF *band = reusedPoints(outlines(), c, 2 * n);
        for (int i = 0; i < n; ++i) {
            // The upper edge fills the array from the front and the lower edge from the back. For
            // two points the order is upper 0, upper 1, lower 1, lower 0, an outline that does not
            // cross itself. A size of 500000 puts each edge 250000 from the curve.
            band[i] = { piece[i].x(), piece[i].y() - half };
            band[2 * n - 1 - i] = { piece[i].x(), piece[i].y() + half };
        }
    }
    // Drops the entries left from an earlier fit that had more pieces; the outlines are cut to the
    // same count, so curve and band share an index.
    m_curves.erase(m_curves.begin() + pieces, m_curves.end());
    setOutlineCount(pieces);
}
