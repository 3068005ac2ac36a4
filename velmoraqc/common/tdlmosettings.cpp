#include "tdlmosettings.h"

// 2500 m/s, 300 ms, 200 ms and 400 ms.
TDLmoSettings::TDLmoSettings()
    : m_velocity(0.0025)
    , m_timeShift(300000.0)
    , m_overLineInterval(200000.0)
    , m_underLineInterval(400000.0)
{ }
