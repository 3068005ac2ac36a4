#ifndef SSSPECTRUMWINDOWSCOMMONPARAMETERSWIDGET_H
#define SSSPECTRUMWINDOWSCOMMONPARAMETERSWIDGET_H

#include "spectrumparameters.h"
#include "sskindparameterswidget.h"
#include "ssspectrumparametersformwidget.h"
#include "sswindowscommonparameterswidget.h"

// The page of a spectrum word: windows and common parameters, with the smoothing, level and
// algorithm of the spectrum on a tab of their own.
class SSSpectrumWindowsCommonParametersWidget
    : public SSKindParametersWidget<SSWindowsCommonParametersWidget, SSSpectrumParametersFormWidget,
                                    SpectrumParameters, AttributesNameSpace::SpectrumKind>
{
    Q_OBJECT

public:
    explicit SSSpectrumWindowsCommonParametersWidget(QWidget *parent = nullptr);

signals:
    void applySpectrumParameters(float smoothingWindowLength, bool applySmoothingWindowLength,
                                 int measurementLevel,
                                 SpectrumParameters::AlgorithmType algorithmType);
};

#endif // SSSPECTRUMWINDOWSCOMMONPARAMETERSWIDGET_H
