/*
 * Holds the registered tools in one process-wide pointer that is null until registration, so
 * callers of instance() must test the result.
 */
#include "mvgeometryattributestools.h"

namespace {

MVGeometryAttributesTools *s_tools = nullptr;

} // namespace

MVGeometryAttributesTools::~MVGeometryAttributesTools() = default;

MVGeometryAttributesTools *MVGeometryAttributesTools::registerTools(MVGeometryAttributesTools *tools)
{
    MVGeometryAttributesTools *previous = s_tools;
    s_tools = tools;
    return previous;
}

MVGeometryAttributesTools *MVGeometryAttributesTools::instance()
{
    return s_tools;
}
