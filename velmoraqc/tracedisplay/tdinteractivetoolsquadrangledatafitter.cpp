/*
 * Turns the drawn outline into one sample range per covered trace and derives amplitudes, spectrum
 * attributes and signal-noise ratios from those ranges. fit() drives it: regionSamples() asks
 * crossings() for the range on each trace and fills a window table, the amplitudes and spectra are
 * taken from that table, and appendSignalNoise() compares neighbouring entries once there are at
 * least two. The vertices have to be set first, as fit() returns an empty result without them.
 * traceData() stands apart: it needs no fit and reads the whole trace under the first vertex.
 */
#include "tdinteractivetoolsquadrangledatafitter.h"

#include "fuzzycompare.h"
#include "sssignalnoiserunnable.h"
#include "sstracewindowtable.h"
#include "tdinteractivetoolssamples.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <vector>

TDInteractiveToolsQuadrangleDataFitter::TDInteractiveToolsQuadrangleDataFitter() = default;

TDInteractiveToolsQuadrangleDataFitter::~TDInteractiveToolsQuadrangleDataFitter() = default;

TDInteractiveToolsResult TDInteractiveToolsQuadrangleDataFitter::fit()
{
    TDInteractiveToolsResult result;
    // crossings() divides by the sample rate and regionSamples() takes the first vertex, so both
    // are checked before either runs.
    if (traces().isEmpty() || sampleRate() <= 0 || m_vertices.isEmpty())
        return result;
    SSTraceWindowTable table;
    const QList<int> positions = regionSamples(&table);
    if (positions.isEmpty())
        return result;
    computeAmplitude(table, { RegionId }, &result);

    // The spectra go into the arrays of the last fit's.
    if (m_spectra.size() < size_t(positions.size()))
        m_spectra.resize(size_t(positions.size()));
    SSWindowAmplitudeCurves::List curves;
    for (int i = 0; i < positions.size(); ++i) {
        const SSTraceWindow &range = table[positions.at(i)][RegionId];
        TDInteractiveToolsSamples &spectrum = m_spectra[size_t(i)];
        spectrum.setSpectrumOf(range.data + range.firstSample, range.count);
        // A spectrum without values adds no curve, so there can be fewer curves than covered
        // traces.
        if (spectrum.count() > 0)
            curves.push_back(spectrum.curve());
    }
    appendSpectrumAttributes(curves, &result);
    if (positions.size() >= 2)
        appendSignalNoise(table, positions, &result);
    return result;
}

QList<int> TDInteractiveToolsQuadrangleDataFitter::regionSamples(SSTraceWindowTable *table) const
{
    // Repeating the first vertex closes the outline; a segment of two vertices simply runs there
    // and back. At least one vertex is required.
    QVector<QPointF> outline = m_vertices;
    outline.append(m_vertices.first());
    int lowest = int(outline.first().x()), highest = lowest;
    for (const QPointF &p : outline) {
        lowest = std::min(lowest, int(p.x()));
        highest = std::max(highest, int(p.x()));
    }
    // The region controllers keep the vertices on the traces; a stale outline still reads
    // none beside them.
    lowest = std::max(lowest, 0);
    highest = std::min(highest, traces().count() - 1);
    QList<int> positions;
    for (int t = lowest; t <= highest; ++t) {
        int first = 0, last = 0;
        if (!crossings(t, outline, &first, &last))
            continue;
        DatasetTrace *trace = traces().at(t);
        // A crossing may lie off the trace: a range of -1 to 4 becomes 0 to 4, while one wholly
        // past the end is left with first above last and is skipped.
        first = std::max(first, 0);
        last = std::min(last, trace->dataCount() - 1);
        if (first > last)
            continue;
        // Both ends belong to the range, hence the plus one: samples 2 to 4 are three.
        table->insertWindow(t, RegionId,
                            { trace->data(), trace->dataCount(), first, last - first + 1 });
        positions.append(t);
    }
    return positions;
}

bool TDInteractiveToolsQuadrangleDataFitter::crossings(int position,
                                                       const QVector<QPointF> &outline, int *first,
                                                       int *last) const
{
    const double dt = sampleRate();
    // The line reaches beyond the first and last sample, so that an edge lying exactly on one of
    // them meets it well inside its ends.
    const QLineF trace(position, -dt, position, (sampleCount() + 1) * dt);
    std::vector<double> times;
    const auto addCrossing = [&](const QLineF &segment) {
        QPointF crossing;
        if (trace.intersects(segment, &crossing) == QLineF::BoundedIntersection)
            times.push_back(crossing.y() / dt);
    };
    for (int i = 0; i + 1 < outline.size(); ++i) {
        const QPointF &p = outline.at(i);
        addCrossing(QLineF(p, outline.at(i + 1)));
        // A vertex on the trace is met even where its edges run along the trace.
        if (fuzzyCompare(p.x(), double(position)))
            addCrossing(QLineF(p.x() - 10, p.y(), p.x() + 10, p.y()));
    }
    if (times.empty())
        return false;
    // Rounding goes inwards, to samples within the outline. With dt 2000, crossings at 3000 and
    // 9000 give 1.5 and 4.5, so samples 2 to 4; crossings at 1.2 and 1.8 would give 2 and 1, which
    // is no sample at all.
    const auto [earliest, latest] = std::minmax_element(times.begin(), times.end());
    *first = int(std::ceil(*earliest));
    *last = int(std::floor(*latest));
    return *first <= *last;
}

void TDInteractiveToolsQuadrangleDataFitter::appendSignalNoise(
    const SSTraceWindowTable &table, const QList<int> &positions,
    TDInteractiveToolsResult *result) const
{
    const float dt = sampleInterval(), shift = timeShiftLimit();
    QPolygonF curve;
    float sum = 0.0f;
    int count = 0;
    // Pairs are neighbours in the list of covered positions, so n positions give at most n - 1
    // ratios, and a skipped trace brings the ones beside it together.
    for (int k = 0; k + 1 < positions.size(); ++k) {
        const SSTraceWindow a = table.value(positions.at(k)).value(RegionId);
        const SSTraceWindow b = table.value(positions.at(k + 1)).value(RegionId);
        // As the calculation pairs them: series of different lengths are compared centred.
        bool ok = false;
        const float ratio = SSSignalNoiseRunnable::signalNoiseOfWindows(a, b, dt, shift, &ok);
        if (!ok)
            continue;
        // Positions count from 0 and the curve from 1: the pair at 4 and 5 is plotted at 5.
        curve.append(QPointF(positions.at(k) + 1, ratio));
        sum += ratio;
        ++count;
    }
    const float average = count > 0 ? sum / count : 0.0f;
    if (count > 0)
        result->signalNoiseAverages.append(average);
    QPolygonF line;
    if (!curve.isEmpty())
        line << QPointF(curve.first().x(), average) << QPointF(curve.last().x(), average);
    // Without a usable pair an empty curve and line are still appended, but no average.
    result->signalNoiseCurves.append({ curve });
    result->signalNoiseAverageLines.append({ line });
}

TDInteractiveToolsTraceData TDInteractiveToolsQuadrangleDataFitter::traceData()
{
    TDInteractiveToolsTraceData data;
    if (m_vertices.isEmpty())
        return data;
    const int t = int(m_vertices.first().x());
    if (t < 0 || t >= traces().count())
        return data;
    const DatasetTrace *trace = traces().at(t);
    for (const QString &name : qAsConst(m_headerWordNames))
        data.headerValues.append({ name, trace->scaleHeaderValue(name) });
    // The rate is in microseconds and the times in milliseconds: at 2000, sample 3 lies at 6.
    for (int s = 0; s < trace->dataCount(); ++s)
        data.amplitudes.append({ float(s) * sampleRate() / 1000.0f, trace->dataValue(s) });
    return data;
}
