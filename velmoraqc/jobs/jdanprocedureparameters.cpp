/*
 * Passes the default length to the base, which also uses it on reset.
 */
#include "jdanprocedureparameters.h"

JDanProcedureParameters::JDanProcedureParameters()
    : JOperatorLengthParameters(DefaultOperatorsLength)
{ }
