#ifndef TAPECONV_EXPORTJOB_H
#define TAPECONV_EXPORTJOB_H

#include "dataformats.h"

#include <QString>
#include <QStringList>

namespace tapeconv {

// One conversion: the field tapes whose traces go, in order, into one SEG-Y file.
struct ExportJob
{
    QStringList inputFiles;
    QString outputFile;
    int format = FormatIeeeFloat32;
    QString layoutName;
    // False: written straight into the output file and not synced, for a caller that syncs it
    // itself beside its next work; on failure the output holds what was written.
    bool synced = true;
};

} // namespace tapeconv

#endif // TAPECONV_EXPORTJOB_H
