/*
 * Copies one value between a spin box and a parameters object supplied by the caller, in either
 * direction, without keeping the pointer.
 */
#include "sssignalnoiseparametersformwidget.h"
#include "ui_sssignalnoiseparametersformwidget.h"

#include "signalnoiseparameters.h"

SSSignalNoiseParametersFormWidget::SSSignalNoiseParametersFormWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SSSignalNoiseParametersWidget)
{
    ui->setupUi(this);
}

SSSignalNoiseParametersFormWidget::~SSSignalNoiseParametersFormWidget()
{
    // The form structure is no QObject child, so Qt does not delete it.
    delete ui;
}

void SSSignalNoiseParametersFormWidget::setParameters(const SignalNoiseParameters *parameters)
{
    ui->spinBoxTimeShiftLimit->setValue(parameters->timeShiftLimit());
}

void SSSignalNoiseParametersFormWidget::parameters(SignalNoiseParameters *parameters) const
{
    parameters->setTimeShiftLimit(ui->spinBoxTimeShiftLimit->value());
}
