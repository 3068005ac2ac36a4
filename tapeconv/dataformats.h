#ifndef TAPECONV_DATAFORMATS_H
#define TAPECONV_DATAFORMATS_H

#include "tapeconv_global.h"

namespace tapeconv {

// Sample and value format codes, numbered as the SEG-D format codes.
enum DataFormats {
    FormatInteger32 = 8038,
    FormatInteger16 = 8039,
    FormatInteger8 = 8040,
    FormatFixedGain32 = 8041,
    FormatUnknown = 8043,
    FormatIbmFloat32 = 8048,
    FormatIeeeFloat32 = 8058
};

// Which kind of header block holds a layout element.
enum HeaderKind {
    GeneralHeader1 = 0,
    GeneralHeader2 = 1,
    GeneralHeaderN = 2,
    BinaryHeader = 3,
    ScanTypeHeader = 4,
    ExtendedHeader = 5,
    ExternalHeader = 6,
    TraceHeader = 7,
    TraceHeaderExtension = 8
};

// The kind of a layout element; input layout files use 0 to 2.
enum ElementType { BCD = 0, BIN = 1, IEEE = 2, Export = 3, Date = 4 };

// SEG-Y data sample format code of a format, or -1.
TAPECONV_EXPORT int dataFormatToSegY(int format);
// The format of a SEG-Y data sample format code; FormatUnknown for codes without one.
TAPECONV_EXPORT DataFormats dataFormatFromSegY(int segyCode);
// Bytes per value of a format; 0 for formats without a fixed size.
TAPECONV_EXPORT int dataFormatSize(int format);

} // namespace tapeconv

#endif // TAPECONV_DATAFORMATS_H
