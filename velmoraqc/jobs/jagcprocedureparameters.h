/*
 * Holds the operator length of the gain control, with its default.
 */
#ifndef JAGCPROCEDUREPARAMETERS_H
#define JAGCPROCEDUREPARAMETERS_H

#include "joperatorlengthparameters.h"

class JAgcProcedureParameters : public JOperatorLengthParameters
{
public:
    // Also the default that the parameters widget passes to its base.
    static constexpr int DefaultOperatorsLength = 200;

    JAgcProcedureParameters();
};

#endif // JAGCPROCEDUREPARAMETERS_H
