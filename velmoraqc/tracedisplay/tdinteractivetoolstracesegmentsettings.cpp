/*
 * Sets the default marker of the segment's ends, blue with a default pen.
 */
#include "tdinteractivetoolstracesegmentsettings.h"

TDInteractiveToolsTraceSegmentSettings::TDInteractiveToolsTraceSegmentSettings()
    : m_vertexShape(10, 0, Qt::blue, QPen())
{ }

TDInteractiveToolsTraceSegmentSettings::~TDInteractiveToolsTraceSegmentSettings() = default;
