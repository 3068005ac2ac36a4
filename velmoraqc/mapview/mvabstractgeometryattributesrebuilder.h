#ifndef MVABSTRACTGEOMETRYATTRIBUTESREBUILDER_H
#define MVABSTRACTGEOMETRYATTRIBUTESREBUILDER_H

#include <exeabstractexecutor.h>
#include <geoformat.h>
#include <geometryattributesparameters.h>

// Rewrites every binning grid's files of the project from the old word list to the new one. A
// run that could not rewrite them all reports failure, so that the caller keeps the old words.
class MVAbstractGeometryAttributesRebuilder : public ExeAbstractExecutor
{
public:
    ~MVAbstractGeometryAttributesRebuilder() override;

    // The project.
    virtual void setObjectId(int id) = 0;
    virtual void setOldFormat(const GeoFormat &format) = 0;
    virtual void setNewFormat(const GeoFormat &format) = 0;
    virtual void setOldParameters(const GeometryAttributesParameters &parameters) = 0;
    virtual void setNewParameters(const GeometryAttributesParameters &parameters) = 0;
};

#endif // MVABSTRACTGEOMETRYATTRIBUTESREBUILDER_H
