#include "ssspectrumwindowscommonparameterswidget.h"

#include "spectrumparameters.h"
#include "ssspectrumparametersformwidget.h"

SSSpectrumWindowsCommonParametersWidget::SSSpectrumWindowsCommonParametersWidget(QWidget *parent)
    : SSWindowsCommonParametersWidget(parent), m_form(new SSSpectrumParametersFormWidget(this))
{
    insertKindTab(m_form, tr("Spectrum Parameters"));
    connect(m_form, &SSSpectrumParametersFormWidget::applySpectrumParameters, this,
            &SSSpectrumWindowsCommonParametersWidget::applySpectrumParameters);
}

void SSSpectrumWindowsCommonParametersWidget::setParameters(const AttributeWordParameters *parameters)
{
    m_form->setParameters(static_cast<const SpectrumParameters *>(parameters));
    SSWindowsCommonParametersWidget::setParameters(parameters);
}

void SSSpectrumWindowsCommonParametersWidget::applyParameters(AttributeWordParameters *parameters)
{
    m_form->parameters(static_cast<SpectrumParameters *>(parameters));
    SSWindowsCommonParametersWidget::applyParameters(parameters);
}

AttributesNameSpace::ParametersType SSSpectrumWindowsCommonParametersWidget::parametersType() const
{
    return AttributesNameSpace::SpectrumKind;
}
