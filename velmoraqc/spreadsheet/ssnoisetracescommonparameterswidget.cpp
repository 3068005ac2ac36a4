#include "ssnoisetracescommonparameterswidget.h"

#include "sscommonparametersformwidget.h"
#include "noisetracesparameters.h"
#include "ssnoisetracesparameterswidget.h"

SSNoiseTracesCommonParametersWidget::SSNoiseTracesCommonParametersWidget(QWidget *parent)
    : SSCommonParametersWidget(parent), m_form(new SSNoiseTracesParametersWidget(this))
{
    insertKindTab(m_form, tr("Noise Traces Parameters"));
    commonForm()->setMode(1);
}

void SSNoiseTracesCommonParametersWidget::setParameters(const AttributeWordParameters *parameters)
{
    m_form->setParameters(static_cast<const NoiseTracesParameters *>(parameters));
    SSCommonParametersWidget::setParameters(parameters);
}

void SSNoiseTracesCommonParametersWidget::applyParameters(AttributeWordParameters *parameters)
{
    m_form->parameters(static_cast<NoiseTracesParameters *>(parameters));
    SSCommonParametersWidget::applyParameters(parameters);
}

AttributesNameSpace::ParametersType SSNoiseTracesCommonParametersWidget::parametersType() const
{
    return AttributesNameSpace::NoiseTracesKind;
}
