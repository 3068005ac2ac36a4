#ifndef TDMARKINGLINESOBJECT_H
#define TDMARKINGLINESOBJECT_H

#include "tdnamespace.h"
#include "tdobject.h"

// The horizontal time lines over the traces; the window gives them markers and a rectangle.
class TDMarkingLinesObject : public TDObject
{
public:
    static constexpr int Type = TDNameSpace::MarkingLinesObject;

    explicit TDMarkingLinesObject(int id);
    ~TDMarkingLinesObject() override;

    int type() const override { return Type; }
};

#endif // TDMARKINGLINESOBJECT_H
