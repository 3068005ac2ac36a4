/*
 * Puts the form of the kind page into a tab with its translated title.
 */
#include "ssamplitudesratiocommonparameterswidget.h"

SSAmplitudesRatioCommonParametersWidget::SSAmplitudesRatioCommonParametersWidget(QWidget *parent)
    : SSKindParametersWidget(parent)
{
    insertKindTab(form(), tr("Amplitudes Ratio Parameters"));
}
