#ifndef JBPFPROCEDURE_H
#define JBPFPROCEDURE_H

#include "jsinglechannelprocedure.h"

class JBpfProcedureParameters;

// Band-pass filter; each trace reads its sample interval from its own header.
class JBpfProcedure : public JSingleChannelProcedure
{
public:
    JBpfProcedure();

    int type() const override;
    JProcedure *clone() const override;

    JBpfProcedureParameters *bpfParameters() const;

protected:
    JRunnable *createRunnable() override;
    void initRunnable(JRunnable *runnable, int i) override;
};

#endif // JBPFPROCEDURE_H
