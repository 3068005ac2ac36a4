#include "datasettracedatahistogram.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const char *const textTag = "H1";
const QChar partSeparator(';');
const QChar valueSeparator(',');

template<typename T, typename Convert>
bool readList(const QString &text, QVector<T> *values, Convert convert)
{
    values->clear();
    if (text.isEmpty())
        return true;
    for (const QString &part : text.split(valueSeparator)) {
        bool ok = false;
        const T value = convert(part, &ok);
        if (!ok)
            return false;
        values->append(value);
    }
    return true;
}

} // namespace

DatasetTraceDataHistogram::DatasetTraceDataHistogram() = default;

DatasetTraceDataHistogram::DatasetTraceDataHistogram(const QVector<float> &ranges)
    : m_boundaries(ranges)
    , m_counts(qMax(0, ranges.size() - 1), 0)
{ }

QVector<float> DatasetTraceDataHistogram::ranges(int count, float minimum, float maximum)
{
    QVector<float> result;
    if (count <= 0 || !(minimum > 0.0f) || !(maximum > minimum) || std::isinf(maximum))
        return result;
    if (count == 1)
        return { minimum };
    result.reserve(count);
    const double logMinimum = std::log(double(minimum));
    const double step = (std::log(double(maximum)) - logMinimum) / (count - 1);
    result << minimum;
    for (int i = 1; i < count - 1; ++i)
        result << float(std::exp(logMinimum + step * i));
    result << maximum;
    return result;
}

QVector<float> DatasetTraceDataHistogram::boundaries() const
{
    return m_boundaries;
}
int DatasetTraceDataHistogram::rangesCount() const
{
    return m_counts.size();
}
qint64 DatasetTraceDataHistogram::count(int range) const
{
    return m_counts.value(range, 0);
}

void DatasetTraceDataHistogram::setCount(int range, qint64 count)
{
    if (range >= 0 && range < m_counts.size())
        m_counts[range] = count;
}

void DatasetTraceDataHistogram::upCount(float value)
{
    if (m_counts.isEmpty() || std::isnan(value))
        return;
    // The first boundary above the value ends its range.
    const auto above = std::upper_bound(m_boundaries.cbegin(), m_boundaries.cend(), value);
    const int range = int(above - m_boundaries.cbegin()) - 1;
    ++m_counts[qBound(0, range, m_counts.size() - 1)];
}

QString DatasetTraceDataHistogram::toString() const
{
    const QLocale c = QLocale::c();
    QStringList boundaries, counts;
    // The shortest text of the float's exact double value reads back to the same float.
    for (float b : m_boundaries)
        boundaries << c.toString(double(b), 'g', QLocale::FloatingPointShortest);
    for (qint64 n : m_counts)
        counts << QString::number(n);
    return QStringList { QLatin1String(textTag), boundaries.join(valueSeparator),
                         counts.join(valueSeparator) }
        .join(partSeparator);
}

bool DatasetTraceDataHistogram::fromString(const QString &text)
{
    const QLocale c = QLocale::c();
    const QStringList parts = text.split(partSeparator);
    QVector<float> boundaries;
    QVector<qint64> counts;
    const bool ok = parts.size() == 3 && parts.at(0) == QLatin1String(textTag)
        && readList(parts.at(1), &boundaries,
                    [&c](const QString &s, bool *ok) { return float(c.toDouble(s, ok)); })
        && readList(parts.at(2), &counts,
                    [&c](const QString &s, bool *ok) { return c.toLongLong(s, ok); })
        && counts.size() == qMax(0, boundaries.size() - 1);
    m_boundaries = ok ? boundaries : QVector<float>();
    m_counts = ok ? counts : QVector<qint64>();
    return ok;
}

bool DatasetTraceDataHistogram::operator==(const DatasetTraceDataHistogram &other) const
{
    return m_boundaries == other.m_boundaries && m_counts == other.m_counts;
}
