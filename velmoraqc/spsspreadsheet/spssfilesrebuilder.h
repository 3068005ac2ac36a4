#ifndef SPSSFILESREBUILDER_H
#define SPSSFILESREBUILDER_H

#include <exeabstractexecutor.h>

#include <QCoreApplication>
#include <QList>
#include <QStringList>

class GeoPointFile;
class QSqlDatabase;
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
    // Drops the indexes of the point table, giving the statements that make them again.
    static bool dropIndexes(QSqlDatabase *database, QStringList *statements);
    // Whether the line index is whole and unique already.
    static bool isLineIndexWhole(QSqlDatabase *database, bool *whole);

    SpsSSFilesRebuilderPrivate *d;
};

#endif // SPSSFILESREBUILDER_H
