#ifndef SSSTATISTICSCALCULATOR_H
#define SSSTATISTICSCALCULATOR_H

#include "attributesformat.h"
#include "attributesstatistics.h"
#include "exeabstractexecutor.h"

// Minimum, maximum, average and root mean square of each word over all records of the
// attributes database; blank values take no part. A cancel stops at the next record and keeps
// the statistics of the records read.
class SSStatisticsCalculator : public ExeAbstractExecutor
{
public:
    SSStatisticsCalculator();
    ~SSStatisticsCalculator() override;

    void setObjectId(int id);
    void setFormat(const AttributesFormat &format);
    bool execute(ExeSignalRequester *requester) override;
    AttributesStatistics statistics() const;

private:
    struct Private;
    Private *d;
};

#endif // SSSTATISTICSCALCULATOR_H
