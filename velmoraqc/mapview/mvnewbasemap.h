#ifndef MVNEWBASEMAP_H
#define MVNEWBASEMAP_H

#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

// What adding a basemap sets on its new map object (and through it on its layer) before the
// object is bound to its project object. Found on the basemap object.
class MVNewBasemap
{
public:
    virtual ~MVNewBasemap();

    // The name shown until the object is bound.
    virtual void setName(const QString &name) = 0;
    virtual void setInitRect(const QRectF &rect) = 0;
    virtual void setPixmap(const QPixmap &pixmap) = 0;
    virtual QPixmap pixmap() const = 0;
    // The image's four corners: top left, top right, bottom right, bottom left.
    virtual void setVertexes(const QVector<QPointF> &vertexes) = 0;
};

#endif // MVNEWBASEMAP_H
