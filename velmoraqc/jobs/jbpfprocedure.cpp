/*
 * Ties the band-pass parameters to the runnable that filters a trace: the constructor installs the
 * parameters, and initRunnable passes their polygon to what createRunnable made.
 */
#include "jbpfprocedure.h"

#include "jbpfprocedureparameters.h"
#include "jbpfrunnable.h"

JBpfProcedure::JBpfProcedure()
    : JSingleChannelProcedure(new JBpfProcedureParameters)
{ }

int JBpfProcedure::type() const
{
    return BpfType;
}

JProcedure *JBpfProcedure::clone() const
{
    // The copy has its own parameters object, so later edits to one band leave the other alone.
    auto *copy = new JBpfProcedure;
    *copy->bpfParameters() = *bpfParameters();
    return copy;
}

JBpfProcedureParameters *JBpfProcedure::bpfParameters() const
{
    return static_cast<JBpfProcedureParameters *>(parameters());
}

JRunnable *JBpfProcedure::createRunnable()
{
    return new JBpfRunnable;
}

void JBpfProcedure::initRunnable(JRunnable *runnable, int i)
{
    JSingleChannelProcedure::initRunnable(runnable, i);
    static_cast<JBpfRunnable *>(runnable)->setPolygon(bpfParameters()->polygon());
}
