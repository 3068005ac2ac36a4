/*
 * Gives the concrete parameter editors their common QWidget base.
 */
#include "jprocedureparameterswidget.h"

JProcedureParametersWidget::JProcedureParametersWidget(QWidget *parent)
    : QWidget(parent)
{ }
