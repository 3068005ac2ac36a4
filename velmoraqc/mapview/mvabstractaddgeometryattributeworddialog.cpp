/*
 * Only construction and destruction are defined here; a derived dialog supplies the fields and
 * answers.
 */
#include "mvabstractaddgeometryattributeworddialog.h"

MVAbstractAddGeometryAttributeWordDialog::MVAbstractAddGeometryAttributeWordDialog(QWidget *parent)
    : QDialog(parent)
{ }

MVAbstractAddGeometryAttributeWordDialog::~MVAbstractAddGeometryAttributeWordDialog() = default;
