#include "tapeconvfunction.h"

#include "tapeconv.h"

bool tapeConv(const QString &input, const QString &output)
{
    return tapeConv(input, output, nullptr);
}

bool tapeConv(const QString &input, const QString &output, QString *reason)
{
    tapeconv::ExportJob job;
    job.inputFiles = QStringList { input };
    job.outputFile = output;
    job.format = tapeconv::FormatIeeeFloat32;
    job.layoutName = QStringLiteral("FairFieldExport");
    tapeconv::TapeConv converter;
    converter.addJob(job);
    converter.wait();
    const bool succeeded = converter.succeeded();
    if (reason)
        *reason = succeeded ? QString() : converter.lastError();
    return succeeded;
}
