#include "graphicslayer.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "guinamespace.h"
#include "tddatasetheaderwidget.h"
#include "tdscenecomposer.h"
#include "tickslayer.h"
#include "timerulermarker.h"

#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <gtest/gtest.h>

namespace {

// Picks its cache mode in modify(), as the traces layer does for its wiggles.
class SelfCachingLayer : public GraphicsLayer
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 1000, 500000); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }
    void modify() override
    {
        setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        GraphicsLayer::modify();
    }
};

class SceneComposer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene.setSceneRect(0, 0, 1000, 500000);
        view.setScene(&scene);
        header.setView(&view);
        header.addRuler(QStringLiteral("FFID"));
        header.addRuler(QStringLiteral("CHAN"));
    }

    QList<QGraphicsSimpleTextItem *> names() const
    {
        QList<QGraphicsSimpleTextItem *> found;
        for (QGraphicsItem *item : scene.items())
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                found << text;
        return found;
    }

    GraphicsScene scene;
    GraphicsView view{ false };
    TDDatasetHeaderWidget header;
    TimeRulerMarker time;
    QFont font;
};

} // namespace

// The band holds the trace length's label and the names, plus 5 pixels.
TEST_F(SceneComposer, TheLeftBandFitsTheTimeLabelAlsoWithoutRulers)
{
    const double label = GuiNameSpace::textWidth(QStringLiteral("4.00"), font);
    EXPECT_DOUBLE_EQ(TDSceneComposer::leftBandPixels(nullptr, font, 2000, 2000), label + 5);
    header.setRulerVisible(0, false);
    header.setRulerVisible(1, false);
    EXPECT_DOUBLE_EQ(TDSceneComposer::leftBandPixels(&header, font, 2000, 2000), label + 5);
    header.setHeaderWordName(1, QStringLiteral("A_RATHER_LONG_HEADER_WORD"));
    header.setRulerVisible(1, true);
    QFont bold = font;
    bold.setWeight(75);
    EXPECT_DOUBLE_EQ(TDSceneComposer::leftBandPixels(&header, font, 2000, 2000),
                     GuiNameSpace::textWidth(QStringLiteral("A_RATHER_LONG_HEADER_WORD"), bold)
                         + 5);
}

// With the first of two rulers hidden, the second's row starts half way down the header band.
TEST_F(SceneComposer, AHiddenRulerKeepsItsRow)
{
    header.setRulerVisible(0, false);
    const QRectF before = scene.sceneRect();
    {
        TDSceneComposer composer(&scene, &header, &time, font);
        composer.enlarge(40000, 80);
        EXPECT_EQ(composer.enlargedRect(), QRectF(-80, -40000, 1080, 540000));
        EXPECT_EQ(scene.sceneRect(), composer.enlargedRect());
        const QList<QGraphicsSimpleTextItem *> shown = names();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.at(0)->text(), QStringLiteral("CHAN"));
        EXPECT_EQ(shown.at(0)->pos(), QPointF(-80, -40000 + 20000));
        EXPECT_TRUE(shown.at(0)->flags() & QGraphicsItem::ItemIgnoresTransformations);
    }
    EXPECT_EQ(scene.sceneRect(), before);
    EXPECT_TRUE(scene.items().isEmpty());
}

// Printed tiles: the header only on the top row, the time axis only on the left column.
TEST_F(SceneComposer, TilesShowTheBandsOnTheirEdges)
{
    TDSceneComposer composer(&scene, &header, &time, font);
    composer.enlarge(40000, 80);
    const struct { bool top, left; } cases[] = { { true, true }, { false, true },
                                                 { true, false }, { false, false } };
    for (const auto &c : cases) {
        composer.showTile(QRectF(-80, -40000, 500, 200000), c.top, c.left);
        int headerItems = 0;
        int leftItems = 0;
        for (QGraphicsItem *item : scene.items()) {
            if (!item->isVisible())
                continue;
            auto *band = dynamic_cast<QGraphicsRectItem *>(item);
            auto *ticks = dynamic_cast<TicksLayer *>(item);
            if ((band && band->rect().height() == 40000) || dynamic_cast<QGraphicsSimpleTextItem *>(item)
                || (ticks && ticks->orientation() == 1))
                ++headerItems;
            if ((band && band->rect().width() == 80) || (ticks && ticks->orientation() == 2))
                ++leftItems;
        }
        EXPECT_EQ(headerItems > 0, c.top) << c.top << c.left;
        EXPECT_EQ(leftItems > 0, c.left) << c.top << c.left;
    }
}

// A device cache of an item would be as big as the whole saved image: while the composer lives
// every item draws uncached, also a layer that picks its cache mode when modified.
TEST_F(SceneComposer, ItemsDrawUncachedWhileComposed)
{
    auto *layer = new SelfCachingLayer;
    scene.addItem(layer);
    layer->modify();
    {
        TDSceneComposer composer(&scene, &header, &time, font);
        composer.enlarge(40000, 80);
        EXPECT_EQ(layer->cacheMode(), QGraphicsItem::NoCache);
    }
    EXPECT_EQ(layer->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
}
