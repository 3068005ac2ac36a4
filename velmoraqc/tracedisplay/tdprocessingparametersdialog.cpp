/*
 * Shows two operator lengths in spin boxes and builds parameter objects from them on request. The
 * caller fills the dialog through the setters and reads it back through the getters; the reset
 * button only changes the boxes.
 */
#include "tdprocessingparametersdialog.h"

#include "ui_tdprocessingparametersdialog.h"

TDProcessingParametersDialog::TDProcessingParametersDialog(QWidget *parent)
    : QDialog(parent)
    , m_form(new Ui::TDProcessingParametersDialog)
{
    // Creates the spin boxes and the button, so it must come before the connection and any setter.
    m_form->setupUi(this);
    connect(m_form->pushButtonReset, &QPushButton::clicked, this,
            &TDProcessingParametersDialog::buttonResetClicked);
}

TDProcessingParametersDialog::~TDProcessingParametersDialog() = default;

void TDProcessingParametersDialog::setAgcParameters(const JAgcProcedureParameters &parameters)
{
    m_form->spinBoxOperatorsLengthAgc->setValue(parameters.operatorsLength());
}

void TDProcessingParametersDialog::setDanParameters(const JDanProcedureParameters &parameters)
{
    m_form->spinBoxOperatorsLengthDan->setValue(parameters.operatorsLength());
}

JAgcProcedureParameters TDProcessingParametersDialog::agcParameters() const
{
    // Starts from the default parameters and replaces the operator length alone.
    JAgcProcedureParameters parameters;
    parameters.setOperatorsLength(m_form->spinBoxOperatorsLengthAgc->value());
    return parameters;
}

JDanProcedureParameters TDProcessingParametersDialog::danParameters() const
{
    JDanProcedureParameters parameters;
    parameters.setOperatorsLength(m_form->spinBoxOperatorsLengthDan->value());
    return parameters;
}

void TDProcessingParametersDialog::buttonResetClicked()
{
    // The defaults are read from default-constructed parameters, so a change of default there
    // shows up here without an edit.
    m_form->spinBoxOperatorsLengthDan->setValue(JDanProcedureParameters().operatorsLength());
    m_form->spinBoxOperatorsLengthAgc->setValue(JAgcProcedureParameters().operatorsLength());
}
