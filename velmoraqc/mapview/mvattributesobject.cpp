/*
 * Builds the settings and layer of a dataset's colour map and hands both to the base class, which
 * serves them back through settings() and layer(). The typed getters cast those without a check,
 * relying on the constructor having supplied them.
 */
#include "mvattributesobject.h"

#include "mvattributeslayer.h"
#include "mvattributessettings.h"
#include "mvcommonattributessettings.h"

#include <hubdataset.h>
#include <ssattributesmanager.h>

MVAttributesObject::MVAttributesObject(int id, int parentId, MVObjectSettings *commonSettings)
    : MVDatasetPointsObject(id, parentId)
{
    auto *settings = new MVAttributesSettings;
    auto *layer =
        new MVAttributesLayer(static_cast<MVCommonAttributesSettings *>(commonSettings), settings);
    HubDataset *parent = dataset();
    GeoPointFile *points = nullptr;
    // Without a dataset the layer gets neither an attribute file nor a point file, so it draws
    // nothing.
    if (parent) {
        const bool receivers =
            SSAttributesManager::instance(QString())->keysFormat().isReceiverKeys();
        points = receivers ? parent->receiversFile() : parent->sourcesFile();
        layer->setAttributesFile(parent->attributesFile());
        layer->setDatasetName(parent->name());
    }
    setUp(settings, layer, points);
}

MVNameSpace::ObjectType MVAttributesObject::type() const
{
    return MVNameSpace::AttributesObject;
}

MVAttributesSettings *MVAttributesObject::attributesSettings() const
{
    return static_cast<MVAttributesSettings *>(settings());
}

MVAttributesLayer *MVAttributesObject::attributesLayer() const
{
    return static_cast<MVAttributesLayer *>(layer());
}
