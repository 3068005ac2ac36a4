#ifndef HUBWIZARDPAGE_H
#define HUBWIZARDPAGE_H

#include <QWizardPage>

#include <functional>

// A wizard page whose completeness the wizard decides: the page is complete while the check
// returns true (always, without a check). Emit completeChanged() when its inputs change.
class HubWizardPage : public QWizardPage
{
public:
    explicit HubWizardPage(QWidget *parent = nullptr);

    void setCompleteCheck(const std::function<bool()> &check);
    bool isComplete() const override;

private:
    std::function<bool()> m_check;
};

#endif // HUBWIZARDPAGE_H
