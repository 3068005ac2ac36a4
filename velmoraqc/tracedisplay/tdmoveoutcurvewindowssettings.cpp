/*
 * Gives moveout-curve windows a translucent magenta default, with alpha 78 of 255.
 */
#include "tdmoveoutcurvewindowssettings.h"

TDMoveoutCurveWindowsSettings::TDMoveoutCurveWindowsSettings()
    : TDWindowsSettings(QColor(214, 4, 221, 78))
{ }

TDMoveoutCurveWindowsSettings::~TDMoveoutCurveWindowsSettings() = default;
