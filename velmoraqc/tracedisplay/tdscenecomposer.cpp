/*
 * Dresses a graphics scene for rendering as one image or in tiles: white bands along the top and
 * left edges carry the header rulers, their names and a time axis. The constructor adds these as
 * temporary items and turns item caching off, and the destructor takes them out and puts the scene
 * rect and cache modes back. In between, enlarge() makes room for the bands and stores the sizes
 * that showTile() reads, so it has to run first. The scene must outlive the composer.
 */
#include "tdscenecomposer.h"

#include "graphicslayer.h"
#include "graphicsscene.h"
#include "guinamespace.h"
#include "tddatasetheaderrulermarker.h"
#include "tddatasetheaderwidget.h"
#include "tickslayer.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace {
const int HorizontalTicks = 1;
const int VerticalTicks = 2;
// One below TicksZ, so the bands cover the data while ticks and names stay readable on top of
// them.
const qreal BandZ = 2147483646;
const qreal TicksZ = 2147483647;
const double BandMargin = 5.0;

QFont boldFont(QFont font)
{
    font.setWeight(75);
    return font;
}

QGraphicsRectItem *whiteBand()
{
    auto *band = new QGraphicsRectItem;
    band->setBrush(Qt::white);
    band->setPen(Qt::NoPen);
    band->setZValue(BandZ);
    return band;
}

void modifyLayers(GraphicsScene *scene)
{
    for (QGraphicsItem *item : scene->items()) {
        if (auto *layer = dynamic_cast<GraphicsLayer *>(item))
            layer->modify();
    }
}
} // namespace

TDSceneComposer::TDSceneComposer(GraphicsScene *scene, const TDDatasetHeaderWidget *header,
                                 TickMarker *timeMarker, const QFont &font)
    : m_scene(scene)
    , m_sceneRect(scene->sceneRect())
    , m_headerBand(whiteBand())
    , m_leftBand(whiteBand())
    , m_timeTicks(new TicksLayer(VerticalTicks, timeMarker))
{
    // Layers first, then the modes: a layer's modify() may choose its own cache mode again (the
    // traces' wiggles pick a device cache, as big as the whole image here).
    modifyLayers(scene);
    // Runs before the temporary items are added, so the map holds only the scene's own items. The
    // destructor writes through these pointers, so none of those items may be deleted while the
    // composer lives.
    for (QGraphicsItem *item : scene->items()) {
        m_cacheModes.insert(item, item->cacheMode());
        item->setCacheMode(QGraphicsItem::NoCache);
    }
    m_timeTicks->setTopDown(true);
    m_timeTicks->setZValue(TicksZ);
    m_timeTicks->setFont(font);
    for (QGraphicsItem *item : { static_cast<QGraphicsItem *>(m_headerBand),
                                 static_cast<QGraphicsItem *>(m_leftBand),
                                 static_cast<QGraphicsItem *>(m_timeTicks) })
        scene->addItem(item);
    m_rowCount = header ? header->count() : 0;
    for (int i = 0; i < m_rowCount; ++i) {
        // A hidden ruler still counts in m_rowCount, so its row stays empty and the others keep
        // their places; hence the row index stored with each item.
        if (!header->isRulerVisible(i))
            continue;
        auto *ticks = new TicksLayer(HorizontalTicks, header->marker(i));
        ticks->setClearLeft(true);
        ticks->setZValue(TicksZ);
        ticks->setFont(font);
        auto *name = new QGraphicsSimpleTextItem(header->headerWordName(i));
        name->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        name->setPen(QPen(Qt::black));
        name->setFont(boldFont(font));
        name->setZValue(TicksZ);
        scene->addItem(ticks);
        scene->addItem(name);
        m_rulerTicks.append({ i, ticks });
        m_rulerNames.append({ i, name });
    }
}

TDSceneComposer::~TDSceneComposer()
{
    QList<QGraphicsItem *> temporary = { m_headerBand, m_leftBand, m_timeTicks };
    for (const auto &ruler : qAsConst(m_rulerTicks))
        temporary << ruler.second;
    for (const auto &name : qAsConst(m_rulerNames))
        temporary << name.second;
    // removeItem() hands ownership back to the caller, so each item is deleted here.
    for (QGraphicsItem *item : qAsConst(temporary)) {
        m_scene->removeItem(item);
        delete item;
    }
    m_scene->setSceneRect(m_sceneRect);
    for (auto it = m_cacheModes.cbegin(); it != m_cacheModes.cend(); ++it)
        it.key()->setCacheMode(QGraphicsItem::CacheMode(it.value()));
    // Comes last, so that a cache mode chosen in modify() is not overwritten by the stored one.
    modifyLayers(m_scene);
}

// Width in pixels, whereas enlarge() takes scene units. It fits the widest visible name, measured
// in the bold font it is drawn with, and the record length in seconds: 2000 and 3001 samples give
// 6.002, measured as "6.00". Without a header only the length counts.
double TDSceneComposer::leftBandPixels(const TDDatasetHeaderWidget *header, const QFont &font,
                                       int sampleRate, int sampleCount)
{
    double widest = 0.0;
    const QFont bold = boldFont(font);
    for (int i = 0; header && i < header->count(); ++i) {
        if (header->isRulerVisible(i))
            widest = qMax(widest, GuiNameSpace::textWidth(header->headerWordName(i), bold));
    }
    // The cast comes before the product, which could overflow an int.
    const QString length =
        QStringLiteral("%L1").arg(double(sampleRate) * sampleCount / 1e6, 0, 'f', 2);
    return qMax(GuiNameSpace::textWidth(length, font), widest) + BandMargin;
}

// Works from the stored original rect, so a second call replaces the first instead of adding to
// it. A rect of (0, 0, 1000, 500) with 40 and 60 becomes (-60, -40, 1060, 540).
void TDSceneComposer::enlarge(double headerScene, double leftScene)
{
    m_headerScene = headerScene;
    m_leftScene = leftScene;
    const QRectF &s = m_sceneRect;
    m_enlarged = QRectF(s.x() - leftScene, s.y() - headerScene, s.width() + leftScene,
                        s.height() + headerScene);
    m_scene->setSceneRect(m_enlarged);
    const QRectF &e = m_enlarged;
    m_headerBand->setRect(e.x(), e.y(), e.width(), headerScene);
    // The names stand in the left band; the labels begin right of it, as on screen.
    for (int k = 0; k < m_rulerTicks.size(); ++k) {
        // With four rows in a header of 40 starting at -40, row 2 begins at -20. The division is
        // safe from zero because a ruler exists only if there is a row.
        const double rowY = e.y() + headerScene / m_rowCount * m_rulerTicks.at(k).first;
        m_rulerTicks.at(k).second->setRect(QRectF(s.x(), rowY, s.width(), e.bottom() - rowY));
        m_rulerNames.at(k).second->setPos(e.x(), rowY);
    }
    m_leftBand->setRect(e.x(), e.y(), leftScene, e.height());
    m_timeTicks->setRect(QRectF(e.x(), e.y() + headerScene, leftScene, e.height() - headerScene));
}

// Sets the visibility of both groups on each call, so tiles can come in any order.
void TDSceneComposer::showTile(const QRectF &tile, bool top, bool left)
{
    m_headerBand->setVisible(top);
    for (const auto &ruler : qAsConst(m_rulerTicks))
        ruler.second->setVisible(top);
    for (const auto &name : qAsConst(m_rulerNames))
        name.second->setVisible(top);
    // The band is cut to the tile, while ticks and names keep the places enlarge() gave them.
    if (top)
        m_headerBand->setRect(tile.x(), tile.y(), tile.width(), m_headerScene);
    m_leftBand->setVisible(left);
    m_timeTicks->setVisible(left);
    if (!left)
        return;
    m_leftBand->setRect(tile.x(), tile.y(), m_leftScene, tile.height());
    QRectF axis = m_enlarged;
    if (top)
        axis.setTop(axis.top() + m_headerScene);
    m_timeTicks->setRect(axis);
}
