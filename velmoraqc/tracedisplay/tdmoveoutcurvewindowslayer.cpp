/*
 * Paints the window through the base layer first, so that the dashed centre lines stroked
 * afterwards lie on top of the fill; when there are no settings the curves are left out.
 */
#include "tdmoveoutcurvewindowslayer.h"

#include "tdmoveoutcurvewindowssettings.h"

TDMoveoutCurveWindowsLayer::TDMoveoutCurveWindowsLayer() = default;

TDMoveoutCurveWindowsLayer::~TDMoveoutCurveWindowsLayer() = default;

void TDMoveoutCurveWindowsLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                       QWidget *widget)
{
    TDWindowsLayer::paint(painter, option, widget);
    const auto *settings = static_cast<const TDMoveoutCurveWindowsSettings *>(windowsSettings());
    if (settings)
        strokePolylines(painter, m_curves, windowPen(settings->moveoutCurveColor(), Qt::DashLine));
}
