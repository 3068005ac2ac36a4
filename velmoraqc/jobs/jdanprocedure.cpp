/*
 * Connects the normalisation parameters to their runnable. The window handling comes from the base
 * class, and clone lets copyTo fill a new object.
 */
#include "jdanprocedure.h"

#include "jdanprocedureparameters.h"
#include "jdanrunnable.h"

JDanProcedure::JDanProcedure()
    : JWindowProcedure(new JDanProcedureParameters)
{ }

int JDanProcedure::type() const
{
    return DanType;
}

JProcedure *JDanProcedure::clone() const
{
    return copyTo(new JDanProcedure);
}

JDanProcedureParameters *JDanProcedure::danParameters() const
{
    return static_cast<JDanProcedureParameters *>(parameters());
}

JRunnable *JDanProcedure::createRunnable()
{
    return new JDanRunnable;
}
