/*
 * Puts the window list form on a tab and passes records and the form's apply signal through it.
 * The record given to setParameters() and applyParameters() is cast without a check, so it must
 * really be a WindowsParameters.
 */
#include "sswindowsparameterswidget.h"

#include "sswindowsparametersformwidget.h"
#include "windowsparameters.h"

#include <QTabWidget>

SSWindowsParametersWidget::SSWindowsParametersWidget(QWidget *parent)
    : SSAttributeParametersWidget(parent)
    , m_windowsForm(new SSWindowsParametersFormWidget(this))
{
    tabWidget()->addTab(m_windowsForm, tr("Windows"));
    tabWidget()->setCurrentWidget(m_windowsForm);
    // Signal to signal: listeners connect to the page and need not know the form.
    connect(m_windowsForm, &SSWindowsParametersFormWidget::applyWindowIds, this,
            &SSWindowsParametersWidget::applyWindowIds);
}

void SSWindowsParametersWidget::setParameters(const AttributeWordParameters *parameters)
{
    m_windowsForm->setParameters(static_cast<const WindowsParameters *>(parameters));
}

void SSWindowsParametersWidget::applyParameters(AttributeWordParameters *parameters)
{
    m_windowsForm->parameters(static_cast<WindowsParameters *>(parameters));
}

AttributesNameSpace::ParametersType SSWindowsParametersWidget::parametersType() const
{
    return AttributesNameSpace::WindowsKind;
}

void SSWindowsParametersWidget::setWindowIds(const QList<int> &ids)
{
    // A temporary record is enough, because the form copies the ids into its list items and keeps
    // no pointer.
    WindowsParameters windows;
    windows.setWindowIds(ids);
    m_windowsForm->setParameters(&windows);
}
