#ifndef ATTRIBUTESFILE_H
#define ATTRIBUTESFILE_H

#include "attributes_global.h"
#include "attributesdata.h"
#include "geobinaryfile.h"

// A dataset's attribute file ("baf"): no header, record k at k x format().dataSize(15), the
// number words of the format in order, little-endian; text words take no bytes. Offsets handed
// in must be the start of a record inside the file, else nothing is written.
class ATTRIBUTES_EXPORT AttributesFile : public GeoBinaryFile
{
public:
    explicit AttributesFile(const QString &fileName = QString());

    AttributesFormat attributesFormat() const;
    // Lays the file out for the format; an open file starts afresh with the next add.
    void setFormat(const AttributesFormat &format);

    // Appends the record's values (by word name; words it lacks are blank); the new record's
    // offset, or -1.
    qint64 add(const AttributesData &data);
    // Appends the records in order with one write; the offset of the first, or -1 (nothing is
    // counted then).
    qint64 add(const QList<AttributesData> &records);
    // Appends to BYTES the record that add() writes for the data, for addEncoded: a writer of
    // many records needs no list of them. False, with nothing appended, when add() would fail
    // for the record.
    bool encode(const AttributesData &data, QByteArray *bytes) const;
    // Overwrites the record's words that the data has (by name); the others keep their values.
    bool setData(qint64 offset, const AttributesData &data);
    bool setValue(qint64 offset, const QString &name, const QVariant &value);
    // The record at the offset in the file's format; blank values when there is none.
    AttributesData data(qint64 offset) const;
    using GeoBinaryFile::value;

private:
    bool isRecordStart(qint64 offset) const;
    bool sameLayout(const AttributesFormat &format) const;
    QVector<QVariant> record(const AttributesData &data) const;

    AttributesFormat m_format;
};

#endif // ATTRIBUTESFILE_H
