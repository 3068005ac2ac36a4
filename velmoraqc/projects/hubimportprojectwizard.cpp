/*
 * Takes the user from an archive file to a new project in two pages. The first page collects the
 * file and the project name, and its Import button opens only when both are usable. Reaching the
 * second page copies them into the parameters and starts the worker thread, once per wizard. The
 * thread's finished signal, or a cancel after the start, leads to importDone(), which hands the
 * outcome texts to the run object.
 */
#include "hubimportprojectwizard.h"

#include "hubarchivewizard_p.h"
#include "hubwizardpage.h"

#include <objectname.h>
#include <prompter.h>

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct Form
{
    HubWizardPage *pWizardPageArchive;
    QGridLayout *gridLayout;
    QLabel *label;
    QLineEdit *pLineEditFileName;
    QPushButton *pushButtonBrowse;
    QLabel *label_2;
    QLineEdit *pLineEditName;

    void setupUi(QWizard *wizard)
    {
        if (wizard->objectName().isEmpty())
            wizard->setObjectName(QStringLiteral("HubImportProjectWizard"));
        wizard->resize(480, 300);

        pWizardPageArchive = new HubWizardPage(wizard);
        pWizardPageArchive->setObjectName(QStringLiteral("pWizardPageArchive"));
        // On a commit page the Next button becomes the Commit button, and the user cannot come
        // back from the page after it, so the inputs stay fixed once the import starts.
        pWizardPageArchive->setCommitPage(true);
        gridLayout = new QGridLayout(pWizardPageArchive);
        label = new QLabel(pWizardPageArchive);
        label->setObjectName(QStringLiteral("label"));
        pLineEditFileName = new QLineEdit(pWizardPageArchive);
        pLineEditFileName->setObjectName(QStringLiteral("pLineEditFileName"));
        // The path comes only from the Browse button. The name below is locked too until a file
        // has been chosen.
        pLineEditFileName->setReadOnly(true);
        pushButtonBrowse = new QPushButton(pWizardPageArchive);
        pushButtonBrowse->setObjectName(QStringLiteral("pushButtonBrowse"));
        label_2 = new QLabel(pWizardPageArchive);
        label_2->setObjectName(QStringLiteral("label_2"));
        pLineEditName = new QLineEdit(pWizardPageArchive);
        pLineEditName->setObjectName(QStringLiteral("pLineEditName"));
        pLineEditName->setReadOnly(true);
        setObjectNameValidator(pLineEditName);
        gridLayout->addWidget(label, 0, 0);
        gridLayout->addWidget(pLineEditFileName, 0, 1);
        gridLayout->addWidget(pushButtonBrowse, 0, 2);
        gridLayout->addWidget(label_2, 1, 0);
        gridLayout->addWidget(pLineEditName, 1, 1, 1, 2);
        gridLayout->setRowStretch(2, 1);
        wizard->setPage(HubImportProjectWizard::ArchivePage, pWizardPageArchive);

        retranslateUi(wizard);
        QMetaObject::connectSlotsByName(wizard);
    }

    void retranslateUi(QWizard *wizard)
    {
        wizard->setWindowTitle(HubImportProjectWizard::tr("Import Project"));
        pWizardPageArchive->setTitle(HubImportProjectWizard::tr("Archive File"));
        pWizardPageArchive->setSubTitle(HubImportProjectWizard::tr(
            "Choose the archive and the name of the project it becomes."));
        label->setText(HubImportProjectWizard::tr("Archive file:"));
        pushButtonBrowse->setText(HubImportProjectWizard::tr("Browse..."));
        label_2->setText(HubImportProjectWizard::tr("Project name:"));
        pWizardPageArchive->setButtonText(QWizard::CommitButton,
                                          HubImportProjectWizard::tr("Import"));
    }

    // A whole object name, and an archive to read.
    bool isComplete() const
    {
        // A validator can let unfinished input stand in the edit, so the whole text is tested here
        // again.
        return !pLineEditFileName->text().isEmpty() && isObjectName(pLineEditName->text());
    }
};

} // namespace

struct HubImportProjectWizardPrivate
{
    // Starts at the home folder and then follows the last chosen archive for as long as this
    // wizard lives.
    QString lastDirectory = QDir::homePath();
    HubProjectArchiveThread::ImportParameters parameters;
    Form form;
    HubArchiveRun run;
};

HubImportProjectWizard::HubImportProjectWizard(QWidget *parent)
    : QWizard(parent)
    , d(new HubImportProjectWizardPrivate)
{
    d->form.setupUi(this);
    // Adds the second page under its own id, after the form has made the first; QWizard begins
    // with the lowest id.
    d->run.setupUi(this, ImportPage, QStringLiteral("pWizardPageImport"), tr("Import"));
    // The lambda holds a pointer into the private struct, which stays at one address on the heap.
    const Form *form = &d->form;
    d->form.pWizardPageArchive->setCompleteCheck([form] { return form->isComplete(); });
    // QWizard asks isComplete() again only on completeChanged, so without these links the Import
    // button would keep its old state while the texts change.
    for (QLineEdit *edit : { d->form.pLineEditFileName, d->form.pLineEditName })
        connect(edit, &QLineEdit::textChanged, d->form.pWizardPageArchive,
                &QWizardPage::completeChanged);
    connect(d->form.pushButtonBrowse, &QPushButton::clicked, this,
            &HubImportProjectWizard::buttonBrowseClicked);
    connect(this, &QWizard::currentIdChanged, this, &HubImportProjectWizard::currentPageChanged);
    connect(&d->run.thread, &QThread::finished, this, &HubImportProjectWizard::importDone);
}

HubImportProjectWizard::~HubImportProjectWizard() = default;

// The thread's id is passed on only once the run is done.
int HubImportProjectWizard::importedProjectId() const
{
    return d->run.isDone() ? d->run.thread.importedProjectId() : -1;
}

QString HubImportProjectWizard::lastError() const
{
    return d->run.thread.lastError();
}

void HubImportProjectWizard::buttonBrowseClicked()
{
    const QString fileName =
        Prompter::instance()->openFileName(this, tr("Select Archive File"), d->lastDirectory,
                                           tr("Project archive file (*.arc);;All files (*)"));
    // A cancelled file dialog keeps the earlier file and name.
    if (fileName.isEmpty())
        return;
    const QFileInfo info(fileName);
    // baseName() stops at the first dot: "north.v2.arc" proposes "north". Choosing another file
    // replaces a name typed before.
    d->form.pLineEditName->setText(info.baseName());
    d->form.pLineEditName->setReadOnly(false);
    d->form.pLineEditFileName->setText(QDir::toNativeSeparators(fileName));
    d->lastDirectory = info.absolutePath();
}

void HubImportProjectWizard::currentPageChanged(int pageId)
{
    // The signal comes for each page change, so both the page and the started flag are tested; a
    // second start is thus ruled out.
    if (pageId != ImportPage || d->run.isStarted())
        return;
    d->parameters.projectName = d->form.pLineEditName->text();
    // Undoes the native form shown in the edit: on Windows C:\data\a.arc becomes C:/data/a.arc.
    d->parameters.fileName = QDir::fromNativeSeparators(d->form.pLineEditFileName->text());
    d->run.thread.setImportParameters(d->parameters);
    // One arg() call with both values fills the places in a single pass, so a "%2" inside the
    // project name is left as it is.
    d->run.start(
        tr("Creating project '%1' from archive file '%2'...")
            .arg(d->parameters.projectName, QDir::toNativeSeparators(d->parameters.fileName)));
}

// Reached from the finished signal and from reject(), so it may run more than once for one import.
// The failure text is passed with its %1 still open.
void HubImportProjectWizard::importDone()
{
    d->run.end(tr("Project '%1' has been created.").arg(d->parameters.projectName),
               tr("The project was not created: %1"));
}

void HubImportProjectWizard::reject()
{
    // A running worker is only asked to stop: the wizard closes when it has.
    if (d->run.cancel())
        return;
    // The worker has stopped here, but its finished signal may still be waiting in the event
    // queue, so the outcome is settled before the wizard closes.
    if (d->run.isStarted())
        importDone();
    QWizard::reject();
}
