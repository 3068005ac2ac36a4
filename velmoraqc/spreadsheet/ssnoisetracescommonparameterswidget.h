#ifndef SSNOISETRACESCOMMONPARAMETERSWIDGET_H
#define SSNOISETRACESCOMMONPARAMETERSWIDGET_H

#include "noisetracesparameters.h"
#include "sscommonparameterswidget.h"
#include "sskindparameterswidget.h"
#include "ssnoisetracesparameterswidget.h"

// The page of the noise-traces word; the common form shows the enabled flag only.
class SSNoiseTracesCommonParametersWidget
    : public SSKindParametersWidget<SSCommonParametersWidget, SSNoiseTracesParametersWidget,
                                    NoiseTracesParameters, AttributesNameSpace::NoiseTracesKind>
{
    Q_OBJECT

public:
    explicit SSNoiseTracesCommonParametersWidget(QWidget *parent = nullptr);
};

#endif // SSNOISETRACESCOMMONPARAMETERSWIDGET_H
