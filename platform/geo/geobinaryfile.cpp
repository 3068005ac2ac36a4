/*
 * Stores fixed-size records of little-endian numbers in a file and reads them back by byte offset.
 * The three ways to add records meet in one append(), which writes at the end of the valid records
 * and then moves that end; reads and in-place writes check their range against it first. Public
 * methods lock the one mutex around the shared state, and the private struct's methods rely on
 * that lock being held. The format gives the record size, so it must be set before records are
 * added, and before open() if the stored records are to be kept.
 */
#include "geobinaryfile.h"

#include <filesystemnamespace.h>

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

// The methods here take no lock: the caller holds the mutex, which is not recursive. Those that
// reach the file also expect the caller to have checked that it is open, through writable() or
// fits().
struct GeoBinaryFilePrivate
{
    mutable QMutex mutex;
    QFile file;
    GeoFormat format;
    // Follows the format in setFormat(); 0 means no layout yet, and both adding and reading are
    // then refused.
    int recordSize = 0;
    // Bytes of valid records: appends go here, reads stop here.
    qint64 end = 0;
    // setFormat on an open file: the next add (or close) drops the older records.
    bool rewrite = false;
    // Holds the latest failure and is not cleared by a later success, so it is worth reading only
    // after a call has failed. Mutable because const methods report through it too.
    mutable QString lastError;

    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(const QString &error) const
    {
        lastError = error;
        return false;
    }

    // Whether records can be appended; the reason in lastError when not.
    bool writable() const
    {
        return (file.isOpen() && recordSize > 0)
            || fail(QCoreApplication::translate("GeoBinaryFile",
                                                "The file is not open or has no record layout"));
    }

    // Tests the range, not the alignment, so offsets should be record starts such as add()
    // returns. With 20-byte records and an end of 100, offset 80 fits and 81 does not. A closed
    // file has no valid range.
    bool fits(qint64 offset, qint64 bytes) const
    {
        return file.isOpen() && recordSize > 0 && offset >= 0 && offset + bytes <= end;
    }

    // Whether a record of COUNT values fits the format; the reason in lastError when not.
    bool holds(int count) const
    {
        return count == format.size()
            || fail(QCoreApplication::translate("GeoBinaryFile", "A record needs %1 values, not %2")
                        .arg(format.size())
                        .arg(count));
    }

    // Lays out one record, a value per word in format order, at OUT (recordSize bytes).
    void encode(const QVariant *record, char *out) const;
    QByteArray encode(const QVector<QVariant> &record) const;
    // Appends whole encoded records; the offset of the first, or -1.
    qint64 append(const QByteArray &bytes);
    QVector<QVariant> decode(const char *bytes) const;
    bool write(qint64 offset, const QByteArray &bytes);
    QByteArray read(qint64 offset, qint64 size) const;
    void dropOlderRecords();
};

namespace {

// The value of the variant when it holds exactly that type; the variant's own conversion
// otherwise (it gives the same for that type, only slower).
template<typename T> T held(const QVariant &value, T (QVariant::*convert)(bool *) const)
{
    // The cast reads the variant's storage directly, which is valid only when the stored type is
    // exactly T.
    if (value.userType() == qMetaTypeId<T>())
        return *static_cast<const T *>(value.constData());
    return (value.*convert)(nullptr);
}

float heldFloat(const QVariant &value)
{
    // Records mostly carry doubles for float words; the variant converts them the same way.
    if (value.userType() == QMetaType::Double)
        return float(*static_cast<const double *>(value.constData()));
    return held<float>(value, &QVariant::toFloat);
}

// Writes one word at OUT, which need not be aligned: words are packed, so a double after a 32-bit
// integer starts at byte 4. A coding outside the four writes nothing.
void encodeValue(const QVariant &value, int coding, char *out)
{
    switch (coding) {
    case GeoNameSpace::Int32Coding:
        qToLittleEndian<qint32>(held<int>(value, &QVariant::toInt), out);
        break;
    case GeoNameSpace::FloatCoding:
        qToLittleEndian<float>(heldFloat(value), out);
        break;
    case GeoNameSpace::DoubleCoding:
        qToLittleEndian<double>(held<double>(value, &QVariant::toDouble), out);
        break;
    case GeoNameSpace::Int64Coding:
        qToLittleEndian<qint64>(held<qlonglong>(value, &QVariant::toLongLong), out);
        break;
    default:
        break;
    }
}

// The reverse of encodeValue(); a coding outside the four gives an invalid variant.
QVariant decodeValue(int coding, const char *in)
{
    switch (coding) {
    case GeoNameSpace::Int32Coding:
        return qFromLittleEndian<qint32>(in);
    case GeoNameSpace::FloatCoding:
        return qFromLittleEndian<float>(in);
    case GeoNameSpace::DoubleCoding:
        return qFromLittleEndian<double>(in);
    case GeoNameSpace::Int64Coding:
        return qFromLittleEndian<qint64>(in);
    default:
        return QVariant();
    }
}

template<typename T> void decodeColumnOf(const char *in, int stride, qint64 count, double *out)
{
    // Results are doubles whatever the coding, so a 64-bit integer beyond 2^53 in size may be
    // rounded.
    for (qint64 i = 0; i < count; ++i, in += stride)
        out[i] = double(qFromLittleEndian<T>(in));
}

// COUNT values of one coding, STRIDE bytes apart, with one test of the coding for them all.
void decodeColumn(int coding, const char *in, int stride, qint64 count, double *out)
{
    switch (coding) {
    case GeoNameSpace::Int32Coding:
        decodeColumnOf<qint32>(in, stride, count, out);
        break;
    case GeoNameSpace::FloatCoding:
        decodeColumnOf<float>(in, stride, count, out);
        break;
    case GeoNameSpace::DoubleCoding:
        decodeColumnOf<double>(in, stride, count, out);
        break;
    case GeoNameSpace::Int64Coding:
        decodeColumnOf<qint64>(in, stride, count, out);
        break;
    default:
        // The output has COUNT places to fill whatever the coding, so an unlisted one gives zeros
        // instead of leaving them as they were.
        std::fill_n(out, count, 0.0);
        break;
    }
}

// A word of a batch read: where it lies in a record and how it is coded (size 0: no value).
struct WordPlace
{
    int position = 0;
    int coding = 0;
    int size = 0;
};

// One joined read stays below this many bytes, so a batch over a huge file needs no huge buffer.
const qint64 maximumJoinedRead = qint64(1) << 20;

} // namespace

// Words follow one another without padding, the place of each being the sum of the sizes before
// it. RECORD is read through a bare pointer, so callers first check with holds() that it has one
// value per word.
void GeoBinaryFilePrivate::encode(const QVariant *record, char *out) const
{
    for (int i = 0; i < format.size(); ++i) {
        const int coding = format.at(i).dataCoding();
        encodeValue(record[i], coding, out);
        out += GeoNameSpace::dataSize(coding);
    }
}

QByteArray GeoBinaryFilePrivate::encode(const QVector<QVariant> &record) const
{
    QByteArray bytes(recordSize, '\0');
    encode(record.constData(), bytes.data());
    return bytes;
}

// Walks the words with the same steps as encode(), so the two must change together. BYTES must
// hold a whole record.
QVector<QVariant> GeoBinaryFilePrivate::decode(const char *bytes) const
{
    QVector<QVariant> record(format.size());
    for (int i = 0; i < format.size(); ++i) {
        const int coding = format.at(i).dataCoding();
        record[i] = decodeValue(coding, bytes);
        bytes += GeoNameSpace::dataSize(coding);
    }
    return record;
}

// Positional I/O: one system call per record and no shared file position, so reads need
// no seek and never disturb a write (the mutex still orders them).
bool GeoBinaryFilePrivate::write(qint64 offset, const QByteArray &bytes)
{
    if (!FileSystemNameSpace::writeAt(file.handle(), bytes.constData(), bytes.size(), offset))
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

QByteArray GeoBinaryFilePrivate::read(qint64 offset, qint64 size) const
{
    // Left unfilled because the read overwrites it; the part a short read did not reach is cut off
    // below.
    QByteArray bytes(int(size), Qt::Uninitialized);
    const qint64 got = FileSystemNameSpace::readAt(file.handle(), bytes.data(), size, offset);
    // A short read (the file shrank under us) keeps only the bytes really read.
    bytes.truncate(int(got));
    return bytes;
}

qint64 GeoBinaryFilePrivate::append(const QByteArray &bytes)
{
    // Must come before the end is read, since it may reset it. With an old end of 100, the other
    // order would write the first new record at 100 in an emptied file.
    dropOlderRecords();
    const qint64 offset = end;
    // An empty batch writes nothing and returns the current end, but a pending drop of the older
    // records has still happened.
    if (!bytes.isEmpty() && !write(offset, bytes))
        return -1;
    // Moved only after a complete write: a partly written batch stays outside the valid range, and
    // the next append overwrites it.
    end += bytes.size();
    return offset;
}

void GeoBinaryFilePrivate::dropOlderRecords()
{
    if (rewrite) {
        file.resize(0);
        end = 0;
        rewrite = false;
    }
}

GeoBinaryFile::GeoBinaryFile(const QString &fileName)
    : d(new GeoBinaryFilePrivate)
{
    d->file.setFileName(fileName);
}

GeoBinaryFile::~GeoBinaryFile()
{
    // Closing first lets a pending drop of older records still reach the file.
    close();
    delete d;
}

QString GeoBinaryFile::fileName() const
{
    QMutexLocker locker(&d->mutex);
    return d->file.fileName();
}

void GeoBinaryFile::setFileName(const QString &fileName)
{
    // close() locks the mutex itself, so it has to finish before the lock below is taken; the
    // other order would deadlock.
    close();
    QMutexLocker locker(&d->mutex);
    d->file.setFileName(fileName);
}

GeoFormat GeoBinaryFile::format() const
{
    QMutexLocker locker(&d->mutex);
    return d->format;
}

void GeoBinaryFile::setFormat(const GeoFormat &format)
{
    QMutexLocker locker(&d->mutex);
    d->format = format;
    d->recordSize = format.dataSize(GeoNameSpace::NumberCodings);
    // On a closed file the format just tells open() how to divide the bytes. On an open one it
    // marks the older records for dropping, even when the new format equals the old one.
    d->rewrite = d->file.isOpen();
}

int GeoBinaryFile::recordSize() const
{
    QMutexLocker locker(&d->mutex);
    return d->recordSize;
}

bool GeoBinaryFile::open()
{
    // Also carries out a drop still pending from an earlier setFormat(), so reopening an open file
    // can empty it. Called before the lock, which it takes itself.
    close();
    QMutexLocker locker(&d->mutex);
    if (d->file.fileName().isEmpty())
        return d->fail(QCoreApplication::translate("GeoBinaryFile", "No file name"));
    // Unbuffered: a write is in the file at once, for every other reader of it.
    if (!d->file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return d->fail(d->file.errorString());
    // A torn last record (an interrupted write) is not read; the next add replaces it.
    const qint64 size = d->file.size();
    // With 20-byte records a file of 110 bytes gets the end 100, and the next append starts there,
    // over the torn 10 bytes. Without a layout there is nothing to divide by, and the full size
    // stands.
    d->end = d->recordSize > 0 ? size - size % d->recordSize : size;
    d->rewrite = false;
    return true;
}

bool GeoBinaryFile::isOpen() const
{
    QMutexLocker locker(&d->mutex);
    return d->file.isOpen();
}

void GeoBinaryFile::close()
{
    QMutexLocker locker(&d->mutex);
    if (!d->file.isOpen())
        return;
    // Done while the file is still open: a setFormat() followed by no add leaves the file empty.
    d->dropOlderRecords();
    d->file.close();
    d->end = 0;
}

qint64 GeoBinaryFile::count() const
{
    QMutexLocker locker(&d->mutex);
    // The test avoids a division by zero when no format is set; a closed file counts 0 because
    // close() resets the end.
    return d->recordSize > 0 ? d->end / d->recordSize : 0;
}

qint64 GeoBinaryFile::add(const QVector<QVariant> &record)
{
    // Goes through the batch form, which takes the lock, so none is taken here.
    return add(QList<QVector<QVariant>> { record });
}

qint64 GeoBinaryFile::add(const QList<QVector<QVariant>> &records)
{
    QMutexLocker locker(&d->mutex);
    if (!d->writable())
        return -1;
    // The batch is encoded into one buffer and written in one go, so its records lie together and
    // the returned offset locates them: record i is at offset + i * recordSize.
    QByteArray bytes(d->recordSize * records.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QVector<QVariant> &record : records) {
        // One record of the wrong length refuses the whole batch before the file is touched, so
        // older records marked for dropping survive as well. The check also keeps encode() from
        // reading past the record's values.
        if (!d->holds(record.size()))
            return -1;
        d->encode(record.constData(), out);
        out += d->recordSize;
    }
    return d->append(bytes);
}

// Adds one encoded record to the caller's buffer, to be collected for addEncoded(). It needs the
// format but no open file, and on failure the buffer is unchanged.
bool GeoBinaryFile::encode(const QVariant *values, int count, QByteArray *bytes) const
{
    QMutexLocker locker(&d->mutex);
    if (!d->holds(count))
        return false;
    const int start = bytes->size();
    bytes->resize(start + d->recordSize);
    // The pointer is taken after the resize, which may move the buffer.
    d->encode(values, bytes->data() + start);
    return true;
}

// Takes records already laid out by encode(). The total length is the only thing tested, so the
// format must be the one they were encoded with.
qint64 GeoBinaryFile::addEncoded(const QByteArray &bytes)
{
    QMutexLocker locker(&d->mutex);
    if (!d->writable())
        return -1;
    // writable() has made sure that the record size is not 0. With 20-byte records 60 bytes pass
    // and 50 are refused.
    if (bytes.size() % d->recordSize != 0) {
        d->fail(QStringLiteral("%1 bytes are not whole records of %2 bytes")
                    .arg(bytes.size())
                    .arg(d->recordSize));
        return -1;
    }
    return d->append(bytes);
}

// Uses no state of the file object and so takes no lock. OUT needs room for one word of the
// coding; a coding outside the four leaves it untouched.
void GeoBinaryFile::encodeNumber(double value, int coding, char *out)
{
    switch (coding) {
    case GeoNameSpace::Int32Coding:
        // Rounded to the nearest integer, where a plain cast would cut off: 2.7 is stored as 3,
        // not 2.
        qToLittleEndian<qint32>(qint32(qRound64(value)), out);
        break;
    case GeoNameSpace::FloatCoding:
        qToLittleEndian<float>(float(value), out);
        break;
    case GeoNameSpace::DoubleCoding:
        qToLittleEndian<double>(value, out);
        break;
    case GeoNameSpace::Int64Coding:
        qToLittleEndian<qint64>(qRound64(value), out);
        break;
    default:
        break;
    }
}

// Overwrites a record in place, so the end and the other records' offsets stay as they are. The
// range is tested first, then the number of values, and a refusal writes nothing.
bool GeoBinaryFile::setData(qint64 offset, const QVector<QVariant> &record)
{
    QMutexLocker locker(&d->mutex);
    if (!d->fits(offset, d->recordSize))
        return d->fail(
            QCoreApplication::translate("GeoBinaryFile", "No record at offset %1").arg(offset));
    if (!d->holds(record.size()))
        return false;
    return d->write(offset, d->encode(record));
}

bool GeoBinaryFile::setValue(qint64 offset, const QString &name, const QVariant &value)
{
    QMutexLocker locker(&d->mutex);
    const int index = d->format.index(name);
    // The index is tested before at(), which must not be given the negative index of an unknown
    // name.
    const int coding = index >= 0 ? d->format.at(index).dataCoding() : 0;
    const int size = GeoNameSpace::dataSize(coding);
    if (size == 0)
        return d->fail(
            QCoreApplication::translate("GeoBinaryFile", "No stored word '%1'").arg(name));
    if (!d->fits(offset, d->recordSize))
        return d->fail(
            QCoreApplication::translate("GeoBinaryFile", "No record at offset %1").arg(offset));
    QByteArray bytes(size, '\0');
    encodeValue(value, coding, bytes.data());
    // Only the word's own bytes are written, so the rest of the record needs no reading back. A
    // word 4 bytes into the record at offset 40 goes to 44.
    return d->write(offset + d->format.dataOffset(index), bytes);
}

QVector<QVariant> GeoBinaryFile::data(qint64 offset) const
{
    QMutexLocker locker(&d->mutex);
    if (!d->fits(offset, d->recordSize))
        return {};
    const QByteArray bytes = d->read(offset, d->recordSize);
    // A record cut short by a short read is given up whole; the caller gets an empty vector, not
    // some of its values.
    if (bytes.size() != d->recordSize)
        return {};
    return d->decode(bytes.constData());
}

QList<QVector<QVariant>> GeoBinaryFile::data(qint64 offset, int count) const
{
    QList<QVector<QVariant>> records;
    QMutexLocker locker(&d->mutex);
    if (count <= 0 || !d->fits(offset, d->recordSize))
        return records;
    // Clamped to the records that exist: with 20-byte records, an end of 100 and offset 60, a
    // count of 5 becomes 2. fits() has ensured that there is at least one.
    const qint64 whole = qMin<qint64>(count, (d->end - offset) / d->recordSize);
    const QByteArray bytes = d->read(offset, whole * d->recordSize);
    // Bounded by the bytes really read, so a short read gives fewer records, each of them
    // complete.
    for (qint64 i = 0; (i + 1) * d->recordSize <= bytes.size(); ++i)
        records << d->decode(bytes.constData() + i * d->recordSize);
    return records;
}

// Reads one word of consecutive records as doubles without building variants. An unknown name, a
// count below 1 or an offset out of range gives an empty vector; fewer values than asked for mean
// that the records ended or a read fell short.
QVector<double> GeoBinaryFile::column(qint64 offset, int count, const QString &name) const
{
    QVector<double> values;
    QMutexLocker locker(&d->mutex);
    const int index = d->format.index(name);
    const int coding = index >= 0 ? d->format.at(index).dataCoding() : 0;
    if (GeoNameSpace::dataSize(coding) == 0 || count <= 0 || !d->fits(offset, d->recordSize))
        return values;
    const qint64 whole = qMin<qint64>(count, (d->end - offset) / d->recordSize);
    values.resize(int(whole));
    const int position = d->format.dataOffset(index);
    // Bounded reads, so a huge file needs no huge buffer.
    const qint64 perRead = qMax<qint64>(1, maximumJoinedRead / d->recordSize);
    qint64 decoded = 0;
    for (qint64 first = 0; first < whole; first += perRead) {
        const qint64 records = qMin(perRead, whole - first);
        const QByteArray bytes = d->read(offset + first * d->recordSize, records * d->recordSize);
        // Whole records only; a trailing part of one is not decoded.
        const qint64 got = bytes.size() / d->recordSize;
        // Starting at the word's place in the first record and stepping by the record size lands
        // on the same word in each record.
        decodeColumn(coding, bytes.constData() + position, d->recordSize, got,
                     values.data() + decoded);
        decoded += got;
        // A short read ends the loop, since going on would put later values next to earlier ones
        // with a gap hidden between them.
        if (got < records)
            break;
    }
    // Cuts off the places that were reserved but not decoded.
    values.resize(int(decoded));
    return values;
}

QVariant GeoBinaryFile::value(qint64 offset, const QString &name) const
{
    QMutexLocker locker(&d->mutex);
    const int index = d->format.index(name);
    if (index < 0 || !d->fits(offset, d->recordSize))
        return QVariant();
    const int coding = d->format.at(index).dataCoding();
    const int size = GeoNameSpace::dataSize(coding);
    if (size == 0)
        return QVariant();
    // Reads just the word, not its record; a short read gives an invalid variant.
    const QByteArray bytes = d->read(offset + d->format.dataOffset(index), size);
    return bytes.size() == size ? decodeValue(coding, bytes.constData()) : QVariant();
}

// Reads the named words of many records, with one row per offset in the caller's order and one
// column per name. Offsets may be unsorted or repeated. The records are visited in file order so
// that neighbours share a read, and the lock is held throughout, so no write through this object
// falls between the reads.
QVector<QVector<QVariant>> GeoBinaryFile::values(const QVector<qint64> &offsets,
                                                 const QStringList &names) const
{
    // Rows start out full of invalid variants. An unknown name, an offset out of range or a short
    // read therefore leaves a gap in its place and shifts nothing.
    QVector<QVector<QVariant>> rows(offsets.size(), QVector<QVariant>(names.size()));
    QMutexLocker locker(&d->mutex);
    // Names are looked up once here, not again for each record.
    QVector<WordPlace> words(names.size());
    for (int i = 0; i < names.size(); ++i) {
        const int index = d->format.index(names.at(i));
        if (index < 0)
            continue;
        words[i].position = d->format.dataOffset(index);
        words[i].coding = d->format.at(index).dataCoding();
        words[i].size = GeoNameSpace::dataSize(words[i].coding);
    }
    const qint64 size = d->recordSize;
    // Holds row numbers, not offsets: sorting them gives the file order while each still tells
    // which row to fill.
    QVector<int> order;
    order.reserve(offsets.size());
    for (int i = 0; i < offsets.size(); ++i) {
        if (d->fits(offsets.at(i), size))
            order.append(i);
    }
    std::sort(order.begin(), order.end(),
              [&offsets](int a, int b) { return offsets.at(a) < offsets.at(b); });
    for (int first = 0; first < order.size();) {
        const qint64 start = offsets.at(order.at(first));
        qint64 end = start + size;
        int last = first + 1;
        // Joins records that touch, overlap or repeat. With 20-byte records the offsets 0, 20, 40
        // and 100 give one read of 60 bytes and one of 20. The limit is tested before a record
        // joins, so a read can pass it by up to one record.
        while (last < order.size() && offsets.at(order.at(last)) <= end
               && end - start < maximumJoinedRead) {
            end = qMax(end, offsets.at(order.at(last)) + size);
            ++last;
        }
        const QByteArray bytes = d->read(start, end - start);
        for (int k = first; k < last; ++k) {
            const qint64 at = offsets.at(order.at(k)) - start;
            // The record lies beyond what a short read returned, so its row keeps the invalid
            // values.
            if (at + size > bytes.size())
                continue;
            // Maps the sorted position back to the caller's row.
            QVector<QVariant> &row = rows[order.at(k)];
            for (int w = 0; w < words.size(); ++w) {
                if (words.at(w).size > 0)
                    row[w] = decodeValue(words.at(w).coding,
                                         bytes.constData() + at + words.at(w).position);
            }
        }
        // The next group starts at the first record not joined; a group has at least one, so the
        // loop advances.
        first = last;
    }
    return rows;
}

QString GeoBinaryFile::lastError() const
{
    QMutexLocker locker(&d->mutex);
    return d->lastError;
}
