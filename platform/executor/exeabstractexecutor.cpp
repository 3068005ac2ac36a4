/*
 * Gives a job its defaults, willing to run and nothing to clear, plus an atomic cancel flag that
 * stops nothing by itself.
 */
#include "exeabstractexecutor.h"

ExeAbstractExecutor::ExeAbstractExecutor()
    : m_cancelled(false)
{ }

ExeAbstractExecutor::~ExeAbstractExecutor() = default;

bool ExeAbstractExecutor::canExecute(ExeSignalRequester *) const
{
    return true;
}

void ExeAbstractExecutor::clear() { }

void ExeAbstractExecutor::setCancelled(bool cancelled)
{
    m_cancelled.store(cancelled);
}

bool ExeAbstractExecutor::isCancelled() const
{
    return m_cancelled.load();
}
