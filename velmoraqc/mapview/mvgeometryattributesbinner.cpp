/*
 * Reduces source-receiver pairs to statistics per grid cell. The constructor sorts the enabled
 * words by kind, addTrace() turns a midpoint back into the unrotated grid, finds the cell's slot
 * and updates that slot's stretch of the flat arrays. Slots are numbered in the order cells are
 * first hit; finish() builds the order by centre through which the reading methods find their
 * slot, so they need it first. Offset sums remain sums in the arrays, and record() divides them.
 */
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
    // QTransform applies the last operation first: the binding point moves to the origin, the grid
    // turns, and the point moves back. The binding point thus stays fixed, and m_transform leads
    // from grid to map.
    m_transform.translate(b.x(), b.y());
    m_transform.rotate(geometry.rotationAngle);
    m_transform.translate(-b.x(), -b.y());
    m_inverse = m_transform.inverted();

    for (const GeometryAttributeWordParameters *parameter : parameters) {
        // Disabled words are kept too, so that a word's position equals its place in the format.
        Word word { parameter->type(), parameter->isEnabled(), false, 0.0, 0.0, m_words.size(),
                    -1 };
        if (auto *limit = dynamic_cast<const OffsetLimitationParameters *>(parameter)) {
            word.limited = limit->isEnableOffsetLimitation();
            word.minimumOffset = limit->minimumOffset();
            word.maximumOffset = limit->maximumOffset();
        }
        // Disabled rose words also take a number, so the index given to rose() counts all rose
        // words of the parameters.
        if (word.type == GeometryAttributesNameSpace::OffsetRoseWord)
            word.rose = m_roseWords++;
        m_words.append(word);
        if (word.enabled)
            enable(word);
    }
    m_roses.resize(size_t(m_roseWords));

    // Multiplied in 64 bits, as 100000 rows by 100000 columns would overflow an int. At the limit
    // of 2^24 cells the flat table takes 64 MiB with 4-byte entries.
    const qint64 cells = qint64(qMax(0, geometry.rowCount)) * qMax(0, geometry.columnCount);
    m_flat = cells <= FlatCells;
    if (m_flat)
        m_cellSlots.assign(size_t(cells), -1);
}

void MVGeometryAttributesBinner::enable(const Word &word)
{
    m_enabledWords.append(word);
    switch (word.type) {
    case GeometryAttributesNameSpace::FoldWord:
        m_folds.append(word);
        break;
    case GeometryAttributesNameSpace::MinimumOffsetWord:
        m_minimums.append(word.position);
        break;
    case GeometryAttributesNameSpace::MaximumOffsetWord:
        m_maximums.append(word.position);
        break;
    case GeometryAttributesNameSpace::OffsetSumWord:
        m_sums.append(word.position);
        break;
    case GeometryAttributesNameSpace::OffsetRoseWord:
        m_enabledRoses.append(word);
        break;
    default:
        break;
    }
}

// Row and column must lie inside the grid, since the flat table is indexed unchecked. With 100
// columns, row 2 and column 5 give cell 205.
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
    // The new slot is the current length of m_cells; all arrays per slot grow together below, or
    // slot times stride would miss its values.
    const int s = int(m_cells.size());
    *known = s;
    m_cells.push_back(cell);
    m_pairs.push_back(0);
    for (const Word &word : qAsConst(m_words)) {
        // Folds count from 0; offsets start at the marker, replaced by the first pair.
        const bool fold = word.type == GeometryAttributesNameSpace::FoldWord;
        // Pairs are added to the sum without a test for the marker, so it has to start at 0.
        const bool sum = word.type == GeometryAttributesNameSpace::OffsetSumWord;
        m_values.push_back(fold || sum ? 0.0 : missingValue());
    }
    m_roseSlots.insert(m_roseSlots.end(), size_t(m_roseWords), -1);
    return s;
}

bool MVGeometryAttributesBinner::inside(const Word &word, double offset) const
{
    // A word without a window may have both limits at 0, so they are not compared.
    return !word.limited
        || (fuzzyLess(word.minimumOffset, offset, Tolerance)
            && fuzzyLess(offset, word.maximumOffset, Tolerance));
}

int MVGeometryAttributesBinner::azimuth(const QPointF &s, const QPointF &r)
{
    // angleTo gives 0 when either line is null; otherwise it subtracts the first line's angle,
    // which is 0 for a line along the positive x axis, and brings the difference into
    // [0, 360), where angle() has already put it.
    const QLineF line(s, r);
    if (QLineF(s, s + QPointF(10.0, 0.0)).isNull() || line.isNull())
        return 0;
    // A receiver at (0, -10) from the source gives 90. The remainder keeps the result a valid
    // index into 360 values even if the angle rounds up to 360.
    return int(line.angle()) % 360;
}

void MVGeometryAttributesBinner::addTrace(const QPointF &s, const QPointF &r)
{
    const QPointF m((s.x() + r.x()) * 0.5, (s.y() + r.y()) * 0.5);
    const QPointF g = m_inverse.map(m);
    const QPointF &b = m_geometry.bindingPoint;
    const double row = (g.y() - b.y()) / m_geometry.cellSize.height();
    const double column = (g.x() - b.x()) / m_geometry.cellSize.width();
    // Tested before the cast to int, which truncates towards zero: a row of -0.3 would otherwise
    // land in row 0. Pairs outside are dropped and counted nowhere.
    if (!(fuzzyMore(row, 0.0, Tolerance) && fuzzyLess(row, m_geometry.rowCount, Tolerance)
          && fuzzyMore(column, 0.0, Tolerance)
          && fuzzyLess(column, m_geometry.columnCount, Tolerance)))
        return;
    // With cells 25 wide, a midpoint 60 along the columns from the binding point gives 2.4, hence
    // column 2.
    const int bin = slot(int(row), int(column));

    const float offset = float(QLineF(s, r).length());
    // Taken only after slot(), which may grow m_values and move its storage.
    double *values = m_values.data() + size_t(bin) * size_t(m_words.size());
    for (const Word &word : qAsConst(m_folds)) {
        if (inside(word, offset))
            values[word.position] += 1.0;
    }
    // Offset windows apply to folds and roses only; the extremes and the sum take every pair of
    // the bin.
    for (const int i : qAsConst(m_minimums)) {
        // The marker lies below every offset, so without the first test a minimum would never be
        // replaced.
        if (values[i] == missingValue() || offset < values[i])
            values[i] = offset;
    }
    for (const int i : qAsConst(m_maximums)) {
        if (values[i] == missingValue() || offset > values[i])
            values[i] = offset;
    }
    for (const int i : qAsConst(m_sums))
        values[i] += offset;
    if (!m_enabledRoses.isEmpty())
        addToRoses(bin, offset, azimuth(s, r));
    // Counts the pair whatever the windows say, which makes it the right divisor for the offset
    // sum.
    ++m_pairs[size_t(bin)];
}

void MVGeometryAttributesBinner::addToRoses(int bin, float offset, int degree)
{
    int *roseSlots = m_roseSlots.data() + size_t(bin) * size_t(m_roseWords);
    for (const Word &word : qAsConst(m_enabledRoses)) {
        if (!inside(word, offset))
            continue;
        int &at = roseSlots[word.rose];
        RoseStore &roses = m_roses[size_t(word.rose)];
        // A rose is made on the first pair inside the window, so other bins cost one index and no
        // 360 floats.
        if (at < 0)
            at = roses.add();
        float &largest = roses.rose(at)[degree];
        // An empty degree holds -1, so even an offset of 0 replaces it and marks the degree as
        // used.
        largest = qMax(largest, offset);
    }
}

void MVGeometryAttributesBinner::finish()
{
    // Centres are computed once per slot, so the sort does not map both points again for each
    // comparison.
    std::vector<QPointF> centres(m_cells.size());
    // Keeps the division below from having a zero divisor in a grid without columns.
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
    // Before finish() m_order is empty, and slotOf() throws std::out_of_range.
    return m_pairs[size_t(slotOf(bin))];
}

QVector<QVariant> MVGeometryAttributesBinner::record(int bin) const
{
    const size_t s = size_t(slotOf(bin));
    // Whatever the loop does not set, such as disabled words and roses, keeps the missing value.
    QVector<QVariant> values(m_words.size(), QVariant(missingValue()));
    for (const Word &word : qAsConst(m_enabledWords)) {
        const int i = word.position;
        const double value = m_values[s * size_t(m_words.size()) + size_t(i)];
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
            // The divisor is at least 1, because the pair that creates a slot is also counted in
            // it. Offsets 100, 200 and 600 give 300.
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
    // The pointer stays valid while the binner lives, as rose blocks never move.
    const int at = m_roseSlots[size_t(slotOf(bin)) * size_t(m_roseWords) + size_t(roseWord)];
    return at < 0 ? nullptr : m_roses[size_t(roseWord)].rose(at);
}

int MVGeometryAttributesBinner::roseCount(int roseWord) const
{
    return roseWord < 0 || roseWord >= m_roseWords ? 0 : m_roses[size_t(roseWord)].count;
}

int MVGeometryAttributesBinner::RoseStore::add()
{
    // Roses 0 and 256 each open a block; rose 300 is number 44 of the second.
    if (count % BinsPerBlock == 0)
        blocks.emplace_back(new float[size_t(BinsPerBlock) * 360]);
    // The new block is uninitialised, so the rose is filled before it counts as present.
    std::fill_n(rose(count), 360, -1.0f);
    return count++;
}
