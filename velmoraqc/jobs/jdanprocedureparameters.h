/*
 * Operator length parameters with a default of 600 milliseconds; storage and comparison are
 * inherited.
 */
#ifndef JDANPROCEDUREPARAMETERS_H
#define JDANPROCEDUREPARAMETERS_H

#include "joperatorlengthparameters.h"

class JDanProcedureParameters : public JOperatorLengthParameters
{
public:
    static constexpr int DefaultOperatorsLength = 600;

    JDanProcedureParameters();
};

#endif // JDANPROCEDUREPARAMETERS_H
