#ifndef DOUBLEVALUEWIDGET_H
#define DOUBLEVALUEWIDGET_H

#include "gui_global.h"

#include <QWidget>

class QDoubleSpinBox;
class QSlider;

// A number editor: spin box and slider over one range. valueChanged is emitted for user
// changes only; setters never emit.
class GUI_EXPORT DoubleValueWidget : public QWidget
{
    Q_OBJECT
public:
    enum EmitMode {
        EmitOnCommit = 0, // step, Enter, focus out, slider release
        EmitWhileSliding = 1 // also while the slider is dragged
    };

    explicit DoubleValueWidget(QWidget *parent = nullptr);

    void setRange(double minimum, double maximum, double step);
    double minimum() const;
    double maximum() const;
    double step() const;
    void setDecimals(int decimals);
    int decimals() const;
    void setValue(double value);
    double value() const;
    // Shows no value, an empty field and the slider at its start, until the next setValue; the
    // value kept meanwhile is the last one.
    void clear();
    // The value is kept within [low, high] as well as the range.
    void setClipRange(double low, double high);
    void setEmitMode(int mode);
    int emitMode() const;

    QDoubleSpinBox *spinBox() const;
    QSlider *slider() const;

signals:
    void valueChanged(double value);

private:
    QDoubleSpinBox *m_spin;
    QSlider *m_slider;
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_step = 1.0;
    double m_low;
    double m_high;
    double m_value = 0.0;
    double m_reported = 0.0; // last value emitted or set
    int m_emitMode = EmitOnCommit;
    bool m_updating = false;

    double clipped(double value) const;
    int sliderPosition(double value) const;
    double sliderValue(int position) const;
    // Shows the value in both editors without reacting to it.
    void display(double value);
    void setQuietly(double value);
    void userValue(double value, bool commit);
};

#endif // DOUBLEVALUEWIDGET_H
