// Editing binning grids on the map: mode 7's moves, turns, bands and cursors through the
// viewport, and the window's settling of the edits against the project store.

#include "mvbinninggridfixture.h"
#include "spsfixtures.h"

#include <dbbinninggrid.h>
#include <geopointfile.h>
#include <graphicsview.h>
#include <hubbinninggrid.h>
#include <mveditmode.h>
#include <mvgeometryattributeseventhandler.h>
#include <mvgeometryattributeslayer.h>
#include <mvgeometryattributesobject.h>
#include <mvgeometryattributessettings.h>
#include <mvgeometryattributeswidgetcontroller.h>
#include <mvobjectmanager.h>
#include <mvobjectview.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineF>
#include <QtMath>

#include <cmath>

namespace {

using SpsFixtures::pointRecord;
using SpsFixtures::relationRecord;

const GridGeometry Base { 4, 5, 20.0, { 0.0, 0.0 } };
const QString EditAction = QStringLiteral("Edit Binning Grids");

class MVGeometryAttributesModeTest : public MVBinningGridTest
{
protected:
    void SetUp() override
    {
        MVBinningGridTest::SetUp();
        grid = addGrid("G", Base);
        ASSERT_TRUE(gridLayer(grid));
        showOn(QRectF(-60, -60, 220, 220));
        action(EditAction)->setChecked(true);
        ASSERT_TRUE(isActive(7));
    }

    void TearDown() override
    {
        prompter.answers = { QMessageBox::Discard };
        MVBinningGridTest::TearDown();
    }

    MVGeometryAttributesLayer *layer() const { return gridLayer(grid); }

    static MVGeometryAttributesWidgetController *page()
    {
        return dynamic_cast<MVGeometryAttributesWidgetController *>(
            MVObjectWidgetController::controller(MVNameSpace::GeometryAttributesObject));
    }

    void resetGeometry(int columns = Base.columns)
    {
        MVGeometryAttributesLayer *l = layer();
        l->setRowCount(Base.rows);
        l->setColumnCount(columns);
        l->setBindingPoint(Base.bindingPoint);
        l->setRotationAngle(0.0);
        l->setEditing(false);
    }

    void doubleClick(const QPointF &at, Qt::KeyboardModifiers modifiers)
    {
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, at, modifiers);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, at, modifiers);
        mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, at, modifiers);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, at, modifiers);
    }

    static void key(QEvent::Type type, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, Qt::Key_Control, modifiers);
        QApplication::sendEvent(MVObjectManager::instance()->view(), &event);
    }

    static Qt::CursorShape cursor() { return viewport()->cursor().shape(); }

    // Where the view takes a click at the point: the scene point of its pixel.
    static QPointF clicked(const QPointF &at)
    {
        return MVObjectManager::instance()->view()->mapToScene(viewportPoint(at));
    }

    HubBinningGrid *grid = nullptr;
};

bool near(const QPointF &a, const QPointF &b)
{
    return QLineF(a, b).length() < 1e-9;
}

} // namespace

// A drag inside the grid moves it by the pointer's way; Ctrl alone turns it instead, Ctrl with
// Shift still moves. Every drag marks the grid edited and makes it the current object.
TEST_F(MVGeometryAttributesModeTest, DragsMoveAndCtrlDragsTurn)
{
    const struct
    {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        bool turns;
    } cases[] = {
        { "plain", Qt::NoModifier, false },
        { "Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier, false },
        { "Ctrl", Qt::ControlModifier, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetGeometry();
        window()->objectView()->setCurrentObject(-1);
        const QPointF from(50, 40);
        const QPointF to(30, 70);
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, from, c.modifiers);
        mouse(QEvent::MouseMove, Qt::LeftButton, to, c.modifiers);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, to, c.modifiers);
        const QPointF way = clicked(to) - clicked(from);
        if (c.turns) {
            EXPECT_TRUE(near(layer()->bindingPoint(), Base.bindingPoint));
            const double turn =
                QLineF(QPointF(), clicked(to)).angleTo(QLineF(QPointF(), clicked(from)));
            EXPECT_NEAR(layer()->rotationAngle(), turn, 1e-9);
            EXPECT_GT(layer()->rotationAngle(), 20.0) << "counter-clockwise with the pointer";
        } else {
            EXPECT_TRUE(near(layer()->bindingPoint(), Base.bindingPoint + way));
            EXPECT_EQ(layer()->rotationAngle(), 0.0);
        }
        EXPECT_TRUE(layer()->isEditing());
        EXPECT_EQ(window()->objectView()->currentObjectId(), gridObject(grid)->id());
    }
    // Moves after the release drag nothing.
    const QPointF before = layer()->bindingPoint();
    mouse(QEvent::MouseMove, Qt::NoButton, { 10, 10 });
    EXPECT_EQ(layer()->bindingPoint(), before);
}

// Turning the pointer round the binding point in steps of about 50 degrees turns the grid with
// it; past 180 the angle continues from -180, and a whole turn comes back to the start.
TEST_F(MVGeometryAttributesModeTest, CtrlTurnsWrapIntoTheHalfOpenCircle)
{
    const double radius = 60.0;
    const double start = std::atan2(40.0, 50.0);
    auto around = [&](int step) {
        const double a = start + qDegreesToRadians(50.0 * step);
        return QPointF(radius * std::cos(a), radius * std::sin(a));
    };
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, around(0), Qt::ControlModifier);
    const double expected[] = { 50, 100, 150, -160, -110, -60, -10 };
    for (int step = 1; step <= 7; ++step) {
        mouse(QEvent::MouseMove, Qt::LeftButton, around(step), Qt::ControlModifier);
        const double angle = layer()->rotationAngle();
        EXPECT_NEAR(angle, expected[step - 1], 1.5) << step;
        EXPECT_GT(angle, -180.0) << step;
        EXPECT_LE(angle, 180.0) << step;
    }
    mouse(QEvent::MouseMove, Qt::LeftButton, around(0), Qt::ControlModifier);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, around(0), Qt::ControlModifier);
    EXPECT_NEAR(layer()->rotationAngle(), 0.0, 1e-9);
    EXPECT_TRUE(near(layer()->bindingPoint(), Base.bindingPoint)) << "it turns about it";
}

// A double click on a border adds a row or column there, with Ctrl removes one; the opposite
// edge stays where it was.
TEST_F(MVGeometryAttributesModeTest, DoubleClicksOnBordersAddAndRemoveRowsAndColumns)
{
    const struct
    {
        const char *name;
        QPointF at;
        Qt::KeyboardModifiers modifiers;
        int rows, columns;
        QPointF bindingPoint;
    } cases[] = {
        { "left adds", { 0, 40 }, Qt::NoModifier, 4, 6, { -20, 0 } },
        { "right adds", { 100, 40 }, Qt::NoModifier, 4, 6, { 0, 0 } },
        { "top (last row) adds", { 50, 80 }, Qt::NoModifier, 5, 5, { 0, 0 } },
        { "bottom (first row) adds", { 50, 0 }, Qt::NoModifier, 5, 5, { 0, -20 } },
        { "Ctrl left removes", { 0, 40 }, Qt::ControlModifier, 4, 4, { 20, 0 } },
        { "Ctrl right removes", { 100, 40 }, Qt::ControlModifier, 4, 4, { 0, 0 } },
        { "Ctrl top removes", { 50, 80 }, Qt::ControlModifier, 3, 5, { 0, 0 } },
        { "Ctrl bottom removes", { 50, 0 }, Qt::ControlModifier, 3, 5, { 0, 20 } },
        { "inside does nothing", { 50, 40 }, Qt::NoModifier, 4, 5, { 0, 0 } },
        { "outside does nothing", { 140, 40 }, Qt::NoModifier, 4, 5, { 0, 0 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetGeometry();
        doubleClick(c.at, c.modifiers);
        EXPECT_EQ(layer()->rowCount(), c.rows);
        EXPECT_EQ(layer()->columnCount(), c.columns);
        EXPECT_TRUE(near(layer()->bindingPoint(), c.bindingPoint))
            << layer()->bindingPoint().x() << " " << layer()->bindingPoint().y();
        EXPECT_EQ(layer()->isEditing(), c.rows != 4 || c.columns != 5);
    }
}

// Where the left and bottom bands meet, a removal the single column refuses falls to the row.
TEST_F(MVGeometryAttributesModeTest, AtTheCornerARefusedColumnRemovalTakesARow)
{
    resetGeometry(1);
    doubleClick({ 0, 0 }, Qt::ControlModifier);
    EXPECT_EQ(layer()->columnCount(), 1);
    EXPECT_EQ(layer()->rowCount(), 3);
    EXPECT_TRUE(near(layer()->bindingPoint(), { 0, 20 }));

    layer()->setRowCount(1);
    layer()->setBindingPoint({ 0, 0 });
    doubleClick({ 0, 0 }, Qt::ControlModifier);
    EXPECT_EQ(layer()->rowCount(), 1) << "never below one";
    EXPECT_EQ(layer()->columnCount(), 1);
}

// A grid grows no further than the counts the store keeps: past them its record is refused.
TEST_F(MVGeometryAttributesModeTest, AdditionsStopAtTheCountsAGridMayStore)
{
    const int most = DBBinningGrid::maximumCount;
    resetGeometry(most);
    // The last column's border where the view shows it.
    layer()->setBindingPoint({ 100.0 - most * Base.cell, 0.0 });
    doubleClick({ 100, 40 }, Qt::NoModifier);
    EXPECT_EQ(layer()->columnCount(), most);
    EXPECT_FALSE(layer()->isEditing());
    doubleClick({ 100, 40 }, Qt::ControlModifier);
    EXPECT_EQ(layer()->columnCount(), most - 1);
}

// On a grid turned by 90 degrees the left border runs along the map's negative x axis; a
// column added there moves the binding point one cell against the turned x axis.
TEST_F(MVGeometryAttributesModeTest, ABandOfATurnedGridTurnsWithIt)
{
    resetGeometry();
    layer()->setRotationAngle(90.0);
    MVObjectManager::instance()->updateLayer(gridObject(grid)->id(), MVNameSpace::Modify);
    doubleClick({ -40, 0 }, Qt::NoModifier);
    EXPECT_EQ(layer()->columnCount(), 6);
    EXPECT_TRUE(near(layer()->bindingPoint(), { 0, -20 }));
}

// The cursor tells what a press would do: move inside, turn with Ctrl (also while Ctrl is
// pressed or released over the grid), nothing on borders and outside; leaving the view and
// switching the mode off put the arrow back.
TEST_F(MVGeometryAttributesModeTest, CursorsFollowPointerKeysAndLeave)
{
    const struct
    {
        const char *name;
        QPointF at;
        Qt::KeyboardModifiers modifiers;
        Qt::CursorShape shape;
    } hovers[] = {
        { "inside", { 50, 40 }, Qt::NoModifier, Qt::SizeAllCursor },
        { "inside with Ctrl", { 50, 40 }, Qt::ControlModifier, Qt::BitmapCursor },
        { "inside with Ctrl+Shift",
          { 50, 40 },
          Qt::ControlModifier | Qt::ShiftModifier,
          Qt::SizeAllCursor },
        { "on a border", { 0, 40 }, Qt::NoModifier, Qt::ArrowCursor },
        { "outside", { 140, 140 }, Qt::NoModifier, Qt::ArrowCursor },
    };
    for (const auto &h : hovers) {
        mouse(QEvent::MouseMove, Qt::NoButton, h.at, h.modifiers);
        EXPECT_EQ(cursor(), h.shape) << h.name;
    }
    const QCursor rotate = MVGeometryAttributesEventHandler::rotateCursor();
    EXPECT_EQ(rotate.pixmap().size(), QSize(24, 24));
    EXPECT_EQ(rotate.hotSpot(), QPoint(12, 12));
    EXPECT_FALSE(rotate.pixmap().toImage().pixelColor(12, 12).alpha() == 0)
        << "the picture is drawn";

    mouse(QEvent::MouseMove, Qt::NoButton, { 50, 40 });
    key(QEvent::KeyPress, Qt::ControlModifier);
    EXPECT_EQ(cursor(), Qt::BitmapCursor);
    key(QEvent::KeyRelease, Qt::NoModifier);
    EXPECT_EQ(cursor(), Qt::SizeAllCursor);

    // Released with Ctrl still held the turn cursor stays; without, the move cursor returns.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, { 50, 40 }, Qt::ControlModifier);
    EXPECT_EQ(cursor(), Qt::BitmapCursor);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, { 50, 40 }, Qt::ControlModifier);
    EXPECT_EQ(cursor(), Qt::BitmapCursor);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, { 50, 40 }, Qt::ControlModifier);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, { 50, 40 });
    EXPECT_EQ(cursor(), Qt::SizeAllCursor);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport(), &leave);
    EXPECT_EQ(cursor(), Qt::ArrowCursor);

    mouse(QEvent::MouseMove, Qt::NoButton, { 50, 40 });
    ASSERT_EQ(cursor(), Qt::SizeAllCursor);
    action(EditAction)->setChecked(false);
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
}

// A grid too small on the screen for an inside cannot be dragged, but its borders still take
// double clicks.
TEST_F(MVGeometryAttributesModeTest, ATinyGridIsResizedButNotDragged)
{
    layer()->setCellSize({ 1.0, 1.0 });
    layer()->setRowCount(2);
    layer()->setColumnCount(2);
    MVObjectManager::instance()->updateLayer(gridObject(grid)->id(), MVNameSpace::Modify);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, { 1, 1 });
    mouse(QEvent::MouseMove, Qt::LeftButton, { 30, 30 });
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, { 30, 30 });
    EXPECT_EQ(layer()->bindingPoint(), QPointF(0, 0));
    doubleClick({ 2, 1 }, Qt::NoModifier);
    EXPECT_EQ(layer()->columnCount() + layer()->rowCount(), 5);
}

// Whether the grids differ from the store: every geometry field counts, display settings do
// not, and so do a stored grid without map object and a map grid without stored object.
TEST_F(MVGeometryAttributesModeTest, EditStateComparesEveryGeometryField)
{
    const std::function<void(MVGeometryAttributesLayer *)> edits[] = {
        [](MVGeometryAttributesLayer *l) { l->setRowCount(5); },
        [](MVGeometryAttributesLayer *l) { l->setColumnCount(6); },
        [](MVGeometryAttributesLayer *l) {
            l->setCellSize({ 20.5, 20.0 });
        },
        [](MVGeometryAttributesLayer *l) {
            l->setCellSize({ 20.0, 19.0 });
        },
        [](MVGeometryAttributesLayer *l) {
            l->setBindingPoint({ 1e-6, 0.0 });
        },
        [](MVGeometryAttributesLayer *l) {
            l->setBindingPoint({ 0.0, -3.0 });
        },
        [](MVGeometryAttributesLayer *l) { l->setRotationAngle(0.001); },
    };
    EXPECT_FALSE(page()->isModified());
    int i = 0;
    for (const auto &edit : edits) {
        edit(layer());
        EXPECT_TRUE(page()->isModified()) << i;
        page()->revertAll();
        EXPECT_FALSE(page()->isModified()) << i++;
    }

    gridObject(grid)->gridSettings()->setShowBorder(false);
    EXPECT_FALSE(page()->isModified()) << "display settings are not edits";
    page()->revertAll();
    EXPECT_TRUE(gridObject(grid)->gridSettings()->showBorder()) << "the revert drops them";

    MVObjectManager::instance()->removeObject(gridObject(grid)->id());
    EXPECT_TRUE(page()->isModified()) << "a stored grid without map object";
    page()->revertAll();
    ASSERT_TRUE(gridObject(grid));
    EXPECT_FALSE(page()->isModified());
}

TEST_F(MVGeometryAttributesModeTest, AGridWhoseStoredObjectIsGoneIsAnEdit)
{
    MVObjectManager *map = MVObjectManager::instance();
    MVObject *orphan = map->createObject(MVNameSpace::GeometryAttributesObject, -1);
    ASSERT_TRUE(orphan);
    EXPECT_TRUE(page()->isModified());
    page()->saveAll();
    EXPECT_TRUE(page()->isModified()) << "nothing to save it into";
    page()->revertAll();
    EXPECT_FALSE(page()->isModified());
    EXPECT_EQ(map->objects(MVNameSpace::GeometryAttributesObject).size(), 1);
}

// Saving writes name, visibility and geometry of every grid; a grid edited since its last
// calculation loses its bins, an untouched one keeps them.
TEST_F(MVGeometryAttributesModeTest, SavingWritesGeometryAndDropsBinsOfEditedGrids)
{
    HubBinningGrid *second = addGrid("H", { 1, 1, 20.0, { 0.0, 0.0 } });
    ASSERT_TRUE(importSps("P", { pointRecord('R', "2", "1", "11.0", "5.0") },
                          { pointRecord('S', "1", "1", "-1.0", "5.0") },
                          { relationRecord(1, "1", "1", 1, 1, "2", "1", "1") }));
    calculate();
    ASSERT_GT(grid->pointFile()->count(), 0);
    ASSERT_GT(second->pointFile()->count(), 0);
    // The new SPS set widened the view.
    showOn(QRectF(-60, -60, 220, 220));

    mouse(QEvent::MouseButtonPress, Qt::LeftButton, { 50, 40 });
    mouse(QEvent::MouseMove, Qt::LeftButton, { 60, 40 });
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, { 60, 40 });
    doubleClick({ 50, 80 }, Qt::NoModifier);
    gridLayer(second)->setVisible(false);
    const QPointF moved = layer()->bindingPoint();
    ASSERT_NE(moved, QPointF(0, 0));

    prompter.answers = { QMessageBox::Save };
    action(EditAction)->setChecked(false);
    ASSERT_FALSE(prompter.boxes.isEmpty()) << "leaving the mode asks about the edits";
    EXPECT_EQ(prompter.boxes.last().text,
              "Binning grids has been edited. Press Save to save binning grids, Discard to drop "
              "the edits or Cancel to go on editing.");
    EXPECT_FALSE(isActive(7));

    const auto *stored = static_cast<const DBBinningGrid *>(grid->dbObject());
    EXPECT_EQ(stored->rowCount(), 5);
    EXPECT_EQ(stored->columnCount(), 5);
    EXPECT_EQ(stored->bindingPoint(), moved);
    EXPECT_EQ(grid->pointFile()->count(), 0) << "bins of the old geometry go";
    EXPECT_FALSE(second->isVisible());
    EXPECT_GT(second->pointFile()->count(), 0) << "an untouched grid keeps its bins";
    EXPECT_FALSE(page()->isModified());
    EXPECT_TRUE(layer()->isEditing()) << "until the next calculation";
}

// The store refuses the grids: the mode, the edits and the bins of the stored geometry stay,
// and the box says why; the next save goes through.
TEST_F(MVGeometryAttributesModeTest, ARefusedSaveKeepsTheModeTheEditsAndTheBins)
{
    ASSERT_TRUE(importSps("P", { pointRecord('R', "2", "1", "11.0", "5.0") },
                          { pointRecord('S', "1", "1", "-1.0", "5.0") },
                          { relationRecord(1, "1", "1", 1, 1, "2", "1", "1") }));
    calculate();
    const qint64 bins = grid->pointFile()->count();
    ASSERT_GT(bins, 0);
    showOn(QRectF(-60, -60, 220, 220));
    doubleClick({ 0, 40 }, Qt::NoModifier);
    ASSERT_EQ(layer()->columnCount(), 6);
    const auto *stored = static_cast<const DBBinningGrid *>(grid->dbObject());

    store->refuseUpdates = true;
    prompter.answers = { QMessageBox::Save };
    action(EditAction)->setChecked(false);
    EXPECT_EQ(prompter.boxes.last().text, "Binning grids could not be saved: updates refused");
    EXPECT_TRUE(isActive(7));
    EXPECT_TRUE(action(EditAction)->isChecked());
    EXPECT_EQ(layer()->columnCount(), 6);
    EXPECT_EQ(stored->columnCount(), 5);
    EXPECT_TRUE(page()->isModified());
    EXPECT_EQ(grid->pointFile()->count(), bins);

    store->refuseUpdates = false;
    prompter.answers = { QMessageBox::Save };
    action(EditAction)->setChecked(false);
    EXPECT_FALSE(isActive(7));
    EXPECT_EQ(stored->columnCount(), 6);
    EXPECT_EQ(grid->pointFile()->count(), 0);
}

// Discarding on leaving the mode brings back the stored geometry.
TEST_F(MVGeometryAttributesModeTest, DiscardingBringsBackTheStoredGrid)
{
    doubleClick({ 0, 40 }, Qt::NoModifier);
    ASSERT_EQ(layer()->columnCount(), 6);
    prompter.answers = { QMessageBox::Cancel };
    action(EditAction)->setChecked(false);
    EXPECT_TRUE(isActive(7)) << "Cancel goes on editing";
    EXPECT_EQ(layer()->columnCount(), 6);
    prompter.answers = { QMessageBox::Discard };
    action(EditAction)->setChecked(false);
    EXPECT_FALSE(isActive(7));
    EXPECT_EQ(layer()->columnCount(), 5);
    EXPECT_EQ(layer()->bindingPoint(), QPointF(0, 0));
    EXPECT_EQ(static_cast<const DBBinningGrid *>(grid->dbObject())->columnCount(), 5);
}
