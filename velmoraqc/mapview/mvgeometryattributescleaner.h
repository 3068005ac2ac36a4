#ifndef MVGEOMETRYATTRIBUTESCLEANER_H
#define MVGEOMETRYATTRIBUTESCLEANER_H

#include "mvabstractgeometryattributescleaner.h"

#include <QCoreApplication>

class GeoBinaryFile;
class MVBinningGridFiles;
class MVGeometryAttributesJobReport;
class MVObject;
struct MVGeometryAttributesCleanerPrivate;

// Blanks the values of the named words in every binning grid on the map: their fields of every
// attributes record and, for offset-rose words, the offset of every cache record become the
// missing value, in place. Records are read by the layout each file carries, so a grid just
// rewritten for a new word list is read as it now is. Every read or write failure is reported
// with the grid and the file, and makes the run fail; the other grids are still cleaned.
class MVGeometryAttributesCleaner : public MVAbstractGeometryAttributesCleaner
{
    Q_DECLARE_TR_FUNCTIONS(MVGeometryAttributesCleaner)

public:
    MVGeometryAttributesCleaner();
    ~MVGeometryAttributesCleaner() override;

    void setObjectId(int id) override;
    void setWordNames(const QStringList &names) override;
    bool execute(ExeSignalRequester *requester) override;

private:
    bool cleanGrid(const MVObject *grid, const MVBinningGridFiles *files,
                   MVGeometryAttributesJobReport *report) const;
    // Sets the fields at the positions to the missing value in every record of the file.
    static bool blankFields(GeoBinaryFile *file, const QVector<int> &fields, const QString &grid,
                            MVGeometryAttributesJobReport *report);

    MVGeometryAttributesCleanerPrivate *d;
};

#endif // MVGEOMETRYATTRIBUTESCLEANER_H
