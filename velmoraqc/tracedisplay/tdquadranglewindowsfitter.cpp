#include "tdquadranglewindowsfitter.h"

#include "polygonfunctions.h"
#include "tdnamespace.h"

#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <vector>

namespace {

double traceX(int i)
{
    return (i + 1) * TDNameSpace::TraceSpacing;
}

// Outline pieces joined end to end; a segment is a pair of points. Pieces grow at both ends,
// one point per segment, so they are deques until the chaining is done. The point comparison is
// a template argument so that it inlines: it runs for every segment.
template <typename Same>
class OutlineChain
{
public:
    using Outline = std::deque<QPointF>;

    explicit OutlineChain(Same same) : m_same(same) { }

    void add(QPointF p, QPointF q);
    QList<QVector<QPointF>> takeOutlines() const
    {
        QList<QVector<QPointF>> outlines;
        for (const Outline &outline : m_outlines)
            outlines.append(QVector<QPointF>(outline.cbegin(), outline.cend()));
        return outlines;
    }

private:
    // The first outline after `from` with an end at q, turned so that it starts (or ends) there.
    int findFrom(int from, const QPointF &q, bool startAtQ);

    Same m_same;
    std::vector<Outline> m_outlines;
};

template <typename Same>
int OutlineChain<Same>::findFrom(int from, const QPointF &q, bool startAtQ)
{
    for (int o = from; o < int(m_outlines.size()); ++o) {
        Outline &outline = m_outlines[o];
        const bool atFirst = m_same(outline.front(), q);
        if (!atFirst && !m_same(outline.back(), q))
            continue;
        if (atFirst != startAtQ)
            std::reverse(outline.begin(), outline.end());
        return o;
    }
    return -1;
}

template <typename Same>
void OutlineChain<Same>::add(QPointF p, QPointF q)
{
    if (m_same(p, q)) {
        m_outlines.push_back({ p });
        return;
    }
    for (int i = 0; i < int(m_outlines.size()); ++i) {
        Outline &outline = m_outlines[i];
        bool atFirst = true;
        if (m_same(outline.front(), p)) {
        } else if (m_same(outline.front(), q)) {
            std::swap(p, q);
        } else if (m_same(outline.back(), p)) {
            atFirst = false;
        } else if (m_same(outline.back(), q)) {
            std::swap(p, q);
            atFirst = false;
        } else {
            continue;
        }
        if (atFirst) {
            // Another piece ending at q takes this one behind it.
            const int o = findFrom(i + 1, q, false);
            if (o >= 0) {
                m_outlines[o].insert(m_outlines[o].end(), outline.cbegin(), outline.cend());
                m_outlines.erase(m_outlines.begin() + i);
            } else if (outline.size() < 2 || !m_same(outline[1], q)) {
                outline.push_front(q);
            }
        } else {
            const int o = findFrom(i + 1, q, true);
            if (o >= 0) {
                outline.insert(outline.end(), m_outlines[o].cbegin(), m_outlines[o].cend());
                m_outlines.erase(m_outlines.begin() + o);
            } else if (outline.size() < 2 || !m_same(outline[outline.size() - 2], q)) {
                outline.push_back(q);
            }
        }
        return;
    }
    m_outlines.push_back({ p, q });
}

// The smallest rectangle around an outline; a point beyond it is neither inside the outline nor
// on it.
struct Bounds
{
    explicit Bounds(const QVector<QPointF> &outline)
    {
        for (const QPointF &point : outline) {
            left = qMin(left, point.x());
            right = qMax(right, point.x());
            top = qMin(top, point.y());
            bottom = qMax(bottom, point.y());
        }
        finite = std::isfinite(left) && std::isfinite(right) && std::isfinite(top)
                && std::isfinite(bottom);
    }
    bool covers(const Bounds &other) const
    {
        return other.left >= left && other.right <= right && other.top >= top
                && other.bottom <= bottom;
    }

    double left = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();
    bool finite = false;
};

bool containsAll(const QVector<QPointF> &outer, const QVector<QPointF> &inner)
{
    for (const QPointF &point : inner)
        if (!polygonContainsPoint(outer, point))
            return false;
    return true;
}

// Outlines inside another are dropped. Two outlines whose bounds do not nest cannot nest
// themselves: only those left are tested point by point.
void dropNested(QList<QVector<QPointF>> &outlines)
{
    std::vector<Bounds> bounds;
    for (const QVector<QPointF> &outline : qAsConst(outlines))
        bounds.emplace_back(outline);
    for (int i = 0; i < outlines.size(); ++i) {
        for (int k = outlines.size() - 1; k >= 0; --k) {
            if (k == i)
                continue;
            const bool mayNest = !bounds[i].finite || !bounds[k].finite || outlines.at(k).isEmpty()
                    || bounds[i].covers(bounds[k]);
            if (!mayNest || !containsAll(outlines.at(i), outlines.at(k)))
                continue;
            outlines.removeAt(k);
            bounds.erase(bounds.begin() + k);
            if (k < i)
                --i;
        }
    }
}

} // namespace

// One fit's working state: the segments (pairs of points) and the marks found so far.
struct TDQuadrangleWindowsFitter::Fit
{
    const QVector<double> &h;
    std::vector<QPointF> segments;
    std::set<TDWindowVertexMarker> marks;

    // By value: the points may be segments' own.
    void addSegment(QPointF p, QPointF q)
    {
        segments.push_back(p);
        segments.push_back(q);
    }
    void mark(const QPointF &position, int vertex) { marks.insert({ position, vertex }); }

    void cutEdge(QPointF a, QPointF b, int ia, int ib);
    void cutSlopedPair(int j, const QPointF &a, const QPointF &b, int ia, int ib);
    void addEdgeOnTrace(int j, const QPointF &a, const QPointF &b, int ia, int ib);
    void closeAt(double x);
};

void TDQuadrangleWindowsFitter::Fit::cutEdge(QPointF a, QPointF b, int ia, int ib)
{
    const int n = h.size();
    if (equal(a.x(), b.x())) {
        for (int j = 0; j + 1 < n; ++j) {
            const double lo = qMin(h[j], h[j + 1]);
            const double hi = qMax(h[j], h[j + 1]);
            if (!(lo < a.x() && a.x() < hi))
                continue;
            const double x = interpolatedX(j, h[j], h[j + 1], a.x());
            addSegment({ x, a.y() }, { x, b.y() });
            mark({ x, a.y() }, ia);
            mark({ x, b.y() }, ib);
        }
        return;
    }
    if (a.x() > b.x()) {
        std::swap(a, b);
        std::swap(ia, ib);
    }
    for (int j = 0; j + 1 < n; ++j)
        cutSlopedPair(j, a, b, ia, ib);
}

// Edge a-b (a the smaller limitation value) against the traces j and j + 1. The trace with the
// smaller value is u0 at x0 whichever way the spread runs; the segment keeps that order.
void TDQuadrangleWindowsFitter::Fit::cutSlopedPair(int j, const QPointF &a, const QPointF &b,
                                                   int ia, int ib)
{
    const double slope = (b.y() - a.y()) / (b.x() - a.x());
    const auto t = [&](double u) { return a.y() + (u - a.x()) * slope; };
    const double h0 = h[j];
    const double h1 = h[j + 1];
    if (equal(h0, h1)) {
        const Placement againstA = place(h0, a.x());
        const Placement againstB = place(h0, b.x());
        if (againstA == Below || againstB == Above)
            return;
        const QPointF first(traceX(j), t(h0));
        const QPointF second(traceX(j + 1), t(h0));
        addSegment(first, second);
        if (againstA == Equal)
            mark(first, ia);
        if (againstB == Equal)
            mark(second, ib);
        return;
    }
    const bool rising = h0 < h1;
    const double u0 = rising ? h0 : h1;
    const double u1 = rising ? h1 : h0;
    const double x0 = traceX(rising ? j : j + 1);
    const double x1 = traceX(rising ? j + 1 : j);
    const auto pointA = [&] { return QPointF(interpolatedX(j, h0, h1, a.x()), a.y()); };
    const auto pointB = [&] { return QPointF(interpolatedX(j, h0, h1, b.x()), b.y()); };
    const Placement u0A = place(u0, a.x());
    const Placement u1A = place(u1, a.x());
    const Placement u0B = place(u0, b.x());
    const Placement u1B = place(u1, b.x());

    QPointF first;
    QPointF second;
    bool markFirst;
    bool markSecond;
    if (u0A == Below && u1A == Above && u1B != Above) {
        first = pointA();
        second = { x1, t(u1) };
        markFirst = true;
        markSecond = u1B == Equal;
    } else if (u0A == Below && u1A == Above && u1B == Above && u0B == Below) {
        first = pointA();
        second = pointB();
        markFirst = markSecond = true;
    } else if (u0A != Below && u1B != Above) {
        first = { x0, t(u0) };
        second = { x1, t(u1) };
        markFirst = u0A == Equal;
        markSecond = u1B == Equal;
    } else if (u0A != Below && u1B == Above && u0B == Below) {
        first = { x0, t(u0) };
        second = pointB();
        markFirst = u0A == Equal;
        markSecond = true;
    } else {
        return;
    }
    addSegment(first, second);
    if (markFirst)
        mark(first, ia);
    if (markSecond)
        mark(second, ib);
}

// A vertical edge along trace j, added unless it would split an outline already passing
// through one of its ends from left to right.
void TDQuadrangleWindowsFitter::Fit::addEdgeOnTrace(int j, const QPointF &a, const QPointF &b,
                                                    int ia, int ib)
{
    const QPointF p1(traceX(j), a.y());
    const QPointF p2(traceX(j), b.y());
    bool crossed = false;
    for (const QPointF &found : segments) {
        if (!samePoint(found, p1) && !samePoint(found, p2))
            continue;
        bool left = false;
        bool right = false;
        for (int s = 0; s + 1 < int(segments.size()); s += 2) {
            for (int end = 0; end < 2; ++end) {
                if (!samePoint(segments.at(s + end), found))
                    continue;
                const double otherX = segments.at(s + 1 - end).x();
                left = left || otherX < found.x();
                right = right || otherX > found.x();
            }
        }
        crossed = left && right;
        break;
    }
    if (!crossed)
        addSegment(p1, p2);
    mark(p1, ia);
    mark(p2, ib);
}

// At most one vertical segment on an outer trace, closing an outline cut off there.
void TDQuadrangleWindowsFitter::Fit::closeAt(double x)
{
    int first = -1;
    for (int i = 0; i < int(segments.size()); ++i) {
        if (!equal(segments.at(i).x(), x))
            continue;
        if (first < 0) {
            first = i;
        } else if (!equal(segments.at(i).y(), segments.at(first).y())) {
            addSegment(segments.at(first), segments.at(i));
            return;
        }
    }
}

TDQuadrangleWindowsFitter::TDQuadrangleWindowsFitter() = default;

TDQuadrangleWindowsFitter::~TDQuadrangleWindowsFitter() = default;

void TDQuadrangleWindowsFitter::setVertices(const QVector<QPointF> &vertices)
{
    m_vertices = vertices;
    markStale();
}

QList<TDWindowVertexMarker> TDQuadrangleWindowsFitter::vertexMarkers()
{
    fit();
    return m_vertexMarkers;
}

void TDQuadrangleWindowsFitter::compute()
{
    const QVector<double> &h = limitationValues();
    m_vertexMarkers.clear();
    const int m = m_vertices.size();
    if (m == 0 || h.isEmpty()) {
        setOutlines({});
        return;
    }
    Fit fit { h, {}, {} };
    // Every sloped edge leaves about one segment per trace.
    fit.segments.reserve(8 * h.size());
    for (int k = 0; k < m; ++k)
        fit.cutEdge(m_vertices.at(k), m_vertices.at((k + 1) % m), k, (k + 1) % m);
    for (int k = 0; k < m; ++k) {
        const QPointF &a = m_vertices.at(k);
        const QPointF &b = m_vertices.at((k + 1) % m);
        if (!equal(a.x(), b.x()))
            continue;
        for (int j = 0; j < h.size(); ++j)
            if (equal(h.at(j), a.x()))
                fit.addEdgeOnTrace(j, a, b, k, (k + 1) % m);
    }
    fit.closeAt(traceX(0));
    fit.closeAt(traceX(h.size() - 1));

    OutlineChain chain([](const QPointF &a, const QPointF &b) { return samePoint(a, b); });
    for (int s = 0; s + 1 < int(fit.segments.size()); s += 2)
        chain.add(fit.segments.at(s), fit.segments.at(s + 1));
    QList<QVector<QPointF>> outlines = chain.takeOutlines();
    dropNested(outlines);
    setOutlines(outlines);
    m_vertexMarkers = QList<TDWindowVertexMarker>(fit.marks.begin(), fit.marks.end());
}
