#include "jagcprocedureparameterswidget.h"

#include "jagcprocedureparameters.h"

JAgcProcedureParametersWidget::JAgcProcedureParametersWidget(QWidget *parent)
    : JOperatorLengthParametersWidget(JAgcProcedureParameters::DefaultOperatorsLength, parent)
{ }
