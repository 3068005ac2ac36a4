#ifndef PROCEDUREPARAMETER_H
#define PROCEDUREPARAMETER_H

#include "noxbase_global.h"

#include <QMap>
#include <QString>
#include <QVariant>

// One parameter of a catalogued processing procedure.
class NOXBASE_EXPORT ProcedureParameter
{
public:
    QString shortName;
    QString fullName;
    bool isId = false;
    bool isStrList = false;
    // Possible answer value to its description.
    QMap<QString, QString> answers;
    // Short name of another parameter of the procedure to the answer (text) it must have for
    // this parameter to apply.
    QMap<QString, QVariant> dependences;
};

#endif // PROCEDUREPARAMETER_H
