/*
 * Keeps a palette as picks in ascending position and finds colours by binary search. setColorAt()
 * keeps the order by inserting in place, while discrete() appends its pairs from the lowest class
 * up. Both kinds share one lookup; they differ in whether colorAt() blends two neighbours or holds
 * the lower one.
 */
#include "palette.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// Positions closer than this are one pick.
const double samePosition = 1e-12;
// A discrete class ends this much before the next one starts.
const double classGap = 1e-6;
// Positions equal to nine significant digits are one palette.
const double filePrecision = 1e-9;

int blend(int a, int b, double f)
{
    return qRound(a + (b - a) * f);
}

} // namespace

Palette::Palette()
    : m_kind(Interpolated)
{ }

Palette::Palette(Kind kind)
    : m_kind(kind)
{ }

Palette::Kind Palette::kind() const
{
    return m_kind;
}

void Palette::setKind(Kind kind)
{
    // The picks stay as they are; only the way colorAt() reads them changes.
    m_kind = kind;
}

bool Palette::isEmpty() const
{
    return m_picks.isEmpty();
}

QVector<Palette::Pick> Palette::picks() const
{
    return m_picks;
}

void Palette::setColorAt(double position, const QColor &color)
{
    if (std::isnan(position))
        return;
    position = qBound(0.0, position, 1.0);
    // The search starts slightly below the position, so that a pick lower by no more than the
    // tolerance is found and replaced instead of getting a near twin.
    auto it = std::lower_bound(m_picks.begin(), m_picks.end(), position - samePosition,
                               [](const Pick &p, double v) { return p.first < v; });
    if (it != m_picks.end() && std::abs(it->first - position) <= samePosition)
        it->second = color;
    else
        m_picks.insert(it, Pick(position, color));
}

void Palette::clear()
{
    m_picks.clear();
}

QColor Palette::colorAt(double t) const
{
    if (m_picks.isEmpty())
        return QColor(Qt::transparent);
    if (std::isnan(t))
        t = 0.0;
    t = qBound(0.0, t, 1.0);
    // First pick after t.
    const auto after = std::upper_bound(m_picks.cbegin(), m_picks.cend(), t,
                                        [](double v, const Pick &p) { return v < p.first; });
    // Below the first pick its colour is used, as the last pick's colour is above the last.
    if (after == m_picks.cbegin())
        return m_picks.first().second;
    const Pick &low = *(after - 1);
    if (after == m_picks.cend() || m_kind == Discrete)
        return low.second;
    const Pick &high = *after;
    // The divisor is above zero, because low is at or before t and high is after it. With blue
    // #0000ff at 0.25 and white at 0.5, t = 0.3 gives f = 0.2, so red and green become 51 and blue
    // stays 255.
    const double f = (t - low.first) / (high.first - low.first);
    const QColor &a = low.second;
    const QColor &b = high.second;
    return QColor(blend(a.red(), b.red(), f), blend(a.green(), b.green(), f),
                  blend(a.blue(), b.blue(), f), blend(a.alpha(), b.alpha(), f));
}

QVector<QRgb> Palette::colorTable(int size) const
{
    QVector<QRgb> table(qMax(size, 0));
    // The first entry is at 0 and the last at 1; a table of one entry would divide by zero and
    // takes position 0 instead.
    for (int i = 0; i < table.size(); ++i)
        table[i] = colorAt(size == 1 ? 0.0 : double(i) / (size - 1)).rgba();
    return table;
}

Palette Palette::discrete(const QVector<QColor> &classColors)
{
    Palette palette(Discrete);
    const int n = classColors.size();
    for (int i = 0; i < n; ++i) {
        palette.m_picks.append(Pick(double(i) / n, classColors.at(i)));
        // With 4 classes, the second one gets picks at 0.25 and 0.499999. The last class ends at
        // exactly 1.
        const double end = i + 1 == n ? 1.0 : double(i + 1) / n - classGap;
        palette.m_picks.append(Pick(end, classColors.at(i)));
    }
    return palette;
}

QVector<QColor> Palette::classColors() const
{
    QVector<QColor> colors;
    // Takes the first pick of each pair, so the result is only meaningful for picks laid out as
    // discrete() does.
    for (int i = 0; i < m_picks.size(); i += 2)
        colors.append(m_picks.at(i).second);
    return colors;
}

Palette Palette::defaultInterpolatedPalette()
{
    Palette palette(Interpolated);
    const char *const names[] = { "#00007f", "#0000ff", "#ffffff", "#ff0000", "#7f0000" };
    for (int i = 0; i < 5; ++i)
        palette.setColorAt(i * 0.25, QColor(QLatin1String(names[i])));
    return palette;
}

Palette Palette::defaultDiscretePalette()
{
    const char *const names[] = { "#313695", "#4575b4", "#74add1", "#abd9e9", "#e0f3f8",
                                  "#fee090", "#fdae61", "#f46d43", "#d73027", "#a50026" };
    QVector<QColor> colors;
    for (const char *name : names)
        colors.append(QColor(QLatin1String(name)));
    return discrete(colors);
}

// Positions compare to the nine digits a palette file keeps.
bool Palette::operator==(const Palette &other) const
{
    if (m_kind != other.m_kind || m_picks.size() != other.m_picks.size())
        return false;
    for (int i = 0; i < m_picks.size(); ++i) {
        // A position of 1/3 is written as 0.333333333, which is off by about 3.3e-10 and still
        // compares equal after loading. Colours must match exactly.
        if (std::abs(m_picks.at(i).first - other.m_picks.at(i).first) > filePrecision
            || m_picks.at(i).second != other.m_picks.at(i).second)
            return false;
    }
    return true;
}
