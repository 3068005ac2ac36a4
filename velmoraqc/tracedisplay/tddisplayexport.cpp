// The trace display's image export and printing: the whole scene at the screen's zoom, with the
// header rulers above and the time axis on the left.
#include "tddisplay.h"
#include "tddatasetheaderwidget.h"
#include "tddisplayprivate.h"
#include "tdscenecomposer.h"
#include "tdtracemanager.h"
#include "tdwidgetsize.h"

#include <busycursor.h>
#include <graphicsscene.h>
#include <graphicsview.h>
#include <prompter.h>
#include <staysontopguard.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cmath>
#include <limits>

namespace {
const QString imageFilter = QStringLiteral(
    "BMP file (*.bmp *.BMP);;JPEG file (*.jpg *.JPG *.jpeg *.JPEG);;PNG file(*.png *.PNG);;TIFF "
    "file(*.tiff *.TIFF)");
const double SameEdge = 1e-20;
} // namespace

void TDDisplay::saveTriggered()
{
    StaysOnTopGuard guard(this);
    const QString fileName = Prompter::instance()->saveFileName(
        this, tr("Save Contents to Image File"), d->imagePath, imageFilter);
    if (!fileName.isEmpty())
        exportImage(fileName);
}

// Returns true only when the file has been written and could be read back. The picture keeps the
// screen's scale: a scene 100000 units wide, of which 20000 fill a viewport of 1000 pixels,
// becomes 5000 pixels wide, before the bands for the rulers are added.
bool TDDisplay::exportImage(const QString &fileName)
{
    BusyCursor busy;
    const QRectF s = d->pScene->sceneRect();
    const QRectF v = d->pView->viewRect();
    const QSize viewport = d->pView->viewport()->size();
    const int imageW = qRound(s.width() * viewport.width() / v.width());
    const int imageH = qRound(s.height() * viewport.height() / v.height());
    const int headerPx = d->pHeaderWidget ? d->pHeaderWidget->height() : 0;
    const TDTraceManager *traces = TDTraceManager::instance();
    const double leftPx = TDSceneComposer::leftBandPixels(d->pHeaderWidget, font(),
                                                          traces->sampleRate(),
                                                          traces->sampleCount());
    // Built in advance because both a failed allocation and a failed read back report this size.
    const QString sizeError = tr("Cannot build image file at size %L1*%L2")
                                  .arg(int(imageW + leftPx))
                                  .arg(imageH + headerPx);
    {
        QImage image(int(imageW + leftPx), imageH + headerPx, QImage::Format_ARGB32);
        // QImage is null when its memory cannot be had or the size is invalid. No file has been
        // touched at this point.
        if (image.isNull()) {
            Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), sizeError,
                                         { tr("OK") });
            return false;
        }
        // A new QImage holds undefined pixels, so it needs a background before anything is drawn.
        image.fill(Qt::white);
        {
            TDSceneComposer composer(d->pScene, d->pHeaderWidget, &d->timeRulerMarker, font());
            // Converts the bands from pixels to scene units at the image's scale. A header of 50
            // pixels, in an image 2500 pixels high for 5000000 units, takes 100000 units.
            composer.enlarge(s.height() * headerPx / imageH, s.width() * leftPx / imageW);
            QPainter painter(&image);
            // Null rectangles stand for the whole image and the whole scene. The aspect ratio is
            // ignored because traces and time are scaled independently. The block then ends the
            // painter before the image is saved.
            d->pScene->render(&painter, QRectF(), QRectF(), Qt::IgnoreAspectRatio);
        }
        if (!image.save(fileName)) {
            Prompter::instance()->choose(
                this, QMessageBox::Critical, tr("Error"),
                tr("Cannot save image file '%1'").arg(QDir::toNativeSeparators(fileName)),
                { tr("OK") });
            return false;
        }
    }
    // Read back only once the image is gone, so one full-size image lives at a time.
    if (QImage(fileName).isNull()) {
        // A file that cannot be read back is deleted rather than left behind as a useless export.
        QFile::remove(fileName);
        Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), sizeError,
                                     { tr("OK") });
        return false;
    }
    // Only the folder is remembered, and only after success; the next save dialog starts there.
    d->imagePath = QFileInfo(fileName).absolutePath();
    return true;
}

void TDDisplay::printTriggered()
{
    StaysOnTopGuard guard(this);
    QPrintPreviewDialog dialog(this, Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint
                                         | Qt::WindowMaximizeButtonHint);
    dialog.setWindowTitle(tr("Print Preview"));
    dialog.resize(700, 900);
    // The preview asks for its pages through this signal and may do so repeatedly, so each request
    // draws the tiles afresh.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &TDDisplay::printPaintRequested);
    d->runDialog(&dialog);
}

void TDDisplay::printPaintRequested(QPrinter *printer)
{
    int first = 0;
    int last = std::numeric_limits<int>::max();
    // The printer counts pages from 1 and printTiles from 0, so pages 2 to 3 become 1 to 2.
    // Without a range, the limits let every tile through.
    if (printer->printRange() == QPrinter::PageRange) {
        first = printer->fromPage() - 1;
        last = printer->toPage() - 1;
    }
    QPainter painter(printer);
    printTiles(&painter, [printer] { printer->newPage(); },
               printer->pageLayout().paintRect(QPageLayout::Millimeter).size(), first, last);
}

// Tiles of the paper's size at the screen's physical scale, column by column, numbered from 0;
// those outside first..last are skipped.
int TDDisplay::printTiles(QPainter *painter, const std::function<void()> &newPage,
                          const QSizeF &pageMM, int first, int last)
{
    BusyCursor busy;
    QWidget *viewport = d->pView->viewport();
    const QSizeF viewportMM = tdWidgetSizeMM(viewport);
    // The paper's size in screen pixels: 1000 pixels over 250 mm are 4 per mm, so a page 190 mm
    // wide takes 760. Mapping that corner to the scene and subtracting the view's origin gives the
    // page in scene units.
    const int pageWpx = int(viewport->width() / viewportMM.width() * pageMM.width());
    const int pageHpx = int(viewport->height() / viewportMM.height() * pageMM.height());
    const QRectF v = d->pView->viewRect();
    const QPointF corner = d->pView->mapToScene(QPoint(pageWpx, pageHpx));
    const double pageSceneW = corner.x() - v.x();
    const double pageSceneH = corner.y() - v.y();
    const int headerPx = d->pHeaderWidget ? d->pHeaderWidget->height() : 0;
    const TDTraceManager *traces = TDTraceManager::instance();
    const double leftPx = TDSceneComposer::leftBandPixels(d->pHeaderWidget, font(),
                                                          traces->sampleRate(),
                                                          traces->sampleCount());
    // A page without extent would never move the loops below forward, so nothing is printed.
    if (pageSceneW <= 0 || pageSceneH <= 0)
        return 0;
    TDSceneComposer composer(d->pScene, d->pHeaderWidget, &d->timeRulerMarker, font());
    composer.enlarge(pageSceneH * headerPx / pageHpx, leftPx * pageSceneW / pageWpx);
    const QRectF e = composer.enlargedRect();
    int page = 0;
    int printed = 0;
    for (double x = e.x(); x < e.right(); x += pageSceneW) {
        // The page number advances in the loop header, so skipped tiles are counted too.
        for (double y = e.y(); y < e.bottom(); y += pageSceneH, ++page) {
            if (page < first || page > last)
                continue;
            // The painter already starts on a page, so a new one is begun only from the second
            // printed tile on; skipped tiles leave no blank sheets.
            if (printed++ > 0)
                newPage();
            const QRectF tile(x, y, pageSceneW, pageSceneH);
            // The flags mark tiles of the top row and of the left column, the edges where the
            // header rulers and the time axis belong.
            composer.showTile(tile, std::abs(y - e.y()) <= SameEdge,
                              std::abs(x - e.x()) <= SameEdge);
            d->pScene->render(painter, QRectF(), tile, Qt::IgnoreAspectRatio);
        }
    }
    // The number of tiles drawn, not the number the scene would need.
    return printed;
}
