#include "hubfixture.h"

#include <graphicslayer.h>
#include <graphicsscene.h>
#include <graphicsview.h>
#include <mvmaprenderer.h>
#include <mvmapstrips.h>
#include <mvsavecontenteswizard.h>
#include <mvselectprintscaletypedialog.h>
#include <tdwidgetsize.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const QColor North(Qt::red);
const QColor South(Qt::blue);

// Red over the northern half of its rectangle, blue over the southern one; it notes the cache
// mode it was painted with.
class HalvesLayer : public GraphicsLayer
{
public:
    explicit HalvesLayer(const QRectF &rect)
        : m_rect(rect)
    { }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        paintedCacheModes.append(cacheMode());
        const QRectF north(m_rect.x(), m_rect.center().y(), m_rect.width(), m_rect.height() / 2);
        const QRectF south(m_rect.x(), m_rect.y(), m_rect.width(), m_rect.height() / 2);
        painter->fillRect(north, North);
        painter->fillRect(south, South);
    }
    QList<QGraphicsItem::CacheMode> paintedCacheModes;

private:
    QRectF m_rect;
};

// A 400 x 400 view of 4 pixels per millimetre showing (0, 0, 5000, 5000), the layer filling it.
class MVMapRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tdSetWidgetSizeFunction(
            [](const QWidget *w) { return QSizeF(w->width() / 4.0, w->height() / 4.0); });
        view.setFrameShape(QFrame::NoFrame);
        view.setScene(&scene);
        view.resize(400, 400);
        layer = new HalvesLayer(area);
        layer->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        scene.addLayer(layer);
        view.show();
        QApplication::processEvents();
        ASSERT_EQ(view.viewport()->size(), QSize(400, 400));
        view.setViewRect(area);
        Prompter::setInstance(&prompter);
    }
    void TearDown() override
    {
        Prompter::setInstance(nullptr);
        tdSetWidgetSizeFunction(TDWidgetSizeFunction());
    }

    MVMapRenderer renderer(const QRectF &objects = QRectF()) const
    {
        return MVMapRenderer(const_cast<GraphicsView *>(&view), objects, font, MVStripMarkers());
    }
    QSize band() const { return MVMapStrips::bandPixels(view.viewRect(), font); }

    const QRectF area { 0, 0, 5000, 5000 };
    QFont font;
    GraphicsScene scene;
    GraphicsView view;
    HalvesLayer *layer = nullptr;
    ScriptedPrompter prompter;
    QTemporaryDir dir;
};

bool isMapColour(QRgb pixel)
{
    return QColor(pixel) == North || QColor(pixel) == South;
}

} // namespace

TEST_F(MVMapRendererTest, CustomScaleGivesTheMapPartOnPaperPlusTheBands)
{
    const QString file = dir.filePath("map.png");
    ASSERT_TRUE(renderer().saveImage(file, 2, 1000.0, nullptr));
    const QImage image(file);
    const QSize b = band();
    ASSERT_GT(b.width(), 2);
    ASSERT_GT(b.height(), 0);
    EXPECT_EQ(image.size(), QSize(200, 200) + b);

    // North up, no map under the bands, map right up to them.
    EXPECT_EQ(QColor(image.pixel(b.width(), 0)), North);
    EXPECT_EQ(QColor(image.pixel(image.width() - 1, 199)), South);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            ASSERT_EQ(QColor(image.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
    for (int y = 200; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(QColor(image.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
    for (int y = 0; y < 200; ++y)
        for (int x = b.width(); x < image.width(); ++x)
            ASSERT_TRUE(isMapColour(image.pixel(x, y))) << x << "," << y;
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(MVMapRendererTest, ScreenScaleKeepsThePixelsOfTheScreen)
{
    // Objects beyond the view widen the picture at the screen's scale.
    const QString file = dir.filePath("map.png");
    ASSERT_TRUE(renderer(QRectF(0, 0, 10000, 5000)).saveImage(file, 1, 0.0, nullptr));
    const QImage image(file);
    const QSize b = MVMapStrips::bandPixels(QRectF(0, 0, 10000, 5000), font);
    EXPECT_EQ(image.size(), QSize(800, 400) + b);
}

TEST_F(MVMapRendererTest, EveryImageFormatIsWrittenAndReadBack)
{
    for (const char *suffix : { "bmp", "jpg", "png", "tiff" }) {
        if (!QImageWriter::supportedImageFormats().contains(QByteArray(suffix).replace("jpg", "jpeg")))
            ADD_FAILURE() << "no writer for " << suffix;
        const QString file = dir.filePath(QStringLiteral("map.") + suffix);
        EXPECT_TRUE(renderer().saveImage(file, 2, 1000.0, nullptr)) << suffix;
        EXPECT_EQ(QImage(file).size(), QSize(200, 200) + band()) << suffix;
    }
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(MVMapRendererTest, FailuresAreReportedAndLeaveNoFile)
{
    const struct
    {
        const char *file;
        int scaleType;
        double scale;
        QRectF objects;
        QString text;
    } cases[] = {
        { "map.xyz", 2, 1000.0, QRectF(), "Cannot save image file '%1'" },
        // 2e7 pixels square: no such image can be made.
        { "big.png", 2, 10.0, QRectF(0, 0, 5e6, 5e6),
          QStringLiteral("Cannot build image file at size %L1*%L2") },
        // Less than half a pixel wide.
        { "small.png", 2, 100000.0, QRectF(), "Cannot build image file at size 0*0" },
    };
    for (const auto &c : cases) {
        prompter.boxes.clear();
        const QString file = dir.filePath(c.file);
        if (QString(c.file) == QLatin1String("small.png"))
            view.setViewRect(QRectF(0, 0, 1000, 1000));
        EXPECT_FALSE(renderer(c.objects).saveImage(file, c.scaleType, c.scale, nullptr)) << c.file;
        ASSERT_EQ(prompter.boxes.size(), 1) << c.file;
        EXPECT_EQ(prompter.boxes.first().title, QStringLiteral("Error"));
        const QSize b = MVMapStrips::bandPixels(c.objects, font);
        QString expected = c.text;
        if (expected.contains("%1"))
            expected = expected.arg(file);
        else if (expected.contains("%L1"))
            expected = expected.arg(20000000 + b.width()).arg(20000000 + b.height());
        EXPECT_EQ(prompter.boxes.first().text.toStdString(), expected.toStdString()) << c.file;
        EXPECT_FALSE(QFile::exists(file)) << c.file;
    }
    EXPECT_TRUE(scene.items().contains(layer));
    EXPECT_EQ(scene.items().size(), 1);
}

// An image its format cannot hold, or larger than the memory the program may take, is refused
// with its size before it is made or painted.
TEST_F(MVMapRendererTest, ImagesBeyondTheirFormatOrTheMemoryAreRefusedUpFront)
{
    // A narrow strip of map 17,500 m long at 1 cm : 10 m is 70,000 pixels wide.
    view.setViewRect(QRectF(0, 0, 10, 10));
    const QRectF strip(0, 0, 17500, 10);
    // A square whose pixels take more than the memory budget.
    const double side = std::ceil(std::sqrt(double(renderer().memoryBudget()) / 4.0)) + 1000;
    const QRectF square(0, 0, side / 4, side / 4);
    const struct
    {
        const char *file;
        QRectF objects;
        bool refused;
    } cases[] = {
        { "strip.jpg", strip, true },
        { "strip.png", strip, false },
        { "square.png", square, true },
        // 1,000,004 pixels long: beyond what the PNG library writes.
        { "long.png", QRectF(0, 0, 250001, 10), true },
        // 33,000 pixels square: past the 32-bit offsets of TIFF under either extension.
        { "square.tif", QRectF(0, 0, 8250, 8250), true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        prompter.boxes.clear();
        layer->paintedCacheModes.clear();
        const QString file = dir.filePath(c.file);
        EXPECT_EQ(renderer(c.objects).saveImage(file, 2, 10.0, nullptr), !c.refused);
        EXPECT_EQ(QFile::exists(file), !c.refused);
        if (!c.refused) {
            EXPECT_EQ(QImage(file).width(),
                      70000 + MVMapStrips::bandPixels(renderer(c.objects).area(), font).width());
            continue;
        }
        EXPECT_TRUE(layer->paintedCacheModes.isEmpty());
        ASSERT_EQ(prompter.boxes.size(), 1);
        const QSize b = MVMapStrips::bandPixels(renderer(c.objects).area(), font);
        const QSize map = renderer(c.objects).imageSize(2, 10.0).toSize();
        EXPECT_EQ(prompter.boxes.first().text,
                  QStringLiteral("Cannot build image file at size %L1*%L2")
                      .arg(map.width() + b.width())
                      .arg(map.height() + b.height()));
    }
}

// Every limit is judged from the size and the name alone, before any image exists.
TEST_F(MVMapRendererTest, FormatAndMemoryLimitsTable)
{
    const quint64 plenty = quint64(1) << 40;
    const quint64 small = 40000000;
    const struct
    {
        const char *file;
        QSize size;
        quint64 memory;
        MVMapRenderer::ImageFit fit;
    } cases[] = {
        { "a.png", { 1000000, 10 }, plenty, MVMapRenderer::ImageFits },
        { "a.png", { 1000001, 10 }, plenty, MVMapRenderer::ImageTooLarge },
        { "a.PNG", { 10, 1000001 }, plenty, MVMapRenderer::ImageTooLarge },
        { "a.jpg", { 65500, 10 }, plenty, MVMapRenderer::ImageFits },
        { "a.jpeg", { 10, 65501 }, plenty, MVMapRenderer::ImageTooLarge },
        { "a.bmp", { 32768, 32767 }, plenty, MVMapRenderer::ImageFits },
        { "a.bmp", { 32768, 32768 }, plenty, MVMapRenderer::ImageTooLarge },
        { "a.tiff", { 32768, 32768 }, plenty, MVMapRenderer::ImageTooLarge },
        { "a.tif", { 32768, 32768 }, plenty, MVMapRenderer::ImageTooLarge },
        { "a.tif", { 32768, 32767 }, plenty, MVMapRenderer::ImageFits },
        // A line's bytes beyond an int.
        { "a.tif", { 600000000, 1 }, plenty, MVMapRenderer::ImageTooLarge },
        { "a.xyz", { 10, 10 }, plenty, MVMapRenderer::ImageFormatUnknown },
        { "a", { 10, 10 }, plenty, MVMapRenderer::ImageFormatUnknown },
        // 9 MB, 16 MB and 36 MB of 40 MB: below a quarter, above it, above the half.
        { "a.png", { 1500, 1500 }, small, MVMapRenderer::ImageFits },
        { "a.png", { 2000, 2000 }, small, MVMapRenderer::ImageTakesMuchMemory },
        { "a.png", { 3000, 3000 }, small, MVMapRenderer::ImageTooLarge },
    };
    for (const auto &c : cases) {
        MVMapRenderer r = renderer();
        r.setMemory(c.memory);
        EXPECT_EQ(r.imageFit(c.size, dir.filePath(c.file)), c.fit)
            << c.file << " " << c.size.width() << "x" << c.size.height();
    }
}

// An image above a quarter of the memory is made only when the user agrees; declined, nothing
// is painted or written, so that another scale can be chosen.
TEST_F(MVMapRendererTest, ALargeImageIsBuiltOnlyWhenTheUserAgrees)
{
    const QString file = dir.filePath("map.png");
    MVMapRenderer r = renderer();
    const QSize whole = QSize(200, 200) + band();
    const quint64 bytes = quint64(whole.width()) * quint64(whole.height()) * 4;
    r.setMemory(3 * bytes);
    ASSERT_EQ(r.imageFit(whole, file), MVMapRenderer::ImageTakesMuchMemory);

    prompter.answers = { QMessageBox::No };
    layer->paintedCacheModes.clear();
    EXPECT_FALSE(r.saveImage(file, 2, 1000.0, nullptr));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(layer->paintedCacheModes.isEmpty());
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes.first().title, QStringLiteral("Save Contents to Image File"));
    const QString text = prompter.boxes.first().text;
    EXPECT_TRUE(text.contains(QStringLiteral("%L1*%L2").arg(whole.width()).arg(whole.height())))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QLocale().formattedDataSize(qint64(bytes)))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QLocale().formattedDataSize(qint64(3 * bytes))))
        << qPrintable(text);

    prompter.answers = { QMessageBox::Yes };
    EXPECT_TRUE(r.saveImage(file, 2, 1000.0, nullptr));
    EXPECT_EQ(QImageReader(file).size(), whole);
    EXPECT_EQ(prompter.boxes.size(), 2);
}

TEST_F(MVMapRendererTest, TilesRunColumnByColumnFromTheBottomWithBandsOnTheEdges)
{
    // Three pages wide and two high with the bands.
    const QRectF printed(0, 0, 290, 190);
    const QSizeF bandSize(10, 10);
    const QSizeF page(100, 100);
    const QVector<MVMapRenderer::Tile> all =
        MVMapRenderer::tiles(printed, bandSize, page, 0, 2147483647);
    ASSERT_EQ(all.size(), 6);
    const QPointF corners[] = { { -10, -10 }, { -10, 90 }, { 90, -10 },
                                { 90, 90 },   { 190, -10 }, { 190, 90 } };
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(all[k].number, k);
        EXPECT_EQ(all[k].rect, QRectF(corners[k], page)) << k;
        EXPECT_EQ(all[k].leftColumn, k < 2) << k;
        EXPECT_EQ(all[k].bottomRow, k % 2 == 0) << k;
    }
    // Pages 2 to 3 of the printer's dialog.
    const QVector<MVMapRenderer::Tile> some = MVMapRenderer::tiles(printed, bandSize, page, 1, 2);
    ASSERT_EQ(some.size(), 2);
    EXPECT_EQ(some[0].number, 1);
    EXPECT_EQ(some[1].number, 2);
    // One page holds a small area with both bands.
    const QVector<MVMapRenderer::Tile> one =
        MVMapRenderer::tiles(QRectF(0, 0, 50, 50), bandSize, page, 0, 2147483647);
    ASSERT_EQ(one.size(), 1);
    EXPECT_TRUE(one[0].leftColumn && one[0].bottomRow);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const QSizeF &bad : { QSizeF(0, 100), QSizeF(100, -1), QSizeF(nan, 100),
                               QSizeF(100, std::numeric_limits<double>::infinity()) })
        EXPECT_TRUE(MVMapRenderer::tiles(printed, bandSize, bad, 0, 2147483647).isEmpty());
    // Many more tiles than an int counts: only the requested ones are made.
    const QVector<MVMapRenderer::Tile> far =
        MVMapRenderer::tiles(QRectF(0, 0, 1e12, 1e12), QSizeF(), QSizeF(1, 1), 3000000000LL,
                             3000000001LL);
    ASSERT_EQ(far.size(), 2);
    EXPECT_EQ(far[1].number, 3000000001LL);
}

TEST_F(MVMapRendererTest, PageExtentFollowsTheScale)
{
    // 1 cm : 500 m on 190 mm of paper.
    EXPECT_NEAR(renderer().pageExtent(QSizeF(190, 277), 2, 500.0).width(), 9500.0, 1.0);
    // The screen shows 5000 m on 100 mm.
    EXPECT_NEAR(renderer().pageExtent(QSizeF(190, 277), 1, 0.0).width(), 9500.0, 15.0);
    EXPECT_TRUE(renderer().pageExtent(QSizeF(190, 277), 0, 0.0).isEmpty());
    EXPECT_TRUE(renderer().pageExtent(QSizeF(0, 0), 2, 500.0).isEmpty());
}

TEST_F(MVMapRendererTest, PrintingPaintsTheRequestedPagesUncached)
{
    // 1 cm : 500 m on 100 x 100 mm pages over 5000 m plus the bands: two columns and two rows.
    QImage page(400, 400, QImage::Format_ARGB32);
    page.fill(Qt::green);
    QPainter painter(&page);
    int newPages = 0;
    layer->paintedCacheModes.clear();
    renderer().printTiles(&painter, QSizeF(100, 100), 2, 500.0, 1, 2, [&] {
        ++newPages;
        return true;
    });
    painter.end();
    EXPECT_EQ(newPages, 1);
    ASSERT_FALSE(layer->paintedCacheModes.isEmpty());
    for (QGraphicsItem::CacheMode mode : qAsConst(layer->paintedCacheModes))
        EXPECT_EQ(mode, QGraphicsItem::NoCache);
    EXPECT_EQ(layer->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    EXPECT_EQ(scene.items().size(), 1);

    // Scale type 0 prints nothing.
    QImage untouched(40, 40, QImage::Format_ARGB32);
    untouched.fill(Qt::green);
    const QImage before = untouched;
    QPainter second(&untouched);
    renderer().printTiles(&second, QSizeF(100, 100), 0, 500.0, 0, 10, [&] {
        ++newPages;
        return true;
    });
    second.end();
    EXPECT_EQ(untouched, before);
    EXPECT_EQ(newPages, 1);
}

// The preview keeps every page: a print of more pages than the memory holds is refused with the
// pages it would take, before a page is painted; a few pages of it can still be printed.
TEST_F(MVMapRendererTest, APrintTooLargeForTheMemoryIsRefusedBeforeAnyPage)
{
    // 1 cm : 10 m on 100 x 100 mm pages: 100 m a page, so 1e8 m is a million pages a side.
    const MVMapRenderer huge = renderer(QRectF(0, 0, 1e8, 1e8));
    EXPECT_FALSE(huge.canPrint(QSizeF(100, 100), 2, 10.0, 0, 2147483647, nullptr));
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes.first().title, QStringLiteral("Error"));
    EXPECT_EQ(prompter.boxes.first().text,
              QStringLiteral("Cannot print the map on %L1*%L2 pages").arg(1000001).arg(1000001));
    prompter.boxes.clear();
    EXPECT_TRUE(huge.canPrint(QSizeF(100, 100), 2, 10.0, 5, 6, nullptr));
    EXPECT_TRUE(renderer().canPrint(QSizeF(100, 100), 2, 500.0, 0, 2147483647, nullptr));
    EXPECT_TRUE(prompter.boxes.isEmpty());

    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("huge.pdf"));
    layer->paintedCacheModes.clear();
    EXPECT_FALSE(huge.print(&printer, 2, 10.0, nullptr));
    EXPECT_TRUE(layer->paintedCacheModes.isEmpty());
    EXPECT_EQ(prompter.boxes.size(), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("huge.pdf")));
}

TEST_F(MVMapRendererTest, FirstTileShowsTheMapNorthUpBesideTheBands)
{
    // One 190 mm page at 1 cm : 1000 m spans 19,000 m: the 5000 m map takes 200 pixels.
    QImage page(760, 760, QImage::Format_ARGB32);
    page.fill(Qt::green);
    QPainter painter(&page);
    renderer().printTiles(&painter, QSizeF(190, 190), 2, 1000.0, 0, 0, [] { return true; });
    painter.end();
    const QSize b = band();
    const int bottom = 760 - b.height();
    EXPECT_EQ(QColor(page.pixel(1, 759)), QColor(Qt::white));
    EXPECT_EQ(QColor(page.pixel(1, 10)), QColor(Qt::white));
    EXPECT_EQ(QColor(page.pixel(b.width() + 100, bottom - 190)), North);
    EXPECT_EQ(QColor(page.pixel(b.width() + 100, bottom - 10)), South);
    EXPECT_EQ(QColor(page.pixel(b.width() + 100, bottom - 210)), QColor(Qt::green));
}

TEST_F(MVMapRendererTest, PrintsToPdf)
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("map.pdf"));
    EXPECT_TRUE(renderer().print(&printer, 2, 1000.0, nullptr));
    EXPECT_GT(QFileInfo(dir.filePath("map.pdf")).size(), 0);
    EXPECT_EQ(layer->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
}

TEST(MVSaveContentesWizardTest, FileChosenThroughBrowseOnly)
{
    ScriptedPrompter prompter;
    Prompter::setInstance(&prompter);
    MVSaveContentesWizard wizard;
    wizard.setPath("/start");
    wizard.show();
    auto *field = wizard.findChild<QLineEdit *>("lineEditFileName");
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->focusPolicy(), Qt::NoFocus);

    // Next without a file stays on the first page.
    EXPECT_FALSE(wizard.validateCurrentPage());
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes.first().text, QStringLiteral("Please, select image file"));

    // A cancelled chooser changes nothing; a chosen file sets the field and the folder.
    wizard.findChild<QPushButton *>("pushButtonBrowse")->click();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(wizard.path(), QStringLiteral("/start"));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown.first().at(0), QStringLiteral("Select Image File"));
    EXPECT_EQ(prompter.shown.first().at(1), QStringLiteral("/start"));
    prompter.saveFile = "/maps/area.png";
    wizard.findChild<QPushButton *>("pushButtonBrowse")->click();
    EXPECT_EQ(wizard.fileName(), QStringLiteral("/maps/area.png"));
    EXPECT_EQ(wizard.path(), QStringLiteral("/maps"));
    EXPECT_TRUE(wizard.validateCurrentPage());

    // The scale page: screen scale first; the spin box only with the custom scale.
    wizard.next();
    EXPECT_EQ(wizard.scaleType(), 1);
    auto *n = wizard.findChild<QDoubleSpinBox *>("doubleSpinBoxN");
    EXPECT_FALSE(n->isEnabled());
    wizard.findChild<QRadioButton *>("radioButtonCustomScale")->setChecked(true);
    EXPECT_TRUE(n->isEnabled());
    n->setValue(2500);
    EXPECT_EQ(wizard.scaleType(), 2);
    EXPECT_EQ(wizard.scale(), 2500.0);
    Prompter::setInstance(nullptr);
}

// Finishing saves the image; a failed save keeps the wizard on its last page so that another
// scale can be chosen, and a saved image is not written again.
TEST(MVSaveContentesWizardTest, FinishingSavesAndAFailureKeepsTheWizardOpen)
{
    ScriptedPrompter prompter;
    Prompter::setInstance(&prompter);
    MVSaveContentesWizard wizard;
    QList<int> saves;
    bool succeeds = false;
    wizard.setSaver([&] {
        saves.append(wizard.scaleType());
        return succeeds;
    });
    prompter.saveFile = "/maps/area.png";
    wizard.show();
    wizard.findChild<QPushButton *>("pushButtonBrowse")->click();
    EXPECT_TRUE(wizard.validateCurrentPage());
    EXPECT_TRUE(saves.isEmpty());
    wizard.next();
    EXPECT_FALSE(wizard.validateCurrentPage());
    EXPECT_EQ(wizard.currentId(), 1);
    wizard.findChild<QRadioButton *>("radioButtonCustomScale")->setChecked(true);
    succeeds = true;
    EXPECT_TRUE(wizard.validateCurrentPage());
    EXPECT_TRUE(wizard.save());
    EXPECT_EQ(saves, QList<int>({ 1, 2 }));
    Prompter::setInstance(nullptr);
}

TEST(MVSelectPrintScaleTypeDialogTest, StartsAtScreenScaleAndTen)
{
    MVSelectPrintScaleTypeDialog dialog;
    EXPECT_EQ(dialog.scaleType(), 1);
    EXPECT_EQ(dialog.scale(), 10.0);
    auto *n = dialog.findChild<QDoubleSpinBox *>("doubleSpinBoxN");
    EXPECT_EQ(n->minimum(), 10.0);
    EXPECT_EQ(n->maximum(), 100000.0);
    EXPECT_EQ(n->decimals(), 0);
    dialog.findChild<QRadioButton *>("radioButtonCustomScale")->setChecked(true);
    EXPECT_EQ(dialog.scaleType(), 2);
    dialog.findChild<QPushButton *>("pushButton_2")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
