/*
 * Paints a marker into a pixmap the object keeps: the colour fills the whole square, then the pen
 * draws the kind's figure over it.
 */
#include "shape.h"

#include <QPainter>

Shape::Shape(int size, int shapeType, const QColor &color, const QPen &pen)
    : m_size(size)
    , m_shapeType(shapeType)
    , m_color(color)
    , m_pen(pen)
{
    // Called from a constructor, the virtual method runs in this class's version, even for a
    // derived object.
    createPixmap();
}

QPixmap Shape::createPixmap()
{
    const int s = m_size;
    m_pixmap = QPixmap(s, s);
    m_pixmap.fill(m_color);
    // A pixmap of side 0 is null and cannot be painted on.
    if (s == 0)
        return m_pixmap;

    QPainter painter(&m_pixmap);
    painter.setPen(m_pen);
    switch (m_shapeType) {
    case 1:
        painter.drawLine(0, 0, s - 1, s - 1);
        painter.drawLine(0, s - 1, s - 1, 0);
        break;
    case 2:
        painter.drawRect(QRectF(QPointF(0, 0), QPointF(s - 2, s - 2)));
        break;
    case 3:
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawEllipse(QRectF(QPointF(1, 1), QPointF(s - 2, s - 2)));
        break;
    case 4: {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawRoundedRect(QRectF(2.0, 2.0, s - 4, s - 4), 4.0, 4.0, Qt::AbsoluteSize);
        // Fractions are cut off: side 10 gives 5, 2 and 7, so both strokes run from 2 to 7 through
        // 5.
        const int half = int(0.5 * s);
        const int quarter = int(0.25 * s);
        const int threeQuarters = int(0.75 * s);
        painter.drawLine(half, quarter, half, threeQuarters);
        painter.drawLine(quarter, half, threeQuarters, half);
        break;
    }
    default:
        break;
    }
    painter.end();
    return m_pixmap;
}
