/*
 * Edits the gain control's operator length; the editing itself is left to the base class.
 */
#ifndef JAGCPROCEDUREPARAMETERSWIDGET_H
#define JAGCPROCEDUREPARAMETERSWIDGET_H

#include "joperatorlengthparameterswidget.h"

class JAgcProcedureParametersWidget : public JOperatorLengthParametersWidget
{
    Q_OBJECT

public:
    explicit JAgcProcedureParametersWidget(QWidget *parent = nullptr);
};

#endif // JAGCPROCEDUREPARAMETERSWIDGET_H
