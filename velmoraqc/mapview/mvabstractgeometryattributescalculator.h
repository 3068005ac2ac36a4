#ifndef MVABSTRACTGEOMETRYATTRIBUTESCALCULATOR_H
#define MVABSTRACTGEOMETRYATTRIBUTESCALCULATOR_H

#include <exeabstractexecutor.h>
#include <geoformat.h>
#include <geometryattributesparameters.h>

#include <QList>

// Computes the enabled words of every binning grid of the project. It polls the cancel flag; a
// failed or stopped step ends the run without success and without progress 100.
class MVAbstractGeometryAttributesCalculator : public ExeAbstractExecutor
{
public:
    ~MVAbstractGeometryAttributesCalculator() override;

    // The project.
    virtual void setObjectId(int id) = 0;
    virtual void setFormat(const GeoFormat &format) = 0;
    // Shares the caller's word objects.
    virtual void setParameters(const GeometryAttributesParameters &parameters) = 0;
    // The map ids of the grids the last run finished, in run order; their files hold the values
    // of their present geometry.
    virtual QList<int> completedObjects() const;
};

#endif // MVABSTRACTGEOMETRYATTRIBUTESCALCULATOR_H
