#ifndef JIOPROCEDURES_H
#define JIOPROCEDURES_H

#include "ioabstract.h"
#include "jprocedures.h"

// Base of the job reader and writer: a device and a job; neither owns the procedures.
class JIOProcedures : public IOAbstract
{
public:
    explicit JIOProcedures(QIODevice *device = nullptr);
    ~JIOProcedures() override;

    // Shares the list.
    void setProcedures(const JProcedures &procedures);
    // A copy of the list, sharing the procedures.
    JProcedures procedures() const;

protected:
    JProcedures m_procedures;
};

#endif // JIOPROCEDURES_H
