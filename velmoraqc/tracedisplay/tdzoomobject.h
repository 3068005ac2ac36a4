#ifndef TDZOOMOBJECT_H
#define TDZOOMOBJECT_H

#include "tdnamespace.h"
#include "tdobject.h"

// The rubber band of the zoom mode; hidden until a band is dragged.
class TDZoomObject : public TDObject
{
public:
    static constexpr int Type = TDNameSpace::ZoomObject;

    explicit TDZoomObject(int id);
    ~TDZoomObject() override;

    int type() const override { return Type; }
};

#endif // TDZOOMOBJECT_H
