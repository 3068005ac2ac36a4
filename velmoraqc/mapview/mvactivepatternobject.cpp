/*
 * Creates one settings record together with the layer that draws from it, and returns both as
 * their concrete types.
 */
#include "mvactivepatternobject.h"

#include "mvactivepatternlayer.h"
#include "mvactivepatternsettings.h"

MVActivePatternObject::MVActivePatternObject(int id)
    : MVObject(id, -1)
{
    auto *settings = new MVActivePatternSettings;
    setSettings(settings);
    setLayer(new MVActivePatternLayer(settings));
}

MVActivePatternObject::~MVActivePatternObject()
{
    // The layer holds the same pointer, so it must not paint or modify after this.
    delete settings();
}

MVActivePatternSettings *MVActivePatternObject::patternSettings() const
{
    return static_cast<MVActivePatternSettings *>(settings());
}

MVActivePatternLayer *MVActivePatternObject::patternLayer() const
{
    return static_cast<MVActivePatternLayer *>(layer());
}
