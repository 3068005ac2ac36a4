#ifndef MVGEOMETRYATTRIBUTESBINNER_H
#define MVGEOMETRYATTRIBUTESBINNER_H

#include <geometryattributesparameters.h>

#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QTransform>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

// Bins source-receiver pairs by their midpoints into one binning grid and keeps per occupied bin
// its pair count, the values of the enabled words (fold, minimum, maximum and mean offset) and,
// per enabled offset-rose word, the largest offset in every whole degree of azimuth.
//
// Bins are addressed by (row, column) and their values kept in flat arrays, one slot per
// occupied bin: a million bins cost a few arrays, not a map per bin. finish() orders the bins
// by their centres, the order of the grid's files.
class MVGeometryAttributesBinner
{
public:
    struct Geometry
    {
        int rowCount = 0;
        int columnCount = 0;
        QSizeF cellSize;
        QPointF bindingPoint;
        double rotationAngle = 0.0; // degrees
    };

    // Position i of the parameters describes word i of the format; the words stay the caller's.
    MVGeometryAttributesBinner(const Geometry &geometry,
                               const GeometryAttributesParameters &parameters);

    static double missingValue() { return -1000000.0; }
    // The whole degree of the direction from S to R, counted from the positive x axis towards
    // the negative y axis: the angle from the line (S, S + (10, 0)) to (S, R) as QLineF::angleTo
    // measures it, truncated, with one arc tangent instead of its two.
    static int azimuth(const QPointF &s, const QPointF &r);

    // Bins one pair, source S and receiver R in map coordinates. A midpoint on the grid's border
    // belongs to no bin.
    void addTrace(const QPointF &s, const QPointF &r);
    // Turns offset sums into means and orders the bins; call once after the last pair.
    void finish();

    // The occupied bins, after finish() in the order of their centres.
    int binCount() const { return int(m_order.size()); }
    QPointF centre(int bin) const;
    int pairCount(int bin) const;
    // One value per word: fold as int, offsets as float, the missing value for disabled words,
    // rose words and a fold without a pair in its window.
    QVector<QVariant> record(int bin) const;
    // The rose of the bin for the rose word at that position among the rose words: 360
    // offsets, negative where no pair lies; null when the bin has none.
    const float *rose(int bin, int roseWord) const;
    // Bins with a rose for the rose word.
    int roseCount(int roseWord) const;

private:
    struct Word
    {
        int type;
        bool enabled;
        bool limited;
        double minimumOffset;
        double maximumOffset;
        int position; // in the format
        int rose; // position among the rose words, -1 for the others
    };

    // The roses of one rose word, 360 offsets a bin, in blocks that never move: a new rose
    // never copies the ones before.
    struct RoseStore
    {
        static constexpr int BinsPerBlock = 256;
        std::vector<std::unique_ptr<float[]>> blocks;
        int count = 0;

        // A new rose without pairs; its index.
        int add();
        float *rose(int index) const
        {
            return blocks[size_t(index / BinsPerBlock)].get() + size_t(index % BinsPerBlock) * 360;
        }
    };

    void enable(const Word &word);
    // The slot of the bin at (row, column), made when new.
    int slot(int row, int column);
    // The pair's offset into the bin's roses of the enabled rose words, at its azimuth.
    void addToRoses(int bin, float offset, int degree);
    bool inside(const Word &word, double offset) const;
    int slotOf(int bin) const { return m_order.at(size_t(bin)); }

    Geometry m_geometry;
    QTransform m_transform;
    QTransform m_inverse;
    QVector<Word> m_words;
    // The enabled words, which alone a pair updates; and the same by type, so that a pair
    // updates each kind of value without a test of its type.
    QVector<Word> m_enabledWords;
    QVector<Word> m_folds;
    QVector<int> m_minimums;
    QVector<int> m_maximums;
    QVector<int> m_sums;
    QVector<Word> m_enabledRoses;
    int m_roseWords = 0;

    // Grid cell (row x columns + column) to slot: a flat table for grids of moderate size,
    // a hash for larger ones.
    std::vector<int> m_cellSlots;
    QHash<qint64, int> m_hashSlots;
    bool m_flat;

    std::vector<qint64> m_cells; // slot to grid cell
    std::vector<int> m_pairs;
    // Per slot, one value per word (slot x words + word): fold count, or minimum, maximum or
    // sum of offsets. A slot's values lie side by side, so a pair touches one cache line
    // rather than one per word.
    std::vector<double> m_values;
    // Per slot, per rose word (slot x rose words + rose word): index of its rose in m_roses, or
    // -1.
    std::vector<int> m_roseSlots;
    std::vector<RoseStore> m_roses;
    std::vector<int> m_order; // bin to slot
};

#endif // MVGEOMETRYATTRIBUTESBINNER_H
