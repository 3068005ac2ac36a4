/*
 * Reads word values out of records made of four-byte slots in layout order, whatever the words'
 * positions in the trace header. The constructor works out each word's coding kind and scalar
 * index once, so reading a value needs no search by name.
 */
#include "datasetheadervalues.h"

DatasetHeaderValues::DatasetHeaderValues(const DatasetHeader &header)
{
    m_words.reserve(header.count());
    for (int i = 0; i < header.count(); ++i)
        m_words.append({ isFloatCoding(header.at(i).dataCoding()), scalarIndex(header, i) });
}

int DatasetHeaderValues::scalarIndex(const DatasetHeader &header, int word)
{
    // A scalar name that names no word reads as scalar 0: the value as it is.
    const QString name = header.at(word).scalarName();
    return name.isEmpty() ? -1 : header.index(name);
}

bool DatasetHeaderValues::isFloatCoding(DatasetNameSpace::DataCoding coding)
{
    return coding == DatasetNameSpace::IbmFloatCoding
        || coding == DatasetNameSpace::IeeeFloatCoding;
}

double DatasetHeaderValues::value(const char *record, int recordBytes, int i) const
{
    // With 12 bytes, word 2 ends at 12 and is read, while word 3 would end at 16 and gives 0.
    if (i < 0 || i >= m_words.size() || (i + 1) * 4 > recordBytes)
        return 0.0;
    return slotValue(record + 4 * i, m_words.at(i).floatCoding);
}

double DatasetHeaderValues::scaledValue(const char *record, int recordBytes, int i) const
{
    const double v = value(record, recordBytes, i);
    // The range is tested again because the 0.0 from value() does not tell a missing slot from a
    // stored zero.
    if (i < 0 || i >= m_words.size() || (i + 1) * 4 > recordBytes || m_words.at(i).scalar < 0)
        return v;
    // The scalar itself is read unscaled, and as 0 if its slot lies past the record.
    return applyScalar(v, value(record, recordBytes, m_words.at(i).scalar));
}
