#ifndef JBPFRUNNABLE_H
#define JBPFRUNNABLE_H

#include "jrunnable.h"

#include <QPolygonF>

// Band-pass filtering of one trace with the band's polygon as amplitude response. Runs in place.
class JBpfRunnable : public JRunnable
{
public:
    void setPolygon(const QPolygonF &polygon) { m_polygon = polygon; }

protected:
    void process() override;

private:
    QPolygonF m_polygon;
};

#endif // JBPFRUNNABLE_H
