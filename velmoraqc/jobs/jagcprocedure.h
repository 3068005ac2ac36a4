#ifndef JAGCPROCEDURE_H
#define JAGCPROCEDURE_H

#include "jwindowprocedure.h"

class JAgcProcedureParameters;

class JAgcProcedure : public JWindowProcedure
{
public:
    JAgcProcedure();

    int type() const override;
    JProcedure *clone() const override;
    // Each output sample reads input samples on both sides of it.
    bool needsCopy() const override;

    JAgcProcedureParameters *agcParameters() const;

protected:
    JRunnable *createRunnable() override;
};

#endif // JAGCPROCEDURE_H
