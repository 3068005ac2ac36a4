#ifndef MVMAPRENDERER_H
#define MVMAPRENDERER_H

#include "mvmapstrips.h"

#include <QCoreApplication>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QVector>

#include <functional>

class GraphicsView;
class QPainter;
class QPrinter;
class QWidget;

// Paints the map, north up, with its coordinate bands into an image file or onto pages. The
// area is the rectangle of the map objects joined with the visible part of the map; scale type
// 1 keeps the screen's scale, 2 puts N metres of map on 1 cm of paper, anything else paints
// nothing. The layers' item caches are off while painting: a zoomed painting through cached
// layers takes seconds.
class MVMapRenderer
{
    Q_DECLARE_TR_FUNCTIONS(MVMapRenderer)

public:
    // One page of a print: its scene rectangle, its number counted from 0, and whether it lies in
    // the bottom row (horizontal band) or the left column (vertical band).
    struct Tile
    {
        QRectF rect;
        qint64 number = 0;
        bool bottomRow = false;
        bool leftColumn = false;
    };
    // Starts a new page of the device; false stops the print.
    using NewPage = std::function<bool()>;

    MVMapRenderer(GraphicsView *view, const QRectF &objectsRect, const QFont &font,
                  const MVStripMarkers &markers);

    QRectF area() const { return m_area; }
    // The map part of an image in pixels, not rounded; empty for scale type 0.
    QSizeF imageSize(int scaleType, double scale) const;
    // Writes the image file (its format from the extension) and reads it back; false after an
    // "Error" box parented to the parent.
    bool saveImage(const QString &fileName, int scaleType, double scale, QWidget *parent) const;

    // The scene extent of a page of that size in millimetres; empty when it would not be finite
    // and positive.
    QSizeF pageExtent(const QSizeF &pageMM, int scaleType, double scale) const;
    // The tiles numbered from..to, column by column from the left, each from the bottom up.
    static QVector<Tile> tiles(const QRectF &area, const QSizeF &band, const QSizeF &extent,
                               qint64 from, qint64 to);
    // Paints the pages from..to (from 0) of a page size in millimetres on the painter's device,
    // calling newPage before every page but the first.
    void printTiles(QPainter *painter, const QSizeF &pageMM, int scaleType, double scale,
                    qint64 from, qint64 to, const NewPage &newPage) const;
    // The printer's page range of its page layout.
    void print(QPrinter *printer, int scaleType, double scale) const;

private:
    void error(QWidget *parent, const QString &text) const;
    // Band sizes in scene units for a map part of that many pixels over that extent.
    QSizeF bandExtent(const QSizeF &pixels, const QSizeF &extent) const;

    GraphicsView *m_view;
    QRectF m_area;
    QFont m_font;
    MVStripMarkers m_markers;
};

#endif // MVMAPRENDERER_H
