#ifndef JPROCEDURESREADER_H
#define JPROCEDURESREADER_H

#include "jioprocedures.h"

// Reads a job from XML. Unreadable text gives an empty job and unknown kinds are skipped; the
// caller owns the procedures read.
class JProceduresReader : public JIOProcedures
{
public:
    explicit JProceduresReader(QIODevice *device = nullptr);

    bool read();
};

#endif // JPROCEDURESREADER_H
