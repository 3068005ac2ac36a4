#ifndef SSQUALITYCOEFFICIENTNORMALIZER_H
#define SSQUALITYCOEFFICIENTNORMALIZER_H

#include "attributesformat.h"
#include "attributesparameters.h"
#include "exeabstractexecutor.h"

// Rescales quality coefficients to the largest one of the qualified records of enabled
// datasets. Each record's raw coefficient is formed again from the record's own signal/noise,
// spectrum width and dominant frequency, so a run over values normalised before gives the same
// values: the job may run after every calculation, also of one row.
class SSQualityCoefficientNormalizer : public ExeAbstractExecutor
{
public:
    SSQualityCoefficientNormalizer();
    ~SSQualityCoefficientNormalizer() override;

    // The project whose datasets' records are rescaled.
    void setObjectId(int id);
    // The dataset just calculated: unless its records raise a word's maximum, the others keep
    // their values and only its records are written. -1 (the default): every record.
    void setDatasetId(int id);
    // The quality-coefficient words to normalise.
    void setFormat(const AttributesFormat &format);
    // The geophysical parameters: the quality-coefficient records of the words give the input
    // words and dividers. Not copied; they must stay while the job runs.
    void setParameters(const AttributesParameters &parameters);
    bool execute(ExeSignalRequester *requester) override;

private:
    struct Private;
    Private *d;
};

#endif // SSQUALITYCOEFFICIENTNORMALIZER_H
