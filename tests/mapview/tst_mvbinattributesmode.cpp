// Choosing a bin on the map with mode 9: which grid and bin a click picks, its outline in the
// view, and the "Bin Attributes" window's values and rose for it.

#include "mvbinninggridfixture.h"
#include "spsfixtures.h"

#include <dockwidget.h>
#include <geometryattributesnamespace.h>
#include <hubbinninggrid.h>
#include <mvbinattributeslayer.h>
#include <mvbinattributesobject.h>
#include <mvbinattributeswidgetcontroller.h>
#include <mvcommongeometryattributessettings.h>
#include <mvgeometryattributeslayer.h>
#include <mvgeometryattributesobject.h>
#include <mvobjectmanager.h>
#include <mvoffsetroseitem.h>

#include <QAction>
#include <QLineF>
#include <QTableWidget>

namespace {

using namespace GeometryAttributesNameSpace;
using SpsFixtures::pointRecord;
using SpsFixtures::relationRecord;

// Adds to the grid fixture what the bin tests share: switching the mode on, sending clicks in map
// coordinates, and reading the result back from the bin object, its layer and the dock. The
// helpers look up the object and the controller at every call, so no test keeps a pointer to them
// across clicks.
class MVBinAttributesModeTest : public MVBinningGridTest
{
protected:
    void SetUp() override
    {
        MVBinningGridTest::SetUp();
        // The square from -60 to 160 on both axes takes in every grid and click used below, also
        // the turned grid and the one that begins at y 100. A click outside the view could not
        // stand for a click on the map.
        showOn(QRectF(-60, -60, 220, 220));
    }

    // Goes through the action the user would tick, so the test covers the path from the action to
    // mode 9 and the dock as well.
    void chooseBins() { action(QStringLiteral("Bin Attributes"))->setChecked(true); }

    static MVBinAttributesObject *bin()
    {
        return dynamic_cast<MVBinAttributesObject *>(
            MVObjectManager::instance()->binAttributesObject());
    }

    static MVBinAttributesWidgetController *dockController()
    {
        return dynamic_cast<MVBinAttributesWidgetController *>(
            MVObjectWidgetController::controller(MVNameSpace::BinAttributesObject));
    }

    // Gives the second column of the dock's table from the top row down, so comparing lists also
    // checks the order of the rows.
    static QStringList values()
    {
        auto *table = dockController()->dock()->findChild<QTableWidget *>(
            QStringLiteral("pTableWidgetGeometryAttributes"));
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->item(row, 1)->text();
        return texts;
    }

    // Press and release go to the same point, with no move between them, so the pair is a click
    // and not a drag.
    static void click(const QPointF &at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, button, at);
        mouse(QEvent::MouseButtonRelease, button, at);
    }

    // The bin (row, column) of the grid as its layer lays it on the map.
    static QPolygonF binOutline(const HubBinningGrid *grid, int row, int column)
    {
        // Cell size, binding point and turn come from the grid's own layer, so the expected
        // outline follows the grid. With cells of 20 and binding point (0, 0), bin (1, 2) is the
        // rectangle from (40, 20) to (60, 40) before the transform turns it. A polygon made from a
        // rectangle is closed: it has five points, the last equal to the first.
        const MVGeometryAttributesLayer *layer = gridLayer(grid);
        const QSizeF cell = layer->cellSize();
        const QPointF b = layer->bindingPoint();
        return layer->transform().map(
            QPolygonF(QRectF(b.x() + column * cell.width(), b.y() + row * cell.height(),
                             cell.width(), cell.height())));
    }

    // Two pairs at offset 12 into the bin round (5, 5), one at offset 30 into the bin round
    // (25, 5).
    void calculateThree()
    {
        // Shot 1 at x -1 and receiver 1 at x 11 give offset 12 and midpoint 5, and two relation
        // records name that pair, so it counts twice. Shot 2 at x 10 and receiver 2 at x 40 give
        // offset 30 and midpoint 25. A failed import leaves only this helper; the calling test
        // runs on.
        ASSERT_TRUE(importSps("P",
                              { pointRecord('R', "2", "1", "11.0", "5.0"),
                                pointRecord('R', "2", "2", "40.0", "5.0") },
                              { pointRecord('S', "1", "1", "-1.0", "5.0"),
                                pointRecord('S', "1", "2", "10.0", "5.0") },
                              { relationRecord(1, "1", "1", 1, 1, "2", "1", "1"),
                                relationRecord(2, "1", "1", 1, 1, "2", "1", "1"),
                                relationRecord(3, "1", "2", 1, 1, "2", "2", "2") }));
        calculate();
        // The new SPS set widened the view.
        showOn(QRectF(-60, -60, 220, 220));
    }
};

// Points are compared in their order, so the same outline begun at another corner counts as
// different. The tolerance of 1e-9 absorbs rounding from mapping through the turned transform.
bool samePolygon(const QPolygonF &a, const QPolygonF &b)
{
    // Must come before the loop, which reads b at the indices of a.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (QLineF(a.at(i), b.at(i)).length() > 1e-9)
            return false;
    }
    return true;
}

} // namespace

// Clicks choose the bin under them on a turned grid; near misses, other buttons and clicks
// outside keep the bin chosen before.
TEST_F(MVBinAttributesModeTest, AClickChoosesTheBinUnderItOnATurnedGrid)
{
    // Three rows and four columns of cells 20 wide, turned by 30 degrees: 80 by 60 in the grid's
    // own coordinates.
    HubBinningGrid *grid = addGrid("G", { 3, 4, 20.0, { 0.0, 0.0 }, 30.0 });
    const int gridId = gridObject(grid)->id();
    chooseBins();
    ASSERT_TRUE(isActive(9));
    ASSERT_TRUE(dockController()->dock()->isVisible());
    // The cases are written in grid coordinates, where the bin can be read off by division, and
    // this transform carries them to the map. The point (50, 30) lies in column 50 / 20 = 2 and
    // row 30 / 20 = 1.
    const QTransform t = gridLayer(grid)->transform();
    // The points at -3 guard the rounding: -3 / 20 cut towards zero would give column or row 0 and
    // wrongly choose a bin, while rounding down gives -1. The order of the cases matters, since a
    // miss is checked against the hit before it.
    const struct
    {
        const char *name;
        QPointF at; // in grid coordinates
        Qt::MouseButton button;
        int row, column; // -1: the bin before stays
    } cases[] = {
        { "row 1, column 2", { 50, 30 }, Qt::LeftButton, 1, 2 },
        { "row 0, column 0", { 2, 2 }, Qt::LeftButton, 0, 0 },
        { "the right button", { 70, 50 }, Qt::RightButton, -1, -1 },
        { "just before the first column", { -3, 30 }, Qt::LeftButton, -1, -1 },
        { "just before the first row", { 30, -3 }, Qt::LeftButton, -1, -1 },
        { "the last bin", { 78, 58 }, Qt::LeftButton, 2, 3 },
        { "just past the last column", { 83, 50 }, Qt::LeftButton, -1, -1 },
    };
    // Keeps the outline of the last hit for the misses that follow. The first case has to be a
    // hit, or there would be no outline to compare with.
    QPolygonF shown;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        click(t.map(c.at), c.button);
        if (c.row >= 0)
            shown = binOutline(grid, c.row, c.column);
        EXPECT_EQ(bin()->binIndex(), gridId);
        EXPECT_TRUE(samePolygon(bin()->binLayer()->binPolygon(), shown));
        EXPECT_TRUE(bin()->binLayer()->isShown());
    }
}

// Hidden grids count; where grids overlap the one drawn on top wins.
TEST_F(MVBinAttributesModeTest, HiddenAndOverlappingGrids)
{
    // The lower grid covers 0 to 40 on both axes and the upper one 5 to 15, so (10, 10) lies in
    // both and (30, 30) only in the lower one. The z values are set by hand so that the result
    // does not rest on the order in which the grids were added.
    HubBinningGrid *lower = addGrid("Lower", { 2, 2, 20.0, { 0.0, 0.0 } });
    HubBinningGrid *upper = addGrid("Upper", { 1, 1, 10.0, { 5.0, 5.0 } });
    gridLayer(lower)->setZValue(5);
    gridLayer(upper)->setZValue(6);
    chooseBins();
    const struct
    {
        const char *name;
        QPointF at;
        HubBinningGrid *grid;
        int row, column;
    } cases[] = {
        { "where both lie", { 10, 10 }, upper, 0, 0 },
        { "only the lower grid", { 30, 30 }, lower, 1, 1 },
    };
    // The same answers are expected in both passes: hiding the upper grid must not let a click
    // fall through to the lower one.
    for (const bool hidden : { false, true }) {
        gridLayer(upper)->setVisible(!hidden);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (hidden ? ", upper hidden" : ""));
            click(c.at);
            EXPECT_EQ(bin()->binIndex(), gridObject(c.grid)->id());
            EXPECT_TRUE(
                samePolygon(bin()->binLayer()->binPolygon(), binOutline(c.grid, c.row, c.column)));
        }
    }
    // The upper grid is still hidden from the loop's last pass, which has just shown that hiding
    // alone changes nothing. The new answer can therefore come only from 7 being greater than 6.
    gridLayer(lower)->setZValue(7);
    click({ 10, 10 });
    EXPECT_EQ(bin()->binIndex(), gridObject(lower)->id()) << "now on top";
}

// The window lists the chosen bin's values, "---" where a bin has none or the grid was never
// calculated, and draws the bin's rose in the word's rose colour.
TEST_F(MVBinAttributesModeTest, TheWindowShowsTheChosenBin)
{
    // One row of two bins, x 0 to 20 and 20 to 40, so the midpoints 5 and 25 of the imported pairs
    // fall into different bins.
    addGrid("G", { 1, 2, 20.0, { 0.0, 0.0 } });
    addGrid("Never calculated", { 1, 1, 20.0, { 0.0, 100.0 } });
    calculateThree();
    const QString rose = toString(OffsetRoseWord);
    auto *common = static_cast<MVCommonGeometryAttributesSettings *>(
        MVObjectManager::instance()->commonSettings(MVNameSpace::GeometryAttributesObject));
    // The colour is kept under the word's name, so the same text has to be used here as for the
    // word whose rose is drawn.
    common->setOffsetRoseColor(rose, QColor(0, 128, 0));
    chooseBins();
    // The expected texts take the decimal point of the default locale, so the test also passes
    // where numbers are written as 2,000.
    const QString point = QLocale().decimalPoint();
    // Pairs in one bin share their offset, so three of its four values are equal. The grid without
    // values comes last on purpose: the rose shown for the bin before it has to disappear again.
    const struct
    {
        const char *name;
        QPointF at;
        QStringList values;
        bool rose;
        double maxOffset;
    } cases[] = {
        { "two pairs",
          { 5, 5 },
          { "2" + point + "000", "12" + point + "000", "12" + point + "000", "12" + point + "000" },
          true,
          12.0 },
        { "one pair",
          { 25, 5 },
          { "1" + point + "000", "30" + point + "000", "30" + point + "000", "30" + point + "000" },
          true,
          30.0 },
        { "a grid never calculated", { 10, 110 }, { "---", "---", "---", "---" }, false, 0.0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        click(c.at);
        EXPECT_EQ(values(), c.values);
        EXPECT_EQ(dockController()->roseItem()->isVisible(), c.rose);
        // Without a rose its offset and pen mean nothing, so the 0.0 in the last case is never
        // compared.
        if (c.rose) {
            EXPECT_EQ(dockController()->roseItem()->maxOffset(), c.maxOffset);
            EXPECT_EQ(dockController()->roseItem()->pen().color(), QColor(0, 128, 0));
        }
        EXPECT_TRUE(bin()->binLayer()->isShown()) << "the outline shows in every case";
    }
    action(QStringLiteral("Bin Attributes"))->setChecked(false);
    EXPECT_FALSE(dockController()->dock()->isVisible());
    EXPECT_FALSE(bin()->binLayer()->isShown());
}

// The outline is 4 pixels wide in the view whatever the zoom.
TEST_F(MVBinAttributesModeTest, TheOutlineKeepsFourPixelsAtTwoZooms)
{
    addGrid("G", { 1, 1, 40.0, { 0.0, 0.0 } });
    chooseBins();
    click({ 20, 20 });
    ASSERT_TRUE(bin()->binLayer()->isShown());
    // Zero makes the first pass ask only for a bin wider than nothing; the second pass then
    // compares with the width found in the first.
    int binPixels = 0;
    // The view shows 220 map units and then 110, both centred on the bin, so the second pass
    // doubles the zoom.
    for (const double half : { 110.0, 55.0 }) {
        SCOPED_TRACE(half);
        showOn(QRectF(20 - half, 20 - half, 2 * half, 2 * half));
        const QImage image = viewport()->grab().toImage();
        const int y = viewportPoint({ 20, 20 }).y();
        // Runs of strongly red pixels along the row through the bin's middle.
        QList<int> widths;
        // The row crosses the outline at the bin's left and right sides only, which gives two runs
        // whose lengths are the outline's width in pixels.
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave out pixels blended with the background at the outline's edges,
            // which is why the width may differ from 4 by one.
            const bool on = c.red() > 200 && c.green() < 90 && c.blue() < 90;
            if (on)
                ++run;
            // A run ends at the first pixel that is not red, or at the last column, where no
            // further pixel would close it.
            if ((!on || x == image.width() - 1) && run > 0) {
                widths << run;
                run = 0;
            }
        }
        ASSERT_EQ(widths.size(), 2);
        for (const int width : widths)
            EXPECT_NEAR(width, 4, 1);
        const int width = viewportPoint({ 40, 20 }).x() - viewportPoint({ 0, 20 }).x();
        // Doubling the zoom should about double the bin, and growth by more than half leaves room
        // for rounding to whole pixels. A bin 60 pixels wide would have to grow past 90.
        EXPECT_GT(width, binPixels * 3 / 2) << "the bin itself grows with the zoom";
        binPixels = width;
    }
}
