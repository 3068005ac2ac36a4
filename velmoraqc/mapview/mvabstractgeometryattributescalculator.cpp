#include "mvabstractgeometryattributescalculator.h"

MVAbstractGeometryAttributesCalculator::~MVAbstractGeometryAttributesCalculator() = default;
