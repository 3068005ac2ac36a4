/*
 * Anchors the virtual destructor through which a procedure deletes its parameters.
 */
#include "jprocedureparameters.h"

JProcedureParameters::~JProcedureParameters() = default;
