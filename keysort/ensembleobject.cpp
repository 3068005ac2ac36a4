/*
 * Converts between second-key values and trace positions by summing trace counts in ascending key
 * order.
 */
#include "ensembleobject.h"

int EnsembleObject::positionByValue(double v) const
{
    int sum = 0;
    for (auto it = secondValues.constBegin(); it != secondValues.constEnd(); ++it) {
        if (it.key() == v)
            return sum;
        sum += it.value();
    }
    return -1;
}

double EnsembleObject::secondValueByPosition(int position) const
{
    int sum = 0;
    double previous = 0.0;
    bool hasPrevious = false;
    for (auto it = secondValues.constBegin(); it != secondValues.constEnd(); ++it) {
        if (position == sum)
            return it.key();
        // The position lies inside the previous run; a negative one gets the first key.
        if (position < sum)
            return hasPrevious ? previous : it.key();
        sum += it.value();
        previous = it.key();
        hasPrevious = true;
    }
    // The last run ends here: with counts 2 and 3, position 4 gives the second key, 5 gives -1.
    return hasPrevious && position < sum ? previous : -1.0;
}
