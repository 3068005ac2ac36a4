#include "sstechnicalqualitycoefficientcommonparameterswidget.h"

#include "sscommonparametersformwidget.h"
#include "technicalqualitycoefficientparameters.h"
#include "sstechnicalqualitycoefficientparameterswidget.h"

SSTechnicalQualityCoefficientCommonParametersWidget::SSTechnicalQualityCoefficientCommonParametersWidget(QWidget *parent)
    : SSCommonParametersWidget(parent), m_form(new SSTechnicalQualityCoefficientParametersWidget(this))
{
    insertKindTab(m_form, tr("Technical Quality Coefficient Parameters"));
    commonForm()->setMode(1);
}

void SSTechnicalQualityCoefficientCommonParametersWidget::setParameters(const AttributeWordParameters *parameters)
{
    m_form->setParameters(static_cast<const TechnicalQualityCoefficientParameters *>(parameters));
    SSCommonParametersWidget::setParameters(parameters);
}

void SSTechnicalQualityCoefficientCommonParametersWidget::applyParameters(AttributeWordParameters *parameters)
{
    m_form->parameters(static_cast<TechnicalQualityCoefficientParameters *>(parameters));
    SSCommonParametersWidget::applyParameters(parameters);
}

AttributesNameSpace::ParametersType SSTechnicalQualityCoefficientCommonParametersWidget::parametersType() const
{
    return AttributesNameSpace::TechnicalQualityCoefficientKind;
}
