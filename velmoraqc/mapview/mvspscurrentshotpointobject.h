#ifndef MVSPSCURRENTSHOTPOINTOBJECT_H
#define MVSPSCURRENTSHOTPOINTOBJECT_H

#include "mvspscurrentpointobject.h"

// The marker of the SPS spreadsheet's current shot point.
class MVSpsCurrentShotPointObject : public MVSpsCurrentPointObject
{
public:
    MVSpsCurrentShotPointObject(int id, int parentId);

    MVNameSpace::ObjectType type() const override;
};

#endif // MVSPSCURRENTSHOTPOINTOBJECT_H
