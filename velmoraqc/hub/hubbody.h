#ifndef HUBBODY_H
#define HUBBODY_H

#include "hubobject.h"

// A stored text of the program (a template, settings, a job); it has no files.
class HubBody : public HubObject
{
public:
    HubBody(HubObjectManager *manager, int id);

    DBNameSpace::BodyType dataType() const;
    void setDataType(DBNameSpace::BodyType type);
    QString data() const;
    void setData(const QString &data);
};

#endif // HUBBODY_H
