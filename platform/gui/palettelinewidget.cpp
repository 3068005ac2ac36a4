/*
 * Paints the palette as an image one pixel high, with one colour per widget column, stretched over
 * the full height.
 */
#include "palettelinewidget.h"

#include <QPainter>

PaletteLineWidget::PaletteLineWidget(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaletteLineWidget::setPalette(const Palette &palette)
{
    m_palette = palette;
    update();
}

Palette PaletteLineWidget::palette() const
{
    return m_palette;
}

QSize PaletteLineWidget::sizeHint() const
{
    return QSize(200, 20);
}

void PaletteLineWidget::paintEvent(QPaintEvent *)
{
    if (width() <= 0)
        return;
    // Built at each paint with one entry per column, so it follows the current width.
    const QVector<QRgb> table = m_palette.colorTable(width());
    QImage line(width(), 1, QImage::Format_ARGB32);
    for (int x = 0; x < width(); ++x)
        line.setPixel(x, 0, table.at(x));
    QPainter painter(this);
    // Transparent colours are blended over the widget's background.
    painter.drawImage(rect(), line);
}

void PaletteLineWidget::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}
