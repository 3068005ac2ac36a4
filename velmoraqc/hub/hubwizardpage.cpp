/*
 * Lets a function supplied from outside decide whether a wizard page is complete.
 */
#include "hubwizardpage.h"

HubWizardPage::HubWizardPage(QWidget *parent)
    : QWizardPage(parent)
{ }

void HubWizardPage::setCompleteCheck(const std::function<bool()> &check)
{
    m_check = check;
    // Makes the wizard ask isComplete() again, so its buttons follow the new check.
    emit completeChanged();
}

bool HubWizardPage::isComplete() const
{
    // Without a check, QWizardPage decides by its mandatory fields.
    return m_check ? m_check() : QWizardPage::isComplete();
}
