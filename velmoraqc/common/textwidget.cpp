/*
 * Paints a static text in the widget's font and the stored pen; the setters store their value and
 * call update(), so the change shows at the next paintEvent.
 */
#include "textwidget.h"

#include <QFontMetrics>
#include <QPainter>

TextWidget::TextWidget(QWidget *parent)
    : QWidget(parent)
    , m_orientation(Qt::Horizontal)
{ }

TextWidget::~TextWidget() = default;

void TextWidget::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    update();
}

Qt::Orientation TextWidget::orientation() const
{
    return m_orientation;
}

void TextWidget::setText(const QString &text)
{
    m_text.setText(text);
    update();
}

QString TextWidget::text() const
{
    return m_text.text();
}

void TextWidget::setPen(const QPen &pen)
{
    m_pen = pen;
    update();
}

QPen TextWidget::pen() const
{
    return m_pen;
}

void TextWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(m_pen);
    painter.setFont(font());
    if (m_orientation == Qt::Vertical) {
        const QFontMetrics metrics(font());
        const int w = metrics.horizontalAdvance(m_text.text());
        const int h = metrics.boundingRect(m_text.text()).height();
        // Moves the origin to where the turned text begins. In a widget 20 wide and 100 high, a
        // text 60 long and 12 high starts at (4, 80) and runs up to y = 20.
        painter.translate((width() - h) / 2, (height() + w) / 2);
        painter.rotate(-90);
    }
    painter.drawStaticText(0, 0, m_text);
}
