/*
 * Declares the binning grid's type descriptor; the protected constructor leaves its creation to
 * subclasses and the befriended DBManagerImplementation.
 */
#ifndef DBBINNINGGRIDTYPE_H
#define DBBINNINGGRIDTYPE_H

#include "dbdeclinedobjecttype.h"

#include <QList>

class PROJSTORE_EXPORT DBBinningGridType : public DBDeclinedObjectType
{
public:
    DBNameSpace::ObjectType typeId() const override;

protected:
    DBBinningGridType();

private:
    friend class DBManagerImplementation;
};

#endif // DBBINNINGGRIDTYPE_H
