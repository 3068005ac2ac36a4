#ifndef MVPATTERNVALUES_H
#define MVPATTERNVALUES_H

#include <QVector>

// The attribute values the active-pattern attributes layer shows now, one per point. Found on
// that layer.
class MVPatternValues
{
public:
    virtual ~MVPatternValues();

    virtual QVector<float> values() const = 0;
};

#endif // MVPATTERNVALUES_H
