/*
 * Resets a selection's ensemble list, orders it by first-key value and searches it.
 */
#include "ensembleinformation.h"

#include <algorithm>

void EnsembleInformation::clear()
{
    ensembles.clear();
    firstKeyName = QString();
    secondKeyName = QString();
    traceCount = 0;
}

void EnsembleInformation::sort()
{
    std::sort(ensembles.begin(), ensembles.end());
}

int EnsembleInformation::position(double v) const
{
    // Linear because the list may be unsorted; values must match exactly.
    for (int i = 0; i < ensembles.count(); ++i) {
        if (ensembles.at(i).value == v)
            return i;
    }
    return -1;
}
