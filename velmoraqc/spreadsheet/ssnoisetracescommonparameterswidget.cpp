/*
 * Adds the noise-trace form as a tab and puts the common form into its mode 1.
 */
#include "ssnoisetracescommonparameterswidget.h"

#include "sscommonparametersformwidget.h"

SSNoiseTracesCommonParametersWidget::SSNoiseTracesCommonParametersWidget(QWidget *parent)
    : SSKindParametersWidget(parent)
{
    insertKindTab(form(), tr("Noise Traces Parameters"));
    commonForm()->setMode(1);
}
