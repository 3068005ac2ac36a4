#ifndef GEOBINARYFILE_H
#define GEOBINARYFILE_H

#include "geo_global.h"
#include "geoformat.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct GeoBinaryFilePrivate;

// A file of fixed-size records laid out by a format: record k lies at byte k x
// format().dataSize() from the first record, every number word little-endian in its coding
// (text words take no bytes and read back null). A mutex guards the file, so a job thread
// may write while the GUI thread reads.
class GEO_EXPORT GeoBinaryFile
{
public:
    explicit GeoBinaryFile(const QString &fileName = QString());
    virtual ~GeoBinaryFile();

    GeoBinaryFile(const GeoBinaryFile &) = delete;
    GeoBinaryFile &operator=(const GeoBinaryFile &) = delete;

    QString fileName() const;
    // Names the file; an open file is closed first.
    void setFileName(const QString &fileName);

    GeoFormat format() const;
    // Before open, declares the record layout only. On an open file it starts the file afresh:
    // the next add writes record 0 and drops every older record (as does close, when no add
    // came); until then the older records stay readable under the new layout, so a caller may
    // read them and write them back re-laid.
    void setFormat(const GeoFormat &format);
    int recordSize() const;

    // Opens the file for reading and writing, creating it when missing; never truncates it.
    bool open();
    bool isOpen() const;
    void close();

    // Number of whole records in the file.
    qint64 count() const;

    // Appends one record (one value per word, in format order) after the last one; returns its
    // byte offset, or -1 on failure.
    qint64 add(const QVector<QVariant> &record);
    // Appends the records in order under one lock and with one write; returns the byte offset
    // of the first, or -1 when a record does not fit the format or the write fails (nothing is
    // counted then; a partly written tail is overwritten by the next add). Without records
    // returns the end of the file.
    qint64 add(const QList<QVector<QVariant>> &records);
    // Appends whole records laid out by the format (each word as encodeNumber() writes it, at
    // its format offset) with one write: a writer of millions of records skips a variant per
    // value. Returns the byte offset of the first, or -1 when the bytes are not whole records
    // or the write fails.
    qint64 addEncoded(const QByteArray &bytes);
    // Appends to BYTES the record that add() writes for these values (COUNT of them, one per
    // word in format order), for addEncoded; false, with nothing appended and the reason in
    // lastError(), when COUNT does not fit the format.
    bool encode(const QVariant *values, int count, QByteArray *bytes) const;
    // Lays a number out in a coding as add() stores a value of that coding (integers rounded to
    // the nearest, as a variant converts them); text takes no bytes.
    static void encodeNumber(double value, int coding, char *out);
    // Overwrites the record at the offset; false past the end.
    bool setData(qint64 offset, const QVector<QVariant> &record);
    bool setValue(qint64 offset, const QString &name, const QVariant &value);

    // The record at the offset; empty when it lies (even in part) past the end.
    QVector<QVariant> data(qint64 offset) const;
    // Up to count records from the offset; only those that lie wholly before the end.
    QList<QVector<QVariant>> data(qint64 offset, int count) const;
    // One word of up to count records from the offset, as doubles, only those that lie wholly
    // before the end: a range's values without a variant per field. Empty for an unknown or
    // text word.
    QVector<double> column(qint64 offset, int count, const QString &name) const;
    // One value of the record at the offset; null past the end or for an unknown name.
    QVariant value(qint64 offset, const QString &name) const;
    // The named words of the records at many offsets: one row per offset, in the order given,
    // with one value per name (null past the end, or for an unknown or text word). The records
    // are read in ascending order under one lock, records that touch or overlap joined into one
    // read, and each name is looked up once: what a map needs for the values of a whole view.
    QVector<QVector<QVariant>> values(const QVector<qint64> &offsets,
                                      const QStringList &names) const;

    QString lastError() const;

private:
    GeoBinaryFilePrivate *d;
};

#endif // GEOBINARYFILE_H
