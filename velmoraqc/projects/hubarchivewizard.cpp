/*
 * Takes the last page of an archive wizard through a single run: setupUi() builds the page,
 * start() launches the worker and end() shows its result, while cancel() only asks for a stop.
 * setupUi() must come first, because the others use the wizard and the widgets it stores.
 */
#include "hubarchivewizard_p.h"

#include "hubwizardpage.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWizard>

void HubArchiveRun::setupUi(QWizard *wizard, int pageId, const QString &objectName,
                            const QString &title)
{
    m_wizard = wizard;
    page = new HubWizardPage(wizard);
    page->setObjectName(objectName);
    page->setTitle(title);
    verticalLayout = new QVBoxLayout(page);
    pLabelState = new QLabel(page);
    pLabelState->setObjectName(QStringLiteral("pLabelState"));
    pLabelState->setWordWrap(true);
    pProgressBar = new QProgressBar(page);
    pProgressBar->setObjectName(QStringLiteral("pProgressBar"));
    pProgressBar->setTextVisible(false);
    verticalLayout->addWidget(pLabelState);
    verticalLayout->addWidget(pProgressBar);
    verticalLayout->addStretch();
    wizard->setPage(pageId, page);
}

bool HubArchiveRun::isStarted() const
{
    return m_started;
}

bool HubArchiveRun::isDone() const
{
    return m_done;
}

void HubArchiveRun::start(const QString &text)
{
    m_wizard->setButtonLayout({ QWizard::Stretch, QWizard::BackButton, QWizard::NextButton,
                                QWizard::CommitButton, QWizard::CancelButton });
    m_wizard->button(QWizard::FinishButton)->hide();
    m_started = true;
    pLabelState->setText(text);
    // A range of 0 to 0 makes the bar a busy indicator.
    pProgressBar->setRange(0, 0);
    thread.start(QThread::InheritPriority);
}

bool HubArchiveRun::end(const QString &succeededText, const QString &failedText)
{
    if (m_done)
        return false;
    m_done = true;
    m_wizard->setButtonText(QWizard::CancelButton, tr("Finish"));
    pLabelState->setText(thread.succeeded() ? succeededText : failedText.arg(thread.lastError()));
    // A real range with its maximum as the value ends the busy display and leaves a full bar.
    pProgressBar->setRange(0, 1);
    pProgressBar->setValue(1);
    // The qualified call bypasses a reject() overridden in the wizard's class, so the dialog
    // closes directly.
    if (m_closing)
        m_wizard->QDialog::reject();
    return true;
}

bool HubArchiveRun::cancel()
{
    if (!thread.isRunning())
        return false;
    // Further requests while the worker is stopping change nothing but still return true, as the
    // wizard has to stay open until end() closes it.
    if (!m_closing) {
        m_closing = true;
        thread.cancel();
        m_wizard->button(QWizard::CancelButton)->setEnabled(false);
        pLabelState->setText(tr("Cancelling..."));
    }
    return true;
}
