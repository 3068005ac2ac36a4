#ifndef MVGEOMETRYATTRIBUTESREBUILDER_H
#define MVGEOMETRYATTRIBUTESREBUILDER_H

#include "mvabstractgeometryattributesrebuilder.h"

#include <QCoreApplication>
#include <QList>

class MVGeometryAttributesJobReport;
struct MVGeometryAttributesRebuilderPrivate;
struct MVGridRebuild;

// Lays the files of every binning grid on the map out for a new word list: values of kept words
// follow their words by name, new words are missing, the cache files of removed rose words go.
//
// All or nothing: the job thread writes every grid's new attributes file and a re-laid copy of
// its point file beside the old ones as "<file>.new", through file objects and connections of
// its own. Only when every grid is done does the GUI thread, in one blocking call, close each
// grid's files, put the new ones in their place and reopen them; any failure before removes
// every new file and leaves every grid as it was. The record offsets in both tables of the
// point file become record number x new record size.
class MVGeometryAttributesRebuilder : public MVAbstractGeometryAttributesRebuilder
{
    Q_DECLARE_TR_FUNCTIONS(MVGeometryAttributesRebuilder)

public:
    MVGeometryAttributesRebuilder();
    ~MVGeometryAttributesRebuilder() override;

    void setObjectId(int id) override;
    void setOldFormat(const GeoFormat &format) override;
    void setNewFormat(const GeoFormat &format) override;
    void setOldParameters(const GeometryAttributesParameters &parameters) override;
    void setNewParameters(const GeometryAttributesParameters &parameters) override;
    bool execute(ExeSignalRequester *requester) override;

private:
    bool writeNewFiles(MVGridRebuild *grid, MVGeometryAttributesJobReport *report) const;
    bool writeAttributesFile(const MVGridRebuild &grid, qint64 *records,
                             MVGeometryAttributesJobReport *report) const;
    bool writePointFile(const MVGridRebuild &grid, qint64 records,
                        MVGeometryAttributesJobReport *report) const;
    // In the GUI thread: the new files take the old ones' places.
    void replaceFiles(const QList<MVGridRebuild> &grids, MVGeometryAttributesJobReport *report) const;

    MVGeometryAttributesRebuilderPrivate *d;
};

#endif // MVGEOMETRYATTRIBUTESREBUILDER_H
