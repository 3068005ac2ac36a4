#include "geobindata.h"

#include <QLocale>
#include <QVector>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace GeoBinData {

namespace {

const QChar RecordSeparator(QLatin1Char(';'));
const QChar FieldSeparator(QLatin1Char(','));

QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool needsEscape(QChar c)
{
    return c == QLatin1Char('%') || c == FieldSeparator || c == RecordSeparator;
}

QString escape(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), needsEscape))
        return text;
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('%'))
            escaped += QLatin1String("%25");
        else if (c == FieldSeparator)
            escaped += QLatin1String("%2C");
        else if (c == RecordSeparator)
            escaped += QLatin1String("%3B");
        else
            escaped += c;
    }
    return escaped;
}

QString unescape(const QString &field)
{
    if (!field.contains(QLatin1Char('%')))
        return field;
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field.toUtf8()));
}

// Whole numbers first, so that 64-bit values keep every digit; the rebuilder writes offsets
// and coordinates in fixed notation, which the fallback reads.
QVariant integer(const QString &field, int dataCoding)
{
    bool ok = false;
    const qlonglong whole = field.toLongLong(&ok);
    if (!ok) {
        const double real = field.toDouble(&ok);
        if (!ok)
            return QVariant();
        return GeoNameSpace::toCoding(qRound64(real), dataCoding);
    }
    return GeoNameSpace::toCoding(whole, dataCoding);
}

// Plain decimals ("-123.45") of at most 15 digits, the usual coordinates: the digits as a whole
// number and the power of ten are both exact doubles, so their quotient is the correctly rounded
// value, as a full parse gives it. False for anything else.
bool plainDecimal(const char *begin, const char *end, double *value)
{
    static const double powers[] = { 1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    const bool negative = begin != end && *begin == '-';
    const char *c = negative ? begin + 1 : begin;
    qint64 digits = 0;
    int count = 0;
    int decimals = -1;
    for (; c != end; ++c) {
        if (*c >= '0' && *c <= '9') {
            digits = digits * 10 + (*c - '0');
            ++count;
            if (decimals >= 0)
                ++decimals;
        } else if (*c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || count > 15)
        return false;
    const double magnitude = double(digits) / powers[qMax(decimals, 0)];
    *value = negative ? -magnitude : magnitude;
    return true;
}

// The number from the field starting at BEGIN up to the next field or record separator, and
// where that separator (or END) lies.
const char *numberField(const char *begin, const char *end, double *value)
{
    const char *stop = begin;
    while (stop != end && *stop != ',' && *stop != ';')
        ++stop;
    if (plainDecimal(begin, stop, value))
        return stop;
    const std::from_chars_result read = std::from_chars(begin, stop, *value);
    if (read.ec != std::errc() || read.ptr != stop)
        *value = 0.0;
    return stop;
}

} // namespace

QString encodeValue(const QVariant &value, int dataCoding)
{
    if (value.isNull())
        return QString();
    switch (dataCoding) {
    case GeoNameSpace::Int32Coding:
        return QString::number(value.toInt());
    case GeoNameSpace::Int64Coding:
        return QString::number(value.toLongLong());
    case GeoNameSpace::FloatCoding:
        return QString::number(value.toFloat(), 'g', QLocale::FloatingPointShortest);
    case GeoNameSpace::DoubleCoding:
        return number(value.toDouble());
    default:
        return escape(value.toString());
    }
}

QString encode(const QList<GeoPoint> &points, const GeoFormat &format)
{
    // One text grown in place: a row may hold thousands of points.
    QString text;
    if (points.isEmpty())
        return text;
    text.reserve(points.size() * (format.size() + 2) * 10);
    for (int p = 0; p < points.size(); ++p) {
        const GeoPoint &point = points.at(p);
        if (p > 0)
            text += RecordSeparator;
        text += number(point.coordinate().x());
        text += FieldSeparator;
        text += number(point.coordinate().y());
        for (int i = 0; i < format.size(); ++i) {
            text += FieldSeparator;
            text += encodeValue(point.wordValue(i), format.at(i).dataCoding());
        }
    }
    return text;
}

QVariant decodeValue(const QString &field, int dataCoding)
{
    switch (dataCoding) {
    case GeoNameSpace::Int32Coding:
    case GeoNameSpace::Int64Coding:
        return field.isEmpty() ? QVariant() : integer(field, dataCoding);
    case GeoNameSpace::FloatCoding:
    case GeoNameSpace::DoubleCoding: {
        bool ok = false;
        const double value = field.toDouble(&ok);
        return ok ? GeoNameSpace::toCoding(value, dataCoding) : QVariant();
    }
    default:
        return unescape(field);
    }
}

void decode(const QString &text, const GeoFormat &format, QList<GeoPoint> *points)
{
    if (text.isEmpty())
        return;
    const QVector<QStringRef> records = text.splitRef(RecordSeparator);
    for (const QStringRef &record : records) {
        const QVector<QStringRef> fields = record.split(FieldSeparator);
        GeoPoint point(QPointF(fields.value(0).toDouble(), fields.value(1).toDouble()));
        point.setWordCount(format.size());
        for (int i = 0; i < format.size() && i + 2 < fields.size(); ++i)
            point.setWordValue(i,
                               decodeValue(fields.at(i + 2).toString(), format.at(i).dataCoding()));
        points->append(point);
    }
}

void decodeCoordinates(const char *text, int size, QVector<QPointF> *coordinates)
{
    if (size <= 0)
        return;
    const char *end = text + size;
    const char *record = text;
    for (;;) {
        double x = 0.0, y = 0.0;
        const char *next = numberField(record, end, &x);
        if (next != end && *next == ',')
            next = numberField(next + 1, end, &y);
        coordinates->append(QPointF(x, y));
        // Words cannot hold a separator of their own (text escapes it), so the record ends at
        // the next ';'.
        next = static_cast<const char *>(std::memchr(next, ';', size_t(end - next)));
        if (!next)
            return;
        record = next + 1;
    }
}

} // namespace GeoBinData
