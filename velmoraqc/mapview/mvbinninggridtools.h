/*
 * Declares a factory without state of its own, whose overrides return abstract types, so that a
 * caller works with the jobs and dialogs through their interfaces alone.
 */
#ifndef MVBINNINGGRIDTOOLS_H
#define MVBINNINGGRIDTOOLS_H

#include "mvgeometryattributestools.h"

// The binning grids' own geometry-attribute jobs and word dialogs.
class MVBinningGridTools : public MVGeometryAttributesTools
{
public:
    MVAbstractGeometryAttributesCalculator *createCalculator() override;
    MVAbstractGeometryAttributesRebuilder *createRebuilder() override;
    MVAbstractGeometryAttributesCleaner *createCleaner() override;
    MVAbstractGeometryAttributesParametersDialog *createParametersDialog(QWidget *parent) override;
    MVAbstractAddGeometryAttributeWordDialog *createAddWordDialog(QWidget *parent) override;
};

#endif // MVBINNINGGRIDTOOLS_H
