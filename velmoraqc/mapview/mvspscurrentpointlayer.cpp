/*
 * Draws one symbol at a map point with settings it reads afresh on each paint. Moving the point
 * and showing it are separate steps, so a hidden marker still has a position.
 */
#include "mvspscurrentpointlayer.h"

#include "mvpointsymbol.h"
#include "mvspscurrentpointsettings.h"

#include <QPainter>

MVSpsCurrentPointLayer::MVSpsCurrentPointLayer(const MVSpsCurrentPointSettings *settings)
    : GraphicsLayer(nullptr, QGraphicsItem::UserType)
    , m_settings(settings)
{ }

MVSpsCurrentPointLayer::~MVSpsCurrentPointLayer() = default;

void MVSpsCurrentPointLayer::setPoint(const QPointF &point)
{
    // The bounding rectangle follows the point.
    prepareGeometryChange();
    m_point = point;
}

QRectF MVSpsCurrentPointLayer::boundingRect() const
{
    // A fixed square centred on the point: (5000, 3000) covers x 4000 to 6000 and y 2000 to 4000.
    return QRectF(m_point.x() - 1000, m_point.y() - 1000, 2000, 2000);
}

void MVSpsCurrentPointLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_shown)
        return;
    // The symbol is drawn with the world matrix off, so the map transform is passed along to place
    // the point.
    const QTransform transform = painter->worldTransform();
    painter->save();
    painter->setWorldMatrixEnabled(false);
    MVPointSymbol::paint(painter, transform, { m_point }, m_settings->imageType(),
                         m_settings->pointSize(), m_settings->color());
    painter->restore();
}
