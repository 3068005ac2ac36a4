#ifndef MVNAMESPACE_H
#define MVNAMESPACE_H

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QPolygonF>
#include <QString>

// Kinds of map objects, one bit each so that an int mask selects several, and the small pure
// functions that tell kinds apart and draw their point symbols.
namespace MVNameSpace {

enum ObjectType {
    GridObject = 1,
    DatasetReceiversObject = 2,
    DatasetShotsObject = 4,
    DatasetCdpsObject = 8,
    ActivePatternObject = 16,
    AttributesObject = 32,
    BasemapObject = 64,
    SpsReceiversObject = 128,
    SpsShotsObject = 256,
    SpsActivePatternObject = 512,
    SpsCurrentReceiverPointObject = 1024,
    SpsCurrentShotPointObject = 2048,
    ActivePatternAttributesObject = 4096,
    GeometryAttributesObject = 8192,
    ActiveTraceObject = 16384,
    BinAttributesObject = 32768
};

// Every kind.
constexpr int AllObjectsMask = 0xFFFF;
// Every kind except the two SPS current points: the objects that "Reset All Settings" touches.
constexpr int StoredObjectsMask = 0xF3FF;
// The kinds of the dataset and SPS groups of the layers tree.
constexpr int PointGroupsMask = 430;
// The kinds with a common settings record (and a common settings page).
constexpr int CommonSettingsMask = 2 | 4 | 8 | 32 | 64 | 128 | 256 | 8192;
// The kinds whose layers always lie on top, at z 2147483647.
constexpr int TopmostMask = 1024 | 2048 | 16384 | 32768;
constexpr double TopmostZValue = 2147483647.0;

// 0 repaints a layer's whole area, 1 rebuilds it.
enum UpdateSceneMode { Repaint = 0, Modify = 1 };

// True for the sixteen single-bit kinds.
bool isObjectType(int type);
// The sixteen kinds in ascending order.
QList<ObjectType> objectTypes();

QString objectTypeName(int type);
// The first line of the map's palette files: data, the same whichever language wrote them.
QString paletteHeader();
QIcon objectTypeIcon(int type);
bool hasCommonSettings(int type);
bool isTopmostObjectType(int type);

// The point symbol of an image type (1 to 14) of side size pixels in a transparent square with
// a margin round it; a transparent square only for size 0 or any other image type.
QPixmap drawPoint(int imageType, int size, const QColor &color);
// The image type's built-in drawing in the colour, 64 x 64; null for any other image type.
QIcon pointImageIcon(int imageType, const QColor &color);
// The ten corners of a five-pointed star, outer and inner in turn; with y pointing down one
// outer corner is the top point.
QPolygonF starPolygon(double radius, const QPointF &centre);

} // namespace MVNameSpace

#endif // MVNAMESPACE_H
