#include "jdanprocedureparameterswidget.h"

#include "jdanprocedureparameters.h"

JDanProcedureParametersWidget::JDanProcedureParametersWidget(QWidget *parent)
    : JOperatorLengthParametersWidget(JDanProcedureParameters::DefaultOperatorsLength, parent)
{ }
