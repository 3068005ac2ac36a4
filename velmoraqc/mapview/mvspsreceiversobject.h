#ifndef MVSPSRECEIVERSOBJECT_H
#define MVSPSRECEIVERSOBJECT_H

#include "mvspspointsobject.h"

// An SPS set's receiver points from its R file (kind 128).
class MVSpsReceiversObject : public MVSpsPointsObject
{
public:
    MVSpsReceiversObject(int id, int parentId, MVObjectSettings *commonSettings);

    MVNameSpace::ObjectType type() const override;
};

#endif // MVSPSRECEIVERSOBJECT_H
