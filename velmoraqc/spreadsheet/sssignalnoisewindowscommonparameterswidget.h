#ifndef SSSIGNALNOISEWINDOWSCOMMONPARAMETERSWIDGET_H
#define SSSIGNALNOISEWINDOWSCOMMONPARAMETERSWIDGET_H

#include "sswindowscommonparameterswidget.h"

class SSSignalNoiseParametersFormWidget;

// The page of a signal/noise word (kind 5).
class SSSignalNoiseWindowsCommonParametersWidget : public SSWindowsCommonParametersWidget
{
    Q_OBJECT

public:
    explicit SSSignalNoiseWindowsCommonParametersWidget(QWidget *parent = nullptr);

    void setParameters(const AttributeWordParameters *parameters) override;
    void applyParameters(AttributeWordParameters *parameters) override;
    AttributesNameSpace::ParametersType parametersType() const override;
    SSSignalNoiseParametersFormWidget *form() const { return m_form; }

private:
    SSSignalNoiseParametersFormWidget *m_form;
};

#endif // SSSIGNALNOISEWINDOWSCOMMONPARAMETERSWIDGET_H
