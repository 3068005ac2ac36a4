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
};

} // namespace tapeconv

#endif // TAPECONV_EXPORTJOB_H
