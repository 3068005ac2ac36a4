#ifndef TDLMOOBJECT_H
#define TDLMOOBJECT_H

#include "tdnamespace.h"
#include "tdobject.h"

// The linear moveout: drawn by the traces layer, so it has no layer of its own.
class TDLmoObject : public TDObject
{
public:
    static constexpr int Type = TDNameSpace::LmoObject;

    explicit TDLmoObject(int id);
    ~TDLmoObject() override;

    int type() const override { return Type; }
};

#endif // TDLMOOBJECT_H
