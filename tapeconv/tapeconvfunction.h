#ifndef TAPECONV_TAPECONVFUNCTION_H
#define TAPECONV_TAPECONVFUNCTION_H

#include "tapeconv_global.h"

#include <QString>

// Converts the SEG-D field tape input into the SEG-Y file output with IEEE samples and the
// layout "FairFieldExport"; waits for the conversion. False when the tape could not be
// converted whole; a partial output is left for the caller to remove.
TAPECONV_EXPORT bool tapeConv(const QString &input, const QString &output);

#endif // TAPECONV_TAPECONVFUNCTION_H
