#ifndef MVATTRIBUTESOBJECT_H
#define MVATTRIBUTESOBJECT_H

#include "mvdatasetpointsobject.h"

class MVAttributesLayer;
class MVAttributesSettings;
class MVObjectSettings;

// A dataset's attribute colour map (kind 32). The point file is chosen once, when the object is
// built: the receivers in a project of receiver keys, the shots otherwise; a later change of the
// keys moves nothing until the dataset's objects are built again.
class MVAttributesObject : public MVDatasetPointsObject
{
public:
    // The common settings are the kind's MVCommonAttributesSettings.
    MVAttributesObject(int id, int parentId, MVObjectSettings *commonSettings);

    MVNameSpace::ObjectType type() const override;

    MVAttributesSettings *attributesSettings() const;
    MVAttributesLayer *attributesLayer() const;
};

#endif // MVATTRIBUTESOBJECT_H
