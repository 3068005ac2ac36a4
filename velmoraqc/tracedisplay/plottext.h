#ifndef PLOTTEXT_H
#define PLOTTEXT_H

#include <QBrush>
#include <QFont>
#include <QList>
#include <QPen>
#include <QStaticText>
#include <qwt_plot_item.h>

// A few lines of text on a plot's canvas, each over a filled box, placed by fractions of the
// canvas size so that it stays put when the axes change. The owner sets the fields and replots.
class PlotText : public QwtPlotItem
{
public:
    PlotText();
    ~PlotText() override;

    // Keeps the text and splits it into lines, CR LF counting as one break.
    void setText(const QString &text);

    void draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
              const QRectF &canvasRect) const override;

    double xRatio = 0.0; // left edge of the text, of the canvas width
    double yRatio = 0.0; // top of the first line, of the canvas height
    QString text;
    QPen pen;
    QBrush brush;
    QFont font;
    bool keepInside = true; // moves the text left so no line passes the canvas's right edge
    QList<QStaticText> lines;
};

#endif // PLOTTEXT_H
