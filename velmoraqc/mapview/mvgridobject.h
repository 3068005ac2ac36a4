#ifndef MVGRIDOBJECT_H
#define MVGRIDOBJECT_H

#include "mvobject.h"

class MVGridSettings;

// The map's one coordinate grid; it stands for no project object.
class MVGridObject : public MVObject
{
public:
    MVGridObject(int id, int parentId);
    ~MVGridObject() override;

    MVNameSpace::ObjectType type() const override;
    MVGridSettings *gridSettings() const;
};

#endif // MVGRIDOBJECT_H
