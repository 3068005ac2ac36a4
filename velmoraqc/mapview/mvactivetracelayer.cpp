/*
 * Keeps the marker's scene and original places and paints one symbol from settings that it does
 * not own and that must outlive it.
 */
#include "mvactivetracelayer.h"

#include "mvactivetracesettings.h"
#include "mvpointsymbol.h"

#include <QPainter>

MVActiveTraceLayer::MVActiveTraceLayer(MVActiveTraceSettings *settings)
    : m_settings(settings)
{ }

MVActiveTraceLayer::~MVActiveTraceLayer() = default;

void MVActiveTraceLayer::setCoordinates(const QPointF &coordinate,
                                        const QPointF &originalCoordinate)
{
    // The bounding rectangle follows the coordinate.
    prepareGeometryChange();
    m_coordinate = coordinate;
    m_originalCoordinate = originalCoordinate;
}

QRectF MVActiveTraceLayer::boundingRect() const
{
    // A marker at (5000, 3000) gives the square from (4000, 2000) to (6000, 4000).
    return QRectF(m_coordinate - QPointF(1000.0, 1000.0), QSizeF(2000.0, 2000.0));
}

void MVActiveTraceLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_markerVisible)
        return;
    const QTransform transform = painter->worldTransform();
    painter->save();
    // The symbol is painted with the world matrix off and the transform passed along instead;
    // restore() brings the painter's state back.
    painter->setWorldMatrixEnabled(false);
    MVPointSymbol::paint(painter, transform, { m_coordinate }, m_settings->imageType(),
                         m_settings->pointSize(), m_settings->color());
    painter->restore();
}
