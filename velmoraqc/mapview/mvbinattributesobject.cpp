/*
 * Builds the map object for the chosen bin from a settings object and a layer that reads its
 * colour from them.
 */
#include "mvbinattributesobject.h"

#include "mvbinattributeslayer.h"
#include "mvbinattributessettings.h"

MVBinAttributesObject::MVBinAttributesObject(int id, int parentId)
    : MVObject(id, parentId)
{
    auto *settings = new MVBinAttributesSettings;
    setSettings(settings);
    setLayer(new MVBinAttributesLayer(settings));
}

MVBinAttributesObject::~MVBinAttributesObject()
{
    // The layer holds a plain pointer to these settings, so it must not paint after this.
    delete settings();
}

MVBinAttributesSettings *MVBinAttributesObject::binSettings() const
{
    // The cast relies on the constructor installing exactly this type; the same goes for the layer
    // below.
    return static_cast<MVBinAttributesSettings *>(settings());
}

MVBinAttributesLayer *MVBinAttributesObject::binLayer() const
{
    return static_cast<MVBinAttributesLayer *>(layer());
}
