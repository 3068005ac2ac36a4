/*
 * Draws the map with its edge strips into an image file or onto printer pages. Both ways start
 * from one area, work out a size in pixels or in scene units from the scale type, add room for the
 * strips at the left and bottom, and check the memory needed before painting. An image is painted
 * in one go; a print is cut into tiles of one page each, numbered from 0. While either is painted,
 * the scene's layers run without their caches.
 */
#include "mvmaprenderer.h"

#include <busycursor.h>
#include <graphicslayer.h>
#include <graphicsscene.h>
#include <graphicsview.h>
#include <prompter.h>
#include <sysinfo.h>
#include <tdwidgetsize.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <limits>

namespace {

// The layers' item caches are off and every layer is rebuilt while this lives; both come back
// when it goes.
class UncachedLayers
{
public:
    explicit UncachedLayers(GraphicsScene *scene)
        : m_layers(scene->layers())
    {
        // The modes are stored in the order of the layers, and the destructor pairs them by index.
        // The layers must outlive this object, since it keeps plain pointers to them.
        for (GraphicsLayer *layer : qAsConst(m_layers)) {
            m_modes.append(layer->cacheMode());
            layer->setCacheMode(QGraphicsItem::NoCache);
            layer->modify();
        }
    }
    ~UncachedLayers()
    {
        for (int i = 0; i < m_layers.size(); ++i) {
            m_layers.at(i)->setCacheMode(m_modes.at(i));
            m_layers.at(i)->modify();
        }
    }

private:
    QList<GraphicsLayer *> m_layers;
    QList<QGraphicsItem::CacheMode> m_modes;
};

bool isPositive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// Pixels per millimetre of the widget, as the replaceable measure reports its size.
QSizeF pixelsPerMM(const QWidget *widget)
{
    const QSizeF mm = tdWidgetSizeMM(widget);
    return QSizeF(widget->width() / mm.width(), widget->height() / mm.height());
}

// The sides and bytes the writer of a format takes: JPEG sides are 16-bit numbers (less the
// coder's margin), the PNG library refuses sides above a million pixels, and BMP and baseline
// TIFF place their pixels by 32-bit offsets. Zero is no limit.
struct FormatLimit
{
    QStringList suffixes;
    int side;
    double bytes;
};

// The suffix must be in lower case. Null means that the format has no limit listed here.
const FormatLimit *formatLimit(const QString &suffix)
{
    const double offsets = 4294967296.0;
    static const FormatLimit limits[] = {
        { { QStringLiteral("bmp") }, 0, offsets },
        { { QStringLiteral("jpg"), QStringLiteral("jpeg") }, 65500, 0 },
        { { QStringLiteral("png") }, 1000000, 0 },
        { { QStringLiteral("tif"), QStringLiteral("tiff") }, 0, offsets },
    };
    for (const FormatLimit &limit : limits) {
        if (limit.suffixes.contains(suffix))
            return &limit;
    }
    return nullptr;
}

// The bytes of an image of that size in the format it is painted in.
double imageBytes(const QSize &size)
{
    // The first factor is made a double so that the product cannot overflow: 40000 by 30000 pixels
    // take 4.8e9 bytes, more than an int holds.
    return double(size.width()) * sizeof(QRgb) * size.height();
}

// North up: the source rectangle's largest y at the top of the target.
void paintScene(GraphicsView *view, QPainter *painter, const QRectF &target, const QRectF &source)
{
    view->renderScene(painter, target, source, Qt::IgnoreAspectRatio);
}

} // namespace

// The area joins the objects' rectangle with the visible one, so the output covers at least what
// is on screen.
MVMapRenderer::MVMapRenderer(GraphicsView *view, const QRectF &objectsRect, const QFont &font,
                             const MVStripMarkers &markers)
    : m_view(view)
    , m_area(objectsRect | view->viewRect())
    , m_font(font)
    , m_markers(markers)
    , m_memory(SysInfo::totalMemory())
{ }

QSizeF MVMapRenderer::imageSize(int scaleType, double scale) const
{
    if (scaleType == 1) {
        // Keeps the scale of the screen: if a viewport 800 pixels wide shows 2000 units, an area
        // 5000 units wide needs 2000 pixels.
        const QRectF visible = m_view->viewRect();
        const QSize port = m_view->viewport()->size();
        return QSizeF(port.width() * m_area.width() / visible.width(),
                      port.height() * m_area.height() / visible.height());
    }
    if (scaleType == 2) {
        // Here the scale counts scene units per centimetre: 5000 units at scale 100 are 50 cm or
        // 500 mm, which at 4 pixels per millimetre makes 2000 pixels.
        const QSizeF perMM = pixelsPerMM(m_view);
        return QSizeF(m_area.width() / scale * 10.0 * perMM.width(),
                      m_area.height() / scale * 10.0 * perMM.height());
    }
    // An invalid size, with both sides -1, which saveImage() refuses by its lower bound.
    return QSizeF();
}

QSizeF MVMapRenderer::bandExtent(const QSizeF &pixels, const QSizeF &extent) const
{
    // Converts the strips' thickness from pixels to scene units at the output's own scale: 50
    // pixels, where 1000 pixels span 4000 units, become 200 units. The pixel size must not be
    // zero.
    const QSize band = MVMapStrips::bandPixels(m_area, m_font);
    return QSizeF(band.width() * extent.width() / pixels.width(),
                  band.height() * extent.height() / pixels.height());
}

MVMapRenderer::ImageFit MVMapRenderer::imageFit(const QSize &size, const QString &fileName) const
{
    // The lower-case suffix serves both the list of writers and the table of limits, so "MAP.PNG"
    // is treated as png.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (!QImageWriter::supportedImageFormats().contains(suffix.toLatin1()))
        return ImageFormatUnknown;
    const double bytes = imageBytes(size);
    // A line's bytes are an int in the image class.
    if (double(size.width()) * sizeof(QRgb) > std::numeric_limits<int>::max() - 31
        || bytes > double(memoryBudget()))
        return ImageTooLarge;
    // A side may equal its limit, so a JPEG of 65500 pixels passes and one of 65501 does not; a
    // byte count equal to its limit is already too large.
    if (const FormatLimit *limit = formatLimit(suffix)) {
        if ((limit->side > 0 && qMax(size.width(), size.height()) > limit->side)
            || (limit->bytes > 0 && bytes >= limit->bytes))
            return ImageTooLarge;
    }
    // More than a quarter of the total memory is allowed, but only after the user agrees.
    return bytes > double(m_memory) / 4 ? ImageTakesMuchMemory : ImageFits;
}

bool MVMapRenderer::confirmLargeImage(const QSize &size, double bytes, QWidget *parent) const
{
    const QLocale locale;
    const QString text = tr("The image is %L1*%L2 pixels and takes %3 of the %4 of memory; "
                            "building it may take a long time. Build it?")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(locale.formattedDataSize(qint64(bytes)),
                                  locale.formattedDataSize(qint64(m_memory)));
    return Prompter::instance()->question(parent, tr("Save Contents to Image File"), text)
        == QMessageBox::Yes;
}

void MVMapRenderer::error(QWidget *parent, const QString &text) const
{
    Prompter::instance()->choose(parent, QMessageBox::Critical, tr("Error"), text, { tr("OK") });
}

bool MVMapRenderer::saveImage(const QString &fileName, int scaleType, double scale,
                              QWidget *parent) const
{
    // The steps go from cheap to costly: size, format and memory are settled before the image is
    // allocated, and the file is written last.
    const QSizeF size = imageSize(scaleType, scale);
    const QString saveText = tr("Cannot save image file '%1'").arg(fileName);
    const QString sizeText = tr("Cannot build image file at size %L1*%L2");
    // Half the int range leaves room to add the strips to the map's size. The test below is a
    // negated conjunction, so a NaN side is refused as well.
    const double maximum = std::numeric_limits<int>::max() / 2;
    // The band sizes divide by the map part's size, which must be at least one pixel.
    if (!(size.width() >= 0.5 && size.height() >= 0.5 && size.width() < maximum
          && size.height() < maximum)) {
        error(parent, sizeText.arg(std::llround(size.width())).arg(std::llround(size.height())));
        return false;
    }
    const QSize map(qRound(size.width()), qRound(size.height()));
    const QSize band = MVMapStrips::bandPixels(m_area, m_font);
    // The limits apply to the map and strips together, because that is the image really allocated.
    const QSize whole = map + band;
    switch (imageFit(whole, fileName)) {
    case ImageFormatUnknown:
        error(parent, saveText);
        return false;
    case ImageTooLarge:
        error(parent, sizeText.arg(whole.width()).arg(whole.height()));
        return false;
    case ImageTakesMuchMemory:
        if (!confirmLargeImage(whole, imageBytes(whole), parent))
            return false;
        break;
    case ImageFits:
        break;
    }
    // Only now: the question above is no busy time.
    BusyCursor busy;
    // The strips' room is added at the low x and low y sides, which are left and bottom with north
    // up. For an area of 4000 by 3200 units on 1000 by 800 pixels, strips of 50 by 20 pixels add
    // 200 by 80 units, so the whole image stays at 4 units per pixel.
    const QSizeF bandScene = bandExtent(map, m_area.size());
    const QRectF full(m_area.x() - bandScene.width(), m_area.y() - bandScene.height(),
                      m_area.width() + bandScene.width(), m_area.height() + bandScene.height());
    QImage image(whole, QImage::Format_ARGB32);
    // A failed allocation gives a null image rather than an exception, so it is reported here.
    if (image.isNull()) {
        error(parent, sizeText.arg(whole.width()).arg(whole.height()));
        return false;
    }
    image.fill(Qt::white);
    {
        // This block ends the painter before the image is saved. The layers are listed before the
        // strips exist, so the list cannot hold anything the strips add to the scene, and the
        // strips are gone before the layers' caches come back.
        UncachedLayers uncached(m_view->scene());
        MVMapStrips strips(m_view->scene(), m_font, m_markers);
        strips.setBottom(QRectF(full.x(), full.y(), full.width(), bandScene.height()));
        strips.setLeft(QRectF(full.x(), full.y(), bandScene.width(), full.height()),
                       QRectF(full.x(), full.y(), full.width() - bandScene.width(), full.height()));
        QPainter painter(&image);
        paintScene(m_view, &painter, QRectF(image.rect()), full);
    }
    if (!image.save(fileName)) {
        error(parent, saveText);
        return false;
    }
    // The header is read back, not the pixels: a second image of that size may not fit.
    QImageReader written(fileName);
    if (!written.canRead() || written.size() != image.size()) {
        // A file that cannot be read back at the expected size is removed, so a failed save leaves
        // no unusable image behind.
        QFile::remove(fileName);
        error(parent, sizeText.arg(image.width()).arg(image.height()));
        return false;
    }
    return true;
}

QSizeF MVMapRenderer::pagePixels(const QSizeF &pageMM) const
{
    // Fractions of a pixel are cut off: 190.3 mm at 4 pixels per millimetre give 761 pixels, not
    // 761.2.
    const QSizeF perMM = pixelsPerMM(m_view->viewport());
    return QSizeF(int(perMM.width() * pageMM.width()), int(perMM.height() * pageMM.height()));
}

MVMapRenderer::PageRange MVMapRenderer::pageRange(const QPrinter *printer)
{
    // The printer counts pages from 1 and the tiles count from 0, so pages 2 to 4 become 1 to 3.
    // Without a chosen range the end is left open, and the tile count bounds it later.
    if (printer->printRange() == QPrinter::PageRange)
        return { printer->fromPage() - 1, printer->toPage() - 1 };
    return { 0, std::numeric_limits<int>::max() };
}

QSizeF MVMapRenderer::pageSizeMM(const QPrinter *printer)
{
    // The size inside the page margins, since nothing is to be painted beyond them.
    return printer->pageLayout().paintRect(QPageLayout::Millimeter).size();
}

QSizeF MVMapRenderer::pageExtent(const QSizeF &pageMM, int scaleType, double scale) const
{
    const QSizeF perMM = pixelsPerMM(m_view->viewport());
    const QSizeF page = pagePixels(pageMM);
    QSizeF extent;
    if (scaleType == 1) {
        const QRectF visible = m_view->viewRect();
        // Measures how far a page of that many pixels reaches from the view's top left corner at
        // the screen's scale. With north up the top edge is the largest y and the mapped point
        // lies below it, hence the absolute difference.
        const QPointF p = m_view->mapToSceneF(QPointF(page.width(), page.height()));
        extent = QSizeF(p.x() - visible.x(), std::abs(p.y() - (visible.y() + visible.height())));
    } else if (scaleType == 2) {
        // The reverse of the image's scale rule: 760 pixels at 4 per millimetre are 190 mm, and at
        // scale 100 they cover 1900 units.
        extent = QSizeF(page.width() / perMM.width() * scale * 0.1,
                        page.height() / perMM.height() * scale * 0.1);
    }
    // An unknown scale type also ends here. The callers recognise the returned size by isEmpty().
    if (!isPositive(extent.width()) || !isPositive(extent.height()))
        return QSizeF();
    return extent;
}

namespace {

// How many steps from the start stay below the end: the k with start + k * step < end.
qint64 stepsBelow(double start, double end, double step)
{
    // Written as a negation so that a NaN bound also gives no steps.
    if (!(start < end))
        return 0;
    // The cap keeps the conversion within the 64-bit range. From 0 to 10 by 4 the estimate is 3,
    // for the starts 0, 4 and 8; from 0 to 8 it is 2, since a start at 8 is not below the end.
    auto steps = qint64(std::min(std::ceil((end - start) / step), 9e18));
    // The division may round across a whole number, so the estimate is corrected with the same
    // expression that places the tiles. Otherwise a page could be missing or lie wholly beyond the
    // area.
    while (steps > 1 && !(start + (steps - 1) * step < end))
        --steps;
    while (start + steps * step < end)
        ++steps;
    return steps;
}

} // namespace

MVMapRenderer::TileGrid MVMapRenderer::tileGrid(const QRectF &area, const QSizeF &band,
                                                const QSizeF &extent)
{
    if (!isPositive(extent.width()) || !isPositive(extent.height()))
        return TileGrid();
    // The grid starts one strip's thickness before the area, so the first column and row have room
    // for the strips.
    return { stepsBelow(area.x() - band.width(), area.x() + area.width(), extent.width()),
             stepsBelow(area.y() - band.height(), area.y() + area.height(), extent.height()) };
}

QVector<MVMapRenderer::Tile> MVMapRenderer::tiles(const QRectF &area, const QSizeF &band,
                                                  const QSizeF &extent, qint64 from, qint64 to)
{
    QVector<Tile> result;
    const TileGrid grid = tileGrid(area, band, extent);
    const qint64 rows = grid.rows;
    if (grid.columns == 0 || rows == 0)
        return result;
    const double dx = extent.width();
    const double dy = extent.height();
    const double x0 = area.x() - band.width();
    const double y0 = area.y() - band.height();
    // Numbered column by column; the tiles before from are skipped without visiting them.
    const qint64 last = std::min(to, grid.count() - 1);
    for (qint64 number = std::max<qint64>(from, 0); number <= last; ++number) {
        // With 3 rows, number 7 is column 2 and row 1. Row 0 has the lowest y and so is the bottom
        // one.
        const qint64 i = number / rows;
        const qint64 j = number % rows;
        Tile tile;
        tile.rect = QRectF(x0 + i * dx, y0 + j * dy, dx, dy);
        tile.number = number;
        tile.leftColumn = i == 0;
        tile.bottomRow = j == 0;
        result.append(tile);
    }
    return result;
}

void MVMapRenderer::printTiles(QPainter *painter, const QSizeF &pageMM, int scaleType,
                               double scale, qint64 from, qint64 to, const NewPage &newPage) const
{
    const QSizeF extent = pageExtent(pageMM, scaleType, scale);
    if (extent.isEmpty())
        return;
    // The strips keep their pixel thickness on the page, whatever the scale.
    const QSizeF band = bandExtent(pagePixels(pageMM), extent);
    UncachedLayers uncached(m_view->scene());
    MVMapStrips strips(m_view->scene(), m_font, m_markers);
    // One tile at a time: a print may have many more pages than it is worth holding at once.
    for (qint64 number = std::max<qint64>(from, 0); number <= to; ++number) {
        const QVector<Tile> tile = tiles(m_area, band, extent, number, number);
        // The painter already stands on the first page, so a new one is asked for only before
        // later tiles. The empty tile is tested first: past the end of the grid the loop stops
        // without adding a blank page. A refused page ends the print as well.
        if (tile.isEmpty() || (number > std::max<qint64>(from, 0) && !newPage()))
            return;
        const QRectF &r = tile.first().rect;
        // One pair of strips serves all pages, so it must be moved to this tile before the scene
        // is painted.
        strips.setBottom(QRectF(r.x(), r.y(), r.width(), band.height()), tile.first().bottomRow);
        strips.setLeft(QRectF(r.x(), r.y(), band.width(), r.height()), r,
                       tile.first().leftColumn);
        paintScene(m_view, painter, QRectF(), r);
    }
}

bool MVMapRenderer::canPrint(const QSizeF &pageMM, int scaleType, double scale, qint64 from,
                             qint64 to, QWidget *parent) const
{
    const QSizeF extent = pageExtent(pageMM, scaleType, scale);
    // With no usable extent printTiles() paints nothing, so there is nothing to refuse.
    if (extent.isEmpty())
        return true;
    const QSizeF page = pagePixels(pageMM);
    const TileGrid grid = tileGrid(m_area, bandExtent(page, extent), extent);
    // For a grid of 12 tiles and an open range from 0 this is 11 - 0 + 1 = 12 pages. A range that
    // starts beyond the grid gives zero or less and passes the test below.
    const double pages = double(std::min(to, grid.count() - 1)) - double(std::max<qint64>(from, 0)) + 1.0;
    // The preview keeps every page it is given, each about its pixels on screen.
    if (pages * page.width() * page.height() * sizeof(QRgb) <= double(memoryBudget()))
        return true;
    error(parent, tr("Cannot print the map on %L1*%L2 pages").arg(grid.columns).arg(grid.rows));
    return false;
}

bool MVMapRenderer::canPrint(const QPrinter *printer, int scaleType, double scale,
                             QWidget *parent) const
{
    // Uses the same range and page size as print(), so the check covers the pages that would be
    // painted.
    const PageRange range = pageRange(printer);
    return canPrint(pageSizeMM(printer), scaleType, scale, range.from, range.to, parent);
}

bool MVMapRenderer::print(QPrinter *printer, int scaleType, double scale, QWidget *parent) const
{
    BusyCursor busy;
    // Checked before the painter opens the printer, so a refused print starts no job.
    if (!canPrint(printer, scaleType, scale, parent))
        return false;
    const PageRange range = pageRange(printer);
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    printTiles(&painter, pageSizeMM(printer), scaleType, scale, range.from, range.to,
               [printer] { return printer->newPage(); });
    // Ends the print job explicitly, before success is reported.
    painter.end();
    return true;
}
