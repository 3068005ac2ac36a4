/*
 * Creates the settings and the layer of the pattern object as a pair and returns each under its
 * concrete type.
 */
#include "mvactivepatternattributesobject.h"

#include "mvactivepatternattributeslayer.h"
#include "mvactivepatternattributessettings.h"

MVActivePatternAttributesObject::MVActivePatternAttributesObject(int id)
    : MVObject(id, -1)
{
    auto *settings = new MVActivePatternAttributesSettings;
    setSettings(settings);
    setLayer(new MVActivePatternAttributesLayer(settings));
}

MVActivePatternAttributesObject::~MVActivePatternAttributesObject()
{
    // The layer keeps this pointer without owning it, so it must not touch the settings after this
    // line.
    delete settings();
}

MVNameSpace::ObjectType MVActivePatternAttributesObject::type() const
{
    return MVNameSpace::ActivePatternAttributesObject;
}

MVActivePatternAttributesSettings *MVActivePatternAttributesObject::patternSettings() const
{
    return static_cast<MVActivePatternAttributesSettings *>(settings());
}

MVActivePatternAttributesLayer *MVActivePatternAttributesObject::patternLayer() const
{
    return static_cast<MVActivePatternAttributesLayer *>(layer());
}
