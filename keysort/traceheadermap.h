#ifndef TRACEHEADERMAP_H
#define TRACEHEADERMAP_H

#include "keysort_global.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QVector>
#include <cstring>

// One trace-header word of a dataset as the index core and the readers see it.
struct KEYSORT_EXPORT TraceHeaderWord
{
    int position = 0;
    qint16 type = 0; // key value type code: 1, 2, 4, 257, 258, 260 or 516
    QString title;
    QString name;
    QString category; // classifies the word ("Coord", "Depth", ...)
    int multiplier = 1;
    int divisor = 1;
    bool custom = false;
    bool visible = true;
};

// The ordered header words of a dataset with a name index. A repeated name finds the last word.
class KEYSORT_EXPORT TraceHeaderMap
{
public:
    TraceHeaderMap();
    explicit TraceHeaderMap(const QVector<TraceHeaderWord> &words);
    TraceHeaderMap(const TraceHeaderMap &other);
    TraceHeaderMap &operator=(const TraceHeaderMap &other);

    void append(const TraceHeaderWord &word);
    int count() const { return m_words.count(); }
    const TraceHeaderWord &word(int index) const { return m_words.at(index); }
    const QVector<TraceHeaderWord> &words() const { return m_words; }

    // Word index of NAME, -1 when absent; never inserts.
    int indexOf(const QString &name) const;

    // Value of word INDEX in a header record of HEADERSIZE bytes (word i at byte 4i, host order),
    // read by the word's type code; 0 for an unknown code or a word outside the record.
    double wordValue(int index, const char *header, int headerSize) const;

    // Value of the bytes at P read by a key value type code; 0 for an unknown code. Inline: the
    // index walk decodes a key or two at every step.
    static double typedValue(int typeCode, const void *p)
    {
        switch (typeCode) {
        case 1:
            return load<qint8>(p);
        case 2:
            return load<qint16>(p);
        case 4:
            return load<qint32>(p);
        case 257:
            return load<quint8>(p);
        case 258:
            return load<quint16>(p);
        case 260:
            return load<quint32>(p);
        case 516:
            return load<float>(p);
        default:
            return 0.0;
        }
    }
    static bool isValidType(int typeCode);

private:
    template<typename T> static double load(const void *p)
    {
        T value;
        std::memcpy(&value, p, sizeof value);
        return double(value);
    }
    void rebuildIndex();

    QVector<TraceHeaderWord> m_words;
    QHash<QString, int> m_index;
    mutable QMutex m_mutex;
};

#endif // TRACEHEADERMAP_H
