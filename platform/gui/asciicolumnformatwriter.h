#ifndef ASCIICOLUMNFORMATWRITER_H
#define ASCIICOLUMNFORMATWRITER_H

#include "asciicolumnformat.h"
#include "ioasciicolumnformat.h"

class GUI_EXPORT AsciiColumnFormatWriter : public IOAsciiColumnFormat
{
public:
    explicit AsciiColumnFormatWriter(QIODevice *device);

    // Writes one block at the device's position; false when the device refuses.
    bool write(const AsciiColumnFormat &format);
};

#endif // ASCIICOLUMNFORMATWRITER_H
