#include "mvgeometryattributesbinner.h"

#include <fuzzycompare.h>
#include <geometryattributesnamespace.h>
#include <geometryattributewordparameters.h>
#include <offsetlimitationparameters.h>
#include <pointorder.h>

#include <QLineF>

#include <algorithm>

namespace {

constexpr double Tolerance = 1e-20;
// Grids up to this many cells address their bins through a flat table.
constexpr qint64 FlatCells = qint64(1) << 24;

} // namespace

MVGeometryAttributesBinner::MVGeometryAttributesBinner(
    const Geometry &geometry, const GeometryAttributesParameters &parameters)
    : m_geometry(geometry)
{
    const QPointF b = geometry.bindingPoint;
    m_transform.translate(b.x(), b.y());
    m_transform.rotate(geometry.rotationAngle);
    m_transform.translate(-b.x(), -b.y());
    m_inverse = m_transform.inverted();

    for (const GeometryAttributeWordParameters *parameter : parameters) {
        Word word { parameter->type(), parameter->isEnabled(), false, 0.0, 0.0, -1 };
        if (auto *limit = dynamic_cast<const OffsetLimitationParameters *>(parameter)) {
            word.limited = limit->isEnableOffsetLimitation();
            word.minimumOffset = limit->minimumOffset();
            word.maximumOffset = limit->maximumOffset();
        }
        if (word.type == GeometryAttributesNameSpace::OffsetRoseWord)
            word.rose = m_roseWords++;
        m_words.append(word);
    }
    m_values.resize(size_t(m_words.size()));
    m_roseSlots.resize(size_t(m_roseWords));
    m_roses.resize(size_t(m_roseWords));

    const qint64 cells = qint64(qMax(0, geometry.rowCount)) * qMax(0, geometry.columnCount);
    m_flat = cells <= FlatCells;
    if (m_flat)
        m_cellSlots.assign(size_t(cells), -1);
}

int MVGeometryAttributesBinner::slot(int row, int column)
{
    const qint64 cell = qint64(row) * m_geometry.columnCount + column;
    int *known = nullptr;
    if (m_flat) {
        known = &m_cellSlots[size_t(cell)];
    } else {
        auto it = m_hashSlots.find(cell);
        if (it == m_hashSlots.end())
            it = m_hashSlots.insert(cell, -1);
        known = &it.value();
    }
    if (*known >= 0)
        return *known;
    const int s = int(m_cells.size());
    *known = s;
    m_cells.push_back(cell);
    m_pairs.push_back(0);
    for (int i = 0; i < m_words.size(); ++i) {
        // Folds count from 0; offsets start at the marker, replaced by the first pair.
        const bool fold = m_words.at(i).type == GeometryAttributesNameSpace::FoldWord;
        const bool sum = m_words.at(i).type == GeometryAttributesNameSpace::OffsetSumWord;
        m_values[size_t(i)].push_back(fold || sum ? 0.0 : missingValue());
    }
    for (auto &roses : m_roseSlots)
        roses.push_back(-1);
    return s;
}

bool MVGeometryAttributesBinner::inside(const Word &word, double offset) const
{
    return !word.limited
        || (fuzzyLess(word.minimumOffset, offset, Tolerance)
            && fuzzyLess(offset, word.maximumOffset, Tolerance));
}

void MVGeometryAttributesBinner::addTrace(const QPointF &s, const QPointF &r)
{
    const QPointF m((s.x() + r.x()) * 0.5, (s.y() + r.y()) * 0.5);
    const QPointF g = m_inverse.map(m);
    const QPointF &b = m_geometry.bindingPoint;
    const double row = (g.y() - b.y()) / m_geometry.cellSize.height();
    const double column = (g.x() - b.x()) / m_geometry.cellSize.width();
    if (!(fuzzyMore(row, 0.0, Tolerance) && fuzzyLess(row, m_geometry.rowCount, Tolerance)
          && fuzzyMore(column, 0.0, Tolerance)
          && fuzzyLess(column, m_geometry.columnCount, Tolerance)))
        return;
    const int bin = slot(int(row), int(column));

    const float offset = float(QLineF(s, r).length());
    const int azimuth = int(QLineF(s, s + QPointF(10.0, 0.0)).angleTo(QLineF(s, r))) % 360;
    for (int i = 0; i < m_words.size(); ++i) {
        const Word &word = m_words.at(i);
        if (!word.enabled)
            continue;
        double &value = m_values[size_t(i)][size_t(bin)];
        switch (word.type) {
        case GeometryAttributesNameSpace::FoldWord:
            if (inside(word, offset))
                value += 1.0;
            break;
        case GeometryAttributesNameSpace::MinimumOffsetWord:
            if (value == missingValue() || offset < value)
                value = offset;
            break;
        case GeometryAttributesNameSpace::MaximumOffsetWord:
            if (value == missingValue() || offset > value)
                value = offset;
            break;
        case GeometryAttributesNameSpace::OffsetSumWord:
            value += offset;
            break;
        case GeometryAttributesNameSpace::OffsetRoseWord: {
            if (!inside(word, offset))
                break;
            int &at = m_roseSlots[size_t(word.rose)][size_t(bin)];
            RoseStore &roses = m_roses[size_t(word.rose)];
            if (at < 0)
                at = roses.add();
            float &largest = roses.rose(at)[azimuth];
            largest = qMax(largest, offset);
            break;
        }
        default:
            break;
        }
    }
    ++m_pairs[size_t(bin)];
}

void MVGeometryAttributesBinner::finish()
{
    std::vector<QPointF> centres(m_cells.size());
    const int columns = qMax(1, m_geometry.columnCount);
    const QPointF &b = m_geometry.bindingPoint;
    for (size_t s = 0; s < m_cells.size(); ++s) {
        const int row = int(m_cells[s] / columns);
        const int column = int(m_cells[s] % columns);
        centres[s] = m_transform.map(QPointF(b.x() + m_geometry.cellSize.width() * (column + 0.5),
                                             b.y() + m_geometry.cellSize.height() * (row + 0.5)));
    }
    m_order.resize(m_cells.size());
    for (size_t s = 0; s < m_order.size(); ++s)
        m_order[s] = int(s);
    std::sort(m_order.begin(), m_order.end(),
              [&centres](int a, int b) { return centres[size_t(a)] < centres[size_t(b)]; });
}

QPointF MVGeometryAttributesBinner::centre(int bin) const
{
    const int columns = qMax(1, m_geometry.columnCount);
    const qint64 cell = m_cells[size_t(slotOf(bin))];
    const QPointF &b = m_geometry.bindingPoint;
    return m_transform.map(
        QPointF(b.x() + m_geometry.cellSize.width() * (int(cell % columns) + 0.5),
                b.y() + m_geometry.cellSize.height() * (int(cell / columns) + 0.5)));
}

int MVGeometryAttributesBinner::pairCount(int bin) const
{
    return m_pairs[size_t(slotOf(bin))];
}

QVector<QVariant> MVGeometryAttributesBinner::record(int bin) const
{
    const size_t s = size_t(slotOf(bin));
    QVector<QVariant> values(m_words.size(), QVariant(missingValue()));
    for (int i = 0; i < m_words.size(); ++i) {
        const Word &word = m_words.at(i);
        const double value = m_values[size_t(i)][s];
        if (!word.enabled)
            continue;
        switch (word.type) {
        case GeometryAttributesNameSpace::FoldWord:
            // With a window, a bin without a pair inside keeps the marker.
            if (value > 0.0 || !word.limited)
                values[i] = int(value);
            break;
        case GeometryAttributesNameSpace::MinimumOffsetWord:
        case GeometryAttributesNameSpace::MaximumOffsetWord:
            values[i] = float(value);
            break;
        case GeometryAttributesNameSpace::OffsetSumWord:
            values[i] = float(value / m_pairs[s]);
            break;
        default:
            break;
        }
    }
    return values;
}

const float *MVGeometryAttributesBinner::rose(int bin, int roseWord) const
{
    if (roseWord < 0 || roseWord >= m_roseWords)
        return nullptr;
    const int at = m_roseSlots[size_t(roseWord)][size_t(slotOf(bin))];
    return at < 0 ? nullptr : m_roses[size_t(roseWord)].rose(at);
}

int MVGeometryAttributesBinner::roseCount(int roseWord) const
{
    return roseWord < 0 || roseWord >= m_roseWords ? 0 : m_roses[size_t(roseWord)].count;
}

int MVGeometryAttributesBinner::RoseStore::add()
{
    if (count % BinsPerBlock == 0)
        blocks.emplace_back(new float[size_t(BinsPerBlock) * 360]);
    std::fill_n(rose(count), 360, -1.0f);
    return count++;
}
