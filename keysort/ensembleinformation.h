#ifndef ENSEMBLEINFORMATION_H
#define ENSEMBLEINFORMATION_H

#include "ensembleobject.h"

#include <QString>
#include <QVector>

// The ensembles of a selection, in the order found.
class KEYSORT_EXPORT EnsembleInformation
{
public:
    void clear();
    void sort();
    // Index of the first ensemble with VALUE; -1 when none.
    int position(double v) const;

    QVector<EnsembleObject> ensembles;
    QString firstKeyName;
    QString secondKeyName;
    int traceCount = 0;
};

#endif // ENSEMBLEINFORMATION_H
