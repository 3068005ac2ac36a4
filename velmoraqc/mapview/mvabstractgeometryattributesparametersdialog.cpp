/*
 * Hands the parent widget to QDialog and defines the destructor; editing is left to a derived
 * dialog.
 */
#include "mvabstractgeometryattributesparametersdialog.h"

MVAbstractGeometryAttributesParametersDialog::MVAbstractGeometryAttributesParametersDialog(
    QWidget *parent)
    : QDialog(parent)
{ }

MVAbstractGeometryAttributesParametersDialog::~MVAbstractGeometryAttributesParametersDialog() =
    default;
