#include "tdquadranglewindowsfitter.h"

#include "polygonfunctions.h"
#include "tdnamespace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

double traceX(int i)
{
    return (i + 1) * TDNameSpace::TraceSpacing;
}

// Strips one trace wide from scene x 0 on, enough for x up to the last trace and one more
// strip beyond it (so rounding never reaches past the last).
int stripCount(int traces)
{
    return traces + 2;
}

double stripLimit(int strips)
{
    return (strips - 1) * TDNameSpace::TraceSpacing;
}

// The strip that holds x, -1 for an x in none (not finite, below 1 or from the limit on). Two x
// equal within the fuzzy tolerance are the very same number past 1 (numbers there lie further
// apart than the tolerance), so they share a strip.
int stripOf(double x, double limit)
{
    return x >= 1 && x < limit ? int(x * (1 / TDNameSpace::TraceSpacing)) : -1;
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

// Outlines inside another are dropped, each outline in turn dropping those inside it. Two
// outlines whose bounds do not nest cannot nest themselves: only those left are tested point by
// point, found among the outlines sorted by their left bound (those without finite bounds may
// nest with any).
void dropNested(QList<QVector<QPointF>> &outlines)
{
    const int n = outlines.size();
    std::vector<Bounds> bounds;
    bounds.reserve(size_t(n));
    std::vector<int> byLeft;
    std::vector<int> unbounded;
    for (int i = 0; i < n; ++i) {
        bounds.emplace_back(outlines.at(i));
        (bounds.back().finite ? byLeft : unbounded).push_back(i);
    }
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [&](int a, int b) { return bounds[a].left < bounds[b].left; });
    std::vector<char> dropped(size_t(n), 0);
    std::vector<int> candidates;
    for (int i = 0; i < n; ++i) {
        if (dropped[i])
            continue;
        candidates = unbounded;
        if (!bounds[i].finite) {
            candidates.insert(candidates.end(), byLeft.begin(), byLeft.end());
        } else {
            auto k = std::lower_bound(byLeft.begin(), byLeft.end(), bounds[i].left,
                                      [&](int a, double left) { return bounds[a].left < left; });
            for (; k != byLeft.end() && bounds[*k].left <= bounds[i].right; ++k)
                if (bounds[i].covers(bounds[*k]))
                    candidates.push_back(*k);
        }
        for (int k : candidates)
            if (k != i && !dropped[k] && containsAll(outlines.at(i), outlines.at(k)))
                dropped[k] = 1;
    }
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (!dropped[i])
            outlines.swapItemsAt(kept++, i);
    outlines.erase(outlines.begin() + kept, outlines.end());
}

} // namespace

// An outline piece growing at both ends: the points before its first one, stored backwards,
// then the others. Both ends grow at the back of a vector, and turning the piece round only
// swaps the two. The piece keeps the strips of its ends for the chain.
class TDQuadrangleWindowsFitter::Piece
{
public:
    int size() const { return int(m_head.size() + m_tail.size()); }
    const QPointF &at(int i) const
    {
        const int head = int(m_head.size());
        return i < head ? m_head[head - 1 - i] : m_tail[i - head];
    }
    const QPointF &front() const { return m_head.empty() ? m_tail.front() : m_head.back(); }
    const QPointF &back() const { return m_tail.empty() ? m_head.front() : m_tail.back(); }

    int frontStrip() const { return m_frontStrip; }
    int backStrip() const { return m_backStrip; }

    void start(const QPointF &p, int strip)
    {
        m_head.clear();
        m_tail.assign(1, p);
        m_frontStrip = m_backStrip = strip;
    }
    void pushFront(const QPointF &p, int strip)
    {
        m_head.push_back(p);
        m_frontStrip = strip;
    }
    void pushBack(const QPointF &p, int strip)
    {
        m_tail.push_back(p);
        m_backStrip = strip;
    }
    void reverse()
    {
        m_head.swap(m_tail);
        std::swap(m_frontStrip, m_backStrip);
    }
    // Many points at one end: the points come in the order a push at that end takes them.
    template <typename Points>
    void extend(bool atFront, int count, const Points &point, int strip)
    {
        std::vector<QPointF> &points = atFront ? m_head : m_tail;
        for (int i = 0; i < count; ++i)
            points.push_back(point(i));
        (atFront ? m_frontStrip : m_backStrip) = strip;
    }
    void append(const Piece &other)
    {
        m_tail.insert(m_tail.end(), other.m_head.rbegin(), other.m_head.rend());
        m_tail.insert(m_tail.end(), other.m_tail.begin(), other.m_tail.end());
        m_backStrip = other.m_backStrip;
    }
    void copyTo(QPointF *out) const
    {
        std::copy(m_tail.begin(), m_tail.end(),
                  std::reverse_copy(m_head.begin(), m_head.end(), out));
    }

private:
    std::vector<QPointF> m_head;
    std::vector<QPointF> m_tail;
    int m_frontStrip = -1;
    int m_backStrip = -1;
};

// Segments (pairs of points) joined end to end into outline pieces, each segment joining the
// first piece with an end at one of its points. A segment whose points lie apart from the ends
// of every piece but the one grown last can only join that one: the ends are counted per strip
// of the scene one trace wide, so that common case looks at no other piece. Otherwise only the
// pieces with an end in the segment's strips are looked at: each strip lists them, so that many
// pieces (a window edge lying on many traces) never make every segment look at all of them.
// Pieces stay in their slots; their order is the order of the slots in use.
class TDQuadrangleWindowsFitter::Chain
{
public:
    void reset(int strips)
    {
        m_count = 0;
        m_last = -1;
        m_endsInStrip.assign(strips, 0);
        m_firstEnd.assign(strips, -1);
        std::fill(m_endStrip.begin(), m_endStrip.end(), -1);
        m_limit = stripLimit(strips);
    }
    void add(const QPointF &p, const QPointF &q);
    // Adds the segments end-point(0), point(0)-point(1), ... point(count - 2)-point(count - 1)
    // at once when adding them one by one could only push their points onto the piece grown
    // last: that piece ends at `end` right after `beforeEnd`, and no other end lies among the
    // points (in the strips from `first` to `last` that hold them, or failing that, between
    // their x). False, adding nothing, otherwise.
    template <typename Points>
    bool extendLast(const QPointF &end, const QPointF &beforeEnd, int first, int last, int count,
                    const Points &point);
    int count() const { return m_count; }
    const Piece &piece(int i) const { return m_pieces[m_order[i]]; }

private:
    int strip(const QPointF &point) const { return stripOf(point.x(), m_limit); }
    // Files the ends of the piece in slot s under the strips they lie in now. End 2 s is the
    // front, 2 s + 1 the back.
    void updateEnds(int s)
    {
        moveEnd(2 * s, m_pieces[s].frontStrip());
        moveEnd(2 * s + 1, m_pieces[s].backStrip());
    }
    void moveEnd(int end, int strip);
    // Whether x lies between the x of two points (from the first's to the second's).
    static bool near(double x, const QPointF &from, const QPointF &to)
    {
        return x >= from.x() && x <= to.x();
    }
    // Whether a piece other than the last grown one has an end between two points' x.
    bool anyEndNear(const QPointF &from, const QPointF &to) const;
    // Whether no piece but the last grown one has an end in the strips of p and q.
    bool onlyLastNear(int stripP, int stripQ) const;
    // Where a segment p-q meets a piece, the first of these that holds.
    enum Join { Apart, FrontAtP, FrontAtQ, BackAtP, BackAtQ };
    static Join joinOf(const Piece &piece, const QPointF &p, const QPointF &q)
    {
        const QPointF &front = piece.front();
        if (samePoint(front, p))
            return FrontAtP;
        if (samePoint(front, q))
            return FrontAtQ;
        const QPointF &back = piece.back();
        if (samePoint(back, p))
            return BackAtP;
        return samePoint(back, q) ? BackAtQ : Apart;
    }
    // The slot of the first piece in order that the segment p-q joins (-1 for none) and how.
    int firstJoined(const QPointF &p, const QPointF &q, int stripP, int stripQ, Join &join) const;
    // The slot of the first piece from position `from` on with an end at q, turned so that it
    // starts (or ends) there; -1 for none.
    int findFrom(int from, const QPointF &q, bool startAtQ);
    int newPiece();
    void erase(int s);

    std::vector<Piece> m_pieces; // slots, each keeping its memory
    std::vector<int> m_order; // the slots in use in order, the first m_count; then free ones
    std::vector<int> m_position; // of each slot in m_order
    int m_count = 0;
    int m_last = -1; // the slot of the piece grown last
    std::vector<int> m_endsInStrip;
    // The ends filed under each strip, a doubly linked list: the first end of each strip, and
    // each end's strip (-1 for none), previous and next end.
    std::vector<int> m_firstEnd;
    std::vector<int> m_endStrip;
    std::vector<int> m_previousEnd;
    std::vector<int> m_nextEnd;
    double m_limit = 0;
};

void TDQuadrangleWindowsFitter::Chain::moveEnd(int end, int strip)
{
    const int old = m_endStrip[end];
    if (old == strip)
        return;
    if (old >= 0) {
        const int previous = m_previousEnd[end];
        const int next = m_nextEnd[end];
        (previous >= 0 ? m_nextEnd[previous] : m_firstEnd[old]) = next;
        if (next >= 0)
            m_previousEnd[next] = previous;
        --m_endsInStrip[old];
    }
    m_endStrip[end] = strip;
    if (strip < 0)
        return;
    const int first = m_firstEnd[strip];
    m_previousEnd[end] = -1;
    m_nextEnd[end] = first;
    if (first >= 0)
        m_previousEnd[first] = end;
    m_firstEnd[strip] = end;
    ++m_endsInStrip[strip];
}

template <typename Points>
bool TDQuadrangleWindowsFitter::Chain::extendLast(const QPointF &end, const QPointF &beforeEnd,
                                                  int first, int last, int count,
                                                  const Points &point)
{
    if (m_last < 0 || first < 0 || last < 0)
        return false;
    Piece &piece = m_pieces[m_last];
    const int size = piece.size();
    if (size < 2)
        return false;
    const bool atFront = samePoint(piece.front(), end) && samePoint(piece.at(1), beforeEnd);
    const bool atBack = samePoint(piece.back(), end) && samePoint(piece.at(size - 2), beforeEnd);
    if (atFront == atBack)
        return false;
    // The end itself is the one end in those strips, or at least the one whose x lies among the
    // points' (equal points have equal x).
    int ends = 0;
    for (int s = first; s <= last; ++s)
        ends += m_endsInStrip[s];
    const QPointF &other = atFront ? piece.back() : piece.front();
    if (ends != 1 && (near(other.x(), end, point(count - 1)) || anyEndNear(end, point(count - 1))))
        return false;
    piece.extend(atFront, count, point, strip(point(count - 1)));
    updateEnds(m_last);
    return true;
}

bool TDQuadrangleWindowsFitter::Chain::anyEndNear(const QPointF &from, const QPointF &to) const
{
    for (int o = 0; o < m_count; ++o) {
        const int s = m_order[o];
        if (s != m_last
            && (near(m_pieces[s].front().x(), from, to) || near(m_pieces[s].back().x(), from, to)))
            return true;
    }
    return false;
}

bool TDQuadrangleWindowsFitter::Chain::onlyLastNear(int stripP, int stripQ) const
{
    if (stripP < 0 || stripQ < 0 || m_last < 0)
        return false;
    const int front = m_pieces[m_last].frontStrip();
    const int back = m_pieces[m_last].backStrip();
    const auto own = [&](int s) { return (front == s) + (back == s); };
    return m_endsInStrip[stripP] == own(stripP)
            && (stripQ == stripP || m_endsInStrip[stripQ] == own(stripQ));
}

// A point past 1 equals only itself, so an end at p lies in p's strip; a point in no strip
// leaves only the walk through every piece.
int TDQuadrangleWindowsFitter::Chain::firstJoined(const QPointF &p, const QPointF &q, int stripP,
                                                  int stripQ, Join &join) const
{
    join = Apart;
    if (stripP < 0 || stripQ < 0) {
        for (int o = 0; o < m_count; ++o) {
            join = joinOf(m_pieces[m_order[o]], p, q);
            if (join != Apart)
                return m_order[o];
        }
        return -1;
    }
    int found = -1;
    for (const int strip : { stripP, stripQ }) {
        for (int end = m_firstEnd[strip]; end >= 0; end = m_nextEnd[end]) {
            const int s = end / 2;
            if (found >= 0 && m_position[s] >= m_position[found])
                continue;
            const Join candidate = joinOf(m_pieces[s], p, q);
            if (candidate != Apart) {
                found = s;
                join = candidate;
            }
        }
    }
    return found;
}

int TDQuadrangleWindowsFitter::Chain::newPiece()
{
    if (m_count == int(m_order.size())) {
        const int s = int(m_pieces.size());
        m_pieces.emplace_back();
        m_order.push_back(s);
        m_position.push_back(m_count);
        for (std::vector<int> *ends : { &m_endStrip, &m_previousEnd, &m_nextEnd })
            ends->resize(2 * m_pieces.size(), -1);
    }
    return m_order[m_count++];
}

// Pieces keep their order; the erased one's slot goes behind those in use with its memory.
void TDQuadrangleWindowsFitter::Chain::erase(int s)
{
    moveEnd(2 * s, -1);
    moveEnd(2 * s + 1, -1);
    const int i = m_position[s];
    std::rotate(m_order.begin() + i, m_order.begin() + i + 1, m_order.begin() + m_count);
    --m_count;
    for (int o = i; o <= m_count; ++o)
        m_position[m_order[o]] = o;
}

int TDQuadrangleWindowsFitter::Chain::findFrom(int from, const QPointF &q, bool startAtQ)
{
    const int stripQ = strip(q);
    int found = -1;
    const auto consider = [&](int s) {
        if (m_position[s] < from || (found >= 0 && m_position[s] >= m_position[found]))
            return;
        if (samePoint(m_pieces[s].front(), q) || samePoint(m_pieces[s].back(), q))
            found = s;
    };
    if (stripQ < 0) {
        for (int o = from; o < m_count && found < 0; ++o)
            consider(m_order[o]);
    } else {
        for (int end = m_firstEnd[stripQ]; end >= 0; end = m_nextEnd[end])
            consider(end / 2);
    }
    if (found < 0)
        return -1;
    Piece &piece = m_pieces[found];
    if (samePoint(piece.front(), q) != startAtQ) {
        piece.reverse();
        updateEnds(found);
    }
    return found;
}

void TDQuadrangleWindowsFitter::Chain::add(const QPointF &segmentP, const QPointF &segmentQ)
{
    QPointF p = segmentP;
    QPointF q = segmentQ;
    int stripP = strip(p);
    int stripQ = strip(q);
    if (samePoint(p, q)) {
        m_last = newPiece();
        m_pieces[m_last].start(p, stripP);
        updateEnds(m_last);
        return;
    }
    // Only the last grown piece can have an end at p or q: no other needs looking at.
    const bool onlyLast = onlyLastNear(stripP, stripQ);
    int i = -1;
    Join join = Apart;
    if (onlyLast) {
        join = joinOf(m_pieces[m_last], p, q);
        if (join != Apart)
            i = m_last;
    } else {
        i = firstJoined(p, q, stripP, stripQ, join);
    }
    if (i < 0) {
        m_last = newPiece();
        Piece &piece = m_pieces[m_last];
        piece.start(p, stripP);
        piece.pushBack(q, stripQ);
        updateEnds(m_last);
        return;
    }
    // From here on p is the point at the piece's end, q the one to add.
    if (join == FrontAtQ || join == BackAtQ) {
        std::swap(p, q);
        std::swap(stripP, stripQ);
    }
    Piece &piece = m_pieces[i];
    const bool atFirst = join == FrontAtP || join == FrontAtQ;
    const int after = m_position[i] + 1;
    if (atFirst) {
        // Another piece ending at q takes this one behind it.
        const int o = onlyLast ? -1 : findFrom(after, q, false);
        if (o >= 0) {
            m_pieces[o].append(piece);
            updateEnds(o);
            erase(i);
            m_last = o;
        } else {
            m_last = i;
            if (piece.size() < 2 || !samePoint(piece.at(1), q)) {
                // The old front was p.
                piece.pushFront(q, stripQ);
                updateEnds(i);
            }
        }
    } else {
        m_last = i;
        const int o = onlyLast ? -1 : findFrom(after, q, true);
        if (o >= 0) {
            piece.append(m_pieces[o]);
            updateEnds(i);
            erase(o);
        } else if (piece.size() < 2 || !samePoint(piece.at(piece.size() - 2), q)) {
            piece.pushBack(q, stripQ);
            updateEnds(i);
        }
    }
}

// The memory a fit works in, kept so that the next fit reuses it.
struct TDQuadrangleWindowsFitter::Buffers
{
    std::vector<QPointF> outerSegments;
    std::vector<QPointF> segmentsNearEdgesOnTraces;
    // Those points by strip, each strip's in order: its first and last point and every point's
    // next in the same strip (-1 for none).
    std::vector<int> firstNearInStrip;
    std::vector<int> lastNearInStrip;
    std::vector<int> nextNearInStrip;
    std::vector<char> pairNearEdgeOnTrace;
    std::vector<std::pair<int, int>> edgesOnTraces;
    std::vector<TDWindowVertexMarker> marks;
    Chain chain;
};

// One fit's working state: the marks found so far and the few segments kept for later looks;
// every segment goes straight into the chain.
struct TDQuadrangleWindowsFitter::Fit
{
    Fit(const QVector<double> &values, Buffers &buffers)
        : h(values)
        , chain(buffers.chain)
        , outerSegments(buffers.outerSegments)
        , nearSegments(buffers.segmentsNearEdgesOnTraces)
        , nearPairs(buffers.pairNearEdgeOnTrace)
        , firstNear(buffers.firstNearInStrip)
        , lastNear(buffers.lastNearInStrip)
        , nextNear(buffers.nextNearInStrip)
        , marks(buffers.marks)
    {
        chain.reset(strips());
        outerSegments.clear();
        nearSegments.clear();
        marks.clear();
    }

    const QVector<double> &h;
    Chain &chain;
    // The segments that may reach the first or the last trace, in order: only the cuts between
    // the first two or the last two traces, the edges on either trace and the closing cuts do.
    std::vector<QPointF> &outerSegments;
    // The segments that may reach a trace an edge lies on, in order: the cuts between it and
    // its neighbours and the edges on traces. An edge on a trace looks at them.
    std::vector<QPointF> &nearSegments;
    std::vector<char> &nearPairs;
    std::vector<int> &firstNear;
    std::vector<int> &lastNear;
    std::vector<int> &nextNear;
    // In the order made; orderedMarks sorts them once at the end, cheaper than a set when an
    // edge lies on every trace of a big seismogram.
    std::vector<TDWindowVertexMarker> &marks;

    // Runs shorter than this go pair by pair.
    static constexpr int MinimumRun = 3;

    int strips() const { return stripCount(h.size()); }
    int strip(double x) const { return stripOf(x, stripLimit(strips())); }
    bool outerPair(int j) const { return j == 0 || j == h.size() - 2; }
    bool nearPair(int j) const { return !nearPairs.empty() && nearPairs[j]; }
    // The pairs next to the traces edges lie on.
    void setEdgesOnTraces(const std::vector<std::pair<int, int>> &edges)
    {
        nearPairs.clear();
        if (edges.empty())
            return;
        nearPairs.assign(h.size(), 0);
        firstNear.assign(strips(), -1);
        lastNear.assign(strips(), -1);
        nextNear.clear();
        for (const auto &edge : edges) {
            nearPairs[qMax(0, edge.second - 1)] = 1;
            nearPairs[edge.second] = 1;
        }
    }
    // By value: the points may be kept segments' own.
    void addSegment(QPointF p, QPointF q, bool outer, bool near)
    {
        if (outer) {
            outerSegments.push_back(p);
            outerSegments.push_back(q);
        }
        if (near) {
            addNear(p);
            addNear(q);
        }
        chain.add(p, q);
    }
    // Only points that equal a point on a trace are looked up, and those share its strip.
    void addNear(const QPointF &p)
    {
        const int i = int(nearSegments.size());
        nearSegments.push_back(p);
        nextNear.push_back(-1);
        const int s = strip(p.x());
        if (s < 0)
            return;
        (lastNear[s] < 0 ? firstNear[s] : nextNear[lastNear[s]]) = i;
        lastNear[s] = i;
    }
    void addCut(int j, const QPointF &p, const QPointF &q)
    {
        addSegment(p, q, outerPair(j), nearPair(j));
    }
    void mark(const QPointF &position, int vertex) { marks.push_back({ position, vertex }); }
    // The marks in order, each once: the first made of equal ones, as a set would keep.
    TDWindowVertexMarkers orderedMarks()
    {
        std::stable_sort(marks.begin(), marks.end());
        const auto same = [](const TDWindowVertexMarker &a, const TDWindowVertexMarker &b) {
            return !(a < b) && !(b < a);
        };
        marks.erase(std::unique(marks.begin(), marks.end(), same), marks.end());
        return TDWindowVertexMarkers(marks.begin(), marks.end());
    }

    void cutEdge(QPointF a, QPointF b, int ia, int ib);
    void cutSlopedPair(int j, const QPointF &a, const QPointF &b, double slope, int ia, int ib);
    // The last trace of the run from trace j on whose values lie strictly between a's and b's,
    // all rising or all falling, short of the last trace and of traces edges lie on; j itself
    // when there is none.
    int runEnd(int j, const QPointF &a, const QPointF &b) const;
    void cutRun(int from, int to, const QPointF &a, const QPointF &b, double slope, int ia,
                int ib);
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
            addCut(j, { x, a.y() }, { x, b.y() });
            mark({ x, a.y() }, ia);
            mark({ x, b.y() }, ib);
        }
        return;
    }
    if (a.x() > b.x()) {
        std::swap(a, b);
        std::swap(ia, ib);
    }
    const double slope = (b.y() - a.y()) / (b.x() - a.x());
    for (int j = 0; j + 1 < n;) {
        const int end = runEnd(j, a, b);
        if (end - j > MinimumRun) {
            cutRun(j, end, a, b, slope, ia, ib);
            j = end;
        } else {
            cutSlopedPair(j, a, b, slope, ia, ib);
            ++j;
        }
    }
}

int TDQuadrangleWindowsFitter::Fit::runEnd(int j, const QPointF &a, const QPointF &b) const
{
    const auto inside = [&](int k) {
        return place(h[k], a.x()) == Above && place(h[k], b.x()) == Below;
    };
    // The pairs of a run are neither the first nor the last, which the closing cuts look at.
    const int lastTrace = h.size() - 2;
    if (j < 1 || j >= lastTrace || !inside(j))
        return j;
    const bool rising = h[j] < h[j + 1];
    int end = j;
    while (end < lastTrace && !nearPair(end) && inside(end + 1) && !equal(h[end], h[end + 1])
           && (h[end] < h[end + 1]) == rising)
        ++end;
    return end;
}

// Between the traces of a run every pair's segment joins the two traces' points on the edge,
// without markers. The first two pairs go through the chain one by one; the others join the
// piece they left off at in bulk when nothing else is near.
void TDQuadrangleWindowsFitter::Fit::cutRun(int from, int to, const QPointF &a, const QPointF &b,
                                            double slope, int ia, int ib)
{
    cutSlopedPair(from, a, b, slope, ia, ib);
    cutSlopedPair(from + 1, a, b, slope, ia, ib);
    // The same point as cutSlopedPair makes on trace k.
    const auto onTrace = [&](int k) { return QPointF(traceX(k), a.y() + (h[k] - a.x()) * slope); };
    const int rest = from + 2;
    const bool bulk = chain.extendLast(
            onTrace(rest), onTrace(rest - 1), strip(traceX(rest)), strip(traceX(to)), to - rest,
            [&](int i) { return onTrace(rest + 1 + i); });
    if (!bulk)
        for (int j = rest; j < to; ++j)
            cutSlopedPair(j, a, b, slope, ia, ib);
}

// Edge a-b (a the smaller limitation value) against the traces j and j + 1. The trace with the
// smaller value is u0 at x0 whichever way the spread runs; the segment keeps that order.
void TDQuadrangleWindowsFitter::Fit::cutSlopedPair(int j, const QPointF &a, const QPointF &b,
                                                   double slope, int ia, int ib)
{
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
        addCut(j, first, second);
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

    // The segment runs from the edge's start (a between the traces) or from trace u0, to its
    // end (b between the traces) or to trace u1; the pair lying wholly short of a or beyond b
    // holds none.
    QPointF first;
    QPointF second;
    bool markFirst;
    bool markSecond;
    const Placement u0A = place(u0, a.x());
    if (u0A == Below) {
        if (place(u1, a.x()) != Above)
            return;
        first = pointA();
        markFirst = true;
    } else {
        first = { x0, t(u0) };
        markFirst = u0A == Equal;
    }
    const Placement u1B = place(u1, b.x());
    if (u1B != Above) {
        second = { x1, t(u1) };
        markSecond = u1B == Equal;
    } else if (place(u0, b.x()) == Below) {
        second = pointB();
        markSecond = true;
    } else {
        return;
    }
    addCut(j, first, second);
    if (markFirst)
        mark(first, ia);
    if (markSecond)
        mark(second, ib);
}

// A vertical edge along trace j, added unless it would split an outline already passing
// through one of its ends from left to right. Only the segments near the trace can end there.
void TDQuadrangleWindowsFitter::Fit::addEdgeOnTrace(int j, const QPointF &a, const QPointF &b,
                                                    int ia, int ib)
{
    const QPointF p1(traceX(j), a.y());
    const QPointF p2(traceX(j), b.y());
    // Points equal to either lie on the trace, in its strip.
    const int first = firstNear[strip(p1.x())];
    bool crossed = false;
    for (int i = first; i >= 0; i = nextNear[i]) {
        const QPointF &found = nearSegments[i];
        if (!samePoint(found, p1) && !samePoint(found, p2))
            continue;
        bool left = false;
        bool right = false;
        for (int k = first; k >= 0; k = nextNear[k]) {
            if (!samePoint(nearSegments[k], found))
                continue;
            const double otherX = nearSegments[k ^ 1].x();
            left = left || otherX < found.x();
            right = right || otherX > found.x();
        }
        crossed = left && right;
        break;
    }
    if (!crossed)
        addSegment(p1, p2, j == 0 || j == h.size() - 1, true);
    mark(p1, ia);
    mark(p2, ib);
}

// At most one vertical segment on an outer trace, closing an outline cut off there.
void TDQuadrangleWindowsFitter::Fit::closeAt(double x)
{
    int first = -1;
    for (int i = 0; i < int(outerSegments.size()); ++i) {
        if (!equal(outerSegments[i].x(), x))
            continue;
        if (first < 0) {
            first = i;
        } else if (!equal(outerSegments[i].y(), outerSegments[first].y())) {
            addSegment(outerSegments[first], outerSegments[i], true, false);
            return;
        }
    }
}

TDQuadrangleWindowsFitter::TDQuadrangleWindowsFitter() = default;

TDQuadrangleWindowsFitter::~TDQuadrangleWindowsFitter() = default;

// Fits run one at a time on a thread and leave nothing in the buffers for later: one set serves
// every window, and a new window's first fit finds it grown by the others' instead of growing
// memory of its own.
TDQuadrangleWindowsFitter::Buffers &TDQuadrangleWindowsFitter::buffers()
{
    thread_local Buffers shared;
    return shared;
}

// Exactly: vertices a fuzzy step apart still lay the window elsewhere.
void TDQuadrangleWindowsFitter::setVertices(const QVector<QPointF> &vertices)
{
    const auto same = [](const QPointF &a, const QPointF &b) {
        return a.x() == b.x() && a.y() == b.y();
    };
    if (std::equal(vertices.begin(), vertices.end(), m_vertices.begin(), m_vertices.end(), same))
        return;
    m_vertices = vertices;
    markStale();
}

TDWindowVertexMarkers TDQuadrangleWindowsFitter::vertexMarkers()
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
    // The edges lying on traces: edge k along trace j.
    std::vector<std::pair<int, int>> &onTraces = buffers().edgesOnTraces;
    onTraces.clear();
    for (int k = 0; k < m; ++k) {
        const double x = m_vertices.at(k).x();
        if (equal(x, m_vertices.at((k + 1) % m).x()))
            for (int j = 0; j < h.size(); ++j)
                if (equal(h.at(j), x))
                    onTraces.emplace_back(k, j);
    }
    Fit fit(h, buffers());
    fit.setEdgesOnTraces(onTraces);
    for (int k = 0; k < m; ++k)
        fit.cutEdge(m_vertices.at(k), m_vertices.at((k + 1) % m), k, (k + 1) % m);
    for (const auto &[k, j] : onTraces)
        fit.addEdgeOnTrace(j, m_vertices.at(k), m_vertices.at((k + 1) % m), k, (k + 1) % m);
    fit.closeAt(traceX(0));
    fit.closeAt(traceX(h.size() - 1));

    const Chain &chain = fit.chain;
    QList<QVector<QPointF>> &polygons = outlines();
    for (int i = 0; i < chain.count(); ++i)
        chain.piece(i).copyTo(reusedPoints(polygons, i, chain.piece(i).size()));
    polygons.erase(polygons.begin() + chain.count(), polygons.end());
    dropNested(polygons);
    setOutlineCount(polygons.size());
    m_vertexMarkers = fit.orderedMarks();
}
