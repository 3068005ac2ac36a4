// The chosen bin: its outline, the dock's values and the offset rose.

#include "hubfixture.h"
#include "mapviewfakes.h"
#include "mvrolefakes.h"

#include <dockwidget.h>
#include <geometryattributesparameters.h>
#include <mvbinattributeslayer.h>
#include <mvbinattributesobject.h>
#include <mvbinattributessettings.h>
#include <mvbinattributeswidgetcontroller.h>
#include <mvgeometryattributesmanager.h>
#include <mvobjectmanager.h>
#include <mvoffsetroseitem.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QTableWidget>

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

#include <gtest/gtest.h>

using namespace MVFakes;
using namespace MVRoleFakes;

namespace {

// Stands for an absent offset in the rose records. The tests expect the rose to leave it out of
// the maximum.
const float Missing = -1e6f;

// Reads one column from top to bottom. Each cell must already hold an item, since item() returns
// null for a cell that was never filled.
QStringList column(QTableWidget *table, int c)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, c)->text();
    return texts;
}

// Half is the distance from the centre to a side: centre (50, 0) with half 25 gives x from 25 to
// 75 and y from -25 to 25.
QPolygonF square(const QPointF &centre, double half)
{
    return QPolygonF(QRectF(centre - QPointF(half, half), centre + QPointF(half, half)));
}

// The widths of the runs of the colour along the image's middle row.
QList<int> runs(const QImage &image, const QColor &colour)
{
    QList<int> widths;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        const bool on = image.pixelColor(x, image.height() / 2) == colour;
        if (on)
            ++run;
        // A run ends at the first pixel of another colour or at the last column. Without the
        // second condition, a run touching the right edge would never be added.
        if ((!on || x == image.width() - 1) && run > 0) {
            widths << run;
            run = 0;
        }
    }
    return widths;
}

} // namespace

class MVBinAttributesTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // The factory must be in place before createObject() below, because the static_cast on its
        // result relies on getting an MVBinAttributesObject. The replaced factory is kept so that
        // TearDown() can put it back.
        previous = MVObjectManager::registerObjectType(
            MVNameSpace::BinAttributesObject, [](int id, int parentId, MVObjectSettings *) {
                return new MVBinAttributesObject(id, parentId);
            });
        window = new FakeMapWindow;
        manager = MVObjectManager::create(window);
        MVGeometryAttributesManager *store = MVGeometryAttributesManager::instance();
        store->setFileName(dir.filePath(QStringLiteral("p.gaf")));
        // If opening fails, SetUp() stops here and the test body is skipped, but TearDown() still
        // runs. The pointers start as null so that deleting them is then harmless.
        ASSERT_TRUE(store->open());
        store->setFormat(GeometryAttributesNameSpace::standartFormat());
        store->setParameters(GeometryAttributesParameters::standartParameters());
        controller = new MVBinAttributesWidgetController(window);
        bin = static_cast<MVBinAttributesObject *>(
            manager->createObject(MVNameSpace::BinAttributesObject, -1));
        ASSERT_TRUE(bin);
    }

    void TearDown() override
    {
        delete controller;
        delete window;
        MVObjectManager::registerObjectType(MVNameSpace::BinAttributesObject, previous);
        HubFixture::TearDown();
    }

    // A grid whose bin i lies at (50 i, 0).
    MVObject *addGrid(const QList<FakeBin> &bins)
    {
        // The object's id goes into the file name, so two grids in one test write separate files.
        // A failed write is reported with EXPECT_TRUE because gtest's ASSERT macros can't be used
        // in a function that returns a value.
        MVObject *object = manager->createObject(MVNameSpace::GeometryAttributesObject, -1);
        auto *layer = dynamic_cast<FakeGridLayer *>(object->layer());
        QStringList words;
        for (const GeoWord &word : GeometryAttributesNameSpace::standartFormat())
            words << word.name();
        EXPECT_TRUE(layer->write(dir.filePath(QStringLiteral("grid%1").arg(object->id())), words,
                                 { QStringLiteral("OffsetRose") }, bins));
        return object;
    }

    QTableWidget *table() const
    {
        return controller->dock()->findChild<QTableWidget *>(
            QStringLiteral("pTableWidgetGeometryAttributes"));
    }

    // As a member it exists before SetUp() runs and outlives TearDown(), so it covers the whole
    // life of the manager's objects.
    FakeRoleFamilies roles;
    MVObjectManager::ObjectFactory previous;
    FakeMapWindow *window = nullptr;
    MVObjectManager *manager = nullptr;
    MVBinAttributesWidgetController *controller = nullptr;
    MVBinAttributesObject *bin = nullptr;
};

TEST_F(MVBinAttributesTest, APickedBinShowsItsValuesAndRose)
{
    MVObject *grid = addGrid({
        FakeBin { { { "Fold", 12.0f }, { "MaxOffset", 1234.5f } },
                  { { "OffsetRose", { { 500.0f, 10 }, { Missing, 20 }, { 300.0f, 200 } } } } },
        FakeBin { { { "Fold", 3.0f } }, {} },
    });
    // Bin centres are 50 apart, so a square reaching 25 to each side holds just one of them; the
    // last square spans 475 to 525 and holds none. A bin without rose records still shows the
    // rose, with a maximum of 0, while a pick outside the bins hides it.
    const struct
    {
        const char *pick;
        QPolygonF polygon;
        QStringList values;
        bool rose;
        double maxOffset;
    } cases[] = {
        { "first bin", square(QPointF(0, 0), 25), { "12.000", "---", "1,234.500", "---" }, true, 500 },
        { "second bin, no rose records", square(QPointF(50, 0), 25),
          { "3.000", "---", "---", "---" }, true, 0 },
        { "outside every bin", square(QPointF(500, 500), 25), { "---", "---", "---", "---" },
          false, 0 },
    };
    // The cases share one controller, so each pick must also replace what the previous one left
    // behind.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pick);
        controller->binChanged(grid->id(), c.polygon);
        EXPECT_EQ(column(table(), 0), (QStringList { "Fold", "Minimum offset", "Maximum offset",
                                                     "Offset sum" }));
        // The group separator is replaced first, and the decimal point only together with its
        // three digits. With a locale that swaps the two, "1,234.500" becomes "1.234.500" and then
        // "1.234,500"; in the opposite order the new decimal comma would be turned into a point
        // again.
        QStringList expected = c.values;
        // The locale's own separators.
        for (QString &value : expected)
            value.replace(",", QLocale().groupSeparator()).replace(".000", QLocale().decimalPoint() + QStringLiteral("000")).replace(".500", QLocale().decimalPoint() + QStringLiteral("500"));
        EXPECT_EQ(column(table(), 1), expected);
        // The index is the id of the grid object, not the position of the bin in it, so it is the
        // same for all the cases.
        EXPECT_EQ(bin->binIndex(), grid->id());
        EXPECT_TRUE(bin->binLayer()->isShown()) << "the outline shows even without values";
        EXPECT_EQ(bin->binLayer()->binPolygon(), c.polygon);
        EXPECT_EQ(controller->roseItem()->isVisible(), c.rose);
        EXPECT_EQ(controller->roseItem()->maxOffset(), c.maxOffset);
    }

    // Removing the grid empties the table altogether, unlike a pick outside the bins, which keeps
    // the four rows with dashes.
    manager->removeObject(grid->id());
    EXPECT_EQ(bin->binIndex(), -1);
    EXPECT_FALSE(bin->binLayer()->isShown());
    EXPECT_EQ(table()->rowCount(), 0);
}

TEST_F(MVBinAttributesTest, RemovingAnotherObjectKeepsTheBin)
{
    MVObject *grid = addGrid({ FakeBin { { { "Fold", 7.0f } }, {} } });
    MVObject *other = addGrid({});
    controller->binChanged(grid->id(), square(QPointF(0, 0), 25));
    manager->removeObject(other->id());
    EXPECT_EQ(bin->binIndex(), grid->id());
    EXPECT_EQ(table()->item(0, 1)->text(), QStringLiteral("7") + QLocale().decimalPoint() + "000");
}

TEST_F(MVBinAttributesTest, WithoutRoseWordsThePlotIsOff)
{
    MVGeometryAttributesManager *store = MVGeometryAttributesManager::instance();
    store->setParameters(
        MVGeometryAttributesManager::nonRoseWordParameters(store->parameters()).clone());
    // The controller was built in SetUp() with the standard parameters, so it has to be reset
    // after the store's parameters change.
    controller->reset();
    auto *roses = controller->dock()->findChild<QComboBox *>(QStringLiteral("pComboBoxOffsetRose"));
    EXPECT_EQ(roses->count(), 0);
    EXPECT_FALSE(controller->dock()->findChild<QwtPlot *>(QStringLiteral("pPlot"))->isEnabled());
    EXPECT_FALSE(controller->roseItem()->isVisible());
}

TEST_F(MVBinAttributesTest, TheRoseDrawsItsSpokesAndKeepsItsLabelCircle)
{
    QwtPlot plot;
    plot.resize(300, 300);
    plot.setCanvasBackground(Qt::white);
    plot.enableAxis(QwtPlot::yLeft, false);
    plot.enableAxis(QwtPlot::xBottom, false);
    plot.setAxisScale(QwtPlot::xBottom, -100, 100);
    plot.setAxisScale(QwtPlot::yLeft, -100, 100);
    MVOffsetRoseItem item;
    item.setPen(QPen(Qt::red, 3));
    item.setData({ { Missing, 0 }, { Missing, 90 } });
    EXPECT_EQ(item.maxOffset(), 0.0) << "missing offsets do not count";
    item.setData({ { 80.0f, 0 }, { Missing, 90 }, { 40.0f, 90 } });
    EXPECT_EQ(item.maxOffset(), 80.0);
    // The spokes point only right and down, yet the rectangle must hold the full circle of radius
    // 80 around the origin.
    EXPECT_TRUE(item.boundingRect().contains(QRectF(-80, -80, 160, 160)));
    item.attach(&plot);
    // The axis ranges set above reach the canvas maps only with a replot, and red() depends on
    // those maps.
    plot.replot();
    // The image takes the canvas's size so that pixel positions from canvasMap() can be looked up
    // in it.
    QImage image(plot.canvas()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QwtPlotRenderer renderer;
    renderer.setDiscardFlags(QwtPlotRenderer::DiscardBackground);
    renderer.render(&plot, &painter, image.rect());
    painter.end();
    // The limits leave room for blended edge pixels, while white fails through its green of 255.
    auto red = [&](double x, double y) {
        const QPoint p(qRound(plot.canvasMap(QwtPlot::xBottom).transform(x)),
                       qRound(plot.canvasMap(QwtPlot::yLeft).transform(y)));
        return image.pixelColor(p).red() > 200 && image.pixelColor(p).green() < 80;
    };
    EXPECT_TRUE(red(60, 0)) << "the spoke at 0 degrees points along x";
    EXPECT_TRUE(red(0, -30)) << "azimuths turn towards negative y";
    // The points opposite the spokes lie 30 from the origin, nearer than the shorter spoke's 40,
    // so a spoke drawn the wrong way round would be caught.
    EXPECT_FALSE(red(-30, 0));
    EXPECT_FALSE(red(0, 30));
    item.detach();
}

TEST_F(MVBinAttributesTest, TheOutlineIsFourPixelsWideAtEveryZoom)
{
    bin->binSettings()->setColor(Qt::blue);
    MVBinAttributesLayer *layer = bin->binLayer();
    layer->setBinPolygon(square(QPointF(0, 0), 10));
    layer->setShown(true);
    // The sides fall at x = 180 and 220 for zoom 2, and at 120 and 280 for zoom 8. The middle row
    // crosses just these two, and a pen that scaled with the painter would give 8 and 32 pixels
    // instead of 4.
    for (const double zoom : { 2.0, 8.0 }) {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(200, 200);
        painter.scale(zoom, zoom);
        // Option and widget are null here, so paint() must work without reading them.
        layer->paint(&painter, nullptr, nullptr);
        painter.end();
        const QList<int> widths = runs(image, Qt::blue);
        // Stops the test unless there are exactly two runs, since at() below must stay in range.
        ASSERT_EQ(widths.size(), 2) << zoom;
        EXPECT_EQ(widths.at(0), 4);
        EXPECT_EQ(widths.at(1), 4);
    }
    // The polygon stays set and would span 40 to 60 in the smaller image, so only the hidden state
    // can keep the middle row white.
    layer->setShown(false);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(50, 50);
    layer->paint(&painter, nullptr, nullptr);
    painter.end();
    EXPECT_TRUE(runs(image, Qt::blue).isEmpty()) << "hidden, nothing is drawn";
}
