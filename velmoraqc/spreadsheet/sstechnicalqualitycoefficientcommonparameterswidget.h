#ifndef SSTECHNICALQUALITYCOEFFICIENTCOMMONPARAMETERSWIDGET_H
#define SSTECHNICALQUALITYCOEFFICIENTCOMMONPARAMETERSWIDGET_H

#include "sscommonparameterswidget.h"

class SSTechnicalQualityCoefficientParametersWidget;

// The page of the technical quality-coefficient word (kind 10); the common form shows the enabled flag only.
class SSTechnicalQualityCoefficientCommonParametersWidget : public SSCommonParametersWidget
{
    Q_OBJECT

public:
    explicit SSTechnicalQualityCoefficientCommonParametersWidget(QWidget *parent = nullptr);

    void setParameters(const AttributeWordParameters *parameters) override;
    void applyParameters(AttributeWordParameters *parameters) override;
    AttributesNameSpace::ParametersType parametersType() const override;
    SSTechnicalQualityCoefficientParametersWidget *form() const { return m_form; }

private:
    SSTechnicalQualityCoefficientParametersWidget *m_form;
};

#endif // SSTECHNICALQUALITYCOEFFICIENTCOMMONPARAMETERSWIDGET_H
