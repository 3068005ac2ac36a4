/*
 * Adds the spectrum form as its own tab and passes the form's apply signal on as the page's.
 */
#include "ssspectrumwindowscommonparameterswidget.h"

SSSpectrumWindowsCommonParametersWidget::SSSpectrumWindowsCommonParametersWidget(QWidget *parent)
    : SSKindParametersWidget(parent)
{
    insertKindTab(form(), tr("Spectrum Parameters"));
    connect(form(), &SSSpectrumParametersFormWidget::applySpectrumParameters, this,
            &SSSpectrumWindowsCommonParametersWidget::applySpectrumParameters);
}
