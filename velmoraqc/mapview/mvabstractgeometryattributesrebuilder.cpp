/*
 * Defines the interface's destructor out of line; derived classes do the rewriting.
 */
#include "mvabstractgeometryattributesrebuilder.h"

MVAbstractGeometryAttributesRebuilder::~MVAbstractGeometryAttributesRebuilder() = default;
