#ifndef SSATTRIBUTESEXPORTER_H
#define SSATTRIBUTESEXPORTER_H

#include "attributesformat.h"
#include "attributesparameters.h"
#include "exeabstractexecutor.h"

class QIODevice;
struct SSAttributesExporterPrivate;

// Writes the records of the enabled datasets, in the spreadsheet's order, as tab-separated
// UTF-8 text with "\r\n" line ends: a header of the columns' display names, then one line per
// record; blank values as "---", the data type by name.
class SSAttributesExporter : public ExeAbstractExecutor
{
public:
    SSAttributesExporter();
    ~SSAttributesExporter() override;

    // The opened output; the caller opens and closes it.
    void setDevice(QIODevice *device);
    void setObjectId(int objectId);
    void setFormat(const AttributesFormat &format);
    // Give each column's decimals.
    void setParameters(const AttributesParameters &parameters);

    // False when the device did not take every line (a full disk) or the records could not all
    // be read (the store's error is reported); a cancel keeps the lines written and returns
    // true.
    bool execute(ExeSignalRequester *requester) override;

private:
    SSAttributesExporterPrivate *d;
};

#endif // SSATTRIBUTESEXPORTER_H
