#ifndef MVABSTRACTGEOMETRYATTRIBUTESPARAMETERSDIALOG_H
#define MVABSTRACTGEOMETRYATTRIBUTESPARAMETERSDIALOG_H

#include <geoformat.h>
#include <geometryattributesparameters.h>

#include <QDialog>

// Edits the geometry-attribute words: display names, the word list, each word's enabled flag and
// its own parameters.
class MVAbstractGeometryAttributesParametersDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MVAbstractGeometryAttributesParametersDialog(QWidget *parent);
    ~MVAbstractGeometryAttributesParametersDialog() override;

    // One entry per word; the word objects stay the caller's.
    virtual void setFormatAndParameters(const GeoFormat &format,
                                        const GeometryAttributesParameters &parameters) = 0;
    // The edited words with the display names as typed.
    virtual GeoFormat format() const = 0;
    // The edited list, pointing to the given word objects and to new ones of added words.
    virtual GeometryAttributesParameters parameters() = 0;
};

#endif // MVABSTRACTGEOMETRYATTRIBUTESPARAMETERSDIALOG_H
