#ifndef HUBBODY_H
#define HUBBODY_H

#include "hubobject.h"

// A stored text of the program (a template, settings, a job); it has no files.
class HubBody : public HubObject
{
public:
    HubBody(HubObjectManager *manager, int id);

    // The body of that name directly under the current project; with create, a missing one is
    // made with that data type. Null without a project or when it can be neither found nor made.
    static HubBody *projectBody(const QString &name, DBNameSpace::BodyType type, bool create);

    DBNameSpace::BodyType dataType() const;
    void setDataType(DBNameSpace::BodyType type);
    QString data() const;
    void setData(const QString &data);
};

#endif // HUBBODY_H
