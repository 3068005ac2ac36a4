#ifndef ASCIICOLUMNFORMATREADER_H
#define ASCIICOLUMNFORMATREADER_H

#include "asciicolumnformat.h"
#include "ioasciicolumnformat.h"

class GUI_EXPORT AsciiColumnFormatReader : public IOAsciiColumnFormat
{
public:
    enum Error {
        NoError = 0,
        EmptyBlock = 1,
        MalformedLine = 2,
        DuplicateName = 3,
        BadColumns = 4,
        DeviceError = 5
    };

    explicit AsciiColumnFormatReader(QIODevice *device);

    // Reads one block from the device's position up to an empty line or the end. The
    // header text is not compared. On an error the format is left as it was and
    // *errorLine (1 = the header) names the line.
    int read(AsciiColumnFormat &format, int *errorLine = nullptr);
    int read(AsciiColumnFormat *format, int *errorLine = nullptr);
};

#endif // ASCIICOLUMNFORMATREADER_H
