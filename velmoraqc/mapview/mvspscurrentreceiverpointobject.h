#ifndef MVSPSCURRENTRECEIVERPOINTOBJECT_H
#define MVSPSCURRENTRECEIVERPOINTOBJECT_H

#include "mvspscurrentpointobject.h"

// The marker of the SPS spreadsheet's current receiver point.
class MVSpsCurrentReceiverPointObject : public MVSpsCurrentPointObject
{
public:
    MVSpsCurrentReceiverPointObject(int id, int parentId);

    MVNameSpace::ObjectType type() const override;
};

#endif // MVSPSCURRENTRECEIVERPOINTOBJECT_H
