/*
 * Draws a text box on a leader line that starts at the item's origin, the lower left corner of the
 * bounding rectangle. boundingRect derives the geometry from text, font, offset and margin, and
 * paint takes line, box and text position from the same values, so the two must change together.
 * Setters of those four values announce the change to the scene first.
 */
#include "labellayer.h"

#include <QFontMetrics>
#include <QPainter>

// The scene asks for the bounding rectangle far more often than the text changes.
struct LabelLayer::Cache
{
    QString text;
    QFont font;
    // Starting at -1, unlike the constructor's 10 and 2, makes the first boundingRect call
    // measure.
    int offset = -1;
    int margin = -1;
    QRectF rect;
};

LabelLayer::LabelLayer(GraphicsLayer *parent, int type)
    : GraphicsLayer(parent, type)
    , m_textPen(QBrush(Qt::black), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin)
    , m_framePen(Qt::black)
    , m_background(Qt::white)
    , m_offset(10)
    , m_margin(2)
    , m_cache(new Cache)
{
    m_font.setStyleStrategy(QFont::PreferAntialias);
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setFlag(QGraphicsItem::ItemNegativeZStacksBehindParent, true);
}

LabelLayer::~LabelLayer()
{
    delete m_cache;
}

void LabelLayer::setText(const QString &text)
{
    // Must run before the text changes, while boundingRect still gives the old area.
    prepareGeometryChange();
    m_text.setText(text);
}

QString LabelLayer::text() const
{
    return m_text.text();
}

void LabelLayer::setFont(const QFont &font)
{
    prepareGeometryChange();
    m_font = font;
}

void LabelLayer::setPen(const QPen &pen)
{
    m_framePen = pen;
}

QPen LabelLayer::framePen() const
{
    return m_framePen;
}

void LabelLayer::setTextPen(const QPen &pen)
{
    m_textPen = pen;
}

QPen LabelLayer::textPen() const
{
    return m_textPen;
}

void LabelLayer::setBackground(const QColor &color)
{
    m_background = color;
}

void LabelLayer::setOffset(int offset)
{
    prepareGeometryChange();
    m_offset = offset;
}

int LabelLayer::offset() const
{
    return m_offset;
}

void LabelLayer::setMargin(int margin)
{
    prepareGeometryChange();
    m_margin = margin;
}

int LabelLayer::margin() const
{
    return m_margin;
}

// The cache sits behind a pointer, so this const method can fill it. Text of 50 by 12 with offset
// 10 and margin 2 gives an extent of 12 and a rectangle at (0, -24), 62 wide and 24 high.
QRectF LabelLayer::boundingRect() const
{
    const QString text = m_text.text();
    if (m_cache->text == text && m_cache->font == m_font && m_cache->offset == m_offset
        && m_cache->margin == m_margin)
        return m_cache->rect;

    const QFontMetrics metrics(m_font);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.boundingRect(text).height();
    const int extent = m_offset + m_margin;
    m_cache->text = text;
    m_cache->font = m_font;
    m_cache->offset = m_offset;
    m_cache->margin = m_margin;
    m_cache->rect = QRectF(0, -(extent + h), extent + w, extent + h);
    return m_cache->rect;
}

void LabelLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRect r = boundingRect().toRect();
    painter->setPen(m_framePen);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawLine(0, 0, m_offset, -m_offset);
    painter->setRenderHint(QPainter::Antialiasing, false);

    // QRect's right and bottom are the last pixels inside: in the example r.bottom() is -1, so the
    // box runs from (10, -24) to (61, -11), just above the line's end at (10, -10).
    const QRect box(QPoint(m_offset, r.top()), QPoint(r.right(), r.bottom() - m_offset));
    painter->fillRect(box, m_background);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);

    painter->setPen(m_textPen);
    painter->setFont(m_font);
    painter->drawStaticText(m_offset + m_margin, r.top() + m_margin, m_text);
}
