/*
 * Builds a parameters page by adding the kind's own form as a tab and setting the common form's
 * mode.
 */
#include "sstechnicalqualitycoefficientcommonparameterswidget.h"

#include "sscommonparametersformwidget.h"

SSTechnicalQualityCoefficientCommonParametersWidget::
    SSTechnicalQualityCoefficientCommonParametersWidget(QWidget *parent)
    : SSKindParametersWidget(parent)
{
    insertKindTab(form(), tr("Technical Quality Coefficient Parameters"));
    commonForm()->setMode(1);
}
