/*
 * Looks up what belongs to a kind of map object and draws the point symbols of the map. Names and
 * icons come from one table searched by the kind's bit, while the tests of a kind work on the bits
 * alone. Symbols are made in two ways: drawPoint paints them with QPainter at a requested size,
 * and pointImageIcon recolours an SVG resource. Both number the image types from 1 and share no
 * state, so the order of calls does not matter.
 */
#include "mvnamespace.h"

#include <velmoraresources.h>

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QtMath>

namespace MVNameSpace {

namespace {

// The name is kept as untranslated source text and translated at each lookup, so the table can be
// built before a translator is installed.
struct KindInfo
{
    int type;
    const char *name;
    const char *icon;
};

// Kinds without a name or icon have no layers-tree item.
const KindInfo kinds[] = {
    { GridObject, QT_TRANSLATE_NOOP("QObject", "Grid"), "grid" },
    { DatasetReceiversObject, QT_TRANSLATE_NOOP("QObject", "Receivers"), "receivers" },
    { DatasetShotsObject, QT_TRANSLATE_NOOP("QObject", "Shots"), "shots" },
    { DatasetCdpsObject, QT_TRANSLATE_NOOP("QObject", "CDPs"), "shots" },
    { ActivePatternObject, QT_TRANSLATE_NOOP("QObject", "Active Pattern"), "activepattern" },
    { AttributesObject, QT_TRANSLATE_NOOP("QObject", "Attributes"), "attributes" },
    { BasemapObject, QT_TRANSLATE_NOOP("QObject", "Basemaps"), "basemap" },
    { SpsReceiversObject, QT_TRANSLATE_NOOP("QObject", "SPS Receivers"), "spsreceivers" },
    { SpsShotsObject, QT_TRANSLATE_NOOP("QObject", "SPS Shots"), "spsshots" },
    { SpsActivePatternObject, QT_TRANSLATE_NOOP("QObject", "SPS Active Pattern"),
      "spsactivepattern" },
    { SpsCurrentReceiverPointObject, nullptr, nullptr },
    { SpsCurrentShotPointObject, nullptr, nullptr },
    { ActivePatternAttributesObject, QT_TRANSLATE_NOOP("QObject", "Active Pattern Attributes"),
      "activepattern" },
    { GeometryAttributesObject, QT_TRANSLATE_NOOP("QObject", "Geometry Attributes"),
      "geometryattributes" },
    { ActiveTraceObject, nullptr, nullptr },
    { BinAttributesObject, nullptr, nullptr },
};

// Matches the whole value, so a mask of several kinds finds nothing; callers must check for null.
const KindInfo *kindInfo(int type)
{
    for (const KindInfo &info : kinds) {
        if (info.type == type)
            return &info;
    }
    return nullptr;
}

// In image type order, so type 1 is at index 0.
const char *const pointNames[] = { "filledcircle",     "filledromb",     "filledsquere",
                                   "filledstar",       "filledtriangle", "outlinedcircle",
                                   "outlinedromb",     "outlinedsquere", "outlinedstar",
                                   "outlinedtriangle", "skewboldcross",  "skewcross",
                                   "straitboldcross",  "straitcross" };

// These two types get a pen 6 wide instead of 3, and drawPoint widens its margin to match.
bool isBoldCross(int imageType)
{
    return imageType == 11 || imageType == 13;
}

QPainterPath closedPath(const QPolygonF &corners)
{
    QPainterPath path;
    path.addPolygon(corners);
    // Without closing, an outline would end in two square caps at the first corner instead of a
    // join.
    path.closeSubpath();
    return path;
}

// Corners are the side midpoints of the square: for s = 10 they are (5, 0), (10, 5), (5, 10) and
// (0, 5).
QPolygonF rhomb(double s)
{
    return QPolygonF(
        { QPointF(s / 2, 0), QPointF(s, s / 2), QPointF(s / 2, s), QPointF(0, s / 2) });
}

QPolygonF triangle(double s)
{
    return QPolygonF({ QPointF(s / 2, 0), QPointF(s, s), QPointF(0, s) });
}

QPolygonF star(double s)
{
    return starPolygon(s / 2, QPointF(s / 2, s / 2));
}

void fill(QPainter &painter, const QPainterPath &path, const QColor &color, bool antialiased)
{
    // Set either way on each call, because the hint stays on the painter.
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.fillPath(path, color);
}

void outline(QPainter &painter, const QPainterPath &path, bool antialiased)
{
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.drawPath(path);
}

// Draws in the square from (0, 0) to (size, size); strokes and their square caps reach beyond it,
// so the caller must have moved the origin inward by a margin.
void drawSymbol(QPainter &painter, int imageType, int size, const QColor &color)
{
    const double s = size;
    const int h = int(s / 2);
    painter.setPen(QPen(QBrush(color), isBoldCross(imageType) ? 6 : 3, Qt::SolidLine, Qt::SquareCap,
                        Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(0, 0, s, s));
    switch (imageType) {
    case 1:
        fill(painter, ellipse, color, true);
        break;
    case 2:
        fill(painter, closedPath(rhomb(s)), color, false);
        break;
    case 3:
        painter.fillRect(QRectF(0, 0, s, s), color);
        break;
    case 4:
        fill(painter, closedPath(star(s)), color, true);
        break;
    case 5:
        fill(painter, closedPath(triangle(s)), color, true);
        break;
    case 6:
        painter.setRenderHint(QPainter::Antialiasing, true);
        // A QRect made of two points includes both, so ending at size - 1 gives a width of size.
        painter.drawEllipse(QRect(QPoint(0, 0), QPoint(size - 1, size - 1)));
        break;
    case 7:
        outline(painter, closedPath(rhomb(s)), false);
        break;
    case 8:
        painter.drawRect(QRect(QPoint(0, 0), QPoint(size - 1, size - 1)));
        break;
    case 9:
        outline(painter, closedPath(star(s)), true);
        break;
    case 10:
        outline(painter, closedPath(triangle(s)), true);
        break;
    // The bold and the thin cross share their lines; only the pen width chosen above differs.
    case 11:
    case 12:
        painter.drawLine(0, 0, size, size);
        painter.drawLine(0, size, size, 0);
        break;
    case 13:
    case 14:
        painter.drawLine(0, h, size, h);
        painter.drawLine(h, 0, h, size);
        break;
    default:
        break;
    }
}

} // namespace

bool isObjectType(int type)
{
    // Clearing the lowest set bit leaves zero only for a single bit: 8 & 7 is 0, but 6 & 5 is 4,
    // so the mask 6 is refused.
    return type > 0 && type <= BinAttributesObject && (type & (type - 1)) == 0;
}

QList<ObjectType> objectTypes()
{
    QList<ObjectType> types;
    for (int type = GridObject; type <= BinAttributesObject; type <<= 1)
        types.append(ObjectType(type));
    return types;
}

QString paletteHeader()
{
    return QStringLiteral("Map View (Velmora QC) Palette\r\n");
}

QString objectTypeName(int type)
{
    const KindInfo *info = kindInfo(type);
    return info && info->name ? QCoreApplication::translate("QObject", info->name) : QString();
}

QIcon objectTypeIcon(int type)
{
    const KindInfo *info = kindInfo(type);
    if (!info || !info->icon)
        return QIcon();
    // Must precede the use of the ":/" path, which is looked up among the registered resources.
    initVelmoraResources();
    return QIcon(QStringLiteral(":/mapview/layers/%1.svg").arg(QLatin1String(info->icon)));
}

bool hasCommonSettings(int type)
{
    // The single-bit test comes first, since a combined mask such as 6 would also overlap the
    // settings mask.
    return isObjectType(type) && (type & CommonSettingsMask);
}

bool isTopmostObjectType(int type)
{
    return isObjectType(type) && (type & TopmostMask);
}

QPixmap drawPoint(int imageType, int size, const QColor &color)
{
    // The margin equals the pen width and leaves room for the outer half of the stroke and its
    // caps: size 20 gives a pixmap 26 wide, or 32 for a bold cross.
    const int margin = isBoldCross(imageType) ? 6 : 3;
    QPixmap pixmap(size + 2 * margin, size + 2 * margin);
    pixmap.fill(Qt::transparent);
    // Stops here because strokes with square caps can leave a mark even at zero length.
    if (size == 0)
        return pixmap;
    QPainter painter(&pixmap);
    painter.translate(margin, margin);
    drawSymbol(painter, imageType, size, color);
    return pixmap;
}

QIcon pointImageIcon(int imageType, const QColor &color)
{
    // Keeps the index into pointNames within its fourteen entries.
    if (imageType < 1 || imageType > 14)
        return QIcon();
    initVelmoraResources();
    QFile file(
        QStringLiteral(":/mapview/points/%1.svg").arg(QLatin1String(pointNames[imageType - 1])));
    if (!file.open(QIODevice::ReadOnly))
        return QIcon();
    QString text = QString::fromUtf8(file.readAll());
    // Recolours by text, so only parts written as #000000 change; name() gives #rrggbb, which
    // drops the colour's alpha.
    text.replace(QLatin1String("#000000"), color.name());
    QSvgRenderer renderer(text.toUtf8());
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    // Ends painting before the icon takes the pixmap, as a QPixmap with an active painter cannot
    // simply be shared.
    painter.end();
    return QIcon(pixmap);
}

QPolygonF starPolygon(double radius, const QPointF &centre)
{
    QPolygonF corners;
    for (int i = 0; i < 5; ++i) {
        // Outer corners are 72 degrees apart starting at 54, so i = 3 gives 270 degrees, the top
        // when y points down. Each inner corner follows 36 degrees later at 0.4 of the radius.
        const double outer = i * 2 * M_PI / 5 + 0.3 * M_PI;
        const double inner = (i + 0.5) * 2 * M_PI / 5 + 0.3 * M_PI;
        corners << centre + radius * QPointF(qCos(outer), qSin(outer))
                << centre + 0.4 * radius * QPointF(qCos(inner), qSin(inner));
    }
    return corners;
}

} // namespace MVNameSpace
