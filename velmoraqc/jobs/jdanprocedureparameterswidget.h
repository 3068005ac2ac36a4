/*
 * The operator length editor for the dynamic normalisation; loading, reading back and resetting
 * are inherited.
 */
#ifndef JDANPROCEDUREPARAMETERSWIDGET_H
#define JDANPROCEDUREPARAMETERSWIDGET_H

#include "joperatorlengthparameterswidget.h"

class JDanProcedureParametersWidget : public JOperatorLengthParametersWidget
{
    Q_OBJECT

public:
    explicit JDanProcedureParametersWidget(QWidget *parent = nullptr);
};

#endif // JDANPROCEDUREPARAMETERSWIDGET_H
