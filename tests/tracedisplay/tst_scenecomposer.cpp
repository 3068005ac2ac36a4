#include "computefixtures.h"
#include "graphicslayer.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "guinamespace.h"
#include "tddatasetheaderwidget.h"
#include "tdnamespace.h"
#include "tdscenecomposer.h"
#include "tdtraceset.h"
#include "tickslayer.h"
#include "timerulermarker.h"

#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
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

// In a dense image the header rulers' labels begin right of the rulers' names, as on screen: with
// the names hidden nothing is drawn where they stand, while the labels are there.
TEST_F(SceneComposer, HeaderLabelsKeepClearOfTheRulersNames)
{
    const int traces = 400;
    DatasetTraceList list;
    for (int i = 0; i < traces; ++i)
        list.append(ComputeFixtures::makeTrace({ 0.0f }, 3237 - 25 * (i % 120), i + 1));
    header.setHeaderWordName(0, QStringLiteral("OFFSET"));
    header.setTraces(TDTraceSet(list));
    scene.setSceneRect(0, 0, (traces + 1) * TDNameSpace::TraceSpacing, 500000);
    const QSize sceneSize(400, 300); // about a pixel a trace
    const int headerPx = 60; // two rows of a ruler's height
    const double leftPx = TDSceneComposer::leftBandPixels(&header, font, 2000, 250);
    QImage image(int(sceneSize.width() + leftPx), sceneSize.height() + headerPx,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont bold = font;
    bold.setWeight(75);
    QList<QRect> nameRects;
    {
        const QRectF s = scene.sceneRect();
        TDSceneComposer composer(&scene, &header, &time, font);
        composer.enlarge(s.height() * headerPx / sceneSize.height(),
                         s.width() * leftPx / sceneSize.width());
        const QRectF e = composer.enlargedRect();
        for (QGraphicsSimpleTextItem *name : names()) {
            const QPointF at((name->pos().x() - e.x()) * image.width() / e.width(),
                             (name->pos().y() - e.y()) * image.height() / e.height());
            nameRects << QRectF(at, QSizeF(GuiNameSpace::textWidth(name->text(), bold),
                                           GuiNameSpace::textHeight(name->text(), bold)))
                             .toAlignedRect();
            name->hide();
        }
        QPainter painter(&image);
        scene.render(&painter, QRectF(), QRectF(), Qt::IgnoreAspectRatio);
    }
    const auto inked = [&image](const QRect &rect) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                n += image.rect().contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    };
    ASSERT_EQ(nameRects.size(), 2);
    for (const QRect &rect : qAsConst(nameRects)) {
        EXPECT_EQ(inked(rect), 0) << rect.x() << "," << rect.y();
        EXPECT_GT(inked(QRect(int(leftPx), rect.y(), sceneSize.width(), rect.height())), 0)
            << "labels on the row of " << rect.y();
    }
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
