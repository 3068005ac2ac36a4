#ifndef MVSPSCURRENTPOINTOBJECT_H
#define MVSPSCURRENTPOINTOBJECT_H

#include "mvobject.h"

class MVSpsCurrentPointLayer;
class MVSpsCurrentPointSettings;

// The map's one marker of the SPS spreadsheet's current receiver or shot point; it stands for
// no project object.
class MVSpsCurrentPointObject : public MVObject
{
public:
    // Takes the settings.
    MVSpsCurrentPointObject(int id, int parentId, MVSpsCurrentPointSettings *settings);
    ~MVSpsCurrentPointObject() override;

    MVSpsCurrentPointSettings *pointSettings() const;
    MVSpsCurrentPointLayer *pointLayer() const;
    bool hasData() const override { return true; }
};

#endif // MVSPSCURRENTPOINTOBJECT_H
