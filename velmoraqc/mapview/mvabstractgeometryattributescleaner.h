#ifndef MVABSTRACTGEOMETRYATTRIBUTESCLEANER_H
#define MVABSTRACTGEOMETRYATTRIBUTESCLEANER_H

#include <exeabstractexecutor.h>

#include <QStringList>

// Resets the stored values of the named words in every binning grid's files of the project. It
// reports no progress.
class MVAbstractGeometryAttributesCleaner : public ExeAbstractExecutor
{
public:
    ~MVAbstractGeometryAttributesCleaner() override;

    // The project.
    virtual void setObjectId(int id) = 0;
    virtual void setWordNames(const QStringList &names) = 0;
};

#endif // MVABSTRACTGEOMETRYATTRIBUTESCLEANER_H
