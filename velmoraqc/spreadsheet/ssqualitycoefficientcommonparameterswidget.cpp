#include "ssqualitycoefficientcommonparameterswidget.h"

#include "qualitycoefficientparameters.h"
#include "ssqualitycoefficientparametersformwidget.h"

SSQualityCoefficientCommonParametersWidget::SSQualityCoefficientCommonParametersWidget(QWidget *parent)
    : SSCommonParametersWidget(parent), m_form(new SSQualityCoefficientParametersFormWidget(this))
{
    insertKindTab(m_form, tr("Quality Coefficient Parameters"));
}

void SSQualityCoefficientCommonParametersWidget::setParameters(const AttributeWordParameters *parameters)
{
    m_form->setParameters(static_cast<const QualityCoefficientParameters *>(parameters));
    SSCommonParametersWidget::setParameters(parameters);
}

void SSQualityCoefficientCommonParametersWidget::applyParameters(AttributeWordParameters *parameters)
{
    m_form->parameters(static_cast<QualityCoefficientParameters *>(parameters));
    SSCommonParametersWidget::applyParameters(parameters);
}

AttributesNameSpace::ParametersType SSQualityCoefficientCommonParametersWidget::parametersType() const
{
    return AttributesNameSpace::QualityCoefficientKind;
}

QStringList SSQualityCoefficientCommonParametersWidget::signalNoiseNames() const
{
    return m_form->signalNoiseNames();
}

QStringList SSQualityCoefficientCommonParametersWidget::spectrumWidthNames() const
{
    return m_form->spectrumWidthNames();
}

QStringList SSQualityCoefficientCommonParametersWidget::dominantFrequencyNames() const
{
    return m_form->dominantFrequencyNames();
}
