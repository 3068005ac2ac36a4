/*
 * Defines the interface's destructor out of line; derived classes do the resetting.
 */
#include "mvabstractgeometryattributescleaner.h"

MVAbstractGeometryAttributesCleaner::~MVAbstractGeometryAttributesCleaner() = default;
