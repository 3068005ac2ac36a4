/*
 * Supplies the type and worker of average amplitude normalisation; a clone is just a new object,
 * as there are no parameters to copy.
 */
#include "jaanprocedure.h"

#include "jaanrunnable.h"

JAanProcedure::JAanProcedure()
    : JAmplitudesControlProcedure(nullptr)
{ }

int JAanProcedure::type() const
{
    return AanType;
}

JProcedure *JAanProcedure::clone() const
{
    return new JAanProcedure;
}

JRunnable *JAanProcedure::createRunnable()
{
    return new JAanRunnable;
}
