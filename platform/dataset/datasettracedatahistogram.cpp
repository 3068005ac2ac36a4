#include "datasettracedatahistogram.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Buckets of the float values by the leading bits of their ordered bit patterns: the sign, the
// exponent and three bits of the mantissa, eight buckets to a power of two.
const int bucketShift = 20;
const int bucketCount = 1 << (32 - bucketShift);

// The float's bits as an unsigned number that orders as the values do (NaN excluded); both
// zeros map to one number, since they compare equal.
quint32 orderedBits(float value)
{
    // Adding +0 turns -0 into +0 and leaves every other value as it is.
    value += 0.0f;
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Negative values have every bit flipped, the others only the sign: without a branch, as
    // the signs of samples alternate unpredictably.
    const quint32 negative = quint32(-qint32(bits >> 31));
    return bits ^ (negative | 0x80000000u);
}

int bucketOf(float value)
{
    return int(orderedBits(value) >> bucketShift);
}

const char *const textTag = "H1";
const QChar partSeparator(';');
const QChar valueSeparator(',');

// The range of a value whose boundaries from FIRST to LAST are to be searched, all before FIRST
// being below it: the first boundary above the value ends its range.
int searchedRange(const float *boundaries, int first, int last, float value)
{
    return int(std::upper_bound(boundaries + first, boundaries + last, value) - boundaries) - 1;
}

// Boundaries of lower buckets are all below a value, those of higher buckets all above it: only
// its own bucket's count. A bucket holds one boundary at most for geometric boundaries like the
// amplitudes', compared without a branch (NaN, for none, compares false); a bucket of several is
// searched. The bucket after the value's closes its bucket.
int rangeOf(const DatasetTraceDataHistogram::Bucket *buckets, const float *boundaries,
            float value)
{
    const DatasetTraceDataHistogram::Bucket *bucket = buckets + bucketOf(value);
    const int start = bucket[0].start;
    const int end = bucket[1].start;
    if (end - start > 1)
        return searchedRange(boundaries, start, end, value);
    return start + int(value >= bucket[0].split) - 1;
}

// The boundaries as text, each the shortest that reads back to the same float. The last text is
// kept per thread for boundaries of the same bits: every dataset's amplitude histogram has the
// same thousand, whose texts took most of the update of a new dataset's record.
QString boundariesText(const QVector<float> &boundaries)
{
    // A record without a histogram yet (a new dataset's) would else replace the kept text.
    if (boundaries.isEmpty())
        return QString();
    thread_local QVector<float> lastBoundaries;
    thread_local QString lastText;
    if (boundaries.size() == lastBoundaries.size()
        && std::memcmp(boundaries.constData(), lastBoundaries.constData(),
                       size_t(boundaries.size()) * sizeof(float))
            == 0)
        return lastText;
    const QLocale c = QLocale::c();
    QStringList texts;
    for (float b : boundaries)
        texts << c.toString(double(b), 'g', QLocale::FloatingPointShortest);
    lastBoundaries = boundaries;
    lastText = texts.join(valueSeparator);
    return lastText;
}

// The counts as text, in one buffer: a string for each of a thousand counts took most of the
// time of the histogram's text.
QString countsText(const QVector<qint64> &counts)
{
    QByteArray text;
    text.reserve(counts.size() * 4);
    char digits[24];
    for (int i = 0; i < counts.size(); ++i) {
        if (i > 0)
            text.append(char(valueSeparator.unicode()));
        const char *end = std::to_chars(digits, digits + sizeof digits, counts.at(i)).ptr;
        text.append(digits, int(end - digits));
    }
    return QString::fromLatin1(text);
}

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
    upCount(&value, 1);
}

void DatasetTraceDataHistogram::upCount(const float *values, int count)
{
    if (m_counts.isEmpty())
        return;
    if (!m_indexed)
        indexBoundaries();
    // As plain pointers: the counts written between two look-ups could otherwise alias the
    // vectors' sizes and offsets, which would be read anew each time. Detached once for all the
    // values, not at each count.
    const float *boundaries = m_boundaries.constData();
    const int boundaryCount = m_boundaries.size();
    const Bucket *buckets = m_buckets.isEmpty() ? nullptr : m_buckets.constData();
    qint64 *counts = m_counts.data();
    const int last = m_counts.size() - 1;
    // NaN goes to a count of its own, which is dropped: no branch on the values.
    qint64 uncounted = 0;
    for (int i = 0; i < count; ++i) {
        const float value = values[i];
        const int range = buckets ? rangeOf(buckets, boundaries, value)
                                  : searchedRange(boundaries, 0, boundaryCount, value);
        ++*(std::isnan(value) ? &uncounted : counts + qBound(0, range, last));
    }
}

void DatasetTraceDataHistogram::indexBoundaries()
{
    m_indexed = true;
    m_buckets.clear();
    for (int i = 0; i < m_boundaries.size(); ++i) {
        if (std::isnan(m_boundaries[i]) || (i > 0 && m_boundaries[i] < m_boundaries[i - 1]))
            return;
    }
    QVector<Bucket> buckets(bucketCount + 1, { 0, std::numeric_limits<float>::quiet_NaN() });
    for (float b : qAsConst(m_boundaries))
        ++buckets[bucketOf(b) + 1].start;
    for (int k = 1; k <= bucketCount; ++k)
        buckets[k].start += buckets[k - 1].start;
    for (int k = 0; k < bucketCount; ++k) {
        if (buckets[k + 1].start - buckets[k].start == 1)
            buckets[k].split = m_boundaries[buckets[k].start];
    }
    m_buckets = buckets;
}

QString DatasetTraceDataHistogram::toString() const
{
    return QStringList { QLatin1String(textTag), boundariesText(m_boundaries),
                         countsText(m_counts) }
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
    m_buckets.clear();
    m_indexed = false;
    return ok;
}

bool DatasetTraceDataHistogram::operator==(const DatasetTraceDataHistogram &other) const
{
    return m_boundaries == other.m_boundaries && m_counts == other.m_counts;
}
