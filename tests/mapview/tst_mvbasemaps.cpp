// Basemaps on the map: the anchor fit, the layer's picture and markers, the edits found, saved
// and dropped, the binding page and the edit mode's mouse gestures.
#include "mvbasemapfixture.h"

#include <controlnodelayer.h>
#include <dbbasemap.h>
#include <graphicsscene.h>
#include <graphicsview.h>
#include <mvbasemapfit.h>
#include <mvbasemaplayer.h>
#include <mvbasemapobject.h>
#include <mvbasemapsettings.h>
#include <mvbasemapwidgetcontroller.h>
#include <mveditmode.h>
#include <mvobjectmanager.h>
#include <mvobjectview.h>
#include <mvselectfiledialog.h>
#include <polygonfunctions.h>

#include <combocolorbox.h>

#include <QAction>
#include <QApplication>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Corners run anticlockwise from the bottom left, with y pointing up. The vertex numbers used in
// the tests rely on this order: 1 is the bottom right corner, 2 the top right.
const QVector<QPointF> unitRect({ { 0, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } });

// The size is asserted because the loop indexes both lists. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void expectPolygon(const QVector<QPointF> &actual, const QVector<QPointF> &expected,
                   const char *name = "", double tolerance = 1e-9)
{
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (int i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual.at(i).x(), expected.at(i).x(), tolerance) << name << " point " << i;
        EXPECT_NEAR(actual.at(i).y(), expected.at(i).y(), tolerance) << name << " point " << i;
    }
}

// The list is taken by value, so the caller's points stay as they were.
QVector<QPointF> translated(QVector<QPointF> points, const QPointF &d)
{
    for (QPointF &p : points)
        p += d;
    return points;
}

// Finds a table on the page of the controller registered for basemaps. The result is null when
// that controller is of another type or the page has no such child, so the tests call
// showSettings() before asking for a table.
QTableWidget *table(const char *name)
{
    auto *controller = qobject_cast<MVBasemapWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::BasemapObject));
    return controller ? controller->page()->findChild<QTableWidget *>(name) : nullptr;
}

// Writes the text in the form the cells show, with the locale's separators and three decimals, so
// finer digits are lost. The tests then call the controller's slot themselves, which lets two
// typed rows be judged as one change.
void typeRow(QTableWidget *t, int row, const QPointF &p)
{
    t->item(row, 0)->setText(QStringLiteral("%L1").arg(p.x(), 0, 'f', 3));
    t->item(row, 1)->setText(QStringLiteral("%L1").arg(p.y(), 0, 'f', 3));
}

} // namespace

// The number of anchor pairs decides the transformation: none leaves the outline, one shifts it,
// two give a similarity and three an affine map. Pairs that do not determine such a map, or lists
// of different length, are refused.
TEST(MVBasemapFitTest, AnchorTable)
{
    const QVector<QPointF> square({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    struct Case
    {
        const char *name;
        QVector<QPointF> oldAnchors;
        QVector<QPointF> newAnchors;
        bool fits;
        QVector<QPointF> vertexes;
    };
    // In the grid line case the old step (10, 0) becomes (0, 20), so (x, y) goes to (100 - 2y, 100
    // + 2x) and the corner (10, 10) lands on (80, 120). In the affine case x doubles and y stays,
    // so the same corner lands on (20, 10).
    const Case cases[] = {
        { "none: unchanged", {}, {}, true, square },
        { "one: moved", { { 10, 10 } }, { { 15, 10 } }, true, translated(square, { 5, 0 }) },
        // The similarity: doubled about the origin, so (10, 0) goes to (20, 0), not (20, 10).
        { "two: scaled",
          { { 0, 0 }, { 10, 10 } },
          { { 0, 0 }, { 20, 20 } },
          true,
          { { 0, 0 }, { 20, 0 }, { 20, 20 }, { 0, 20 } } },
        // Targets typed on one grid line (same x): turned by 90 degrees and doubled, no collapse.
        { "two: targets on one grid line",
          { { 0, 0 }, { 10, 0 } },
          { { 100, 100 }, { 100, 120 } },
          true,
          { { 100, 100 }, { 100, 120 }, { 80, 120 }, { 80, 100 } } },
        { "three: affine",
          { { 0, 0 }, { 10, 0 }, { 0, 10 } },
          { { 0, 0 }, { 20, 0 }, { 0, 10 } },
          true,
          { { 0, 0 }, { 20, 0 }, { 20, 10 }, { 0, 10 } } },
        { "two old anchors meet", { { 5, 5 }, { 5, 5 } }, { { 0, 0 }, { 20, 20 } }, false, {} },
        { "two new anchors meet", { { 0, 0 }, { 10, 10 } }, { { 3, 3 }, { 3, 3 } }, false, {} },
        { "three on a line",
          { { 0, 0 }, { 5, 5 }, { 10, 10 } },
          { { 0, 0 }, { 1, 0 }, { 0, 1 } },
          false,
          {} },
        { "three targets on a line",
          { { 0, 0 }, { 10, 0 }, { 0, 10 } },
          { { 0, 0 }, { 5, 5 }, { 10, 10 } },
          false,
          {} },
        { "counts differ", { { 0, 0 } }, { { 0, 0 }, { 1, 1 } }, false, {} },
    };
    for (const Case &c : cases) {
        // The result starts with a marker point. A successful fit must replace it, not append to
        // it, and a refused fit must leave it untouched, so callers can pass their current outline
        // without losing it.
        QVector<QPointF> result = { { -1, -1 } };
        EXPECT_EQ(MVBasemapFit::fitToAnchors(c.oldAnchors, c.newAnchors, square, &result), c.fits)
            << c.name;
        if (c.fits)
            expectPolygon(result, c.vertexes, c.name);
        else
            EXPECT_EQ(result, QVector<QPointF>({ { -1, -1 } })) << c.name;
    }
}

TEST(MVBasemapSettingsTest, WriteReadResetAndMissingColours)
{
    MVBasemapSettings settings;
    // The arguments are the vertex, edge and anchor colours. All nine components differ, so a
    // swapped pair would show, and only the anchor colour has an alpha of its own.
    settings.setColors(QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90, 200));
    QDomDocument document;
    QDomElement element = document.createElement("Item");
    settings.write(element);
    // 70, 80, 90 in hexadecimal. The alpha of 200 is not part of the text, so reading cannot bring
    // it back.
    EXPECT_EQ(element.attribute("anchorPointShapeColor"), "#46505a");
    MVBasemapSettings read;
    read.read(element);
    EXPECT_EQ(read.vertexShape().color(), QColor(10, 20, 30));
    // A selected vertex carries its colour in the outline and is filled white, while an unselected
    // one is filled with the colour itself.
    EXPECT_EQ(read.selectedVertexShape().pen().color(), QColor(10, 20, 30));
    EXPECT_EQ(read.selectedVertexShape().color(), QColor(Qt::white));
    EXPECT_EQ(read.edgeVertexShape().color(), QColor(40, 50, 60));
    // The anchor colour comes back at alpha 127, the selected one opaque.
    EXPECT_EQ(read.anchorPointShape().pen().color(), QColor(70, 80, 90, 127));
    EXPECT_EQ(read.selectedAnchorPointShape().pen().color(), QColor(70, 80, 90));
    EXPECT_EQ(read.anchorPointShape().color(), QColor(Qt::transparent));

    // Missing colours are invalid (painted black); the fixed fills stay.
    MVBasemapSettings missing;
    missing.read(document.createElement("Item"));
    EXPECT_FALSE(missing.vertexShape().color().isValid());
    EXPECT_EQ(missing.selectedVertexShape().color(), QColor(Qt::white));
    EXPECT_EQ(missing.selectedAnchorPointShape().color(), QColor(Qt::transparent));

    // Starts from the invalid colours just read, so the comparison with a fresh object shows that
    // reset() repairs them and also draws the pixmaps anew.
    missing.reset();
    const MVBasemapSettings fresh;
    for (const auto &pair :
         { std::make_pair(missing.vertexShape(), fresh.vertexShape()),
           std::make_pair(missing.anchorPointShape(), fresh.anchorPointShape()),
           std::make_pair(missing.selectedEdgeVertexShape(), fresh.selectedEdgeVertexShape()) }) {
        EXPECT_EQ(pair.first.color(), pair.second.color());
        EXPECT_EQ(pair.first.pen(), pair.second.pen());
        // QPixmap has no equality operator, so the pictures are compared as images.
        EXPECT_EQ(pair.first.pixmap().toImage(), pair.second.pixmap().toImage());
    }
    EXPECT_EQ(fresh.anchorPointShape().pen().color(), QColor(255, 0, 0, 127));
    EXPECT_EQ(fresh.edgeVertexShape().color(), QColor(0, 127, 255));
}

// A 200 x 100 image on (0, 0)-(100, 50): its bottom-left pixel at (0, 0), its top-right at
// (100, 50), through the affine path (a rectangle) and the perspective path (a trapezium).
TEST_F(MVBasemapTest, ImageCornersLieOnTheirVertexes)
{
    const struct
    {
        const char *name;
        QVector<QPointF> vertexes;
    } cases[] = {
        { "parallelogram", unitRect },
        { "trapezium", { { 0, 0 }, { 100, 0 }, { 100, 50 }, { 0, 40 } } },
    };
    for (const auto &c : cases) {
        const int id = addRecord(c.name, c.vertexes);
        ASSERT_TRUE(layer(id));
        // Makes sure that the two cases really take different paths. Opposite corners of the
        // rectangle have equal sums, (100, 50) both ways; in the trapezium they are (100, 50) and
        // (100, 40).
        EXPECT_EQ(MVBasemapLayer::isParallelogram(c.vertexes), c.vertexes == unitRect);
        // One pixel per metre, north up.
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        // Maps (x, y) to (x, 50 - y), so the scene's (0, 0) is at the bottom left of the picture
        // and (100, 50) at its top right.
        painter.setTransform(QTransform(1, 0, 0, -1, 0, 50));
        layer(id)->paint(&painter, nullptr);
        painter.end();
        // The samples lie just inside the corners, clear of blended edge pixels. Pixel (1, 48)
        // covers x from 1 to 2 and y from 1 to 2 in the scene. The fourth corner is left out, as
        // (0, 50) is outside the trapezium.
        EXPECT_EQ(picture.pixelColor(1, 48), QColor(Qt::blue)) << c.name; // near (0, 0)
        EXPECT_EQ(picture.pixelColor(98, 1), QColor(Qt::green)) << c.name; // near (100, 50)
        EXPECT_EQ(picture.pixelColor(98, 48), QColor(Qt::yellow)) << c.name; // near (100, 0)
        manager->closeObject(id);
    }
}

// Binding mode 2 shows the anchor markers, mode 1 the vertex and edge markers, and mode 0 neither.
// After each change of mode, selection or points the test calls modify() before it looks at the
// markers.
TEST_F(MVBasemapTest, NodesFollowTheBindingModeAndAnchorsLeaveTheBoundsAlone)
{
    const int id = addRecord("map", unitRect, { { 10, 10 }, { 20, 20 } });
    MVBasemapLayer *l = layer(id);
    const MVBasemapSettings *settings = basemap(id)->basemapSettings();
    const QRectF bounds = l->boundingRect();
    EXPECT_TRUE(bounds.contains(QRectF(0, 0, 100, 50)));

    l->setBindingMode(2);
    l->setSelectedAnchorPoint(1);
    l->modify();
    EXPECT_TRUE(l->anchorPointNode(0)->isVisible());
    EXPECT_EQ(l->anchorPointNode(0)->pos(), QPointF(10, 10));
    EXPECT_EQ(l->anchorPointNode(1)->pixmap().toImage(),
              settings->selectedAnchorPointShape().pixmap().toImage());
    // There is a marker for a third anchor even though only two are set; it exists but stays
    // hidden.
    EXPECT_FALSE(l->anchorPointNode(2)->isVisible());
    EXPECT_FALSE(l->vertexNode(0)->isVisible());

    l->setBindingMode(1);
    l->setSelectedEdgeVertex(3);
    l->modify();
    // Edge 3 joins vertex 3 at (0, 50) to vertex 0 at (0, 0), and its marker sits halfway, at (0,
    // 25).
    EXPECT_EQ(l->edgeVertexNode(3)->pos(), QPointF(0, 25));
    EXPECT_EQ(l->edgeVertexNode(3)->pixmap().toImage(),
              settings->selectedEdgeVertexShape().pixmap().toImage());
    EXPECT_EQ(l->edgeVertexNode(0)->pixmap().toImage(),
              settings->edgeVertexShape().pixmap().toImage());
    EXPECT_FALSE(l->anchorPointNode(0)->isVisible());

    l->setAnchorPoints({ { 10, 10 }, { 20, 20 }, { 500, 500 } });
    l->modify();
    // The third anchor at (500, 500) is far off the image, yet the rectangle is the one taken
    // before any marker was shown.
    EXPECT_EQ(l->boundingRect(), bounds);

    l->setBindingMode(0);
    l->modify();
    // The anchor markers were already hidden by mode 1, so only the two groups that mode 1 had
    // shown are checked.
    EXPECT_FALSE(l->vertexNode(0)->isVisible());
    EXPECT_FALSE(l->edgeVertexNode(0)->isVisible());
}

// Two ids are in play: id names the database record, while basemap(id)->id() names the map object
// made from it. Reverting replaces the map object but not the record.
TEST_F(MVBasemapTest, EditsAreFoundSavedExactlyAndReverted)
{
    const int id = addRecord("map", unitRect, { { 10, 10 } });
    ASSERT_TRUE(basemap(id));
    EXPECT_FALSE(MVBasemapObject::isModified());

    // Name, visibility and initial rectangle do not count.
    basemap(id)->setInitRect(QRectF(1, 2, 3, 4));
    layer(id)->setVisible(false);
    EXPECT_FALSE(MVBasemapObject::isModified());
    layer(id)->setVisible(true);

    const struct
    {
        const char *name;
        std::function<void(MVBasemapLayer *)> change;
    } changes[] = {
        { "vertex",
          [](MVBasemapLayer *l) {
              QVector<QPointF> v = l->vertexes();
              // A change of 1e-9 on 100 is far below the three decimals shown in the page's tables
              // and must still count as an edit.
              v[2].rx() += 1e-9;
              l->setVertexes(v);
          } },
        { "anchor point",
          [](MVBasemapLayer *l) {
              l->setAnchorPoints({ { 10, 10 + 1e-9 } });
          } },
        { "anchor added",
          [](MVBasemapLayer *l) {
              l->setAnchorPoints({ { 10, 10 }, { 5, 5 } });
          } },
    };
    // Putting the old values back must clear the modified state. That holds only if the points are
    // compared with the stored ones, and would fail with a flag that is set on each change.
    for (const auto &c : changes) {
        const QVector<QPointF> vertexes = layer(id)->vertexes();
        const QVector<QPointF> anchors = layer(id)->anchorPoints();
        c.change(layer(id));
        EXPECT_TRUE(MVBasemapObject::isModified()) << c.name;
        layer(id)->setVertexes(vertexes);
        layer(id)->setAnchorPoints(anchors);
        EXPECT_FALSE(MVBasemapObject::isModified()) << c.name;
    }

    // A map object without a record, and a record without a map object.
    MVObject *loose = MVObjectManager::instance()->createObject(MVNameSpace::BasemapObject, -1);
    ASSERT_TRUE(loose);
    EXPECT_TRUE(MVBasemapObject::isModified());
    // The loose object goes first, so that the next check can be true only because of the record
    // that has lost its map object.
    MVObjectManager::instance()->removeObject(loose->id());
    const int oldId = basemap(id)->id();
    MVObjectManager::instance()->removeObject(oldId);
    EXPECT_TRUE(MVBasemapObject::isModified());
    // Reverting also rebuilds a map object that is gone. As the new one has another id, the tests
    // fetch basemap(id) and layer(id) again afterwards and do not hold on to earlier pointers.
    MVBasemapObject::revertAll();
    ASSERT_TRUE(basemap(id));
    EXPECT_NE(basemap(id)->id(), oldId);
    EXPECT_FALSE(MVBasemapObject::isModified());

    // Values that a rounding store would lose come back exactly.
    const QVector<QPointF> exact(
        { { -7012345.678901, 1e-300 }, { 100, 1e-300 }, { 100, 50 }, { -7012345.678901, 50 } });
    const QVector<QPointF> exactAnchors({ { 1e-300, -7012345.678901 } });
    layer(id)->setVertexes(exact);
    layer(id)->setAnchorPoints(exactAnchors);
    ASSERT_TRUE(MVBasemapObject::isModified());
    MVBasemapObject::save();
    EXPECT_FALSE(MVBasemapObject::isModified());
    // Read from the record and not from the layer, which would hold the new points even if nothing
    // had been saved.
    auto *stored = static_cast<DBBasemap *>(manager->object(id)->dbObject());
    EXPECT_EQ(stored->vertexes(), exact);

    // Reverting after a move restores what was saved; the object gets a new id.
    const int savedId = basemap(id)->id();
    layer(id)->setVertexes(translated(exact, { 5, 5 }));
    MVBasemapObject::revertAll();
    ASSERT_TRUE(basemap(id));
    EXPECT_NE(basemap(id)->id(), savedId);
    const QVector<QPointF> reverted = layer(id)->vertexes();
    ASSERT_EQ(reverted.size(), 4);
    // Compared as plain numbers because the equality of QPointF is fuzzy: it would take 1e-300 for
    // 0, and a lost value would go unnoticed.
    EXPECT_EQ(reverted.at(0).x(), -7012345.678901);
    EXPECT_EQ(reverted.at(0).y(), 1e-300);
    EXPECT_EQ(layer(id)->anchorPoints().value(0).x(), 1e-300);
}

// The basemap paths of the window's question: Save writes, Discard reverts, Cancel keeps the
// edits and the mode.
TEST_F(MVBasemapTest, LeavingTheModeAsksAndCancelKeepsEverything)
{
    const int id = addRecord("map", unitRect);
    showOn(QRectF(-50, -50, 200, 150));
    edit(id, 1);
    ASSERT_TRUE(isActive(3));
    const struct
    {
        QMessageBox::StandardButton answer;
        bool stays;
        QPointF stored;
    } cases[] = {
        { QMessageBox::Cancel, true, { 0, 0 } },
        { QMessageBox::Discard, false, { 0, 0 } },
        { QMessageBox::Save, false, { 7, 3 } },
    };
    // The cases build on each other. Cancel leaves the mode on with vertex 0 at (7, 3); Discard
    // then puts it back to (0, 0) and ends the mode; the last round enters the mode again and
    // stores (7, 3).
    for (const auto &c : cases) {
        if (!action("Edit Basemaps")->isChecked())
            edit(id, 1);
        QVector<QPointF> v = layer(id)->vertexes();
        v[0] = { 7, 3 };
        layer(id)->setVertexes(v);
        // Set before the action is unchecked, because the question is asked within that call.
        prompter.answers = { c.answer };
        action("Edit Basemaps")->setChecked(false);
        EXPECT_EQ(prompter.boxes.last().text,
                  "Basemaps has been edited. Press Save to save basemaps, Discard to drop the "
                  "edits or Cancel to go on editing.");
        EXPECT_EQ(action("Edit Basemaps")->isChecked(), c.stays);
        EXPECT_EQ(isActive(3), c.stays);
        auto *stored = static_cast<DBBasemap *>(manager->object(id)->dbObject());
        EXPECT_EQ(stored->vertexes().value(0), c.stored);
        // Only Discard changes the layer. After Cancel and after Save it still shows the edited
        // corner, which differs from the stored one in the Cancel case alone.
        EXPECT_EQ(layer(id)->vertexes().value(0),
                  c.answer == QMessageBox::Discard ? QPointF(0, 0) : QPointF(7, 3));
        if (c.stays) {
            EXPECT_EQ(window()->objectView()->currentObjectId(), basemap(id)->id());
        }
    }
}

// The store refuses the basemaps: the mode and the edits stay, unsaved, and the box says why;
// the next save goes through. Edited vertexes are asked about first, a hidden basemap is not.
TEST_F(MVBasemapTest, ARefusedSaveKeepsTheModeAndTheEdits)
{
    const int id = addRecord("map", unitRect);
    showOn(QRectF(-50, -50, 200, 150));
    auto *stored = static_cast<DBBasemap *>(manager->object(id)->dbObject());
    const struct
    {
        const char *what;
        std::function<void()> change;
        std::function<bool()> saved;
        // How many questions come before the saving starts. The moved vertex counts as an edit and
        // is asked about; visibility is not part of isModified(), so hiding is saved without a
        // question.
        int questions;
    } cases[] = {
        { "vertex moved",
          [this, id] {
              QVector<QPointF> v = layer(id)->vertexes();
              v[0] = { 7, 3 };
              layer(id)->setVertexes(v);
          },
          [stored] { return stored->vertexes().value(0) == QPointF(7, 3); }, 1 },
        { "hidden", [this, id] { layer(id)->setVisible(false); },
          [stored] { return !stored->isVisible(); }, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        edit(id, 1);
        c.change();
        // Switched on only after the mode is entered and the change made, so that leaving the mode
        // is the step that fails.
        store->refuseUpdates = true;
        prompter.boxes.clear();
        prompter.answers = { QMessageBox::Save };
        action("Edit Basemaps")->setChecked(false);
        // One box more than the questions, for the error: two for the moved vertex, one for the
        // hidden basemap.
        ASSERT_EQ(prompter.boxes.size(), c.questions + 1);
        EXPECT_EQ(prompter.boxes.last().text, "Basemaps could not be saved: updates refused");
        EXPECT_TRUE(action("Edit Basemaps")->isChecked());
        EXPECT_TRUE(isActive(3));
        EXPECT_FALSE(c.saved());
        // The hidden basemap does not report an edit even now, when its state is unsaved. The mode
        // must stay on because the save failed, not because isModified() is true.
        EXPECT_EQ(MVBasemapObject::isModified(), c.questions > 0);

        store->refuseUpdates = false;
        prompter.boxes.clear();
        prompter.answers = { QMessageBox::Save };
        action("Edit Basemaps")->setChecked(false);
        // The second attempt needs no new edit: what was kept after the refusal is saved, and no
        // error box follows.
        EXPECT_EQ(prompter.boxes.size(), c.questions);
        EXPECT_FALSE(isActive(3));
        EXPECT_TRUE(c.saved());
    }
}

TEST_F(MVBasemapTest, AnchorTableFitsOrRefusesAndRestores)
{
    const int id = addRecord("map", unitRect, { { 0, 0 }, { 10, 10 } });
    // Wide enough for the 200 x 100 outline of the first fit, and still the limit that the second
    // refusal runs into.
    window()->scene()->setSceneRect(-1000, -1000, 2000, 2000);
    edit(id, 2);
    controller()->showSettings(window()->settingsStack());
    QTableWidget *anchors = table("tableWidgetAnchorPoints");
    ASSERT_TRUE(anchors);
    EXPECT_EQ(anchors->item(1, 0)->text(), QStringLiteral("%L1").arg(10.0, 0, 'f', 3));
    // The table has a row for the third anchor as well. Without an anchor its cells have no flags,
    // so they can be neither selected nor edited.
    EXPECT_EQ(anchors->item(2, 0)->flags(), Qt::NoItemFlags);

    // Two anchors doubled about the first: a similarity, (100, 0) to (200, 0).
    typeRow(anchors, 1, { 20, 20 });
    controller()->tableAnchorPointsDataChanged();
    expectPolygon(layer(id)->vertexes(), { { 0, 0 }, { 200, 0 }, { 200, 100 }, { 0, 100 } });
    EXPECT_TRUE(prompter.boxes.isEmpty());

    // Typing (0, 0) makes both anchors meet, which leaves no similarity. Typing (400, 400)
    // stretches the distance from (20, 20) twentyfold, so the 200 x 100 image would become 4000 x
    // 2000 in a scene that ends at 1000.
    const struct
    {
        const char *name;
        QPointF typed;
    } refusals[] = {
        { "onto the other anchor", { 0, 0 } },
        { "beyond the scene", { 400, 400 } },
    };
    for (const auto &r : refusals) {
        const QVector<QPointF> before = layer(id)->vertexes();
        typeRow(anchors, 1, r.typed);
        controller()->tableAnchorPointsDataChanged();
        EXPECT_EQ(layer(id)->vertexes(), before) << r.name;
        // A refusal has to undo the typed text too; otherwise the table would show an anchor the
        // layer does not have.
        EXPECT_EQ(anchors->item(1, 0)->text(), QStringLiteral("%L1").arg(20.0, 0, 'f', 3))
            << r.name;
        ASSERT_FALSE(prompter.boxes.isEmpty()) << r.name;
        // Taking the box out of the list makes the next refusal show a box of its own.
        EXPECT_EQ(prompter.boxes.takeLast().text, "Cannot apply linking") << r.name;
    }

    // A vertex table that crosses itself is refused; anchors never move with vertex edits.
    controller()->setBindingMode(1);
    QTableWidget *vertexes = table("tableWidgetVertexes");
    const QVector<QPointF> before = layer(id)->vertexes();
    // Rows 1 and 3 are exchanged before the slot runs once. The typed outline is (0, 0), (0, 100),
    // (200, 100), (200, 0), which runs clockwise where the present one runs anticlockwise.
    typeRow(vertexes, 1, { 0, 100 });
    typeRow(vertexes, 3, { 200, 0 });
    controller()->tableVertexesDataChanged();
    EXPECT_EQ(layer(id)->vertexes(), before);
    EXPECT_EQ(prompter.boxes.takeLast().text, "Cannot apply linking");
    typeRow(vertexes, 2, { 300, 100 });
    controller()->tableVertexesDataChanged();
    // Vertex 2 moves from (200, 100) to (300, 100), which keeps the outline convex, so this edit
    // is accepted.
    EXPECT_EQ(layer(id)->vertexes().value(2), QPointF(300, 100));
    EXPECT_EQ(layer(id)->anchorPoints(), QVector<QPointF>({ { 0, 0 }, { 20, 20 } }));
}

TEST_F(MVBasemapTest, InitialSizeCentresTheImageUprightAndPullsAnchorsIn)
{
    // A rotated square around (50, 50) with an anchor near one corner.
    const int id =
        addRecord("map", { { 50, 0 }, { 100, 50 }, { 50, 100 }, { 0, 50 } }, { { 50, 5 } });
    // Only the size of this rectangle shows in the result. The image keeps its centre (50, 50) and
    // becomes 40 wide and 20 high, from (30, 40) to (70, 60). The anchor at (50, 5) is then below
    // it and moves up to the nearest edge, at (50, 40).
    basemap(id)->setInitRect(QRectF(0, 0, 40, 20));
    edit(id, 1);
    controller()->buttonInitialSizeClicked();
    EXPECT_EQ(layer(id)->vertexes(),
              QVector<QPointF>({ { 30, 40 }, { 70, 40 }, { 70, 60 }, { 30, 60 } }));
    EXPECT_EQ(layer(id)->anchorPoints(), QVector<QPointF>({ { 50, 40 } }));
}

TEST_F(MVBasemapTest, PageStateHintAndApplyToAll)
{
    EXPECT_EQ(MVBasemapWidgetController::hintText(),
              "Manual binding: use MB1 to move/resize basemap. Fine binding: double MB1 to add "
              "anchor point, Ctrl+MB1 to remove anchor point, use MB1/Shift+MB1 on anchor point "
              "to drag point/basemap.");
    const int first = addRecord("first", unitRect);
    edit(first, 1);
    controller()->showSettings(window()->settingsStack());
    auto *applyTo = controller()->page()->findChild<QPushButton *>("pushButtonApplyTo2");
    // With a single basemap there is nothing to apply the settings to; the button is enabled once
    // a second one exists.
    EXPECT_FALSE(applyTo->isEnabled());
    const int second = addRecord("second", translated(unitRect, { 200, 0 }));
    window()->objectView()->setCurrentObject(basemap(first)->id());
    EXPECT_TRUE(applyTo->isEnabled());

    QDomDocument document;
    QDomElement element = document.createElement("Controller");
    // The binding mode is stored under the name highlightMode. The name ending in 2 belongs to the
    // box on the fine binding page; the manual page's box is left out here on purpose of the check
    // below, where it is written as 0.
    element.setAttribute("highlightMode", 2);
    element.setAttribute("applyToAllObjects2", 1);
    controller()->readWidgetSettings(element);
    EXPECT_EQ(controller()->bindingMode(), 2);
    // Reading the page's settings passes the mode on to the layers, including that of a basemap
    // which is not the current one.
    EXPECT_EQ(layer(second)->bindingMode(), 2);
    // Once the page's box applies changes to all basemaps, its separate button is hidden.
    EXPECT_TRUE(applyTo->isHidden());
    QDomElement written = document.createElement("Controller");
    controller()->writeWidgetSettings(written);
    EXPECT_EQ(written.attribute("highlightMode"), "2");
    EXPECT_EQ(written.attribute("applyToAllObjects"), "0");
    EXPECT_EQ(written.attribute("applyToAllObjects2"), "1");

    // Fine binding: only the fine page's box gives the colours to every basemap.
    controller()
        ->page()
        ->findChild<ComboColorBox *>("comboBoxAnchorPointColor")
        ->setColor(Qt::green);
    // Mode 2 is active and its box is ticked, so the colour also reaches the second basemap,
    // although the first is the current one.
    controller()->applySettings();
    EXPECT_EQ(basemap(second)->basemapSettings()->selectedAnchorPointShape().pen().color(),
              QColor(Qt::green));
    // Each mode goes by its own box. The manual page's box is off, so the magenta set below stays
    // with the current basemap.
    controller()->setBindingMode(1);
    controller()->page()->findChild<ComboColorBox *>("comboBoxVertexColor")->setColor(Qt::magenta);
    controller()->applySettings();
    EXPECT_EQ(basemap(first)->basemapSettings()->vertexShape().color(), QColor(Qt::magenta));
    EXPECT_NE(basemap(second)->basemapSettings()->vertexShape().color(), QColor(Qt::magenta));
}

namespace {

// The edit mode on the real viewport: a basemap on (0, 0)-(100, 50), the view round it and a
// scene rectangle just larger, so drags can reach its border.
class MVBasemapModeTest : public MVBasemapTest
{
protected:
    // The view is shown before the mode is entered, because the mouse helpers turn scene points
    // into viewport pixels. A failed ASSERT in SetUp() makes googletest skip the test body, so the
    // tests can use layer(id) without checking it.
    void SetUp() override
    {
        MVBasemapTest::SetUp();
        id = addRecord("map", unitRect);
        ASSERT_TRUE(layer(id));
        showOn(QRectF(-30, -30, 160, 110));
        window()->scene()->setSceneRect(-20, -20, 140, 90);
        edit(id, 1);
        ASSERT_TRUE(isActive(3));
    }
    // Where a click at the point lands: the scene point of its pixel.
    QPointF snapped(const QPointF &p)
    {
        // Mouse events carry whole pixels, so a drag to (105, 5) ends at a slightly different
        // scene point. Comparing with this value needs no tolerance.
        return MVObjectManager::instance()->view()->mapToScene(viewportPoint(p));
    }
    QVector<QPointF> snapped(const QVector<QPointF> &points)
    {
        QVector<QPointF> list;
        for (const QPointF &p : points)
            list.append(snapped(p));
        return list;
    }
    // The scene size of a device pixel.
    double pixel() { return pixelsRight({ 0, 0 }, 1).x() - pixelsRight({ 0, 0 }, 0).x(); }
    // A scene point d device pixels right of the given one.
    QPointF pixelsRight(const QPointF &p, int d)
    {
        // The offset is added after mapping to the viewport, so it is d pixels at whatever zoom
        // the view has.
        return MVObjectManager::instance()->view()->mapToScene(viewportPoint(p) + QPoint(d, 0));
    }
    void doubleClick(const QPointF &p)
    {
        // The sequence Qt delivers for a double click. The first press and release act as a single
        // click, so they can already change the selection before the double click arrives.
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, p);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, p);
        mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, p);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, p);
    }

    // The database record's id, as layer() and basemap() expect it, not that of the map object.
    int id = -1;
};

} // namespace

TEST_F(MVBasemapModeTest, ManualDragsClampToTheSceneAndStayConvex)
{
    layer(id)->setAnchorPoints({ { 95, 45 } });
    // The cases run on one basemap, each starting from the outline the one before left. In the
    // second, (20, 10) gives 20/100 + 10/50 = 0.4, below 1, so it is on vertex 0's side of the
    // line from (100, 0) to (0, 50). In the third, the drag asks for 40 to the left, but the
    // scene's edge at -20 allows 20, and the anchor goes from x = 95 to 75.
    const struct
    {
        const char *name;
        QPointF from;
        QPointF to;
        QVector<QPointF> vertexes;
        QVector<QPointF> anchors;
    } cases[] = {
        // Past the scene's corner: pinned to it; the anchor left outside is pulled onto the edge.
        { "vertex past the border",
          { 100, 50 },
          { 500, 500 },
          { { 0, 0 }, { 100, 0 }, { 120, 70 }, { 0, 50 } },
          { { 95, 45 } } },
        // Vertex 2 across the diagonal would make the outline concave: it stays.
        { "vertex into a concave outline",
          { 120, 70 },
          { 20, 10 },
          { { 0, 0 }, { 100, 0 }, { 120, 70 }, { 0, 50 } },
          { { 95, 45 } } },
        // The image against the left border moves only as far as it allows; anchors move with it.
        { "image against the border",
          { 50, 25 },
          { 10, 25 },
          { { -20, 0 }, { 80, 0 }, { 100, 70 }, { -20, 50 } },
          { { 75, 45 } } },
    };
    for (const auto &c : cases) {
        drag(c.from, c.to);
        expectPolygon(layer(id)->vertexes(), c.vertexes, c.name);
        expectPolygon(layer(id)->anchorPoints(), c.anchors, c.name);
    }
    // A vertex drag that leaves the anchor outside pulls it onto the new outline.
    drag({ 100, 70 }, { 60, 50 });
    // The right edge now runs from (80, 0) to about (60, 50). At y = 45 it is near x = 62, so the
    // anchor at x = 75 had been left outside.
    EXPECT_TRUE(polygonContainsPoint(layer(id)->vertexes(), layer(id)->anchorPoints().value(0)));
    EXPECT_NE(layer(id)->anchorPoints().value(0), QPointF(75, 45));
}

TEST_F(MVBasemapModeTest, MarkersAreHitWithinEightPixelsAtAnyZoom)
{
    for (double zoom : { 1.0, 4.0 }) {
        // The view covers four times the length in the second round, so a pixel is four times as
        // large in scene units. A reach given in scene units would fail one of the two rounds.
        MVObjectManager::instance()->view()->setViewRect(
            QRectF(-30 * zoom, -30 * zoom, 160 * zoom, 110 * zoom), Qt::KeepAspectRatio, false);
        QCoreApplication::processEvents();
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, pixelsRight({ 100, 0 }, 7));
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, pixelsRight({ 100, 0 }, 7));
        EXPECT_EQ(layer(id)->selectedVertex(), 1) << zoom;
        // Nine pixels off, outside the image: nothing.
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, pixelsRight({ 100, 0 }, 9));
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, pixelsRight({ 100, 0 }, 9));
        // Pressing where there is no marker clears the selection, so the next round starts without
        // the one made here. The offset goes to the right because the image ends at x = 100.
        EXPECT_EQ(layer(id)->selectedVertex(), -1) << zoom;
    }
}

TEST_F(MVBasemapModeTest, HigherInteriorWinsAndHiddenBasemapsAreNotSearched)
{
    // A second basemap on top covers the first one's vertex 1 at (100, 0).
    const int top = addRecord("top", { { 80, -10 }, { 115, -10 }, { 115, 20 }, { 80, 20 } });
    ASSERT_TRUE(layer(top));
    layer(top)->setZValue(layer(id)->zValue() + 1);
    controller()->setBindingMode(1);
    // Close in, so that only the lower basemap's vertex is under the pointer.
    MVObjectManager::instance()->view()->setViewRect(QRectF(70, -20, 50, 40), Qt::KeepAspectRatio,
                                                     false);
    QCoreApplication::processEvents();
    // The pointer at (100, 0) is on the lower basemap's vertex 1 and inside the upper image, away
    // from the upper one's own markers. The upper image must take the drag even though a marker
    // lies below it.
    const QVector<QPointF> lower = layer(id)->vertexes();
    drag({ 100, 0 }, { 105, 5 });
    EXPECT_EQ(layer(id)->vertexes(), lower);
    // The image moves by the difference of two pixel positions, press and release, and each of
    // them is rounded, hence the tolerance of two pixels.
    expectPolygon(layer(top)->vertexes(), { { 85, -5 }, { 120, -5 }, { 120, 25 }, { 85, 25 } },
                  "top", 2 * pixel());
    layer(top)->setVisible(false);
    drag({ 100, 0 }, { 105, 5 });
    // With the upper basemap hidden, the same drag reaches the vertex underneath, which ends
    // exactly where the button is released.
    EXPECT_EQ(layer(id)->vertexes().value(1), snapped(QPointF(105, 5)));
}

TEST_F(MVBasemapModeTest, AnchorPointsAreAddedSelectedRemovedAndDragged)
{
    controller()->setBindingMode(2);
    // The signal is given as text, so a wrong signature would compile and only show as a missing
    // connection when the test runs.
    QSignalSpy changed(MVEditMode::mode(3)->handler(),
                       SIGNAL(basemapAnchorPointsChanged(MVBasemapLayer *)));
    for (const QPointF &p : { QPointF(10, 10), QPointF(90, 10), QPointF(50, 40) })
        doubleClick(p);
    // The points keep the order of the clicks, and the newest is the selected one. The count of
    // three signals below means that the plain clicks within the double clicks do not report a
    // change.
    EXPECT_EQ(layer(id)->anchorPoints(), snapped({ { 10, 10 }, { 90, 10 }, { 50, 40 } }));
    EXPECT_EQ(layer(id)->selectedAnchorPoint(), 2);
    EXPECT_EQ(changed.count(), 3);
    // A fourth goes nowhere: the only basemap under the pointer is full.
    doubleClick({ 30, 30 });
    EXPECT_EQ(layer(id)->anchorPoints().size(), 3);

    // Ctrl on point 0 while 2 is selected: the former point 2 stays selected as 1. (The press
    // before the last double click cleared the selection.)
    layer(id)->setSelectedAnchorPoint(2);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, { 10, 10 }, Qt::ControlModifier);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, { 10, 10 }, Qt::ControlModifier);
    // Removing point 0 moves the others down by one, so a selection held as an index has to move
    // with them, from 2 to 1.
    EXPECT_EQ(layer(id)->anchorPoints(), snapped({ { 90, 10 }, { 50, 40 } }));
    EXPECT_EQ(layer(id)->selectedAnchorPoint(), 1);

    // Ctrl+Shift drags the point alone, kept inside the image.
    const QVector<QPointF> vertexes = layer(id)->vertexes();
    drag({ 90, 10 }, { 300, 10 }, Qt::ControlModifier | Qt::ShiftModifier);
    // The target at x = 300 is right of the image, so x stops at the edge, 100, while y is that of
    // the pixel where the button was released.
    EXPECT_EQ(layer(id)->anchorPoints().value(0), QPointF(100, snapped(QPointF(300, 10)).y()));
    EXPECT_EQ(layer(id)->vertexes(), vertexes);

    // Shift drags the image through the two points: a similarity about the other point.
    window()->scene()->setSceneRect(-1000, -1000, 2000, 2000);
    // The second anchor turns about the first from (50, 0) to (0, 50), a quarter turn with no
    // change of size. So (100, 0) goes to (0, 100) and (100, 50) to (-50, 100), which is why the
    // scene was widened first.
    layer(id)->setAnchorPoints({ { 0, 0 }, snapped(QPointF(50, 0)) });
    drag({ 50, 0 }, { 0, 50 }, Qt::ShiftModifier);
    // The corners are about twice as far from the fixed point as the dragged anchor, so its
    // rounding to a pixel is doubled there. The anchor itself is checked without that allowance.
    expectPolygon(layer(id)->vertexes(), { { 0, 0 }, { 0, 100 }, { -50, 100 }, { -50, 0 } },
                  "shift drag", 4 * pixel());
    expectPolygon(layer(id)->anchorPoints(), { { 0, 0 }, snapped(QPointF(0, 50)) });
    EXPECT_TRUE(convexQuad(layer(id)->vertexes()));

    // Right click, then "Remove" in the popup.
    bool offered = false;
    // Armed before the click, because the popup is open while the click is being handled; a timer
    // started after it would come too late. The flag shows that the menu was really seen.
    QTimer::singleShot(0, [&] {
        for (QMenu *menu : MVObjectManager::instance()->view()->findChildren<QMenu *>()) {
            // The view can own other menus that are not open, and a key sent to one of them would
            // prove nothing.
            if (!menu->isVisible())
                continue;
            offered = menu->actions().value(0)->text() == "Remove";
            menu->setActiveAction(menu->actions().value(0));
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    mouse(QEvent::MouseButtonPress, Qt::RightButton, { 0, 50 });
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, { 0, 50 });
    EXPECT_TRUE(offered);
    EXPECT_EQ(layer(id)->anchorPoints(), QVector<QPointF>({ { 0, 0 } }));
}

TEST_F(MVBasemapModeTest, CursorsFollowWhatIsUnderThePointer)
{
    // In turn: a vertex, the middle of an edge, the inside of the image, and a point outside the
    // image but still within the scene.
    const struct
    {
        QPointF at;
        Qt::CursorShape cursor;
    } cases[] = {
        { { 0, 0 }, Qt::OpenHandCursor },
        { { 50, 0 }, Qt::OpenHandCursor },
        { { 30, 30 }, Qt::SizeAllCursor },
        { { 115, 65 }, Qt::ArrowCursor },
    };
    for (const auto &c : cases) {
        mouse(QEvent::MouseMove, Qt::NoButton, c.at);
        EXPECT_EQ(viewport()->cursor().shape(), c.cursor) << c.at.x() << " " << c.at.y();
    }
    // The closed hand lasts only while the button is down; on release the cursor goes back to that
    // of the marker below it.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, { 0, 0 });
    EXPECT_EQ(viewport()->cursor().shape(), Qt::ClosedHandCursor);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, { 0, 0 });
    EXPECT_EQ(viewport()->cursor().shape(), Qt::OpenHandCursor);
}

// A new basemap lies under the other layers: the first one takes its group to the bottom of the
// layers tree; later ones join the group where it stands, first in it, also where the user
// moved it.
TEST_F(MVBasemapTest, AnAddedBasemapLiesUnderTheOtherLayers)
{
    const QString imageFile = dir.filePath("scan.png");
    ASSERT_TRUE(quadrantImage(QSize(40, 20)).save(imageFile));
    QString name;
    // The handler holds name by reference, so each call of add() only sets the variable before it
    // triggers the command. The file name must be in the prompter before the browse button is
    // clicked. Dialogs of another type are left alone by the handler.
    answerDialogs(QDialog::Accepted, [&](QDialog *dialog) {
        if (auto *files = dynamic_cast<MVSelectFileDialog *>(dialog)) {
            prompter.openFile = imageFile;
            files->findChild<QPushButton *>("pushButtonBrowse")->click();
            files->findChild<QLineEdit *>("lineEditObjectName")->setText(name);
        }
    });
    showOn(QRectF(0, 0, 1000, 1000));
    MVObjectManager *objects = MVObjectManager::instance();
    auto *tree = window()->objectView()->findChild<QTreeWidget *>("pTreeWidget");
    // Runs the command and looks the new object up by its name. Null means that no basemap of that
    // name appeared, which the ASSERT_TRUE around each call catches.
    const auto add = [&](const QString &added) {
        name = added;
        action("Basemap...")->trigger();
        for (MVObject *object : objects->objects(MVNameSpace::BasemapObject)) {
            if (object->name() == added)
                return object;
        }
        return static_cast<MVObject *>(nullptr);
    };
    // The stacking order from the top, basemaps as "B".
    const auto stack = [objects] {
        // Types that are kept topmost are left out, so the end of the list is the bottom of the
        // ordinary layers and the first entry the top of them.
        QList<MVObject *> layers;
        for (MVObject *object : objects->objects(MVNameSpace::AllObjectsMask)) {
            if (!MVNameSpace::isTopmostObjectType(object->type()))
                layers << object;
        }
        std::sort(layers.begin(), layers.end(), [](MVObject *a, MVObject *b) {
            return a->layer()->zValue() > b->layer()->zValue();
        });
        QStringList names;
        for (MVObject *object : layers)
            names << (object->type() == MVNameSpace::BasemapObject ? "B:" + object->name()
                                                                   : object->name());
        return names;
    };

    ASSERT_EQ(basemapGroupRow(), 1);
    ASSERT_TRUE(add("first"));
    // The group leaves row 1 for the last row. Both the tree and the z values are checked, since
    // the order shown and the order drawn must agree.
    EXPECT_EQ(basemapGroupRow(), tree->topLevelItemCount() - 1);
    EXPECT_TRUE(stack().last() == "B:first") << qPrintable(stack().join(", "));
    ASSERT_TRUE(add("second"));
    EXPECT_EQ(basemapGroupRow(), tree->topLevelItemCount() - 1);
    // The newer basemap comes first within the group, so it lies above the older one while both
    // stay below the other layers.
    EXPECT_EQ(stack().mid(stack().size() - 2), QStringList({ "B:second", "B:first" }));

    // Moved to the top by the user, the group stays there.
    raiseBasemapGroup();
    ASSERT_EQ(basemapGroupRow(), 0);
    ASSERT_TRUE(add("third"));
    EXPECT_EQ(basemapGroupRow(), 0);
    EXPECT_EQ(stack().mid(0, 3), QStringList({ "B:third", "B:second", "B:first" }));
}

// A basemap the project gains outside the command (another window or user) lies under the data
// as well; the order the user gave the tree comes back with the project.
TEST_F(MVBasemapTest, ABasemapFromElsewhereLiesUnderTheDataAndTheStoredOrderStays)
{
    showOn(QRectF(0, 0, 1000, 1000));
    // Counted before the record is added; the check further down expects the group in this same
    // row, so the tree must not have grown.
    const int last = window()->objectView()->findChild<QTreeWidget *>("pTreeWidget")
                         ->topLevelItemCount() - 1;
    ASSERT_EQ(basemapGroupRow(), 1);
    ASSERT_GE(addRecord("scan", unitRect), 0);
    EXPECT_EQ(basemapGroupRow(), last);

    // Row 0 is neither the starting row nor the one a new basemap gives the group, so finding it
    // again after reopening shows that the stored order was used.
    raiseBasemapGroup();
    ASSERT_EQ(basemapGroupRow(), 0);
    closeProject(project);
    manager->setCurrentProjectId(project);
    manager->openObject(project);
    ASSERT_EQ(MVObjectManager::instance()->objects(MVNameSpace::BasemapObject).size(), 1);
    EXPECT_EQ(basemapGroupRow(), 0);
}

// In the window: "Basemap..." adds it, two typed anchors fit it, leaving the mode saves it, and
// the project opened again shows it where it was fitted.
TEST_F(MVBasemapTest, AddedFittedSavedAndReopenedKeepsItsVertexes)
{
    const QString imageFile = dir.filePath("scan.png");
    ASSERT_TRUE(quadrantImage(QSize(400, 200)).save(imageFile));
    answerDialogs(QDialog::Accepted, [&](QDialog *dialog) {
        if (auto *files = dynamic_cast<MVSelectFileDialog *>(dialog)) {
            prompter.openFile = imageFile;
            files->findChild<QPushButton *>("pushButtonBrowse")->click();
        }
    });
    showOn(QRectF(0, 0, 1000, 1000));
    // The fit is refused when the image would leave the scene, so the scene is made far larger
    // than the image can become.
    window()->scene()->setSceneRect(-1e6, -1e6, 2e6, 2e6);
    action("Basemap...")->trigger();
    const QList<MVObject *> objects =
        MVObjectManager::instance()->objects(MVNameSpace::BasemapObject);
    ASSERT_EQ(objects.size(), 1);
    auto *added = static_cast<MVBasemapObject *>(objects.first());
    // The map object's parent id is the record's id. It is kept because the map object is
    // destroyed on closing, while the record can be opened again by this number.
    const int record = added->parentId();
    ASSERT_TRUE(manager->object(record));
    EXPECT_TRUE(action("Edit Basemaps")->isChecked());
    EXPECT_FALSE(added->pixmap().isNull());
    // Adding the basemap turns the edit mode on but leaves no edit pending, so the question later
    // on comes from the fit alone.
    EXPECT_FALSE(MVBasemapObject::isModified());

    // Two anchors on the image's bottom corners, typed onto one grid line (x = 500).
    const QVector<QPointF> v = added->basemapLayer()->vertexes();
    ASSERT_EQ(v.size(), 4);
    // Set on the layer before the page is shown, so that the table has two filled rows to type
    // into.
    added->basemapLayer()->setAnchorPoints({ v.at(0), v.at(1) });
    window()->objectView()->setCurrentObject(added->id());
    controller()->setBindingMode(2);
    controller()->showSettings(window()->settingsStack());
    // Length of the bottom edge. Typing the second anchor this far above the first turns the image
    // by a quarter and keeps its size, apart from the rounding in the table.
    const double side = v.at(1).x() - v.at(0).x();
    QTableWidget *anchors = table("tableWidgetAnchorPoints");
    typeRow(anchors, 0, { 500, 100 });
    typeRow(anchors, 1, { 500, 100 + side });
    controller()->tableAnchorPointsDataChanged();
    EXPECT_TRUE(prompter.boxes.isEmpty());
    const QVector<QPointF> fitted = added->basemapLayer()->vertexes();
    EXPECT_TRUE(convexQuad(fitted));
    // The table keeps three decimals of the typed side.
    expectPolygon(fitted.mid(0, 2), { { 500, 100 }, { 500, 100 + side } }, "fitted", 1e-3);

    prompter.answers = { QMessageBox::Save };
    action("Edit Basemaps")->setChecked(false);
    EXPECT_FALSE(action("Edit Basemaps")->isChecked());
    EXPECT_FALSE(MVBasemapObject::isModified());

    // Closed as the main window closes a project, then read again from the database.
    manager->closeObject(record);
    closeProject(project);
    EXPECT_TRUE(MVObjectManager::instance()->objects(MVNameSpace::BasemapObject).isEmpty());
    // Drops what the manager still has loaded. Without it the vertexes could come from memory and
    // the comparison would say nothing about the database.
    manager->clear();
    manager->setCurrentProjectId(project);
    manager->openObject(project);
    // The record was closed by itself before the project, so here it is opened by itself too.
    manager->openObject(record);
    ASSERT_TRUE(basemap(record));
    // Compared with the fitted outline and not with the typed numbers, so the rounding in the
    // table plays no part.
    EXPECT_EQ(layer(record)->vertexes(), fitted);
}

// The window's settings document keeps the edit mode, the page's binding and each basemap's
// markers: a project opened again comes back editing in fine binding.
TEST_F(MVBasemapTest, TheEditModeAndBindingComeBackWithTheProject)
{
    const int id = addRecord("map", unitRect, { { 10, 10 } });
    showOn(QRectF(-30, -30, 160, 110));
    edit(id, 2);
    // Three colours unlike those of a fresh settings object, so that defaults cannot be mistaken
    // for values read back.
    basemap(id)->basemapSettings()->setColors(Qt::darkGreen, Qt::cyan, Qt::magenta);
    closeProject(project);

    if (action("Edit Basemaps")->isChecked())
        action("Edit Basemaps")->setChecked(false);
    // After closing, the mode, the binding and the colours are set to something else. What is
    // found after opening must therefore come from the stored document and not from objects that
    // stayed alive.
    controller()->setBindingMode(1);
    basemap(id)->basemapSettings()->reset();
    manager->setCurrentProjectId(project);
    manager->openObject(project);

    EXPECT_TRUE(action("Edit Basemaps")->isChecked());
    EXPECT_TRUE(isActive(3));
    EXPECT_EQ(controller()->bindingMode(), 2);
    EXPECT_EQ(layer(id)->bindingMode(), 2);
    EXPECT_TRUE(layer(id)->anchorPointNode(0)->isVisible());
    EXPECT_EQ(basemap(id)->basemapSettings()->vertexShape().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(basemap(id)->basemapSettings()->selectedAnchorPointShape().pen().color(),
              QColor(Qt::magenta));
}

// Typed through the cell's spin box: closing the editor fits the basemap at once. One anchor
// moves the image by its own displacement.
TEST_F(MVBasemapTest, ClosingACellEditorAppliesTheAnchor)
{
    const int id = addRecord("map", unitRect, { { 10, 10 } });
    window()->scene()->setSceneRect(-1000, -1000, 2000, 2000);
    edit(id, 2);
    // A stack of the test's own, so that the page can be shown and the cell editor opened in it.
    QStackedWidget stack;
    controller()->showSettings(&stack);
    stack.show();
    QTableWidget *anchors = table("tableWidgetAnchorPoints");
    anchors->setCurrentCell(0, 0);
    anchors->editItem(anchors->item(0, 0));
    auto *editor = anchors->findChild<QDoubleSpinBox *>();
    ASSERT_TRUE(editor);
    // The same three decimals as in the cell texts, so the editor does not take digits that the
    // table would then drop.
    EXPECT_EQ(editor->decimals(), 3);
    EXPECT_EQ(editor->maximum(), 1e9);
    editor->setValue(15);
    // Setting the value only changes the spin box; Return is what commits it to the table and
    // closes the editor.
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes the editor through a queued call.
    QCoreApplication::processEvents();
    // The anchor goes from (10, 10) to (15, 10), so each corner moves by (5, 0).
    expectPolygon(layer(id)->vertexes(), translated(unitRect, { 5, 0 }));
    EXPECT_EQ(layer(id)->anchorPoints(), QVector<QPointF>({ { 15, 10 } }));
    EXPECT_EQ(anchors->item(0, 0)->text(), QStringLiteral("%L1").arg(15.0, 0, 'f', 3));
    // A widget deletes its children, so the page is taken out and left without a parent before the
    // local stack is destroyed. Otherwise the controller would keep a pointer to a deleted page.
    QWidget *page = stack.currentWidget();
    stack.removeWidget(page);
    page->setParent(nullptr);
}

TEST_F(MVBasemapModeTest, ADoubleClickPassesAFullBasemapAndADismissedMenuRemovesNothing)
{
    // The upper basemap already has its three anchors. The point (60, 30) lies in both images, so
    // the double click must pass the full one and add its anchor to the one below.
    const int top = addRecord("top", { { 20, 10 }, { 80, 10 }, { 80, 40 }, { 20, 40 } },
                              { { 30, 20 }, { 40, 20 }, { 50, 20 } });
    ASSERT_TRUE(layer(top));
    layer(top)->setZValue(layer(id)->zValue() + 1);
    controller()->setBindingMode(2);
    doubleClick({ 60, 30 });
    EXPECT_EQ(layer(top)->anchorPoints().size(), 3);
    EXPECT_EQ(layer(id)->anchorPoints(), QVector<QPointF>({ snapped(QPointF(60, 30)) }));

    // Dismissed: the object is activated, nothing removed.
    window()->objectView()->setCurrentObject(basemap(id)->id());
    QTimer::singleShot(0, [] {
        for (QMenu *menu : MVObjectManager::instance()->view()->findChildren<QMenu *>()) {
            if (menu->isVisible())
                menu->close();
        }
    });
    // On the upper basemap's second anchor, where the popup opens. The timer above closes it
    // without choosing an entry.
    mouse(QEvent::MouseButtonPress, Qt::RightButton, { 40, 20 });
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, { 40, 20 });
    EXPECT_EQ(layer(top)->anchorPoints().size(), 3);
    EXPECT_EQ(window()->objectView()->currentObjectId(), basemap(top)->id());
}
