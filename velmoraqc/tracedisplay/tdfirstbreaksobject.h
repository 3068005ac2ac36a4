#ifndef TDFIRSTBREAKSOBJECT_H
#define TDFIRSTBREAKSOBJECT_H

#include "tdnamespace.h"
#include "tdobject.h"

class TDFirstBreaksLayer;

// The first-break line; hidden until its mode is entered.
class TDFirstBreaksObject : public TDObject
{
public:
    static constexpr int Type = TDNameSpace::FirstBreaksObject;

    explicit TDFirstBreaksObject(int id);
    ~TDFirstBreaksObject() override;

    int type() const override { return Type; }
    TDFirstBreaksLayer *firstBreaksLayer() const;
};

#endif // TDFIRSTBREAKSOBJECT_H
