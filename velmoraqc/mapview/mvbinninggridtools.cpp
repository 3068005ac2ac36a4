/*
 * Supplies the concrete jobs and dialogs for geometry attributes behind their abstract types, so
 * callers need not include the classes themselves. Each method creates a new object on every call
 * and keeps no pointer to it.
 */
#include "mvbinninggridtools.h"

#include "mvaddgeometryattributeworddialog.h"
#include "mvgeometryattributescalculator.h"
#include "mvgeometryattributescleaner.h"
#include "mvgeometryattributesparametersdialog.h"
#include "mvgeometryattributesrebuilder.h"

MVAbstractGeometryAttributesCalculator *MVBinningGridTools::createCalculator()
{
    return new MVGeometryAttributesCalculator;
}

MVAbstractGeometryAttributesRebuilder *MVBinningGridTools::createRebuilder()
{
    return new MVGeometryAttributesRebuilder;
}

MVAbstractGeometryAttributesCleaner *MVBinningGridTools::createCleaner()
{
    return new MVGeometryAttributesCleaner;
}

MVAbstractGeometryAttributesParametersDialog *
MVBinningGridTools::createParametersDialog(QWidget *parent)
{
    // The parent goes on to the dialog's constructor, here and in createAddWordDialog; the jobs
    // above take none.
    return new MVGeometryAttributesParametersDialog(parent);
}

MVAbstractAddGeometryAttributeWordDialog *MVBinningGridTools::createAddWordDialog(QWidget *parent)
{
    return new MVAddGeometryAttributeWordDialog(parent);
}
