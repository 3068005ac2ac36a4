#ifndef HUBPOINTSLAYER_H
#define HUBPOINTSLAYER_H

#include "hubpointpictures.h"

#include <graphicslayer.h>

#include <QImage>
#include <QPixmap>
#include <QTransform>
#include <QVector>

class GeoPointFile;

// Draws every point of a point file near the visible area as an unscaled picture centred on the
// point: one picture for all points, or, with a value word, the picture of the colour each
// point's value gets (colorOf and pictureOf of the subclass). The file is not owned.
//
// The points' count and rectangle are taken when the layer gets its file and again on
// modify(), so that asking for them reads nothing.
class HubPointsLayer : public GraphicsLayer
{
public:
    HubPointsLayer();
    ~HubPointsLayer() override;

    // Neither setter repaints: the owner calls modify() afterwards.
    void setPointFile(GeoPointFile *file);
    GeoPointFile *pointFile() const;
    // Rescans the picture and refreshes the cached image at the next paint: callers hand a new
    // picture only when it changed.
    void setPointPixmap(const QPixmap &pixmap);
    QPixmap pointPixmap() const;
    // The word whose value colours each point; -1 (the default) draws the one picture.
    void setValueWord(int word);
    int valueWord() const;

    // Whether the file held a point when last looked at.
    bool hasData() const;
    int pointCount() const;
    // The file's points grown by 1000 on each side and rounded out; null without a file.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    void modify() override;

    // Reads of the file and pictures made while painting, so far.
    int pointReads() const { return m_pointReads; }
    int pictureBuilds() const { return m_pictureBuilds; }

    // The 6 x 6 pictures of the previews: sources are crosses, receivers squares.
    static QPixmap crossPixmap(const QColor &color);
    static QPixmap squarePixmap(const QColor &color);

protected:
    // The colour of a point's value; an invalid colour leaves the point out.
    virtual QColor colorOf(double value) const;
    // The picture of a colour at the current paint's scale.
    virtual QPixmap pictureOf(const QColor &color) const;
    // The value words of one paint's points, before any is coloured: a subclass whose word
    // only leads to the values (a record offset, say) replaces them here, all in one go.
    virtual void takeValues(QVector<double> *values);

private:
    // What the placed pictures show, so that a repaint of the same view reads nothing.
    struct CacheKey
    {
        GeoPointFile *file = nullptr;
        qint64 picture = 0;
        QTransform toDevice;
        QRectF query;
        double distance = 0;
        QRect area;
        bool operator==(const CacheKey &other) const;
    };

    // Whether pictures may be merged into one image: only opaque pixels drawn plainly over the
    // target give the same result.
    static bool canMerge(const QPainter *painter);
    // The painter's image when the pictures may be copied straight into it, with the clip in
    // its pixels; null when the device, its mapping or its clip does not allow it.
    static QImage *directTarget(QPainter *painter, QRect *clip);
    // Puts the placed pictures on the painter's device, whose area the key's is.
    void drawPlaced(QPainter *painter, const QRect &area);
    // The points of the query, with the picture of each when coloured.
    void read(const CacheKey &key, QVector<QPointF> *coordinates, QVector<int> *pictures,
              HubPointPictures *colored);
    void takeExtent();

    GeoPointFile *m_pointFile = nullptr;
    QPixmap m_pointPixmap;
    HubPointPictures m_pictures;
    int m_valueWord = -1;
    int m_pointCount = 0;
    QRectF m_boundRect;
    CacheKey m_cached;
    // The pictures of the last merged paint and where they go in its area.
    HubPointPictures m_placedPictures;
    QVector<HubPointPictures::Placement> m_placements;
    // Merges the pictures for devices that cannot take them directly; kept between paints with
    // the placements it holds, so only their pixels are cleared.
    QImage m_image;
    HubPointPictures m_imagePictures;
    QVector<HubPointPictures::Placement> m_imagePlacements;
    int m_pointReads = 0;
    int m_pictureBuilds = 0;
};

#endif // HUBPOINTSLAYER_H
