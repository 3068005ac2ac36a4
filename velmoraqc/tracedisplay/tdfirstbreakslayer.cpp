/*
 * Draws a swatch on each trace of the parent layer at the time its offset and the current velocity
 * give. The parameters and settings are read at every paint, so a change shows at the next
 * repaint.
 */
#include "tdfirstbreakslayer.h"

#include "datasetnamespace.h"
#include "datasettrace.h"
#include "fuzzycompare.h"
#include "tdfirstbreaksparameters.h"
#include "tdfirstbreakssettings.h"
#include "tdnamespace.h"
#include "tdtraceslayer.h"

#include <QPainter>

#include <cmath>

namespace {
const double NullVelocity = 1e-20;
const double MarkerZ = 20.0;
} // namespace

TDFirstBreaksLayer::TDFirstBreaksLayer()
{
    setFlag(QGraphicsItem::ItemClipsToShape);
    setZValue(MarkerZ);
}

TDFirstBreaksLayer::~TDFirstBreaksLayer() = default;

QRectF TDFirstBreaksLayer::boundingRect() const
{
    // Follows the parent's extent and is empty without a parent.
    const QGraphicsItem *traces = parentItem();
    return traces ? traces->boundingRect() : QRectF();
}

// A null velocity is used as the factor itself, which puts every marker at time 0.
double TDFirstBreaksLayer::markerTime(double offset, double velocity)
{
    // Offset 1500 at velocity 0.002 gives 750000.
    const double factor = fuzzyIsNull(velocity, NullVelocity) ? velocity : 1.0 / velocity;
    return std::abs(offset) * factor;
}

void TDFirstBreaksLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const auto *traces = dynamic_cast<const TDTracesLayer *>(parentItem());
    if (!traces || !m_parameters || !m_settings)
        return;
    const TDTraceSet shown = traces->traces();
    const QPixmap swatch = m_settings->swatch();
    const QString offsetWord = DatasetNameSpace::toString(DatasetNameSpace::OffsetWord);
    painter->save();
    const QTransform toDevice = painter->worldTransform();
    // With the world matrix off, the zoom moves the mapped points but can't stretch the pixmap.
    painter->setWorldMatrixEnabled(false);
    const QPointF half(-0.5 * swatch.width(), -0.5 * swatch.height());
    for (int i = 0; i < shown.count(); ++i) {
        const double t = markerTime(shown.at(i)->headerValue(offsetWord), m_parameters->velocity());
        // Trace 0 stands one spacing from the left edge, hence i + 1.
        const QPointF p = toDevice.map(QPointF((i + 1) * TDNameSpace::TraceSpacing, t));
        painter->drawPixmap(p + half, swatch);
    }
    painter->restore();
}
