#ifndef PROCEDURE_H
#define PROCEDURE_H

#include "procedureparameter.h"

#include <QMultiMap>
#include <QStringList>

// A catalogued processing procedure.
class NOXBASE_EXPORT Procedure
{
public:
    QString shortName;
    QString fullName;
    bool isSource = false;
    // By short name; a name given twice keeps both, lookups find the one read last.
    QMultiMap<QString, ProcedureParameter> parameters;
    // Short names in catalogue order, repeats included.
    QStringList parameterNames;
};

#endif // PROCEDURE_H
