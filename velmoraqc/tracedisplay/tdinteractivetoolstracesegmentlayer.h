#ifndef TDINTERACTIVETOOLSTRACESEGMENTLAYER_H
#define TDINTERACTIVETOOLSTRACESEGMENTLAYER_H

#include "tdinteractivetoolsregionlayer.h"

class ControlNodeLayer;
class TDInteractiveToolsTraceSegmentSettings;

// The trace segment region: the segment's wiggle in the region colour, or a band over the
// colour image, with a marker at each end. Vertices: (t, start), (t, end), start <= end.
class TDInteractiveToolsTraceSegmentLayer : public TDInteractiveToolsRegionLayer
{
public:
    TDInteractiveToolsTraceSegmentLayer();
    ~TDInteractiveToolsTraceSegmentLayer() override;

    void setSettings(const TDInteractiveToolsTraceSegmentSettings *settings);
    // The band of the trace at position x between the two times, in scene coordinates.
    static QPolygonF band(double x, double start, double end);
    ControlNodeLayer *endMarker(int index) const { return m_markers[index]; }

    void modify() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    const TDInteractiveToolsTraceSegmentSettings *m_settings = nullptr;
    ControlNodeLayer *m_markers[2];
};

#endif // TDINTERACTIVETOOLSTRACESEGMENTLAYER_H
