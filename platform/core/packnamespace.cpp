/*
 * Turns points, sizes, rectangles and polygons into separated text and back. Packing goes through
 * number() and join(); unpacking goes through readNumbers() and finish(), which sets the optional
 * flag and swaps a failed result for the default. Polygons reuse the point functions, with a
 * second separator between points.
 */
#include "packnamespace.h"

#include <QLocale>
#include <QStringList>
#include <QVector>

namespace {

const QChar numberSeparator(';');
const QChar pointSeparator('|');

QString number(qreal value)
{
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

QString join(std::initializer_list<qreal> values)
{
    QStringList parts;
    for (qreal value : values)
        parts << number(value);
    return parts.join(numberSeparator);
}

// Reads exactly `count` numbers separated by ";"; false on any other shape.
bool readNumbers(const QString &text, int count, QVector<qreal> *values)
{
    // Empty parts are kept, so "1;2;" gives three parts and fails for a count of 2, as does empty
    // text with its single part.
    const QStringList parts = text.split(numberSeparator);
    if (parts.size() != count)
        return false;
    const QLocale c = QLocale::c();
    values->clear();
    for (const QString &part : parts) {
        bool ok = false;
        const qreal value = c.toDouble(part, &ok);
        if (!ok)
            return false;
        values->append(value);
    }
    return true;
}

// Accepts a null ok. A failed value is replaced by T(), which for QSizeF is the invalid size -1 by
// -1, not zero.
template<typename T> T finish(bool success, const T &value, bool *ok)
{
    if (ok)
        *ok = success;
    return success ? value : T();
}

} // namespace

namespace PackNameSpace {

QString packPointF(const QPointF &point)
{
    return join({ point.x(), point.y() });
}

QString packSizeF(const QSizeF &size)
{
    return join({ size.width(), size.height() });
}

QString packRectF(const QRectF &rect)
{
    return join({ rect.x(), rect.y(), rect.width(), rect.height() });
}

QString packPolygonF(const QPolygonF &polygon)
{
    QStringList points;
    for (const QPointF &point : polygon)
        points << packPointF(point);
    return points.join(pointSeparator);
}

QPointF unpackPointF(const QString &text, bool *ok)
{
    QVector<qreal> v;
    const bool success = readNumbers(text, 2, &v);
    // The inner test keeps v[0] and v[1] from being read after a failure, since arguments are
    // evaluated before finish() runs.
    return finish(success, success ? QPointF(v[0], v[1]) : QPointF(), ok);
}

QSizeF unpackSizeF(const QString &text, bool *ok)
{
    QVector<qreal> v;
    const bool success = readNumbers(text, 2, &v);
    return finish(success, success ? QSizeF(v[0], v[1]) : QSizeF(), ok);
}

QRectF unpackRectF(const QString &text, bool *ok)
{
    QVector<qreal> v;
    const bool success = readNumbers(text, 4, &v);
    return finish(success, success ? QRectF(v[0], v[1], v[2], v[3]) : QRectF(), ok);
}

QPolygonF unpackPolygonF(const QString &text, bool *ok)
{
    // Empty text is the packing of an empty polygon, hence a success.
    QPolygonF polygon;
    bool success = true;
    if (!text.isEmpty()) {
        const QStringList parts = text.split(pointSeparator);
        // For "1;2|x" the second point clears success and ends the loop; finish() then drops the
        // whole polygon, the good first point included.
        for (int i = 0; success && i < parts.size(); ++i)
            polygon << unpackPointF(parts.at(i), &success);
    }
    return finish(success, polygon, ok);
}

} // namespace PackNameSpace
