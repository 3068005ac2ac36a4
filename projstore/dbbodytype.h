#ifndef DBBODYTYPE_H
#define DBBODYTYPE_H

#include "dbobjecttype.h"

// Bodies are named texts kept directly in a project: no display names, folder or icon.
class PROJSTORE_EXPORT DBBodyType : public DBObjectType
{
public:
    DBNameSpace::ObjectType typeId() const override;
    QString typeName(RussianNameSpace::Case c, int count) const override;
    QString typeNames(RussianNameSpace::Case c) const override;
    QString typeNamesConst() const override;
    QString comment() const override;
    QIcon icon() const override;

protected:
    DBBodyType();

private:
    friend class DBManagerImplementation;
};

#endif // DBBODYTYPE_H
