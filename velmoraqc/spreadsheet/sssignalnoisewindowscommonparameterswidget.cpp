/*
 * Puts the signal/noise form on a titled tab of its page.
 */
#include "sssignalnoisewindowscommonparameterswidget.h"

SSSignalNoiseWindowsCommonParametersWidget::SSSignalNoiseWindowsCommonParametersWidget(
    QWidget *parent)
    : SSKindParametersWidget(parent)
{
    insertKindTab(form(), tr("Signal/Noise Parameters"));
}
