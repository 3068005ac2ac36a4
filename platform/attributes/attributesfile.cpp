/*
 * Reads and writes attribute records in a binary file, translating between a record's own format
 * and the file's. Data on another format is matched by word name before GeoBinaryFile encodes it.
 * Changes to existing records first check that the offset is the start of a record. setFormat()
 * has to come before records are added, as it fixes the layout they are encoded in.
 */
#include "attributesfile.h"

AttributesFile::AttributesFile(const QString &fileName)
    : GeoBinaryFile(fileName)
{ }

AttributesFormat AttributesFile::attributesFormat() const
{
    return m_format;
}

void AttributesFile::setFormat(const AttributesFormat &format)
{
    m_format = format;
    // Both copies of the format must change together: names are matched against m_format, while
    // the base class works from the geo layout.
    GeoBinaryFile::setFormat(format.geoFormat());
}

qint64 AttributesFile::add(const AttributesData &data)
{
    return add(QList<AttributesData> { data });
}

qint64 AttributesFile::add(const QList<AttributesData> &records)
{
    QByteArray bytes;
    bytes.reserve(recordSize() * records.size());
    for (const AttributesData &data : records) {
        // The bytes are gathered locally, so a record that fails in mid-list leaves the file
        // untouched.
        if (!encode(data, &bytes))
            return -1;
    }
    return addEncoded(bytes);
}

bool AttributesFile::encode(const AttributesData &data, QByteArray *bytes) const
{
    // A record made on the file's own format is written as it is.
    if (data.format().constData() == m_format.constData())
        return GeoBinaryFile::encode(data.constData(), data.count(), bytes);
    const QVector<QVariant> values = record(data);
    return GeoBinaryFile::encode(values.constData(), values.size(), bytes);
}

bool AttributesFile::setData(qint64 offset, const AttributesData &data)
{
    if (!isRecordStart(offset))
        return false;
    // Same names at the same positions suffice here, even if the formats are separate objects.
    if (sameLayout(data.format())) // the whole record: nothing to keep
        return GeoBinaryFile::setData(offset, data.values());
    // The stored record is read first so that words missing from data are written back with their
    // old values.
    QVector<QVariant> values = GeoBinaryFile::data(offset);
    // A read that does not yield one value per word would make the indexes below invalid.
    if (values.size() != m_format.size())
        return false;
    for (int i = 0; i < data.count(); ++i) {
        const int j = m_format.index(data.format().at(i).name());
        if (j >= 0)
            values[j] = data.value(i);
    }
    return GeoBinaryFile::setData(offset, values);
}

bool AttributesFile::setValue(qint64 offset, const QString &name, const QVariant &value)
{
    return isRecordStart(offset) && GeoBinaryFile::setValue(offset, name, value);
}

AttributesData AttributesFile::data(qint64 offset) const
{
    AttributesData result(m_format);
    const QVector<QVariant> values = GeoBinaryFile::data(offset);
    for (int i = 0; i < values.size(); ++i) {
        // Null values are skipped, leaving the blank set when result was built.
        if (!values.at(i).isNull())
            result.setValue(i, values.at(i));
    }
    return result;
}

bool AttributesFile::sameLayout(const AttributesFormat &format) const
{
    if (format.constData() == m_format.constData())
        return true;
    if (format.size() != m_format.size())
        return false;
    for (int i = 0; i < format.size(); ++i) {
        if (format.at(i).name() != m_format.at(i).name())
            return false;
    }
    return true;
}

bool AttributesFile::isRecordStart(qint64 offset) const
{
    const int size = recordSize();
    // The size test comes first to avoid dividing by zero. With 12-byte records and a count of 3,
    // offsets 0, 12 and 24 pass, while 36 fails because 36 / 12 is 3.
    return size > 0 && offset >= 0 && offset % size == 0 && offset / size < count();
}

QVector<QVariant> AttributesFile::record(const AttributesData &data) const
{
    // Starts out blank on the file's format, so words that data lacks are written as blanks and
    // words unknown to the file are dropped.
    AttributesData values(m_format);
    values.fill(data);
    return values.values();
}
