/*
 * Ties the pattern's settings to the layer that draws them. The layer keeps a pointer to the
 * settings, so they are created first.
 */
#include "mvspsactivepatternobject.h"

#include "mvspsactivepatternlayer.h"
#include "mvspsactivepatternsettings.h"

MVSpsActivePatternObject::MVSpsActivePatternObject(int id, int parentId)
    : MVObject(id, parentId)
{
    auto *settings = new MVSpsActivePatternSettings;
    setSettings(settings);
    setLayer(new MVSpsActivePatternLayer(settings));
}

MVSpsActivePatternObject::~MVSpsActivePatternObject()
{
    delete settings();
}

MVNameSpace::ObjectType MVSpsActivePatternObject::type() const
{
    return MVNameSpace::SpsActivePatternObject;
}

MVSpsActivePatternSettings *MVSpsActivePatternObject::patternSettings() const
{
    // The static casts here and in patternLayer rely on the constructor having installed exactly
    // these types.
    return static_cast<MVSpsActivePatternSettings *>(settings());
}

MVSpsActivePatternLayer *MVSpsActivePatternObject::patternLayer() const
{
    return static_cast<MVSpsActivePatternLayer *>(layer());
}
