#ifndef SSAMPLITUDESRATIOCOMMONPARAMETERSWIDGET_H
#define SSAMPLITUDESRATIOCOMMONPARAMETERSWIDGET_H

#include "sscommonparameterswidget.h"

class SSAmplitudesRatioParametersFormWidget;

// The page of an amplitudes-ratio word (kind 7); its windows are in its own form.
class SSAmplitudesRatioCommonParametersWidget : public SSCommonParametersWidget
{
    Q_OBJECT

public:
    explicit SSAmplitudesRatioCommonParametersWidget(QWidget *parent = nullptr);

    void setParameters(const AttributeWordParameters *parameters) override;
    void applyParameters(AttributeWordParameters *parameters) override;
    AttributesNameSpace::ParametersType parametersType() const override;
    SSAmplitudesRatioParametersFormWidget *form() const { return m_form; }

private:
    SSAmplitudesRatioParametersFormWidget *m_form;
};

#endif // SSAMPLITUDESRATIOCOMMONPARAMETERSWIDGET_H
