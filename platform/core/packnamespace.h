#ifndef PACKNAMESPACE_H
#define PACKNAMESPACE_H

#include "core_global.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Text forms of geometric values stored in the project database and in settings.
// Numbers are written in the C locale with the shortest form that reads back exactly:
// a point or size is "a;b", a rectangle "x;y;w;h", a polygon its points joined by "|".
// Unpacking malformed text (or empty text, except for a polygon) gives the default value
// and sets *ok to false.
namespace PackNameSpace {

CORE_EXPORT QString packPointF(const QPointF &point);
CORE_EXPORT QString packSizeF(const QSizeF &size);
CORE_EXPORT QString packRectF(const QRectF &rect);
CORE_EXPORT QString packPolygonF(const QPolygonF &polygon);

CORE_EXPORT QPointF unpackPointF(const QString &text, bool *ok = nullptr);
CORE_EXPORT QSizeF unpackSizeF(const QString &text, bool *ok = nullptr);
CORE_EXPORT QRectF unpackRectF(const QString &text, bool *ok = nullptr);
CORE_EXPORT QPolygonF unpackPolygonF(const QString &text, bool *ok = nullptr);

} // namespace PackNameSpace

#endif // PACKNAMESPACE_H
