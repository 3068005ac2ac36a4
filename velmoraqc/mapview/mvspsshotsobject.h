#ifndef MVSPSSHOTSOBJECT_H
#define MVSPSSHOTSOBJECT_H

#include "mvspspointsobject.h"

// An SPS set's shot points from its S file (kind 256).
class MVSpsShotsObject : public MVSpsPointsObject
{
public:
    MVSpsShotsObject(int id, int parentId, MVObjectSettings *commonSettings);

    MVNameSpace::ObjectType type() const override;
};

#endif // MVSPSSHOTSOBJECT_H
