/*
 * Hands the target amplitude to each runnable on top of the base setup, so setAmplitude must be
 * called before the runnables are prepared.
 */
#include "jamplitudescontrolprocedure.h"

#include "jamplitudecontrolrunnable.h"

JAmplitudesControlProcedure::JAmplitudesControlProcedure(JProcedureParameters *parameters)
    : JSingleChannelProcedure(parameters)
{ }

void JAmplitudesControlProcedure::initRunnable(JRunnable *runnable, int i)
{
    JSingleChannelProcedure::initRunnable(runnable, i);
    static_cast<JAmplitudeControlRunnable *>(runnable)->setAmplitude(m_amplitude);
}
