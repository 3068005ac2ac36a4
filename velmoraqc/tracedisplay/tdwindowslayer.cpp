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

void TDWindowsLayer::modify()
{
    GraphicsLayer::modify();
    if (m_settings) {
        while (m_labels.size() < m_labelPoints.size())
            m_labels.append(new LabelLayer(this));
        const QColor labelColor = m_settings->labelColor();
        const QRectF area = boundingRect();
        for (int i = 0; i < m_labelPoints.size(); ++i) {
            LabelLayer *label = m_labels.at(i);
            label->setText(m_name);
            label->setPen(windowPen(labelColor, Qt::SolidLine));
            label->setTextPen(QPen(labelColor));
            label->setPos(m_labelPoints.at(i));
            label->setVisible(m_settings->showLabel() && area.contains(m_labelPoints.at(i)));
        }
        for (int i = m_labelPoints.size(); i < m_labels.size(); ++i)
            m_labels.at(i)->setVisible(false);
    }
    setEditing(m_editing);
}

void TDWindowsLayer::setEditing(bool on)
{
    m_editing = on;
}
