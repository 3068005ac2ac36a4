/*
 * Shows the two noise-trace values in spin boxes and writes them back to the record as floats.
 */
#include "ssnoisetracesparameterswidget.h"
#include "ui_ssnoisetracesparameterswidget.h"

#include "noisetracesparameters.h"

#include <limits>

SSNoiseTracesParametersWidget::SSNoiseTracesParametersWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SSNoiseTracesParametersWidget)
{
    ui->setupUi(this);
    // The records hold floats: any float is a valid velocity or ratio.
    const double largest = std::numeric_limits<float>::max();
    // A spin box cuts a value down to its maximum, so a lower limit would change a larger stored
    // value on loading.
    ui->doubleSpinBoxFirstBreaksVelocity->setMaximum(largest);
    ui->doubleSpinBoxAmplitudesRatio->setMaximum(largest);
}

SSNoiseTracesParametersWidget::~SSNoiseTracesParametersWidget()
{
    delete ui;
}

void SSNoiseTracesParametersWidget::setParameters(const NoiseTracesParameters *parameters)
{
    ui->doubleSpinBoxFirstBreaksVelocity->setValue(parameters->firstBreakVelocity());
    ui->doubleSpinBoxAmplitudesRatio->setValue(parameters->amplitudesRatio());
}

void SSNoiseTracesParametersWidget::parameters(NoiseTracesParameters *parameters) const
{
    // The maximum set in the constructor keeps this conversion from exceeding the float range.
    parameters->setFirstBreaksVelocity(float(ui->doubleSpinBoxFirstBreaksVelocity->value()));
    parameters->setAmplitudesRatio(float(ui->doubleSpinBoxAmplitudesRatio->value()));
}
