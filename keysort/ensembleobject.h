#ifndef ENSEMBLEOBJECT_H
#define ENSEMBLEOBJECT_H

#include "keysort_global.h"

#include <QMap>

// The traces of a selection that share one first-key value.
class KEYSORT_EXPORT EnsembleObject
{
public:
    // Traces of the ensemble whose second-key value is below V, when V is one of its values; -1
    // otherwise.
    int positionByValue(double v) const;
    // Second-key value of the run of traces holding POSITION; -1.0 at or beyond the end.
    double secondValueByPosition(int position) const;
    bool operator<(const EnsembleObject &other) const { return value < other.value; }

    double value = 0.0;
    QMap<double, int> secondValues;
    int traceCount = 0;
    int firstPosition = 0;
    int firstPairIndex = 0;
};

#endif // ENSEMBLEOBJECT_H
