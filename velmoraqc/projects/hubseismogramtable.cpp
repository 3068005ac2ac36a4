/*
 * Groups traces by the values of their key header words and keeps, for each distinct key, an
 * attribute record, a query text and a position. prepare() ties the key and record formats to a
 * header layout and empties the table, so it has to run before traces are added. addTraces() first
 * tries a comparison of raw key bits with the last trace and falls back on addRecord(), which
 * finds or creates the record. Counts gather in a pending number that goes into the last used
 * record when the key changes or records() is called.
 */
#include "hubseismogramtable.h"

#include <attributesnamespace.h>
#include <datasettrace.h>
#include <headerwordparameters.h>
#include <pointorder.h>
#include <ssattributesinspector.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

int recordIndex(const AttributesFormat &format, AttributesNameSpace::AttributeType type)
{
    return format.index(AttributesNameSpace::toString(type));
}

} // namespace

// The three indices are looked up once because the record format stays fixed. newRecord() writes
// through them unchecked, so the format must hold these attributes.
HubSeismogramTable::HubSeismogramTable(const SSKeysFormat &keysFormat,
                                       const AttributesFormat &recordFormat, bool receiverKeys)
    : m_keysFormat(keysFormat)
    , m_recordFormat(recordFormat)
    , m_receiverKeys(receiverKeys)
    , m_traceCountIndex(recordIndex(recordFormat, AttributesNameSpace::TraceCountAttribute))
    , m_unqualifiedIndex(recordIndex(recordFormat, AttributesNameSpace::UnqualifiedAttribute))
    , m_userUnqualifiedIndex(
          recordIndex(recordFormat, AttributesNameSpace::UserUnqualifiedAttribute))
{ }

HubSeismogramTable::~HubSeismogramTable()
{
    m_parameters.deleteAll();
}

void HubSeismogramTable::prepare(const DatasetHeader &header,
                                 const AttributesParameters &parameters)
{
    m_parameters.deleteAll();
    // Copies: the store may replace its parameters while a long scan runs.
    m_parameters = parameters.clone();
    m_values = DatasetHeaderValues(header);
    m_keyWords.clear();
    m_keySlots.clear();
    // The formats are read through const views: a detached copy would no longer be the one the
    // store and the attribute file share, and records of it are matched to theirs word by word.
    for (const AttributeWord &key : qAsConst(m_keysFormat)) {
        const int word = header.index(key.name());
        // A word absent from the header keeps its place as a negative index, so that position k
        // here stays position k in the keys format.
        m_keyWords.append(word);
        if (word < 0)
            continue;
        m_keySlots.append(word);
        // The scalar's slot counts too: the same word bits under another scalar may give another
        // key.
        const int scalar = DatasetHeaderValues::scalarIndex(header, word);
        if (scalar >= 0)
            m_keySlots.append(scalar);
    }
    m_keyBits.clear();

    m_headerWordAttributes.clear();
    for (const AttributeWord &word : qAsConst(m_recordFormat)) {
        // Words that are also keys are left out, since newRecord() takes them from the key itself.
        if (word.type() != AttributesNameSpace::HeaderWordAttribute
            || m_keysFormat.contains(word.name()))
            continue;
        const auto *wordParameters =
            dynamic_cast<const HeaderWordParameters *>(m_parameters.value(word.name()));
        if (wordParameters && header.index(wordParameters->wordName()) >= 0)
            m_headerWordAttributes.insert(word.name(), wordParameters->wordName());
    }
    m_headerWords.clear();
    for (auto it = m_headerWordAttributes.cbegin(); it != m_headerWordAttributes.cend(); ++it)
        m_headerWords.append({ m_recordFormat.index(it.key()), header.index(it.value()) });

    m_records.clear();
    m_queries.clear();
    m_positions.clear();
    // m_lastRecord and m_lastKeyValues are left stale here. This flag and the zero pending count
    // keep them from being read until addRecord() sets them again.
    m_hasLastRecord = false;
    m_keyBitsValid = false;
    m_pendingTraces = 0;
    m_keysSorted = false;
}

// Header word attributes come from the first trace of a key; later traces change only the count.
// The count starts at 0 because addRecord() adds that first trace to the pending number. The
// unqualified test runs after the keys and header words are filled in, so that it sees them.
AttributesData HubSeismogramTable::newRecord(const SSKeysData &keys, const Record &trace) const
{
    AttributesData record(m_recordFormat);
    keys.fillIn(record);
    for (const QPair<int, int> &word : m_headerWords)
        record.setValue(word.first, scaledValue(trace, word.second));
    record.setValue(m_traceCountIndex, 0);
    record.setValue(m_unqualifiedIndex,
                    SSAttributesInspector::isUnqualified(record, m_parameters, nullptr));
    record.setValue(m_userUnqualifiedIndex, false);
    return record;
}

double HubSeismogramTable::scaledValue(const Record &record, int i) const
{
    return m_values.scaledValue(record.data, record.bytes, i);
}

// Uses the unscaled word values, cut toward zero: 101.7 gives "101". Two keys read as "A 101 : B
// 7", in the order of the keys format.
QString HubSeismogramTable::queryText(const Record &record) const
{
    QStringList parts;
    for (int k = 0; k < m_keyWords.size(); ++k) {
        const double value =
            std::trunc(m_values.value(record.data, record.bytes, m_keyWords.at(k)));
        parts.append(
            QStringLiteral("%1 %2").arg(m_keysFormat.at(k).name(), QString::number(qint64(value))));
    }
    return parts.join(QStringLiteral(" : "));
}

// A key is a function of the bits of its word and scalar slots and of the record size, so
// the same bits give the same keys.
qint64 HubSeismogramTable::sameKeyRun(const char *records, int recordBytes, qint64 count) const
{
    // A copy of the records shares their storage: the last record is not written through then.
    if (!m_keyBitsValid || recordBytes != m_keyBytes || !m_records.isDetached())
        return 0;
    for (qint64 k = 0; k < count; ++k) {
        const char *record = records + k * recordBytes;
        for (const KeyBits &key : m_keyBits) {
            quint32 bits;
            std::memcpy(&bits, record + key.offset, 4);
            if (bits != key.bits)
                return k;
        }
    }
    return count;
}

void HubSeismogramTable::keepKeyBits(const Record &record)
{
    m_keyBytes = record.bytes;
    m_keyBits.clear();
    for (const int slot : qAsConst(m_keySlots)) {
        // A slot must lie wholly inside the record: slot 59 ends at byte 240 and fits a 240-byte
        // record, slot 60 does not. sameKeyRun() reads these offsets unchecked because it first
        // requires the same record size.
        if (4 * (slot + 1) > record.bytes)
            continue;
        KeyBits key { 4 * slot, 0 };
        std::memcpy(&key.bits, record.data + key.offset, 4);
        m_keyBits.push_back(key);
    }
}

// Adds to the stored count: 5 with 3 pending becomes 8.
void HubSeismogramTable::countPendingTraces() const
{
    if (m_pendingTraces == 0)
        return;
    m_lastRecord->setValue(m_traceCountIndex,
                           m_lastRecord->value(m_traceCountIndex).toInt() + m_pendingTraces);
    m_pendingTraces = 0;
}

// Counts seen through the reference lag behind traces added later, until the next call.
const QHash<SSKeysData, AttributesData> &HubSeismogramTable::records() const
{
    countPendingTraces();
    return m_records;
}

void HubSeismogramTable::addTrace(const DatasetTrace &trace, const QPointF &source,
                                  const QPointF &receiver)
{
    const QPointF points[] = { source, receiver };
    addTraces(trace.headerData(), trace.headerCount(), points, 1);
}

// The traces of a seismogram mostly follow one another: a run of them is counted at once.
void HubSeismogramTable::addTraces(const char *records, int recordBytes, const QPointF *points,
                                   qint64 count)
{
    for (qint64 k = 0; k < count; ++k) {
        const qint64 same = sameKeyRun(records + k * recordBytes, recordBytes, count - k);
        m_pendingTraces += int(same);
        // With five traces of which the first three repeat the last key, same is 3, trace 3 goes
        // to addRecord(), and the loop's own step moves on to trace 4. Points are source and
        // receiver pairs, read only for traces that reach addRecord().
        k += same;
        if (k < count)
            addRecord({ records + k * recordBytes, recordBytes }, points[2 * k], points[2 * k + 1]);
    }
}

void HubSeismogramTable::addRecord(const Record &trace, const QPointF &source,
                                   const QPointF &receiver)
{
    m_keyValues.resize(m_keyWords.size());
    bool sameKeys = m_hasLastRecord && m_records.isDetached();
    for (int k = 0; k < m_keyWords.size(); ++k) {
        const double value = scaledValue(trace, m_keyWords.at(k));
        m_keyValues[k] = value;
        // A NaN key matches no record, not even its own.
        sameKeys = sameKeys && value == value;
    }
    // The traces of a seismogram mostly follow one another: keys the same to the bit as the
    // last trace's have its record, as long as no record was added since.
    sameKeys = sameKeys
        && std::memcmp(m_keyValues.constData(), m_lastKeyValues.constData(),
                       sizeof(double) * size_t(m_keyValues.size()))
            == 0;
    if (!sameKeys) {
        // The pending traces belong to the previous record, so they are written before
        // m_lastRecord moves.
        countPendingTraces();
        SSKeysData keys(m_keysFormat);
        for (int k = 0; k < m_keyValues.size(); ++k)
            keys.setValue(k, m_keyValues.at(k));
        // The non-const find detaches shared storage, so the iterator kept below points into this
        // table's own data and not into a copy's.
        auto record = m_records.find(keys);
        if (record == m_records.end()) {
            record = m_records.insert(keys, newRecord(keys, trace));
            m_queries.insert(keys, queryText(trace));
            m_positions.insert(keys, m_receiverKeys ? receiver : source);
            m_keysSorted = false;
        }
        m_lastRecord = record;
        m_lastKeyValues = m_keyValues;
        m_hasLastRecord = true;
    }
    // Done even when the record is unchanged, as different word and scalar bits can scale to the
    // same key.
    keepKeyBits(trace);
    // Equal NaN bits would otherwise pass as a run, though such keys match no record.
    m_keyBitsValid = std::none_of(m_keyValues.cbegin(), m_keyValues.cend(),
                                  [](double value) { return std::isnan(value); });
    ++m_pendingTraces;
}

// The order is cached and sorted again only after a new key; growing counts leave it valid.
QList<SSKeysData> HubSeismogramTable::sortedKeys() const
{
    if (!m_keysSorted) {
        m_sortedKeys = m_positions.keys();
        std::sort(m_sortedKeys.begin(), m_sortedKeys.end());
        m_keysSorted = true;
    }
    return m_sortedKeys;
}

// Offsets follow the order of sortedKeys(): a record size of 400 gives 0, 400, 800. They hold only
// for records laid out in that same order. An empty isCancelled means no cancelling; after a
// cancel the offsets already assigned stay in the map.
bool HubSeismogramTable::assignFileOffsets(HubPointMap<HubPointRecord> *points, int recordSize,
                                           const std::function<bool()> &isCancelled) const
{
    int offset = 0;
    const QList<SSKeysData> sorted = sortedKeys();
    for (const SSKeysData &keys : sorted) {
        if (isCancelled && isCancelled())
            return false;
        (*points)[m_positions.value(keys)].fileOffset = offset;
        offset += recordSize;
    }
    return true;
}
