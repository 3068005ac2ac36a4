/*
 * Carries spectrum parameters between the form's controls and a record. setParameters() fills the
 * controls, parameters() reads them back, and the Apply button collects them in a temporary record
 * whose values go out as one signal.
 */
#include "ssspectrumparametersformwidget.h"
#include "ui_ssspectrumparametersformwidget.h"

SSSpectrumParametersFormWidget::SSSpectrumParametersFormWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SSSpectrumParametersWidget)
{
    ui->setupUi(this);
    // Queued connections and spies carry the algorithm type.
    qRegisterMetaType<SpectrumParameters::AlgorithmType>();
    // toggled() fires only on a change, so until then the three widgets keep the enabled state the
    // form gave them.
    for (QWidget *length : { static_cast<QWidget *>(ui->pLabelWindowLength),
                             static_cast<QWidget *>(ui->pDoubleSpinBoxWindowLength),
                             static_cast<QWidget *>(ui->pLabelHz) })
        connect(ui->pCheckBoxWindowLength, &QCheckBox::toggled, length, &QWidget::setEnabled);
    connect(ui->pPushButtonApply, &QPushButton::clicked, this,
            &SSSpectrumParametersFormWidget::pushButtonApplyClicked);
}

SSSpectrumParametersFormWidget::~SSSpectrumParametersFormWidget()
{
    delete ui;
}

void SSSpectrumParametersFormWidget::setParameters(const SpectrumParameters *parameters)
{
    ui->pDoubleSpinBoxWindowLength->setValue(parameters->smoothingWindowLength());
    // A change here also enables or disables the length controls through toggled().
    ui->pCheckBoxWindowLength->setChecked(parameters->isApplySmoothingWindowLength());
    ui->pSpinBoxMeasurementLevel->setValue(parameters->measurementLevel());
    // A type that is neither of the two leaves the radio buttons as they were.
    if (parameters->algorithmType() == SpectrumParameters::ValuesAveraging)
        ui->pRadioButtonValuesAveraging->setChecked(true);
    else if (parameters->algorithmType() == SpectrumParameters::SpectrumsAveraging)
        ui->pRadioButtonSpectrumsAveraging->setChecked(true);
}

void SSSpectrumParametersFormWidget::parameters(SpectrumParameters *parameters) const
{
    parameters->setSmoothingWindowLength(float(ui->pDoubleSpinBoxWindowLength->value()));
    parameters->setApplySmoothingWindowLength(ui->pCheckBoxWindowLength->isChecked());
    parameters->setMeasurementLevel(ui->pSpinBoxMeasurementLevel->value());
    // With neither button checked the record keeps the type it came with, so a caller can pass in
    // a filled record.
    if (ui->pRadioButtonValuesAveraging->isChecked())
        parameters->setAlgorithmType(SpectrumParameters::ValuesAveraging);
    else if (ui->pRadioButtonSpectrumsAveraging->isChecked())
        parameters->setAlgorithmType(SpectrumParameters::SpectrumsAveraging);
}

void SSSpectrumParametersFormWidget::pushButtonApplyClicked()
{
    // Starts from a default record, whose algorithm type is what the signal carries when no button
    // is checked.
    SpectrumParameters values;
    parameters(&values);
    emit applySpectrumParameters(values.smoothingWindowLength(),
                                 values.isApplySmoothingWindowLength(), values.measurementLevel(),
                                 values.algorithmType());
}
