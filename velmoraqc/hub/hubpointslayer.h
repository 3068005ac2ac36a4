#ifndef HUBPOINTSLAYER_H
#define HUBPOINTSLAYER_H

#include <graphicslayer.h>

#include <QPixmap>
#include <QTransform>
#include <QVector>

class GeoPointFile;

// Draws every point of a point file near the visible area as an unscaled picture centred on the
// point. The file is not owned.
class HubPointsLayer : public GraphicsLayer
{
public:
    HubPointsLayer();
    ~HubPointsLayer() override;

    // Neither setter repaints: the owner calls modify() afterwards.
    void setPointFile(GeoPointFile *file);
    GeoPointFile *pointFile() const;
    void setPointPixmap(const QPixmap &pixmap);
    QPixmap pointPixmap() const;

    // The file's points grown by 1000 on each side and rounded out; null without a file.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    // The 6 x 6 pictures of the previews: sources are crosses, receivers squares.
    static QPixmap crossPixmap(const QColor &color);
    static QPixmap squarePixmap(const QColor &color);

private:
    // What the layer's cache image shows, so that a repaint of the same view reads nothing.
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

    // Whether pictures may be merged into one image and a picture dropped where the same one
    // already lies: only opaque pixels drawn plainly over the target give the same result.
    bool canMerge(const QPainter *painter) const;
    void drawMerged(QPainter *painter, const CacheKey &key);
    // Every picture, in the file's order.
    void drawEach(QPainter *painter, const QRectF &query, double distance,
                  const QTransform &toDevice) const;
    // Draws the pictures into the image whose top left corner lies at the device point, each
    // device position once.
    void drawOnce(QImage *image, const QPoint &origin, const QVector<QPointF> &coordinates,
                  const QTransform &toDevice) const;

    // A pixel the picture covers, as a premultiplied colour.
    struct PicturePixel
    {
        int x;
        int y;
        QRgb color;
    };

    GeoPointFile *m_pointFile = nullptr;
    QPixmap m_pointPixmap;
    // The picture's opaque pixels; only set while it has no partly transparent ones.
    bool m_opaquePicture = true;
    QVector<PicturePixel> m_opaquePixels;
    CacheKey m_cached;
};

#endif // HUBPOINTSLAYER_H
