#ifndef JPROCEDURESWRITER_H
#define JPROCEDURESWRITER_H

#include "jioprocedures.h"

// Writes a job as XML to the device as it is; it neither opens nor closes it.
class JProceduresWriter : public JIOProcedures
{
public:
    explicit JProceduresWriter(QIODevice *device = nullptr);

    void write();
};

#endif // JPROCEDURESWRITER_H
