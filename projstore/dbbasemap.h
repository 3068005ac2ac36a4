#ifndef DBBASEMAP_H
#define DBBASEMAP_H

#include "dbobject.h"

#include <QPointF>
#include <QRectF>
#include <QVector>

// A georeferenced image: its initial rectangle and the points that bind it to the map.
class PROJSTORE_EXPORT DBBasemap : public DBObject
{
public:
    DBNameSpace::ObjectType type() const override;
    QString objectInfo() const override;
    void fill(DBObject *other) override;
    void readFromUrl(const QUrl &url) override;

    QRectF initRect() const;
    void setInitRect(const QRectF &rect);
    QVector<QPointF> vertexes() const;
    void setVertexes(const QVector<QPointF> &vertexes);
    QVector<QPointF> anchorPoints() const;
    void setAnchorPoints(const QVector<QPointF> &points);

    // The image file: the basemap's name itself inside its folder.
    QString fileName() const;

protected:
    void writeItems(DBUrlQuery::Writer &writer) const override;
    DBBasemap(DBManager *manager, int objectId);
    bool read(QSqlDatabase *database, QString *error) override;
    bool write(QSqlDatabase *database, QString *error) const override;

private:
    friend class DBManagerImplementation;

    QRectF m_initRect;
    QVector<QPointF> m_vertexes;
    QVector<QPointF> m_anchorPoints;
};

#endif // DBBASEMAP_H
