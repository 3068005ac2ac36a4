#ifndef MVSPSPOINTSOBJECT_H
#define MVSPSPOINTSOBJECT_H

#include "mvpointsobject.h"

class HubSps;

// A point layer of an SPS set.
class MVSpsPointsObject : public MVPointsObject
{
protected:
    using MVPointsObject::MVPointsObject;
    // The SPS set behind the parent id; null for anything else.
    HubSps *sps() const;
};

#endif // MVSPSPOINTSOBJECT_H
