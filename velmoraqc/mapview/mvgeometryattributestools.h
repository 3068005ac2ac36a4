#ifndef MVGEOMETRYATTRIBUTESTOOLS_H
#define MVGEOMETRYATTRIBUTESTOOLS_H

class MVAbstractAddGeometryAttributeWordDialog;
class MVAbstractGeometryAttributesCalculator;
class MVAbstractGeometryAttributesCleaner;
class MVAbstractGeometryAttributesParametersDialog;
class MVAbstractGeometryAttributesRebuilder;
class QWidget;

// Makes the geometry-attribute jobs and word dialogs that the map window runs. The binning-grid
// family registers one; without it the window hides its geometry-attribute commands.
class MVGeometryAttributesTools
{
public:
    virtual ~MVGeometryAttributesTools();

    // Not owned; returns the tools registered before. Null removes them.
    static MVGeometryAttributesTools *registerTools(MVGeometryAttributesTools *tools);
    static MVGeometryAttributesTools *instance();

    // The caller owns what these make.
    virtual MVAbstractGeometryAttributesCalculator *createCalculator() = 0;
    virtual MVAbstractGeometryAttributesRebuilder *createRebuilder() = 0;
    virtual MVAbstractGeometryAttributesCleaner *createCleaner() = 0;
    virtual MVAbstractGeometryAttributesParametersDialog *createParametersDialog(QWidget *parent) = 0;
    virtual MVAbstractAddGeometryAttributeWordDialog *createAddWordDialog(QWidget *parent) = 0;
};

#endif // MVGEOMETRYATTRIBUTESTOOLS_H
