/*
 * Declares a descriptor that implements the naming interface itself instead of passing a table of
 * declined texts to a base class; the protected constructor leaves creation to
 * DBManagerImplementation and subclasses.
 */
#ifndef DBSPSTYPE_H
#define DBSPSTYPE_H

#include "dbobjecttype.h"

// SPS is an abbreviation: its name is not declined.
class PROJSTORE_EXPORT DBSpsType : public DBObjectType
{
public:
    DBNameSpace::ObjectType typeId() const override;
    QString typeName(RussianNameSpace::Case c, int count) const override;
    QString typeNames(RussianNameSpace::Case c) const override;
    QString typeNamesConst() const override;
    QString comment() const override;
    QIcon icon() const override;

protected:
    DBSpsType();

private:
    friend class DBManagerImplementation;
};

#endif // DBSPSTYPE_H
