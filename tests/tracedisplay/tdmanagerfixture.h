#ifndef TDMANAGERFIXTURE_H
#define TDMANAGERFIXTURE_H

#include "importfixture.h"
#include "tdtraceset.h"

class TDTraceManager;

// A project with one imported survey "S1": shot 1 of six traces whose channels (3 1 2 3 1 2)
// and offsets (30 10 20 5 50 40) are out of order in the file, shot 2 of four traces; 20
// samples at 2 ms; shot 3 of 3000 traces makes index builds long enough to report progress. The
// trace manager is made over it.
class TraceManagerTest : public ImportTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    SSKeysData shot(int ffid) const;
    // Removes the sort indexes, so the next load builds them.
    void removeIndexes() const;
    static QList<int> words(const TDTraceSet &traces, const QString &word);
    static QList<int> offsets(const TDTraceSet &traces);

    TDTraceManager *traceManager = nullptr;
    int survey = -1;
};

#endif // TDMANAGERFIXTURE_H
