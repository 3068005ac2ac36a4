/*
 * Builds a wizard page with a state text above a progress bar, and switches that bar between busy
 * and full. setupUi() must run before showRunning() and showDone(), which use the widgets it
 * creates.
 */
#include "hubarchivewizard_p.h"

#include "hubwizardpage.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWizard>

void HubArchiveRunForm::setupUi(QWizard *wizard, int pageId, const QString &objectName)
{
    page = new HubWizardPage(wizard);
    page->setObjectName(objectName);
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

void HubArchiveRunForm::showRunning(const QString &text)
{
    pLabelState->setText(text);
    // A range of 0 to 0 makes Qt show a busy bar without a percentage; showDone() sets a real
    // range to end that.
    pProgressBar->setRange(0, 0);
}

void HubArchiveRunForm::showDone(const QString &text)
{
    pLabelState->setText(text);
    pProgressBar->setRange(0, 1);
    pProgressBar->setValue(1);
}

void hubHideFinishButton(QWizard *wizard)
{
    wizard->setButtonLayout({ QWizard::Stretch, QWizard::BackButton, QWizard::NextButton,
                              QWizard::CommitButton, QWizard::CancelButton });
    // Leaving the button out of the layout does not delete it, so it is hidden as well.
    wizard->button(QWizard::FinishButton)->hide();
}
