#include "tapeconvfunction.h"

#include "tapeconv.h"

bool tapeConv(const QString &input, const QString &output)
{
    tapeconv::ExportJob job;
    job.inputFiles = QStringList { input };
    job.outputFile = output;
    job.format = tapeconv::FormatIeeeFloat32;
    job.layoutName = QStringLiteral("FairFieldExport");
    tapeconv::TapeConv converter;
    converter.addJob(job);
    converter.wait();
    return converter.succeeded();
}
