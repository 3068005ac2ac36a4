#ifndef TEXTWIDGET_H
#define TEXTWIDGET_H

#include <QPen>
#include <QStaticText>
#include <QWidget>

// One line of text painted with a pen, either normally or turned a quarter to the left as a
// vertical caption centred in the widget.
class TextWidget : public QWidget
{
public:
    explicit TextWidget(QWidget *parent = nullptr);
    ~TextWidget() override;

    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const;
    void setText(const QString &text);
    QString text() const;
    void setPen(const QPen &pen);
    QPen pen() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
    QStaticText m_text;
    QPen m_pen;
};

#endif // TEXTWIDGET_H
