/*
 * Draws prepared lines of text at a position worked out anew from the canvas rectangle on each
 * draw; the axes' scale maps are ignored. setText() must be used to change the text, since draw()
 * reads only the split lines and not the text field.
 */
#include "plottext.h"

#include <QFontMetricsF>
#include <QPainter>

PlotText::PlotText()
    : QwtPlotItem(QwtText())
{ }

PlotText::~PlotText() = default;

void PlotText::setText(const QString &value)
{
    text = value;
    QString plain = value;
    plain.replace("\r\n", "\n");
    lines.clear();
    for (const QString &line : plain.split('\n'))
        lines.append(QStaticText(line));
}

void PlotText::draw(QPainter *painter, const QwtScaleMap &, const QwtScaleMap &,
                    const QRectF &canvasRect) const
{
    painter->setPen(pen);
    painter->setFont(font);
    // Integer rectangle maths, as the label was laid out on an integer canvas.
    const QRect r = canvasRect.toRect();
    const QFontMetricsF metrics(font);
    double x = r.width() * xRatio + r.left();
    const double y = r.height() * yRatio + r.top();
    if (keepInside) {
        for (const QStaticText &line : lines) {
            // The shift adds up over the lines, so the widest decides and all stay left-aligned:
            // with right edge 199, x 180 and a width of 50, x becomes 149.
            const double w = metrics.horizontalAdvance(line.text());
            if (x + w > r.right())
                x = r.right() - w;
        }
    }
    const double h = metrics.height();
    for (int i = 0; i < lines.size(); ++i) {
        const double w = metrics.horizontalAdvance(lines.at(i).text());
        const int top = int(h * i + y);
        // The box starts 5 pixels left of the text and ends about where the line does.
        painter->fillRect(QRect(int(x - 5), top, int(w + 5), int(h)), brush);
        painter->drawStaticText(QPoint(int(x), top), lines.at(i));
    }
}
