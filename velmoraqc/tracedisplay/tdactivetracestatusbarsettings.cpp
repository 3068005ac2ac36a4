#include "tdactivetracestatusbarsettings.h"

// The receiver line and station in red on a translucent red highlight.
TDActiveTraceStatusBarSettings::TDActiveTraceStatusBarSettings()
    : m_color(255, 0, 0, 178)
    , m_headerWordNames({ "R_LINE", "R_LOC" })
    , m_textColorNames({ defaultTextColorName(), defaultTextColorName() })
{ }

QString TDActiveTraceStatusBarSettings::defaultTextColorName()
{
    return QColor(Qt::red).name().toUpper();
}
