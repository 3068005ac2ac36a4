/*
 * Draws one shot and its receivers as symbols from the object's live settings, so a changed colour
 * needs just a repaint. The pattern and the shown flag are set separately, and neither setter asks
 * for a repaint.
 */
#include "mvspsactivepatternlayer.h"

#include "mvpointsymbol.h"
#include "mvspsactivepatternsettings.h"

#include <QPainter>
#include <QPolygonF>

MVSpsActivePatternLayer::MVSpsActivePatternLayer(const MVSpsActivePatternSettings *settings)
    : GraphicsLayer(nullptr, QGraphicsItem::UserType)
    , m_settings(settings)
{ }

MVSpsActivePatternLayer::~MVSpsActivePatternLayer() = default;

void MVSpsActivePatternLayer::setPattern(const QPointF &shotPoint,
                                         const QVector<QPointF> &receiverPoints)
{
    // Has to come before the points change, because boundingRect is computed from them and the
    // scene must first drop the old area.
    prepareGeometryChange();
    m_shotPoint = shotPoint;
    m_receiverPoints = receiverPoints;
}

QRectF MVSpsActivePatternLayer::boundingRect() const
{
    // Without receivers the shot alone counts: a shot at (5000, 2000) gives x 4000 to 6000 and y
    // 1000 to 3000.
    QPolygonF all(m_receiverPoints);
    all.append(m_shotPoint);
    return all.boundingRect().adjusted(-1000, -1000, 1000, 1000);
}

void MVSpsActivePatternLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_shown)
        return;
    // The shot after its receivers, so that it lies on top.
    const QTransform transform = painter->worldTransform();
    painter->save();
    // The painter now works in device coordinates, so the symbol painter is given the transform to
    // place the points itself.
    painter->setWorldMatrixEnabled(false);
    MVPointSymbol::paint(painter, transform, m_receiverPoints, m_settings->receiverImageType(),
                         m_settings->receiverPointSize(), m_settings->receiverColor());
    MVPointSymbol::paint(painter, transform, { m_shotPoint }, m_settings->shotImageType(),
                         m_settings->shotPointSize(), m_settings->shotColor());
    painter->restore();
}
