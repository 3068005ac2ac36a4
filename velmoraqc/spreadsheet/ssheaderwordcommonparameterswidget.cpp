/*
 * Adds the header-word form to the page as its own tab.
 */
#include "ssheaderwordcommonparameterswidget.h"

SSHeaderWordCommonParametersWidget::SSHeaderWordCommonParametersWidget(QWidget *parent)
    : SSKindParametersWidget(parent)
{
    insertKindTab(form(), tr("Header Word Parameters"));
}
