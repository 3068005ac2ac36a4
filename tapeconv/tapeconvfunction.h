#ifndef TAPECONV_TAPECONVFUNCTION_H
#define TAPECONV_TAPECONVFUNCTION_H

#include "tapeconv_global.h"

#include <QString>

// Converts the SEG-D field tape input into the SEG-Y file output with IEEE samples and the
// layout "FairFieldExport"; waits for the conversion. False when the tape could not be
// converted whole; the output path is then left as it was.
TAPECONV_EXPORT bool tapeConv(const QString &input, const QString &output);

// As above; on failure reason (when given) receives why, in one line: an unknown revision or
// format code, a sample count that cannot be confirmed, a short file, bytes after the last trace
// that are no record of the first one's layout, an output that is the input, or an output that
// cannot be written. Records that follow one another in the input all convert.
TAPECONV_EXPORT bool tapeConv(const QString &input, const QString &output, QString *reason);

// As above, but written straight into output and not synced: for a caller that converts into a
// file of its own and syncs it beside its next work. On failure output holds what was written.
TAPECONV_EXPORT bool tapeConvUnsynced(const QString &input, const QString &output, QString *reason);

#endif // TAPECONV_TAPECONVFUNCTION_H
