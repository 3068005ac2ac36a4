/*
 * Ties one settings record to the layer that draws from it: the constructor gives both the same
 * pointer, and the destructor deletes the record.
 */
#include "mvgridobject.h"

#include "mvgridlayer.h"
#include "mvgridsettings.h"

MVGridObject::MVGridObject(int id, int parentId)
    : MVObject(id, parentId)
{
    auto *settings = new MVGridSettings;
    setSettings(settings);
    setLayer(new MVGridLayer(settings));
}

MVGridObject::~MVGridObject()
{
    delete settings();
}

MVNameSpace::ObjectType MVGridObject::type() const
{
    return MVNameSpace::GridObject;
}

MVGridSettings *MVGridObject::gridSettings() const
{
    return static_cast<MVGridSettings *>(settings());
}
