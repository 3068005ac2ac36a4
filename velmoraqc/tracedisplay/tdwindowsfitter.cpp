#include "tdwindowsfitter.h"

#include "datasettrace.h"
#include "tdnamespace.h"
#include "ssattributesthread.h"

#include <cmath>

namespace {

// The limitation values last read on this thread, handed to the next fitter of the same traces
// and word: every window of a display fits the traces it shows, most by the same word, so a new
// seismogram's headers are read once for all of them.
QVector<double> lastReadLimitationValues(const TDTraceSet &traces, int limitationType)
{
    struct LastRead
    {
        TDTraceSet::Mark traces;
        int limitationType = 0;
        QVector<double> values;
    };
    thread_local LastRead last;
    if (!last.traces.recognises(traces) || last.limitationType != limitationType) {
        last.values = TDWindowsFitter::limitationValues(traces.list(), limitationType);
        last.traces = traces.mark();
        last.limitationType = limitationType;
    }
    return last.values;
}

} // namespace

TDWindowsFitter::TDWindowsFitter() = default;

TDWindowsFitter::~TDWindowsFitter() = default;

void TDWindowsFitter::setLimitationType(int type)
{
    if (type != m_limitationType)
        m_limitationValuesRead = false;
    m_limitationType = type;
}

// The same set holds the same read-only traces: their values stay valid. New traces are read at
// the next fit, which compares their values with the last fit's.
void TDWindowsFitter::setTraces(const TDTraceSet &traces)
{
    if (traces != m_traces)
        m_limitationValuesRead = false;
    m_traces = traces;
}

const QVector<double> &TDWindowsFitter::limitationValues()
{
    if (!m_limitationValuesRead) {
        m_limitationValues = lastReadLimitationValues(m_traces, m_limitationType);
        m_limitationValuesRead = true;
    }
    return m_limitationValues;
}

QList<QVector<QPointF>> TDWindowsFitter::polygons()
{
    fit();
    return m_polygons;
}

QVector<QPointF> TDWindowsFitter::labelPoints()
{
    fit();
    return m_labelPoints;
}

// The values compare exactly (a NaN refits); the vectors of one read compare by their data alone.
void TDWindowsFitter::fit()
{
    const bool sameValues = limitationValues() == m_fittedValues;
    m_fittedValues = limitationValues();
    if (!m_stale && sameValues)
        return;
    m_stale = false;
    compute();
}

QVector<double> TDWindowsFitter::limitationValues(const DatasetTraceList &traces,
                                                  int limitationType)
{
    QVector<double> values;
    const int word = limitationWord(traces, limitationType);
    if (word < 0)
        return values;
    values.resize(traces.count());
    double *value = values.data();
    for (const DatasetTrace *trace : traces)
        *value++ = std::fabs(trace->headerValue(word));
    return values;
}

int TDWindowsFitter::limitationWord(const DatasetTraceList &traces, int limitationType)
{
    if (traces.isEmpty())
        return -1;
    return traces.at(0)->header().index(SSAttributesThread::headerWordName(limitationType));
}

void TDWindowsFitter::setOutlines(const QList<QVector<QPointF>> &polygons)
{
    m_polygons = polygons;
    m_labelPoints = topmostPoints(polygons);
}

void TDWindowsFitter::setOutlineCount(int count)
{
    m_polygons.erase(m_polygons.begin() + count, m_polygons.end());
    m_labelPoints = topmostPoints(m_polygons);
}

QPointF *TDWindowsFitter::reusedPoints(QList<QVector<QPointF>> &list, int i, int n)
{
    while (list.size() <= i)
        list.append(QVector<QPointF>());
    QVector<QPointF> &points = list[i];
    if (!points.isDetached())
        points = QVector<QPointF>();
    points.resize(n);
    return points.data();
}

QVector<QPointF> TDWindowsFitter::topmostPoints(const QList<QVector<QPointF>> &polygons)
{
    QVector<QPointF> points;
    points.reserve(polygons.size());
    for (const QVector<QPointF> &polygon : polygons) {
        if (polygon.isEmpty())
            continue;
        QPointF top = polygon.first();
        for (const QPointF &point : polygon)
            if (point.y() < top.y())
                top = point;
        points.append(top);
    }
    return points;
}
