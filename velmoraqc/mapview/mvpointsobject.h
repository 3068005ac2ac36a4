#ifndef MVPOINTSOBJECT_H
#define MVPOINTSOBJECT_H

#include "mvobject.h"

class GeoPointFile;
class HubPointsLayer;
class MVObjectSettings;

// A map object drawing one point file of its project object. It owns its settings record; the
// object manager deletes the layer.
class MVPointsObject : public MVObject
{
public:
    ~MVPointsObject() override;

    // Whether the layer got a file holding a point.
    bool hasData() const override;

protected:
    MVPointsObject(int id, int parentId);
    // Takes the record and the layer; the layer shows the file, none when null.
    void setUp(MVObjectSettings *settings, HubPointsLayer *layer, GeoPointFile *file);
};

#endif // MVPOINTSOBJECT_H
