/*
 * Gives calculators that keep no record of finished grids an empty answer.
 */
#include "mvabstractgeometryattributescalculator.h"

MVAbstractGeometryAttributesCalculator::~MVAbstractGeometryAttributesCalculator() = default;

QList<int> MVAbstractGeometryAttributesCalculator::completedObjects() const
{
    return {};
}
