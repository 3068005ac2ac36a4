/*
 * Keeps the device in the base class and the job in a list for derived classes.
 */
#include "jioprocedures.h"

JIOProcedures::JIOProcedures(QIODevice *device)
    : IOAbstract(device)
{ }

JIOProcedures::~JIOProcedures() = default;

void JIOProcedures::setProcedures(const JProcedures &procedures)
{
    m_procedures = procedures;
}

JProcedures JIOProcedures::procedures() const
{
    return m_procedures;
}
