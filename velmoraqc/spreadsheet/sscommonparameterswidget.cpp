/*
 * Puts one common form on a tab and passes both copies through to it, so edits reach a parameters
 * object only when applyParameters is called.
 */
#include "sscommonparameterswidget.h"

#include "sscommonparametersformwidget.h"

#include <QTabWidget>

SSCommonParametersWidget::SSCommonParametersWidget(QWidget *parent)
    : SSAttributeParametersWidget(parent)
    , m_commonForm(new SSCommonParametersFormWidget(this))
{
    // addTab reparents the form, which is then destroyed with the tabs.
    tabWidget()->addTab(m_commonForm, tr("Common Parameters"));
}

void SSCommonParametersWidget::setParameters(const AttributeWordParameters *parameters)
{
    m_commonForm->setParameters(parameters);
}

void SSCommonParametersWidget::applyParameters(AttributeWordParameters *parameters)
{
    m_commonForm->parameters(parameters);
}

AttributesNameSpace::ParametersType SSCommonParametersWidget::parametersType() const
{
    return AttributesNameSpace::WordKind;
}
