#ifndef SHAPE_H
#define SHAPE_H

#include <QColor>
#include <QPen>
#include <QPixmap>

// A square point marker rendered once into a pixmap: side, kind, fill colour and pen. Kinds:
// 0 filled square, 1 diagonal cross, 2 square outline, 3 circle, 4 rounded square with a plus;
// any other kind is a filled square.
class Shape
{
public:
    Shape(int size = 0, int shapeType = 0, const QColor &color = QColor(),
          const QPen &pen = QPen());

    virtual QPixmap createPixmap();

    int size() const { return m_size; }
    int shapeType() const { return m_shapeType; }
    QColor color() const { return m_color; }
    QPen pen() const { return m_pen; }
    QPixmap pixmap() const { return m_pixmap; }

private:
    int m_size;
    int m_shapeType;
    QColor m_color;
    QPen m_pen;
    QPixmap m_pixmap;
};

#endif // SHAPE_H
