#ifndef MVPOINTSFIXTURE_H
#define MVPOINTSFIXTURE_H

#include "mvviewfixture.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QPointF>

class GeoPointFile;
class SSKeysFormat;
class HubObject;
class MVObject;

// The map window over a project whose lines and SPS sets the test fills with points: the
// program's own point kinds drawn and edited on the real window, made when the first line or
// SPS set opens.
class MVPointsTest : public MVViewTest
{
public:
    // A point with the value of its one word.
    using ValuedPoint = QPair<QPointF, double>;

protected:
    void SetUp() override;

    // A line with its receiver, shot and CDP point files filled (the CDPs with one value word),
    // opened on the map; its id.
    int openLine(const QString &name, const QList<QPointF> &receivers = {},
                 const QList<QPointF> &shots = {}, const QList<ValuedPoint> &cdps = {});
    int openSps(const QString &name, const QList<QPointF> &receivers, const QList<QPointF> &shots);
    // The project's grouping keys.
    void useKeys(const SSKeysFormat &keys);
    static void writePoints(GeoPointFile *file, const QList<ValuedPoint> &points);
    static MVObject *object(MVNameSpace::ObjectType type, int parentId);
    // Makes the object the one the settings dock shows.
    static void activate(const MVObject *object);
    // The scene's source rectangle drawn into an image of the size, white below.
    QImage render(const QRectF &source, const QSize &size);

    int projectId = -1;
};

#endif // MVPOINTSFIXTURE_H
