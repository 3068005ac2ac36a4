#ifndef DATASETHEADERVALUES_H
#define DATASETHEADERVALUES_H

#include "dataset_global.h"
#include "datasetheader.h"

#include <QVector>

#include <cstring>

// The values of the header records of one layout, as DatasetTrace gives them, with each word's
// coding and scalar word resolved once for the layout instead of by name for every value: what
// reads millions of records of one file uses this.
class DATASET_EXPORT DatasetHeaderValues
{
public:
    explicit DatasetHeaderValues(const DatasetHeader &header = DatasetHeader());

    // Word I of the RECORDBYTES-byte RECORD decoded by its coding; 0 when there is no such slot.
    double value(const char *record, int recordBytes, int i) const;
    // The same with the word's scalar word applied (DatasetTrace::scaleHeaderValue).
    double scaledValue(const char *record, int recordBytes, int i) const;

    // What both this and DatasetTrace do: a slot's value and a scalar applied to a value. In
    // line: the trace scan calls them for four words of every trace.
    static double slotValue(const char *slot, bool floatCoding)
    {
        if (floatCoding) {
            float value;
            std::memcpy(&value, slot, 4);
            return value;
        }
        qint32 value;
        std::memcpy(&value, slot, 4);
        return value;
    }
    static double applyScalar(double value, double scalar)
    {
        if (scalar > 0)
            return value * scalar;
        if (scalar < 0)
            return value / -scalar;
        return value;
    }
    static bool isFloatCoding(DatasetNameSpace::DataCoding coding);
    // The index of the scalar word of word WORD of HEADER; -1 when it names none.
    static int scalarIndex(const DatasetHeader &header, int word);

private:
    struct Word
    {
        bool floatCoding;
        int scalar; // index of the scalar word; -1 for none
    };
    QVector<Word> m_words;
};

#endif // DATASETHEADERVALUES_H
