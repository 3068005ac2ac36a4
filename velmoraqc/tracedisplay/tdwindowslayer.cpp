#include "tdwindowslayer.h"

#include "labellayer.h"
#include "tdwindowssettings.h"

#include <QPainter>
#include <QPainterPath>
#include <QVector>

namespace {

constexpr qreal WindowsZValue = 20;
// How much denser the fill of the selected window is.
constexpr int SelectedAlphaIncrease = 100;
// Points per drawn path. The rasterizer's time grows with the square of the edges a path has
// in one pixel row: a window edge lying on every trace of a big seismogram gives thousands.
constexpr int PathPoints = 8;

// An outline all of whose points share one x, as a window edge lying on a trace gives: it has
// no area, so filling it draws nothing.
bool isVerticalLine(const QVector<QPointF> &polygon)
{
    for (const QPointF &point : polygon)
        if (point.x() != polygon.first().x())
            return false;
    return true;
}

// Some of the outlines, drawn as one path; whether any of them has an area to fill.
struct OutlinePath
{
    QPainterPath path;
    bool filled = false;
};

// The closed outlines in order, whole, as paths of about PathPoints points; the outlines never
// overlap, so the paths draw what one path of them all would.
QVector<OutlinePath> outlinePaths(const QList<QVector<QPointF>> &polygons)
{
    QVector<OutlinePath> paths;
    int points = 0;
    for (const QVector<QPointF> &polygon : polygons) {
        if (paths.isEmpty() || (points > 0 && points + polygon.size() > PathPoints)) {
            paths.append(OutlinePath());
            points = 0;
        }
        OutlinePath &outlines = paths.last();
        outlines.path.addPolygon(QPolygonF(polygon));
        outlines.path.closeSubpath();
        outlines.filled = outlines.filled || !isVerticalLine(polygon);
        points += polygon.size();
    }
    return paths;
}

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
    const QVector<OutlinePath> paths = outlinePaths(m_polygons);
    painter->save();
    QColor color = m_settings->color();
    const int alpha = color.alpha();
    color.setAlpha(255);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPen pen = windowPen(color, Qt::SolidLine);
    for (const OutlinePath &outlines : paths)
        painter->strokePath(outlines.path, pen);
    if (m_settings->fill()) {
        color.setAlpha(qMin(255, alpha + (isSelected() ? SelectedAlphaIncrease : 0)));
        painter->setRenderHint(QPainter::Antialiasing, false);
        const QBrush brush(color, Qt::SolidPattern);
        for (const OutlinePath &outlines : paths)
            if (outlines.filled)
                painter->fillPath(outlines.path, brush);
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
