#ifndef HUBARCHIVEWIZARD_P_H
#define HUBARCHIVEWIZARD_P_H

#include "hubprojectarchivethread.h"

#include <QCoreApplication>

class HubWizardPage;
class QLabel;
class QProgressBar;
class QVBoxLayout;
class QWizard;

// The last page of the archive wizards and the worker it runs: a state text over a bar that is
// busy while the worker runs. The run starts once, when the page is reached, and ends once, when
// the worker finishes. Everything runs on the GUI thread, which never waits for the worker: its
// finished() reaches the wizard queued, and a wizard cancelled while it runs closes then.
class HubArchiveRun
{
    Q_DECLARE_TR_FUNCTIONS(HubArchiveRun)
public:
    HubWizardPage *page = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *pLabelState = nullptr;
    QProgressBar *pProgressBar = nullptr;
    HubProjectArchiveThread thread;

    // Adds the page to the wizard under the id.
    void setupUi(QWizard *wizard, int pageId, const QString &objectName, const QString &title);

    bool isStarted() const;
    // Whether the run has ended (the worker's result is then final).
    bool isDone() const;
    // Takes the Finish button out of the wizard's buttons (the Cancel button ends the wizard),
    // shows the text and starts the worker.
    void start(const QString &text);
    // Ends the run: the Cancel button becomes "Finish" and the page tells how the worker did, %1
    // of the failure text being its error; a wizard cancelled meanwhile closes. False, with
    // nothing done, when it had ended before.
    bool end(const QString &succeededText, const QString &failedText);
    // Asks a running worker to stop; the wizard closes when it has. False when no worker runs.
    bool cancel();

private:
    QWizard *m_wizard = nullptr;
    bool m_started = false;
    bool m_done = false;
    bool m_closing = false;
};

#endif // HUBARCHIVEWIZARD_P_H
