#ifndef SSNOISETRACESCOMMONPARAMETERSWIDGET_H
#define SSNOISETRACESCOMMONPARAMETERSWIDGET_H

#include "sscommonparameterswidget.h"

class SSNoiseTracesParametersWidget;

// The page of the noise-traces word (kind 9); the common form shows the enabled flag only.
class SSNoiseTracesCommonParametersWidget : public SSCommonParametersWidget
{
    Q_OBJECT

public:
    explicit SSNoiseTracesCommonParametersWidget(QWidget *parent = nullptr);

    void setParameters(const AttributeWordParameters *parameters) override;
    void applyParameters(AttributeWordParameters *parameters) override;
    AttributesNameSpace::ParametersType parametersType() const override;
    SSNoiseTracesParametersWidget *form() const { return m_form; }

private:
    SSNoiseTracesParametersWidget *m_form;
};

#endif // SSNOISETRACESCOMMONPARAMETERSWIDGET_H
