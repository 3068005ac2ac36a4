#include "ssamplitudesratiocommonparameterswidget.h"

#include "amplitudesratioparameters.h"
#include "ssamplitudesratioparametersformwidget.h"

SSAmplitudesRatioCommonParametersWidget::SSAmplitudesRatioCommonParametersWidget(QWidget *parent)
    : SSCommonParametersWidget(parent), m_form(new SSAmplitudesRatioParametersFormWidget(this))
{
    insertKindTab(m_form, tr("Amplitudes Ratio Parameters"));
}

void SSAmplitudesRatioCommonParametersWidget::setParameters(const AttributeWordParameters *parameters)
{
    m_form->setParameters(static_cast<const AmplitudesRatioParameters *>(parameters));
    SSCommonParametersWidget::setParameters(parameters);
}

void SSAmplitudesRatioCommonParametersWidget::applyParameters(AttributeWordParameters *parameters)
{
    m_form->parameters(static_cast<AmplitudesRatioParameters *>(parameters));
    SSCommonParametersWidget::applyParameters(parameters);
}

AttributesNameSpace::ParametersType SSAmplitudesRatioCommonParametersWidget::parametersType() const
{
    return AttributesNameSpace::AmplitudesRatioKind;
}
