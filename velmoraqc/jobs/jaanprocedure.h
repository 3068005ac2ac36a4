#ifndef JAANPROCEDURE_H
#define JAANPROCEDURE_H

#include "jamplitudescontrolprocedure.h"

// Average amplitude normalisation; it has no parameters.
class JAanProcedure : public JAmplitudesControlProcedure
{
public:
    JAanProcedure();

    int type() const override;
    JProcedure *clone() const override;

protected:
    JRunnable *createRunnable() override;
};

#endif // JAANPROCEDURE_H
