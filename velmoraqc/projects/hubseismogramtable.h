#ifndef HUBSEISMOGRAMTABLE_H
#define HUBSEISMOGRAMTABLE_H

#include "hubpointmap.h"
#include "hubpointrecord.h"

#include <attributesdata.h>
#include <attributesparameters.h>
#include <datasetheader.h>
#include <datasetheadervalues.h>
#include <sskeysdata.h>
#include <sskeysformat.h>

#include <QHash>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QVector>

#include <functional>
#include <vector>

class DatasetTrace;

// The seismograms of a scanned file, grouped by the project's grouping keys: per seismogram
// its attribute record, its query text and its position (the source of its first trace, or the
// receiver with receiver keys).
class HubSeismogramTable
{
public:
    HubSeismogramTable(const SSKeysFormat &keysFormat, const AttributesFormat &recordFormat,
                       bool receiverKeys);
    ~HubSeismogramTable();

    HubSeismogramTable(const HubSeismogramTable &) = delete;
    HubSeismogramTable &operator=(const HubSeismogramTable &) = delete;

    // Empties the tables and finds the key words and the header-word attributes in HEADER, their
    // codings and scalars resolved once; the parameters (of the geophysical format) are copied
    // for the limit test.
    void prepare(const DatasetHeader &header, const AttributesParameters &parameters);
    // TRACE's record is of the layout given to prepare().
    void addTrace(const DatasetTrace &trace, const QPointF &source, const QPointF &receiver);
    // The same for COUNT traces in turn: their records of RECORDBYTES each, one after the other,
    // and their POINTS, source and receiver of each.
    void addTraces(const char *records, int recordBytes, const QPointF *points, qint64 count);

    // The keys in ascending order: the order of the records in the dataset attribute file. Sorted
    // once for every call until a key is added: the offsets and the rows both walk them.
    QList<SSKeysData> sortedKeys() const;
    // Gives the point of each seismogram, in key order, the offset of its record: the n-th
    // record lies at n x RECORDSIZE. A missing point is added. False when cancelled.
    bool assignFileOffsets(HubPointMap<HubPointRecord> *points, int recordSize,
                           const std::function<bool()> &isCancelled) const;

    // With every trace added counted in.
    const QHash<SSKeysData, AttributesData> &records() const;
    const QHash<SSKeysData, QString> &queries() const { return m_queries; }
    const QHash<SSKeysData, QPointF> &positions() const { return m_positions; }

    // Header-word attributes: attribute name -> header word name, ordered by attribute name.
    const QMap<QString, QString> &headerWordAttributes() const { return m_headerWordAttributes; }

private:
    // A trace's header record of RECORDBYTES, in the layout given to prepare().
    struct Record
    {
        const char *data;
        int bytes;
    };

    // A trace not known to hold the key bits of the last trace looked up.
    void addRecord(const Record &record, const QPointF &source, const QPointF &receiver);
    AttributesData newRecord(const SSKeysData &keys, const Record &record) const;
    QString queryText(const Record &record) const;
    // Word I of RECORD with its scalar applied, read through the layout resolved by prepare().
    double scaledValue(const Record &record, int i) const;
    // How many of the COUNT records of RECORDBYTES each, from the first on, hold in their key
    // slots the bits of the last trace looked up, whose keys had no NaN: traces of its record.
    qint64 sameKeyRun(const char *records, int recordBytes, qint64 count) const;
    void keepKeyBits(const Record &record);
    // Adds the traces counted since the last look-up to its record.
    void countPendingTraces() const;

    SSKeysFormat m_keysFormat;
    AttributesFormat m_recordFormat;
    bool m_receiverKeys;
    AttributesParameters m_parameters;
    DatasetHeaderValues m_values;
    QVector<int> m_keyWords; // header index of each key word
    QVector<QPair<int, int>> m_headerWords; // record index, header index
    QMap<QString, QString> m_headerWordAttributes;
    int m_traceCountIndex;
    int m_unqualifiedIndex;
    int m_userUnqualifiedIndex;
    mutable QHash<SSKeysData, AttributesData> m_records;
    QHash<SSKeysData, QString> m_queries;
    QHash<SSKeysData, QPointF> m_positions;
    // The keys of the trace before, to the bit, and its record while none was added since.
    QVector<double> m_keyValues, m_lastKeyValues;
    QHash<SSKeysData, AttributesData>::iterator m_lastRecord;
    bool m_hasLastRecord = false;
    // The record slots the keys are read from (each key word's and its scalar's); those within
    // the last trace looked up, with their bits there, and its record size; valid while its keys
    // held no NaN.
    struct KeyBits
    {
        int offset;
        quint32 bits;
    };
    QVector<int> m_keySlots;
    std::vector<KeyBits> m_keyBits;
    int m_keyBytes = 0;
    bool m_keyBitsValid = false;
    // Traces of the last record's keys not yet in its trace count.
    mutable int m_pendingTraces = 0;
    // The keys sorted by the last call of sortedKeys(), while no key was added since.
    mutable QList<SSKeysData> m_sortedKeys;
    mutable bool m_keysSorted = false;
};

#endif // HUBSEISMOGRAMTABLE_H
