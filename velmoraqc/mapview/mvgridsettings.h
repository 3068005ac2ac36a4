#ifndef MVGRIDSETTINGS_H
#define MVGRIDSETTINGS_H

#include "mvobjectsettings.h"

#include <QColor>

// The coordinate grid's settings: automatic steps (the rulers' ticks, step mode 1) or custom
// steps along X and Y in metres (step mode 2), and the colour of the lines.
class MVGridSettings : public MVObjectSettings
{
public:
    MVGridSettings();

    // Absent attributes read as 0 and an invalid colour, except the steps: one that is not a
    // number from 1 to 1e7 reads as the default 5000, so the grid stays usable.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    void reset() override;

    int stepMode() const { return m_stepMode; }
    void setStepMode(int mode) { m_stepMode = mode; }
    double oxAxisStep() const { return m_oxAxisStep; }
    void setOXAxisStep(double step) { m_oxAxisStep = step; }
    double oyAxisStep() const { return m_oyAxisStep; }
    void setOYAxisStep(double step) { m_oyAxisStep = step; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

private:
    int m_stepMode;
    double m_oxAxisStep;
    double m_oyAxisStep;
    QColor m_color;
};

#endif // MVGRIDSETTINGS_H
