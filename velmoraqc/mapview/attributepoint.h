#ifndef ATTRIBUTEPOINT_H
#define ATTRIBUTEPOINT_H

#include <QMetaType>

// One trace of the seismogram on display as the active pattern attributes draw it: the map
// position of its receiver (its source for receiver gathers) and its attribute value, or the
// blank value. Single precision keeps a large pattern small.
struct AttributePoint
{
    float x = 0.0f;
    float y = 0.0f;
    float value = 0.0f;
};

static_assert(sizeof(AttributePoint) == 3 * sizeof(float), "three floats, nothing more");
Q_DECLARE_TYPEINFO(AttributePoint, Q_PRIMITIVE_TYPE);

#endif // ATTRIBUTEPOINT_H
