#ifndef MVACTIVEPATTERNATTRIBUTESOBJECT_H
#define MVACTIVEPATTERNATTRIBUTESOBJECT_H

#include "mvobject.h"

class MVActivePatternAttributesLayer;
class MVActivePatternAttributesSettings;

// The one map object of the active pattern attributes: per-trace attribute values of the
// seismogram on display. No project object stands behind it.
class MVActivePatternAttributesObject : public MVObject
{
public:
    explicit MVActivePatternAttributesObject(int id);
    ~MVActivePatternAttributesObject() override;

    MVNameSpace::ObjectType type() const override;

    MVActivePatternAttributesSettings *patternSettings() const;
    MVActivePatternAttributesLayer *patternLayer() const;
};

#endif // MVACTIVEPATTERNATTRIBUTESOBJECT_H
