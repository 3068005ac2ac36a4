/*
 * Binds the kind page template to the signal/noise form, record type and word kind. The class
 * itself adds only its constructor, so all its other behaviour comes from the template base and
 * the common windows page.
 */
#ifndef SSSIGNALNOISEWINDOWSCOMMONPARAMETERSWIDGET_H
#define SSSIGNALNOISEWINDOWSCOMMONPARAMETERSWIDGET_H

#include "signalnoiseparameters.h"
#include "sskindparameterswidget.h"
#include "sssignalnoiseparametersformwidget.h"
#include "sswindowscommonparameterswidget.h"

// The page of a signal/noise word.
class SSSignalNoiseWindowsCommonParametersWidget
    : public SSKindParametersWidget<SSWindowsCommonParametersWidget,
                                    SSSignalNoiseParametersFormWidget, SignalNoiseParameters,
                                    AttributesNameSpace::SignalNoiseKind>
{
    Q_OBJECT

public:
    explicit SSSignalNoiseWindowsCommonParametersWidget(QWidget *parent = nullptr);
};

#endif // SSSIGNALNOISEWINDOWSCOMMONPARAMETERSWIDGET_H
