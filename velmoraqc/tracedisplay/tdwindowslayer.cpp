#include "tdwindowslayer.h"

#include "labellayer.h"
#include "tdwindowssettings.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal WindowsZValue = 20;
// How much denser the fill of the selected window is.
constexpr int SelectedAlphaIncrease = 100;

} // namespace

QPen TDWindowsLayer::windowPen(const QColor &color, Qt::PenStyle style)
{
    QPen pen(QBrush(color, Qt::SolidPattern), 2.0, style, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

TDWindowsLayer::TDWindowsLayer()
    : GraphicsLayer(nullptr, QGraphicsItem::UserType)
{
    setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemClipsToShape);
    setSelected(false);
    setZValue(WindowsZValue);
}

TDWindowsLayer::~TDWindowsLayer() = default;

QRectF TDWindowsLayer::boundingRect() const
{
    return parentItem() ? parentItem()->boundingRect() : QRectF();
}

void TDWindowsLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_settings)
        return;
    QPainterPath path;
    for (const QVector<QPointF> &polygon : qAsConst(m_polygons)) {
        path.addPolygon(QPolygonF(polygon));
        path.closeSubpath();
    }
    painter->save();
    QColor color = m_settings->color();
    const int alpha = color.alpha();
    color.setAlpha(255);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->strokePath(path, windowPen(color, Qt::SolidLine));
    if (m_settings->fill()) {
        color.setAlpha(qMin(255, alpha + (isSelected() ? SelectedAlphaIncrease : 0)));
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillPath(path, QBrush(color, Qt::SolidPattern));
    }
    painter->restore();
}

void TDWindowsLayer::strokePolylines(QPainter *painter, const QList<QVector<QPointF>> &lines,
                                     const QPen &pen)
{
    QPainterPath path;
    for (const QVector<QPointF> &line : lines)
        path.addPolygon(QPolygonF(line));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->strokePath(path, pen);
    painter->restore();
}

// One name per window however many pieces the fit cuts it into (a line of many split spreads
// gives two per shot): at the highest anchor on the traces, the leftmost of equally high ones.
void TDWindowsLayer::modify()
{
    GraphicsLayer::modify();
    if (m_settings) {
        const QRectF area = boundingRect();
        const QPointF *anchor = nullptr;
        for (const QPointF &point : qAsConst(m_labelPoints)) {
            if (area.contains(point)
                && (!anchor || point.y() < anchor->y()
                    || (point.y() == anchor->y() && point.x() < anchor->x())))
                anchor = &point;
        }
        if (anchor && !m_label)
            m_label = new LabelLayer(this);
        if (m_label) {
            const QColor labelColor = m_settings->labelColor();
            m_label->setText(m_name);
            m_label->setPen(windowPen(labelColor, Qt::SolidLine));
            m_label->setTextPen(QPen(labelColor));
            if (anchor)
                m_label->setPos(*anchor);
            m_label->setVisible(m_settings->showLabel() && anchor != nullptr);
        }
    }
    setEditing(m_editing);
}

void TDWindowsLayer::setEditing(bool on)
{
    m_editing = on;
}
