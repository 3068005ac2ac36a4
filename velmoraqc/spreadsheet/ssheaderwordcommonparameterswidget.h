#ifndef SSHEADERWORDCOMMONPARAMETERSWIDGET_H
#define SSHEADERWORDCOMMONPARAMETERSWIDGET_H

#include "sscommonparameterswidget.h"

class SSHeaderWordParametersFormWidget;

// The page of a header-word word (kind 8).
class SSHeaderWordCommonParametersWidget : public SSCommonParametersWidget
{
    Q_OBJECT

public:
    explicit SSHeaderWordCommonParametersWidget(QWidget *parent = nullptr);

    void setParameters(const AttributeWordParameters *parameters) override;
    void applyParameters(AttributeWordParameters *parameters) override;
    AttributesNameSpace::ParametersType parametersType() const override;
    SSHeaderWordParametersFormWidget *form() const { return m_form; }

private:
    SSHeaderWordParametersFormWidget *m_form;
};

#endif // SSHEADERWORDCOMMONPARAMETERSWIDGET_H
