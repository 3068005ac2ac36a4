#include "ssamplitudewindowscommonparameterswidget.h"

#include "amplitudeparameters.h"
#include "ssamplitudeparametersformwidget.h"

SSAmplitudeWindowsCommonParametersWidget::SSAmplitudeWindowsCommonParametersWidget(QWidget *parent)
    : SSWindowsCommonParametersWidget(parent), m_form(new SSAmplitudeParametersFormWidget(this))
{
    insertKindTab(m_form, tr("Amplitude Parameters"));
}

void SSAmplitudeWindowsCommonParametersWidget::setParameters(const AttributeWordParameters *parameters)
{
    m_form->setParameters(static_cast<const AmplitudeParameters *>(parameters));
    SSWindowsCommonParametersWidget::setParameters(parameters);
}

void SSAmplitudeWindowsCommonParametersWidget::applyParameters(AttributeWordParameters *parameters)
{
    m_form->parameters(static_cast<AmplitudeParameters *>(parameters));
    SSWindowsCommonParametersWidget::applyParameters(parameters);
}

AttributesNameSpace::ParametersType SSAmplitudeWindowsCommonParametersWidget::parametersType() const
{
    return AttributesNameSpace::AmplitudeKind;
}
