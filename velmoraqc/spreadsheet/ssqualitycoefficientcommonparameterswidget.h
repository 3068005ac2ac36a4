#ifndef SSQUALITYCOEFFICIENTCOMMONPARAMETERSWIDGET_H
#define SSQUALITYCOEFFICIENTCOMMONPARAMETERSWIDGET_H

#include "sscommonparameterswidget.h"

class SSQualityCoefficientParametersFormWidget;

// The page of a quality-coefficient word (kind 6).
class SSQualityCoefficientCommonParametersWidget : public SSCommonParametersWidget
{
    Q_OBJECT

public:
    explicit SSQualityCoefficientCommonParametersWidget(QWidget *parent = nullptr);

    void setParameters(const AttributeWordParameters *parameters) override;
    void applyParameters(AttributeWordParameters *parameters) override;
    AttributesNameSpace::ParametersType parametersType() const override;
    SSQualityCoefficientParametersFormWidget *form() const { return m_form; }
    QStringList signalNoiseNames() const;
    QStringList spectrumWidthNames() const;
    QStringList dominantFrequencyNames() const;

private:
    SSQualityCoefficientParametersFormWidget *m_form;
};

#endif // SSQUALITYCOEFFICIENTCOMMONPARAMETERSWIDGET_H
