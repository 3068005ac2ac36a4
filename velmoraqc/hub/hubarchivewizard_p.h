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
// the worker finishes or the wizard is cancelled. Everything runs on the GUI thread: the worker's
// finished() reaches the wizard queued.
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
    // of the failure text being its error. False, with nothing done, when it had ended before.
    bool end(const QString &succeededText, const QString &failedText);
    // Stops a running worker. True when the run has started, so that it must be ended.
    bool stop();

private:
    QWizard *m_wizard = nullptr;
    bool m_started = false;
    bool m_done = false;
};

#endif // HUBARCHIVEWIZARD_P_H
