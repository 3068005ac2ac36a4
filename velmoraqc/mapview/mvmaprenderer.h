#ifndef MVMAPRENDERER_H
#define MVMAPRENDERER_H

#include "mvmapstrips.h"

#include <QCoreApplication>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QVector>

#include <functional>
#include <limits>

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
    // The columns and rows of the tiles that cover an area with its bands.
    struct TileGrid
    {
        qint64 columns = 0;
        qint64 rows = 0;

        // The tiles, or the most a qint64 counts when there are more.
        qint64 count() const
        {
            return rows == 0 ? 0
                : columns > std::numeric_limits<qint64>::max() / rows
                ? std::numeric_limits<qint64>::max()
                : columns * rows;
        }
    };
    // Starts a new page of the device; false stops the print.
    using NewPage = std::function<bool()>;

    MVMapRenderer(GraphicsView *view, const QRectF &objectsRect, const QFont &font,
                  const MVStripMarkers &markers);

    // What an image of a size written to a file of a name needs, judged before it is made.
    enum ImageFit {
        ImageFits,
        // Above a quarter of the memory: the user is asked first.
        ImageTakesMuchMemory,
        // Beyond the memory budget or a limit of the file's format.
        ImageTooLarge,
        // No image format is known by the file's extension.
        ImageFormatUnknown
    };

    QRectF area() const { return m_area; }
    // The map part of an image in pixels, not rounded; empty for scale type 0.
    QSizeF imageSize(int scaleType, double scale) const;
    // Writes the image file (its format from the extension) and checks the file's header; false
    // after an "Error" box parented to the parent, or when the user declined a large image. Every
    // limit is checked before anything is made: an image larger than the memory budget or than
    // its format holds is refused with its size, one above a quarter of the memory is built only
    // when the user agrees.
    bool saveImage(const QString &fileName, int scaleType, double scale, QWidget *parent) const;
    ImageFit imageFit(const QSize &size, const QString &fileName) const;

    // The memory the limits are taken from; the machine's unless set.
    quint64 memory() const { return m_memory; }
    void setMemory(quint64 bytes) { m_memory = bytes; }
    // The bytes an image or a print may take: half the memory, as the image writers may hold a
    // converted copy beside it.
    quint64 memoryBudget() const { return m_memory / 2; }

    // The scene extent of a page of that size in millimetres; empty when it would not be finite
    // and positive.
    QSizeF pageExtent(const QSizeF &pageMM, int scaleType, double scale) const;
    static TileGrid tileGrid(const QRectF &area, const QSizeF &band, const QSizeF &extent);
    // The tiles numbered from..to, column by column from the left, each from the bottom up.
    static QVector<Tile> tiles(const QRectF &area, const QSizeF &band, const QSizeF &extent,
                               qint64 from, qint64 to);
    // Paints the pages from..to (from 0) of a page size in millimetres on the painter's device,
    // one at a time, calling newPage before every page but the first.
    void printTiles(QPainter *painter, const QSizeF &pageMM, int scaleType, double scale,
                    qint64 from, qint64 to, const NewPage &newPage) const;
    // Whether the pages from..to fit in the memory budget, the preview keeping every page; false
    // after an "Error" box that gives the pages the map would take.
    bool canPrint(const QSizeF &pageMM, int scaleType, double scale, qint64 from, qint64 to,
                  QWidget *parent) const;
    // The same for the printer's page range of its page layout.
    bool canPrint(const QPrinter *printer, int scaleType, double scale, QWidget *parent) const;
    // Prints the printer's page range of its page layout; false when refused or the printer
    // cannot be painted on.
    bool print(QPrinter *printer, int scaleType, double scale, QWidget *parent) const;

private:
    // Printed pages counted from 0.
    struct PageRange
    {
        qint64 from;
        qint64 to;
    };
    static PageRange pageRange(const QPrinter *printer);
    static QSizeF pageSizeMM(const QPrinter *printer);
    // A page's size in screen pixels, whole pixels.
    QSizeF pagePixels(const QSizeF &pageMM) const;
    void error(QWidget *parent, const QString &text) const;
    // Whether the user wants an image that takes that many bytes built.
    bool confirmLargeImage(const QSize &size, double bytes, QWidget *parent) const;
    // Band sizes in scene units for a map part of that many pixels over that extent.
    QSizeF bandExtent(const QSizeF &pixels, const QSizeF &extent) const;

    GraphicsView *m_view;
    QRectF m_area;
    QFont m_font;
    MVStripMarkers m_markers;
    quint64 m_memory;
};

#endif // MVMAPRENDERER_H
