/*
 * Holds the tick limit shared by markers, and their base destructor.
 */
#include "tickmarker.h"

TickMarker::~TickMarker() = default;

int TickMarker::maximumTickCount()
{
    return 1000000;
}
