#include "sssignalnoisewindowscommonparameterswidget.h"

#include "signalnoiseparameters.h"
#include "sssignalnoiseparametersformwidget.h"

SSSignalNoiseWindowsCommonParametersWidget::SSSignalNoiseWindowsCommonParametersWidget(QWidget *parent)
    : SSWindowsCommonParametersWidget(parent), m_form(new SSSignalNoiseParametersFormWidget(this))
{
    insertKindTab(m_form, tr("Signal/Noise Parameters"));
}

void SSSignalNoiseWindowsCommonParametersWidget::setParameters(const AttributeWordParameters *parameters)
{
    m_form->setParameters(static_cast<const SignalNoiseParameters *>(parameters));
    SSWindowsCommonParametersWidget::setParameters(parameters);
}

void SSSignalNoiseWindowsCommonParametersWidget::applyParameters(AttributeWordParameters *parameters)
{
    m_form->parameters(static_cast<SignalNoiseParameters *>(parameters));
    SSWindowsCommonParametersWidget::applyParameters(parameters);
}

AttributesNameSpace::ParametersType SSSignalNoiseWindowsCommonParametersWidget::parametersType() const
{
    return AttributesNameSpace::SignalNoiseKind;
}
