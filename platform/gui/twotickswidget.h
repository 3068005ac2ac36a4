#ifndef TWOTICKSWIDGET_H
#define TWOTICKSWIDGET_H

#include "gui_global.h"

#include <QScopedPointer>
#include <QWidget>

class TicksTransformation;

// A strip with two draggable ticks between a minimum (x = 0) and a maximum (x = width()),
// without margins, so that it lines up with a plot axis.
class GUI_EXPORT TwoTicksWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TwoTicksWidget(QWidget *parent = nullptr);
    ~TwoTicksWidget() override;

    void setMinimum(double minimum);
    double minimum() const;
    void setMaximum(double maximum);
    double maximum() const;
    void setLeftTickValue(double value);
    double leftTickValue() const;
    void setRightTickValue(double value);
    double rightTickValue() const;
    void setDecimals(int decimals);
    int decimals() const;
    // A user move of one tick mirrors the other about the centre of the range.
    void setSymmetryMode(bool on);
    bool isSymmetryMode() const;
    // Takes ownership; null restores the linear mapping.
    void setTransformation(TicksTransformation *transformation);
    const TicksTransformation *transformation() const;

    double valueToPosition(double value) const;
    double positionToValue(double position) const;

    QSize sizeHint() const override;

signals:
    // A tick moved by the mouse or the keyboard.
    void tickMoved(double left, double right);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Private;
    QScopedPointer<Private> d;

    void userMove(int tick, double value);
    QString valueText(double value) const;
};

#endif // TWOTICKSWIDGET_H
