#ifndef SSCOMMONPARAMETERSWIDGET_H
#define SSCOMMONPARAMETERSWIDGET_H

#include "ssattributeparameterswidget.h"

// The page of a plain word and the base of the kinds without windows.
class SSCommonParametersWidget : public SSAttributeParametersWidget
{
    Q_OBJECT

public:
    explicit SSCommonParametersWidget(QWidget *parent = nullptr);

    void setParameters(const AttributeWordParameters *parameters) override;
    void applyParameters(AttributeWordParameters *parameters) override;
    AttributesNameSpace::ParametersType parametersType() const override;
    SSCommonParametersFormWidget *commonForm() const override { return m_commonForm; }

private:
    SSCommonParametersFormWidget *m_commonForm;
};

#endif // SSCOMMONPARAMETERSWIDGET_H
