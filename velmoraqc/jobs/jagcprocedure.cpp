/*
 * Joins the gain control's parameters, type and worker into one procedure, whose clones are filled
 * by copyTo().
 */
#include "jagcprocedure.h"

#include "jagcprocedureparameters.h"
#include "jagcrunnable.h"

JAgcProcedure::JAgcProcedure()
    : JWindowProcedure(new JAgcProcedureParameters)
{ }

int JAgcProcedure::type() const
{
    return AgcType;
}

JProcedure *JAgcProcedure::clone() const
{
    return copyTo(new JAgcProcedure);
}

bool JAgcProcedure::needsCopy() const
{
    return true;
}

JAgcProcedureParameters *JAgcProcedure::agcParameters() const
{
    // The cast relies on the constructor, which hands the base a JAgcProcedureParameters.
    return static_cast<JAgcProcedureParameters *>(parameters());
}

JRunnable *JAgcProcedure::createRunnable()
{
    return new JAgcRunnable;
}
