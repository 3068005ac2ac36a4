#include "tdmarkinglinesobject.h"

#include "gridlayer.h"

TDMarkingLinesObject::TDMarkingLinesObject(int id)
    : TDObject(id)
{
    // Only the time lines: the window hands in the time marker, never a trace marker.
    auto *layer = new GridLayer(nullptr, nullptr);
    layer->setVerticalLinesVisible(false);
    layer->setPen(QPen(QColor(127, 127, 127, 127)));
    layer->setZValue(15);
    setLayer(layer);
}

TDMarkingLinesObject::~TDMarkingLinesObject() = default;
