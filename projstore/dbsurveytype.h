/*
 * Declares the survey descriptor, which overrides only typeId() and leaves its construction to
 * DBManagerImplementation and subclasses.
 */
#ifndef DBSURVEYTYPE_H
#define DBSURVEYTYPE_H

#include "dbdeclinedobjecttype.h"

#include <QList>

class PROJSTORE_EXPORT DBSurveyType : public DBDeclinedObjectType
{
public:
    DBNameSpace::ObjectType typeId() const override;

protected:
    DBSurveyType();

private:
    friend class DBManagerImplementation;
};

#endif // DBSURVEYTYPE_H
