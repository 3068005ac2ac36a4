#ifndef EXPORTJOB_H
#define EXPORTJOB_H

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

#endif // EXPORTJOB_H
