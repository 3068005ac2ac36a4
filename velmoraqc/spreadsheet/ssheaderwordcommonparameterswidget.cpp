#include "ssheaderwordcommonparameterswidget.h"

#include "headerwordparameters.h"
#include "ssheaderwordparametersformwidget.h"

SSHeaderWordCommonParametersWidget::SSHeaderWordCommonParametersWidget(QWidget *parent)
    : SSCommonParametersWidget(parent), m_form(new SSHeaderWordParametersFormWidget(this))
{
    insertKindTab(m_form, tr("Header Word Parameters"));
}

void SSHeaderWordCommonParametersWidget::setParameters(const AttributeWordParameters *parameters)
{
    m_form->setParameters(static_cast<const HeaderWordParameters *>(parameters));
    SSCommonParametersWidget::setParameters(parameters);
}

void SSHeaderWordCommonParametersWidget::applyParameters(AttributeWordParameters *parameters)
{
    m_form->parameters(static_cast<HeaderWordParameters *>(parameters));
    SSCommonParametersWidget::applyParameters(parameters);
}

AttributesNameSpace::ParametersType SSHeaderWordCommonParametersWidget::parametersType() const
{
    return AttributesNameSpace::HeaderWordKind;
}
