/*
 * Runs a wizard that writes a project, or the ticked part of it, to an archive file. The project
 * id is known from the start, the file name comes from the first page, and the object tree is
 * filled when its page is first shown. Reaching the export page asks for the project to be closed,
 * gathers these inputs and starts the worker thread. The worker's end, or a rejected dialog after
 * a started run, leads to importDone(), which can ask for the project to be opened again.
 */
#include "hubexportprojectwizard.h"

#include "hubarchivewizard_p.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "hubobjecttreewidget.h"
#include "hubprojecttree.h"
#include "hubwizardpage.h"

#include <prompter.h>

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Holds plain pointers only: each widget has the wizard or one of its pages as parent, and Qt
// deletes it with that parent.
struct Form
{
    HubWizardPage *pWizardPageFile;
    QHBoxLayout *horizontalLayout;
    QLabel *label;
    QLineEdit *pLineEditFileName;
    QPushButton *pushButtonBrowse;
    HubWizardPage *pWizardPageObjects;
    QVBoxLayout *verticalLayout;
    HubObjectTreeWidget *pWidgetObjects;

    void setupUi(QWizard *wizard)
    {
        if (wizard->objectName().isEmpty())
            wizard->setObjectName(QStringLiteral("HubExportProjectWizard"));
        wizard->resize(480, 360);

        pWizardPageFile = new HubWizardPage(wizard);
        pWizardPageFile->setObjectName(QStringLiteral("pWizardPageFile"));
        horizontalLayout = new QHBoxLayout(pWizardPageFile);
        label = new QLabel(pWizardPageFile);
        label->setObjectName(QStringLiteral("label"));
        pLineEditFileName = new QLineEdit(pWizardPageFile);
        pLineEditFileName->setObjectName(QStringLiteral("pLineEditFileName"));
        pushButtonBrowse = new QPushButton(pWizardPageFile);
        pushButtonBrowse->setObjectName(QStringLiteral("pushButtonBrowse"));
        horizontalLayout->addWidget(label);
        horizontalLayout->addWidget(pLineEditFileName);
        horizontalLayout->addWidget(pushButtonBrowse);
        wizard->setPage(HubExportProjectWizard::FilePage, pWizardPageFile);

        pWizardPageObjects = new HubWizardPage(wizard);
        pWizardPageObjects->setObjectName(QStringLiteral("pWizardPageObjects"));
        // QWizard does not let the user step back past a commit page, so the file name and ticks
        // cannot change once the export page has read them.
        pWizardPageObjects->setCommitPage(true);
        verticalLayout = new QVBoxLayout(pWizardPageObjects);
        pWidgetObjects = new HubObjectTreeWidget(pWizardPageObjects);
        pWidgetObjects->setObjectName(QStringLiteral("pWidgetObjects"));
        pWidgetObjects->setExtraVisible(false);
        verticalLayout->addWidget(pWidgetObjects);
        wizard->setPage(HubExportProjectWizard::ObjectsPage, pWizardPageObjects);

        // Comes after all widgets are made, since it dereferences the labels, buttons and pages.
        retranslateUi(wizard);
        QMetaObject::connectSlotsByName(wizard);
    }

    void retranslateUi(QWizard *wizard)
    {
        wizard->setWindowTitle(HubExportProjectWizard::tr("Export Project"));
        pWizardPageFile->setTitle(HubExportProjectWizard::tr("Archive File"));
        pWizardPageFile->setSubTitle(
            HubExportProjectWizard::tr("Choose the file the project is written to."));
        label->setText(HubExportProjectWizard::tr("Archive file:"));
        pushButtonBrowse->setText(HubExportProjectWizard::tr("Browse..."));
        pWizardPageObjects->setTitle(HubExportProjectWizard::tr("Objects"));
        pWizardPageObjects->setSubTitle(
            HubExportProjectWizard::tr("Tick the objects that go into the archive."));
        pWizardPageObjects->setButtonText(QWizard::CommitButton,
                                          HubExportProjectWizard::tr("Export"));
    }
};

} // namespace

struct HubExportProjectWizardPrivate
{
    // Starts at the home directory and lasts as long as this wizard; each chosen file moves it.
    QString lastDirectory = QDir::homePath();
    // The project row of the tree; negative until the tree has been filled.
    int rootRow = -1;
    // Tree row id to object id, object rows only.
    QMap<int, int> rows;
    // The project id is set early; the object ids and file name are filled in just before the
    // worker starts.
    HubProjectArchiveThread::ExportParameters parameters;
    Form form;
    HubArchiveRun run;
};

HubExportProjectWizard::HubExportProjectWizard(QWidget *parent)
    : QWizard(parent)
    , d(new HubExportProjectWizardPrivate)
{
    d->parameters.projectId = HubObjectManager::instance()->currentProjectId();
    d->form.setupUi(this);
    d->run.setupUi(this, ExportPage, QStringLiteral("pWizardPageExport"), tr("Export"));
    QLineEdit *fileName = d->form.pLineEditFileName;
    d->form.pWizardPageFile->setCompleteCheck([fileName] { return !fileName->text().isEmpty(); });
    // QWizard asks for completeness again only on this signal; without it the Next button would
    // not follow the typed text.
    connect(fileName, &QLineEdit::textChanged, d->form.pWizardPageFile,
            &QWizardPage::completeChanged);
    connect(d->form.pushButtonBrowse, &QPushButton::clicked, this,
            &HubExportProjectWizard::buttonBrowseClicked);
    connect(this, &QWizard::currentIdChanged, this, &HubExportProjectWizard::currentPageChanged);
    // The signal is emitted on the worker's thread, but this object lives on another, so Qt queues
    // the call and importDone() may touch widgets.
    connect(&d->run.thread, &QThread::finished, this, &HubExportProjectWizard::importDone);
}

HubExportProjectWizard::~HubExportProjectWizard() = default;

void HubExportProjectWizard::setProjectId(int id)
{
    // Has to be called before the objects page is first shown: the tree is filled from this id
    // once, and a later change would pair the new id with ticks from the old tree.
    d->parameters.projectId = id;
}

int HubExportProjectWizard::projectId() const
{
    return d->parameters.projectId;
}

bool HubExportProjectWizard::succeeded() const
{
    return d->run.isDone() && d->run.thread.succeeded();
}

QString HubExportProjectWizard::lastError() const
{
    return d->run.thread.lastError();
}

void HubExportProjectWizard::buttonBrowseClicked()
{
    const QString fileName =
        Prompter::instance()->saveFileName(this, tr("Select Archive File"), d->lastDirectory,
                                           tr("Project archive file (*.arc);;All files (*)"));
    // A dismissed dialog keeps the typed path and the last directory.
    if (fileName.isEmpty())
        return;
    // On Windows "C:/data/a.arc" is shown as "C:\data\a.arc", while the last directory becomes
    // "C:/data"; the separators are turned back when the export starts.
    d->form.pLineEditFileName->setText(QDir::toNativeSeparators(fileName));
    d->lastDirectory = QFileInfo(fileName).absolutePath();
}

void HubExportProjectWizard::currentPageChanged(int pageId)
{
    // A root row of zero or more means the tree is filled, so going back to the file page and
    // returning keeps the user's ticks.
    if (pageId == ObjectsPage && d->rootRow < 0) {
        d->rows = hubFillProjectTree(d->form.pWidgetObjects, d->parameters.projectId,
                                     DBNameSpace::AllTypes, &d->rootRow);
        return;
    }
    if (pageId != ExportPage || d->run.isStarted())
        return;
    // Emitted before the worker starts, so that directly connected slots have handled the close by
    // then.
    emit closeProject(d->parameters.projectId, false);
    d->parameters.objectIds = hubCheckedObjects(d->form.pWidgetObjects, d->rows);
    d->parameters.fileName = QDir::fromNativeSeparators(d->form.pLineEditFileName->text());
    d->run.thread.setExportParameters(d->parameters);
    d->run.start(
        tr("Writing archive file '%1'...").arg(QDir::toNativeSeparators(d->parameters.fileName)));
}

void HubExportProjectWizard::importDone()
{
    if (d->run.end(tr("The project has been written to the archive."),
                   tr("The archive was not written: %1")))
        emit openProject(d->parameters.projectId);
}

void HubExportProjectWizard::reject()
{
    // The project was closed for the export: it is opened again however the export ended.
    // A running worker is only asked to stop: the wizard closes when it has.
    if (d->run.cancel())
        return;
    // The queued finished signal may not have been delivered yet, so the end is handled here
    // before the dialog closes. importDone() can thus run twice for one run, and the result of
    // end() decides each time whether openProject is emitted.
    if (d->run.isStarted())
        importDone();
    QWizard::reject();
}
