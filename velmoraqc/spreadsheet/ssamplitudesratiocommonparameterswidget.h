#ifndef SSAMPLITUDESRATIOCOMMONPARAMETERSWIDGET_H
#define SSAMPLITUDESRATIOCOMMONPARAMETERSWIDGET_H

#include "amplitudesratioparameters.h"
#include "ssamplitudesratioparametersformwidget.h"
#include "sscommonparameterswidget.h"
#include "sskindparameterswidget.h"

// The page of an amplitudes-ratio word; its windows are in its own form.
class SSAmplitudesRatioCommonParametersWidget
    : public SSKindParametersWidget<SSCommonParametersWidget, SSAmplitudesRatioParametersFormWidget,
                                    AmplitudesRatioParameters,
                                    AttributesNameSpace::AmplitudesRatioKind>
{
    Q_OBJECT

public:
    explicit SSAmplitudesRatioCommonParametersWidget(QWidget *parent = nullptr);
};

#endif // SSAMPLITUDESRATIOCOMMONPARAMETERSWIDGET_H
