#include "tdwindowslayer.h"

#include "labellayer.h"
#include "tdnamespace.h"
#include "tdwindowssettings.h"

#include <QPainter>
#include <QVector>
#include <algorithm>
#include <tuple>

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

// A line along a trace: its x and time span, and where it stands among the outlines.
struct TraceLine
{
    double x;
    double top;
    double bottom;
    int index;
};

// The outlines that are lines along traces, ordered by time span, then x.
QVector<TraceLine> traceLines(const QList<QVector<QPointF>> &polygons)
{
    QVector<TraceLine> lines;
    for (int i = 0; i < polygons.size(); ++i) {
        const QVector<QPointF> &polygon = polygons.at(i);
        if (polygon.size() < 2 || !isVerticalLine(polygon))
            continue;
        TraceLine line { polygon.first().x(), polygon.first().y(), polygon.first().y(), i };
        for (const QPointF &point : polygon) {
            line.top = qMin(line.top, point.y());
            line.bottom = qMax(line.bottom, point.y());
        }
        lines.append(line);
    }
    std::sort(lines.begin(), lines.end(), [](const TraceLine &a, const TraceLine &b) {
        return std::tie(a.top, a.bottom, a.x) < std::tie(b.top, b.bottom, b.x);
    });
    return lines;
}

// Whether the next line continues a run: the same span on the same or the next trace.
bool continuesRun(const TraceLine &last, const TraceLine &next)
{
    const double step = next.x - last.x;
    return next.top == last.top && next.bottom == last.bottom
        && (step == 0.0 || TDNameSpace::isNextTrace(last.x, next.x));
}

// The outlines but the lines along runs of neighbouring traces; RUNS receives the rectangle
// each run spans.
QList<QVector<QPointF>> joinedTraceLines(const QList<QVector<QPointF>> &polygons,
                                         QList<QVector<QPointF>> *runs)
{
    const QVector<TraceLine> lines = traceLines(polygons);
    QVector<bool> joined(polygons.size(), false);
    for (int first = 0, last = 0; first < lines.size(); first = ++last) {
        while (last + 1 < lines.size() && continuesRun(lines.at(last), lines.at(last + 1)))
            ++last;
        const TraceLine &a = lines.at(first);
        const TraceLine &b = lines.at(last);
        if (a.x == b.x)
            continue;
        for (int k = first; k <= last; ++k)
            joined[lines.at(k).index] = true;
        runs->append({ { a.x, a.top }, { b.x, a.top }, { b.x, a.bottom }, { a.x, a.bottom } });
    }
    QList<QVector<QPointF>> others;
    for (int i = 0; i < polygons.size(); ++i) {
        if (!joined.at(i))
            others.append(polygons.at(i));
    }
    return others;
}

// The closed outlines in order, whole, as paths of about PathPoints points; the outlines never
// overlap, so the paths draw what one path of them all would.
template<typename Path>
QVector<Path> outlinePaths(const QList<QVector<QPointF>> &polygons)
{
    QVector<Path> paths;
    int points = 0;
    for (const QVector<QPointF> &polygon : polygons) {
        if (paths.isEmpty() || (points > 0 && points + polygon.size() > PathPoints)) {
            paths.append(Path());
            points = 0;
        }
        Path &outlines = paths.last();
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
    painter->save();
    QColor color = m_settings->color();
    const int alpha = color.alpha();
    color.setAlpha(255);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPen pen = windowPen(color, Qt::SolidLine);
    for (const OutlinePath &outlines : qAsConst(m_paths))
        painter->strokePath(outlines.path, pen);
    if (m_settings->fill()) {
        color.setAlpha(qMin(255, alpha + (isSelected() ? SelectedAlphaIncrease : 0)));
        painter->setRenderHint(QPainter::Antialiasing, false);
        const QBrush brush(color, Qt::SolidPattern);
        for (const OutlinePath &outlines : qAsConst(m_paths))
            if (outlines.filled)
                painter->fillPath(outlines.path, brush);
    }
    painter->restore();
}

// A window whose limitation value is that of every trace (OFFSET 0 before the geometry is
// assigned) lays an edge on each of thousands of traces: drawn as bars, they made one solid band
// over the data. The rectangle of a run has no area in the window's plane and stays unfilled.
// A refit that changed nothing keeps the paths built for its outlines.
void TDWindowsLayer::setPolygons(const QList<QVector<QPointF>> &polygons)
{
    if (polygons == m_polygons)
        return;
    m_polygons = polygons;
    QList<QVector<QPointF>> runs;
    const QList<QVector<QPointF>> others = joinedTraceLines(polygons, &runs);
    m_drawnOutlines = others + runs;
    m_paths = outlinePaths<OutlinePath>(others);
    for (OutlinePath run : outlinePaths<OutlinePath>(runs)) {
        run.filled = false;
        m_paths.append(run);
    }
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
