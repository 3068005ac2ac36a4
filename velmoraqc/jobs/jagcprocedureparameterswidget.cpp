/*
 * Sets up the operator length editor with the gain control's default, label and unit.
 */
#include "jagcprocedureparameterswidget.h"

#include "jagcprocedureparameters.h"

JAgcProcedureParametersWidget::JAgcProcedureParametersWidget(QWidget *parent)
    : JOperatorLengthParametersWidget(JAgcProcedureParameters::DefaultOperatorsLength,
                                      tr("Operator's length:"), tr("msec"), parent)
{ }
