/*
 * Each of the three entry points ends in convert(), which fills a job with a single input and runs
 * it on a converter made for that call; they differ in the synced flag and in whether the caller
 * gets a reason.
 */
#include "tapeconvfunction.h"

#include "tapeconv.h"

namespace {

bool convert(const QString &input, const QString &output, QString *reason, bool synced)
{
    tapeconv::ExportJob job;
    job.inputFiles = QStringList { input };
    job.outputFile = output;
    job.format = tapeconv::FormatIeeeFloat32;
    job.layoutName = QStringLiteral("FairFieldExport");
    job.synced = synced;
    tapeconv::TapeConv converter;
    converter.runJob(job);
    const bool succeeded = converter.succeeded();
    // Success clears the caller's string, so a reason left from an earlier failed call does not
    // linger.
    if (reason)
        *reason = succeeded ? QString() : converter.lastError();
    return succeeded;
}

} // namespace

bool tapeConv(const QString &input, const QString &output)
{
    return tapeConv(input, output, nullptr);
}

bool tapeConv(const QString &input, const QString &output, QString *reason)
{
    return convert(input, output, reason, true);
}

bool tapeConvUnsynced(const QString &input, const QString &output, QString *reason)
{
    return convert(input, output, reason, false);
}
