#ifndef HUBPOINTRECORD_H
#define HUBPOINTRECORD_H

#include <QtGlobal>

// A source or receiver position of a scanned file: the unscaled header coordinates of the first
// trace there, and the offset of the record of the last seismogram positioned there in the
// dataset attribute file (-1 while none is).
struct HubPointRecord
{
    qint32 originalX = 0;
    qint32 originalY = 0;
    qint32 fileOffset = -1;
};

#endif // HUBPOINTRECORD_H
