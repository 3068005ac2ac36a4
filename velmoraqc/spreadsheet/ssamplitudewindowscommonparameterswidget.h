#ifndef SSAMPLITUDEWINDOWSCOMMONPARAMETERSWIDGET_H
#define SSAMPLITUDEWINDOWSCOMMONPARAMETERSWIDGET_H

#include "sswindowscommonparameterswidget.h"

class SSAmplitudeParametersFormWidget;

// The page of an amplitude word (kind 3).
class SSAmplitudeWindowsCommonParametersWidget : public SSWindowsCommonParametersWidget
{
    Q_OBJECT

public:
    explicit SSAmplitudeWindowsCommonParametersWidget(QWidget *parent = nullptr);

    void setParameters(const AttributeWordParameters *parameters) override;
    void applyParameters(AttributeWordParameters *parameters) override;
    AttributesNameSpace::ParametersType parametersType() const override;
    SSAmplitudeParametersFormWidget *form() const { return m_form; }

private:
    SSAmplitudeParametersFormWidget *m_form;
};

#endif // SSAMPLITUDEWINDOWSCOMMONPARAMETERSWIDGET_H
