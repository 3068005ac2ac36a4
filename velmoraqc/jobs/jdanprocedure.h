/*
 * A window procedure that adds its own type number, parameters and runnable, and inherits the rest
 * of the setup.
 */
#ifndef JDANPROCEDURE_H
#define JDANPROCEDURE_H

#include "jwindowprocedure.h"

class JDanProcedureParameters;

class JDanProcedure : public JWindowProcedure
{
public:
    JDanProcedure();

    int type() const override;
    JProcedure *clone() const override;

    JDanProcedureParameters *danParameters() const;

protected:
    JRunnable *createRunnable() override;
};

#endif // JDANPROCEDURE_H
