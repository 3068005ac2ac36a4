#ifndef SPSSFILESREBUILDER_H
#define SPSSFILESREBUILDER_H

#include <exeabstractexecutor.h>

#include <QCoreApplication>
#include <QList>

class GeoPointFile;
class HubSps;
struct SpsSSFilesRebuilderPrivate;

// After SPS tables were edited, builds the display levels of the R and S point files of the
// given SPS objects anew from their points. Each file is rebuilt in one transaction of its own:
// a file that fails keeps its previous tables and is reported, and the job goes on.
class SpsSSFilesRebuilder : public ExeAbstractExecutor
{
    Q_DECLARE_TR_FUNCTIONS(SpsSSFilesRebuilder)

public:
    SpsSSFilesRebuilder();
    ~SpsSSFilesRebuilder() override;

    void setObjectIds(const QList<int> &ids);
    // False when a file could not be rebuilt.
    bool execute(ExeSignalRequester *requester) override;

private:
    bool rebuild(GeoPointFile *file);
    void rebuildFile(HubSps *sps, GeoPointFile *file, bool *ok);

    SpsSSFilesRebuilderPrivate *d;
};

#endif // SPSSFILESREBUILDER_H
