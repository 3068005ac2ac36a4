/*
 * Extends the windows page with a tab of common parameters. Loading and applying hand the same
 * record to the base page first and to the common form next, so one record carries both halves.
 */
#include "sswindowscommonparameterswidget.h"

#include "sscommonparametersformwidget.h"

#include <QTabWidget>

SSWindowsCommonParametersWidget::SSWindowsCommonParametersWidget(QWidget *parent)
    : SSWindowsParametersWidget(parent)
    , m_commonForm(new SSCommonParametersFormWidget(this))
{
    tabWidget()->addTab(m_commonForm, tr("Common Parameters"));
}

void SSWindowsCommonParametersWidget::setParameters(const AttributeWordParameters *parameters)
{
    SSWindowsParametersWidget::setParameters(parameters);
    m_commonForm->setParameters(parameters);
}

void SSWindowsCommonParametersWidget::applyParameters(AttributeWordParameters *parameters)
{
    SSWindowsParametersWidget::applyParameters(parameters);
    m_commonForm->parameters(parameters);
}
