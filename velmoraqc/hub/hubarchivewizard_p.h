#ifndef HUBARCHIVEWIZARD_P_H
#define HUBARCHIVEWIZARD_P_H

class HubWizardPage;
class QLabel;
class QProgressBar;
class QString;
class QVBoxLayout;
class QWizard;

// The last page of the archive wizards: a state text over a bar that is busy while the worker
// runs.
struct HubArchiveRunForm
{
    HubWizardPage *page = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *pLabelState = nullptr;
    QProgressBar *pProgressBar = nullptr;

    void setupUi(QWizard *wizard, int pageId, const QString &objectName);
    void showRunning(const QString &text);
    void showDone(const QString &text);
};

// Takes the Finish button out of the wizard's buttons: the Cancel button ends the wizard.
void hubHideFinishButton(QWizard *wizard);

#endif // HUBARCHIVEWIZARD_P_H
