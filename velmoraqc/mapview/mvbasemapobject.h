#ifndef MVBASEMAPOBJECT_H
#define MVBASEMAPOBJECT_H

#include "mvnewbasemap.h"
#include "mvobject.h"

class MVBasemapLayer;
class MVBasemapSettings;

// A basemap record (kind 64) on the map: its image, initial rectangle, vertexes and anchor
// points loaded from the record into its layer, with its marker settings. The edit mode and the
// settings page change only the layer; the three static operations find, write and drop those
// edits for every basemap of the map at once.
class MVBasemapObject : public MVObject, public MVNewBasemap
{
public:
    // Loads the record when parentId names one.
    MVBasemapObject(int id, int parentId);
    ~MVBasemapObject() override;

    // Loads the record: image, initial rectangle, vertexes, anchor points and visibility. An id
    // without a basemap record loads nothing.
    void setParentId(int parentId) override;
    // The record's name; until there is a record, the name the user gave.
    QString name() const override;
    QString typeName(RussianNameSpace::Case c, int count) const override;
    QIcon icon() const override;
    MVNameSpace::ObjectType type() const override;

    void setName(const QString &name) override;
    void setInitRect(const QRectF &rect) override;
    void setPixmap(const QPixmap &pixmap) override;
    QPixmap pixmap() const override;
    void setVertexes(const QVector<QPointF> &vertexes) override;

    QRectF initRect() const { return m_initRect; }
    MVBasemapLayer *basemapLayer() const;
    MVBasemapSettings *basemapSettings() const;

    // Whether a basemap has no record, differs from its record in vertexes or anchor points, or
    // an enabled basemap record of the project has no basemap on the map.
    static bool isModified();
    // Writes every basemap into its record; basemaps whose record has gone are skipped. False
    // when the store refused a record: it and the basemaps after it keep their edits, unsaved.
    static bool save();
    // Makes every basemap again from the enabled records; the edits are lost and the basemaps
    // get new ids.
    static void revertAll();

private:
    QString m_name;
    QRectF m_initRect;
};

#endif // MVBASEMAPOBJECT_H
