#ifndef HUBPOINTMAP_H
#define HUBPOINTMAP_H

#include <pointorder.h>

#include <QList>
#include <QPointF>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// The distinct points of a scan with a value each, in the order of an ordered map keyed by
// points (pointorder.h): two points are the same when their coordinates compare equal, so -0
// is 0, and every NaN is the same NaN. The first point added of its kind is kept with its
// value. A flat array of point-value records with an open-addressing index of 32-bit slots:
// about 40 bytes a point instead of a tree node of 64, and a look-up touches one or two cache
// lines instead of a path down a tree. The records are sorted when first walked in order;
// after that, const calls change nothing, and several threads may read the map at once.
// An insert first tries the record after the one the last insert met: the traces of a shot
// meet the receivers and midpoints of the shot before in the order they were added.
template<typename Value> class HubPointMap
{
public:
    struct Entry
    {
        QPointF point;
        Value value;
    };

    class const_iterator
    {
    public:
        explicit const_iterator(const Entry *entry)
            : m_entry(entry)
        { }
        const QPointF &key() const { return m_entry->point; }
        const Value &value() const { return m_entry->value; }
        const Value &operator*() const { return m_entry->value; }
        const Value *operator->() const { return &m_entry->value; }
        const_iterator &operator++()
        {
            ++m_entry;
            return *this;
        }
        bool operator==(const const_iterator &o) const { return m_entry == o.m_entry; }
        bool operator!=(const const_iterator &o) const { return m_entry != o.m_entry; }

    private:
        const Entry *m_entry;
    };

    int size() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    void clear()
    {
        m_entries = {};
        m_slots = {};
        m_sorted = true;
        m_lastMet = 0;
    }

    bool contains(const QPointF &point) const { return find(point) != nullptr; }
    // The point's value, or DEFAULTVALUE when there is none.
    Value value(const QPointF &point, const Value &defaultValue = Value()) const
    {
        const Entry *entry = find(point);
        return entry ? entry->value : defaultValue;
    }
    // Adds POINT with VALUE unless the same point is there; whether it was added.
    bool insert(const QPointF &point, const Value &value)
    {
        return insertWith(point, [&value] { return value; });
    }
    // The same with the value MAKEVALUE() gives, asked only for a point added.
    template<typename Make> bool insertWith(const QPointF &point, Make makeValue)
    {
        // The points are distinct, so the one record the same as POINT is the one the index
        // holds, wherever the records were sorted since.
        if (m_lastMet < m_entries.size() && samePoint(m_entries[m_lastMet].point, point)) {
            ++m_lastMet;
            return false;
        }
        quint32 *slot = slotOf(point);
        const bool added = !*slot;
        if (added)
            append(slot, point, makeValue());
        m_lastMet = *slot;
        return added;
    }
    // The I-th record in point order, 0 <= I < size().
    const Entry &at(int i) const { return ordered()[size_t(i)]; }
    // Sorts the records by point now, as the first walk in order would.
    void sort() const { ordered(); }
    // The value of the point, added with a default value when missing.
    Value &operator[](const QPointF &point)
    {
        quint32 *slot = slotOf(point);
        if (!*slot)
            append(slot, point, Value());
        return m_entries[*slot - 1].value;
    }

    // In point order.
    const_iterator cbegin() const { return const_iterator(ordered().data()); }
    const_iterator cend() const { return const_iterator(ordered().data() + m_entries.size()); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    QList<QPointF> keys() const
    {
        QList<QPointF> points;
        points.reserve(size());
        for (const Entry &entry : ordered())
            points.append(entry.point);
        return points;
    }

private:
    static constexpr quint32 empty = 0;

    // NaN and -0 become the one bit pattern of their kind, so equal points hash alike.
    static quint64 canonicalBits(double coordinate)
    {
        const double c =
            std::isnan(coordinate) ? std::numeric_limits<double>::quiet_NaN() : coordinate + 0.0;
        quint64 bits;
        std::memcpy(&bits, &c, sizeof bits);
        return bits;
    }
    static quint64 hashOf(const QPointF &point)
    {
        // Multiply-xorshift mixing: grid coordinates differ only in a few high bits.
        quint64 h = canonicalBits(point.x()) * 0x9e3779b97f4a7c15ull;
        h ^= canonicalBits(point.y()) + 0x632be59bd9b4e019ull + (h << 6) + (h >> 2);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h;
    }
    static bool sameCoordinate(double a, double b)
    {
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    static bool samePoint(const QPointF &a, const QPointF &b)
    {
        return sameCoordinate(a.x(), b.x()) && sameCoordinate(a.y(), b.y());
    }

    // The slot holding the point, or the empty slot where it would go.
    const quint32 *probe(const QPointF &point) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = size_t(hashOf(point)) & mask;; i = (i + 1) & mask) {
            const quint32 slot = m_slots[i];
            if (slot == empty || samePoint(m_entries[slot - 1].point, point))
                return &m_slots[i];
        }
    }
    const Entry *find(const QPointF &point) const
    {
        if (m_entries.empty())
            return nullptr;
        const quint32 slot = *probe(point);
        return slot == empty ? nullptr : &m_entries[slot - 1];
    }
    quint32 *slotOf(const QPointF &point)
    {
        // Half full at most, so that a probe ends soon.
        if (2 * (m_entries.size() + 1) > m_slots.size())
            rehash(std::max<size_t>(16, 2 * m_slots.size()));
        return const_cast<quint32 *>(probe(point));
    }
    void append(quint32 *slot, const QPointF &point, const Value &value)
    {
        m_entries.push_back({ point, value });
        *slot = quint32(m_entries.size());
        // Points added in order, as a sorted file gives them, need no sort.
        const size_t n = m_entries.size();
        m_sorted = m_sorted && (n == 1 || m_entries[n - 2].point < point);
    }
    void rehash(size_t slotCount) const
    {
        m_slots.assign(slotCount, empty);
        const size_t mask = slotCount - 1;
        for (size_t e = 0; e < m_entries.size(); ++e) {
            size_t i = size_t(hashOf(m_entries[e].point)) & mask;
            while (m_slots[i] != empty)
                i = (i + 1) & mask;
            m_slots[i] = quint32(e + 1);
        }
    }
    // The records sorted by point, the index made again over them.
    const std::vector<Entry> &ordered() const
    {
        if (!m_sorted) {
            std::sort(m_entries.begin(), m_entries.end(),
                      [](const Entry &a, const Entry &b) { return a.point < b.point; });
            rehash(m_slots.size());
            m_sorted = true;
        }
        return m_entries;
    }

    // Sorted and indexed again by the first walk in order, which may come through a const map.
    mutable std::vector<Entry> m_entries;
    mutable std::vector<quint32> m_slots;
    mutable bool m_sorted = true;
    // The index of the record after the one the last insert met or added.
    size_t m_lastMet = 0;
};

#endif // HUBPOINTMAP_H
