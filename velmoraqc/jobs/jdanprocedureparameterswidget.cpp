/*
 * Sets up the shared length editor with this procedure's default, label and unit.
 */
#include "jdanprocedureparameterswidget.h"

#include "jdanprocedureparameters.h"

JDanProcedureParametersWidget::JDanProcedureParametersWidget(QWidget *parent)
    : JOperatorLengthParametersWidget(JDanProcedureParameters::DefaultOperatorsLength,
                                      tr("Operator's length:"), tr("msec"), parent)
{ }
