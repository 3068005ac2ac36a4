/*
 * Builds the amplitude page by giving the base's form its own titled tab.
 */
#include "ssamplitudewindowscommonparameterswidget.h"

SSAmplitudeWindowsCommonParametersWidget::SSAmplitudeWindowsCommonParametersWidget(QWidget *parent)
    : SSKindParametersWidget(parent)
{
    insertKindTab(form(), tr("Amplitude Parameters"));
}
