#ifndef MMLWIDGET_H
#define MMLWIDGET_H

#include <QFont>
#include <QRectF>
#include <QVector>
#include <QWidget>

// Draws a small subset of presentation MathML: math, mrow, mi, mn, mo, mtext and mfrac.
// Rich text cannot stack nested fractions, hence a box layout of its own.
class MmlWidget : public QWidget
{
public:
    // A laid-out piece of the formula; rects are in widget coordinates.
    struct Box
    {
        enum Kind { Row, Token, Fraction };
        Kind kind = Row;
        QString text; // tokens
        QFont font; // tokens
        QRectF rect; // ink extent: width by ascent plus descent
        double baseline = 0.0;
        QRectF bar; // fractions
        double leftSpace = 0.0;
        double rightSpace = 0.0;
        bool displayStyle = false;
        QVector<Box> children;
    };

    explicit MmlWidget(QWidget *parent = nullptr);

    // False with the reason for text outside the subset or malformed XML; nothing is drawn then.
    bool setContent(const QString &text, QString *error = nullptr);
    void setBaseFontPointSize(int size);
    int baseFontPointSize() const { return m_pointSize; }
    const Box &root() const { return m_root; }
    bool isEmpty() const { return m_root.children.isEmpty(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void layout();

    QString m_content;
    int m_pointSize = 12;
    Box m_root;
};

#endif // MMLWIDGET_H
