#ifndef TDWINDOWSFITTER_H
#define TDWINDOWSFITTER_H

#include "fuzzycompare.h"
#include "tdnamespace.h"
#include "tdtraceset.h"

#include <QList>
#include <QPointF>
#include <QVector>

#include <cmath>

// Lays an attribute time window onto the displayed traces: trace i stands at scene x
// (i + 1) * 100, and a limitation value between two traces' values is placed by linear
// interpolation between them. Fitting is lazy: setters only store and mark the fitter stale,
// the next getter fits once however many parameters changed. The traces are held for as long as
// the fitter keeps them, so a new seismogram never frees traces under a fit. The limitation values
// are read once per trace set and word, for every fitter of the thread: a refit on the same traces
// (a drag) reads no header, and the windows of a new seismogram read its headers once.
class TDWindowsFitter
{
public:
    virtual ~TDWindowsFitter();

    void setLimitationType(int type);
    void setTraces(const TDTraceSet &traces);

    QList<QVector<QPointF>> polygons();
    QVector<QPointF> labelPoints();

    // |value| of the limitation word of every trace, the word looked up once and each trace
    // read once; empty when the traces have no such word.
    static QVector<double> limitationValues(const DatasetTraceList &traces, int limitationType);
    // The index of the limitation word in the first trace's header, -1 for no traces or no
    // such word.
    static int limitationWord(const DatasetTraceList &traces, int limitationType);

protected:
    TDWindowsFitter();

    // Recomputes every output when a parameter or the limitation values changed since the last
    // fit.
    void fit();
    virtual void compute() = 0;
    void markStale() { m_stale = true; }
    // Sets a parameter, marking the fitter stale only when its value changed.
    template <typename T>
    void setParameter(T &parameter, const T &value)
    {
        if (parameter == value)
            return;
        parameter = value;
        markStale();
    }

    // |value| of the limitation word of every held trace, read at the first fit after the
    // traces or the word changed.
    const QVector<double> &limitationValues();
    void setOutlines(const QList<QVector<QPointF>> &polygons);
    // A fit may instead write its outlines over the last fit's: each through reusedPoints, then
    // setOutlineCount with their number, which also places the labels.
    QList<QVector<QPointF>> &outlines() { return m_polygons; }
    void setOutlineCount(int count);
    // Makes list[i] (appending empty vectors up to it) n points long and returns its points to
    // overwrite. A vector that the list alone holds keeps its memory, so a refit allocates
    // nothing and touches no fresh page; one that a caller still holds stays the caller's.
    static QPointF *reusedPoints(QList<QVector<QPointF>> &list, int i, int n);

    // How a value lies against a bound, equality within the fuzzy tolerance.
    enum Placement { Equal, Below, Above };
    // Inline: the fits compare every pair of neighbouring traces.
    static bool equal(double a, double b) { return std::fabs(a - b) <= FuzzyTolerance; }
    static Placement place(double value, double bound)
    {
        if (equal(value, bound))
            return Equal;
        return value < bound ? Below : Above;
    }
    static bool samePoint(const QPointF &a, const QPointF &b)
    {
        return equal(a.x(), b.x()) && equal(a.y(), b.y());
    }
    // Scene x of limitation value u between trace j (value hj) and trace j + 1 (value hk).
    static double interpolatedX(int j, double hj, double hk, double u)
    {
        return (j + 1 + (u - hj) / (hk - hj)) * TDNameSpace::TraceSpacing;
    }

    // The first point with the smallest y of each polygon: where its label hangs.
    static QVector<QPointF> topmostPoints(const QList<QVector<QPointF>> &polygons);

private:
    int m_limitationType = 0;
    TDTraceSet m_traces;
    QVector<double> m_limitationValues;
    bool m_limitationValuesRead = false;
    bool m_stale = false;
    // The values the outputs were computed from: none before the first fit, whose empty outputs
    // are those of no values.
    QVector<double> m_fittedValues;
    QList<QVector<QPointF>> m_polygons;
    QVector<QPointF> m_labelPoints;
};

#endif // TDWINDOWSFITTER_H
