#ifndef TDMOVEOUTCURVEWINDOWSSETTINGS_H
#define TDMOVEOUTCURVEWINDOWSSETTINGS_H

#include "tdwindowssettings.h"

// How moveout-curve windows are drawn: the window colour and the colour of the curve.
class TDMoveoutCurveWindowsSettings : public TDWindowsSettings
{
public:
    TDMoveoutCurveWindowsSettings();
    ~TDMoveoutCurveWindowsSettings() override;

    QColor moveoutCurveColor() const { return m_moveoutCurveColor; }
    void setMoveoutCurveColor(const QColor &color) { m_moveoutCurveColor = color; }

private:
    QColor m_moveoutCurveColor = Qt::green;
};

#endif // TDMOVEOUTCURVEWINDOWSSETTINGS_H
