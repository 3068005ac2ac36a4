#ifndef SSSPECTRUMWINDOWSCOMMONPARAMETERSWIDGET_H
#define SSSPECTRUMWINDOWSCOMMONPARAMETERSWIDGET_H

#include "spectrumparameters.h"
#include "sswindowscommonparameterswidget.h"

class SSSpectrumParametersFormWidget;

// The page of a spectrum word (kind 4).
class SSSpectrumWindowsCommonParametersWidget : public SSWindowsCommonParametersWidget
{
    Q_OBJECT

public:
    explicit SSSpectrumWindowsCommonParametersWidget(QWidget *parent = nullptr);

    void setParameters(const AttributeWordParameters *parameters) override;
    void applyParameters(AttributeWordParameters *parameters) override;
    AttributesNameSpace::ParametersType parametersType() const override;
    SSSpectrumParametersFormWidget *form() const { return m_form; }

signals:
    void applySpectrumParameters(float smoothingWindowLength, bool applySmoothingWindowLength,
                                 int measurementLevel,
                                 SpectrumParameters::AlgorithmType algorithmType);

private:
    SSSpectrumParametersFormWidget *m_form;
};

#endif // SSSPECTRUMWINDOWSCOMMONPARAMETERSWIDGET_H
