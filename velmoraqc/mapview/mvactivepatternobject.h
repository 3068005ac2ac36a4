#ifndef MVACTIVEPATTERNOBJECT_H
#define MVACTIVEPATTERNOBJECT_H

#include "mvobject.h"

class MVActivePatternLayer;
class MVActivePatternSettings;

// The map's one active pattern (kind 16): the seismogram on display, for no project object.
class MVActivePatternObject : public MVObject
{
public:
    explicit MVActivePatternObject(int id);
    ~MVActivePatternObject() override;

    MVNameSpace::ObjectType type() const override { return MVNameSpace::ActivePatternObject; }

    MVActivePatternSettings *patternSettings() const;
    MVActivePatternLayer *patternLayer() const;
};

#endif // MVACTIVEPATTERNOBJECT_H
