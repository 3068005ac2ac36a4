#ifndef HUBPOINTSLAYER_H
#define HUBPOINTSLAYER_H

#include <graphicslayer.h>

#include <QPixmap>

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
    GeoPointFile *m_pointFile = nullptr;
    QPixmap m_pointPixmap;
};

#endif // HUBPOINTSLAYER_H
