#ifndef JFLOW_H
#define JFLOW_H

#include "datasettracelist.h"
#include "exeabstractexecutor.h"
#include "jprocedures.h"

// Runs a job over the traces of one seismogram. Every run makes new output traces, which pass to
// the caller; the input traces and the procedures stay the caller's. In place, a run processes
// the input traces themselves and hands the same traces back as its output.
class JFlow : public ExeAbstractExecutor
{
public:
    JFlow();
    ~JFlow() override;

    // Shares the list; the procedures must be set up (amplitude, sample interval) before a run.
    void setProcedures(const JProcedures &procedures);
    JProcedures procedures() const;
    // Copies the list of trace pointers.
    void setTraces(const DatasetTraceList *traces);
    // Off by default. On, for a caller that has no use for the traces as read: the run makes no
    // copy of the whole seismogram first, the input is changed and the output is the input.
    void setInPlace(bool inPlace);
    // The output of the last run; the caller releases it with DatasetTraceList::clear.
    DatasetTraceList outputTraces() const;

    bool execute(ExeSignalRequester *requester) override;

private:
    JProcedures m_procedures;
    DatasetTraceList m_input;
    DatasetTraceList m_output;
    bool m_inPlace = false;
};

#endif // JFLOW_H
