#ifndef TDINTERACTIVETOOLSTRACESEGMENTSETTINGS_H
#define TDINTERACTIVETOOLSTRACESEGMENTSETTINGS_H

#include "shape.h"
#include "tdinteractivetoolssettings.h"

// Settings of the trace-segment region: its colour and the marker of the segment's ends.
class TDInteractiveToolsTraceSegmentSettings : public TDInteractiveToolsSettings
{
public:
    TDInteractiveToolsTraceSegmentSettings();
    ~TDInteractiveToolsTraceSegmentSettings() override;

    Shape vertexShape() const { return m_vertexShape; }
    void setVertexShape(const Shape &shape) { m_vertexShape = shape; }

private:
    Shape m_vertexShape;
};

#endif // TDINTERACTIVETOOLSTRACESEGMENTSETTINGS_H
