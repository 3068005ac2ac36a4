/*
 * Starts the operator length at the default for gain control.
 */
#include "jagcprocedureparameters.h"

JAgcProcedureParameters::JAgcProcedureParameters()
    : JOperatorLengthParameters(DefaultOperatorsLength)
{ }
