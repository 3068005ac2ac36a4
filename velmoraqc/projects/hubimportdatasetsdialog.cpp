/*
 * Lets the user choose SEG-Y files, object names and a trace-header layout, then runs one import
 * on a job thread and shows its progress and messages. The widgets, importer, thread and state sit
 * in one private struct that the slots share. The Import button resolves the layout, fills the
 * importer and starts the thread; the thread's signals then drive the bars, the log and the switch
 * to the finished state. Closing and Escape both pass through mayEnd(), so a running job is
 * cancelled and waited for first. Object manager signals keep the template list current meanwhile.
 */
#include "hubimportdatasetsdialog.h"

#include "hubbody.h"
#include "hubdatasetsimporter.h"
#include "hubobjectmanager.h"
#include "hubremapsdialog.h"
#include "hubsegyfunctions.h"
#include "hubviewebcdicdialog.h"

#include <bubbletip.h>
#include <datasetheader.h>
#include <datasetheaderreader.h>
#include <exeexecutablethread.h>
#include <guinamespace.h>
#include <messageviewerwidget.h>
#include <objectname.h>
#include <prompter.h>
#include <selectfileswidget.h>

#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Read in the constructor and written in the destructor, so the folder carries over to the next
// dialog.
const char *const pathKey = "SEG_YPath";
// Least number of bytes a file needs before its header can be viewed: 3199 is refused, 3200
// passes.
const int headerSize = 3200;

QFrame *line(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// Takes up the slack in a row so that the buttons beside it keep their own width. The layout that
// receives it through addItem() becomes its owner.
QSpacerItem *horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The qualified call reaches QObject's own setObjectName() even if T declares a function of that
// name.
template<typename T> T *named(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->QObject::setObjectName(QLatin1String(name));
    return widget;
}

// Turns an id into a remap template, or null when the id is unknown, the object is not a body, or
// the body holds other data. The cast is valid only after the type check, so the order of the
// tests matters.
HubBody *remapTemplate(int id)
{
    HubObject *object = HubObjectManager::instance()->object(id);
    if (!object || object->typeId() != DBNameSpace::Body)
        return nullptr;
    auto *body = static_cast<HubBody *>(object);
    return body->dataType() == DBNameSpace::RemapTemplateBody ? body : nullptr;
}

} // namespace

struct HubImportDatasetsDialogPrivate
{
    // Moves forward only: the Import button sets Importing, importDone() sets Done. closeEvent()
    // derives the dialog's result from it.
    enum State { Choosing, Importing, Done };

    HubImportDatasetsDialogPrivate(int type, int parent)
        : objectType(type)
        , parentId(parent)
    { }

    int objectType;
    int parentId;
    // Row whose header the viewer opens; -1 while no row is selected.
    int selectedRow = -1;
    State state = Choosing;
    // Declared before the thread, which must end and go first.
    HubDatasetsImporter importer;
    ExeExecutableThread thread;

    // The widgets belong to the dialog's object tree, not to this struct. The pointers are unset
    // until setupUi() has run, so nothing may use them earlier.
    QWidget *pWidgetWorkingWidgetsContainer;
    SelectFilesWidget *pWidgetFiles;
    QPushButton *pPushButtonViewEbcdicHeader;
    QRadioButton *pRadioButtonStandardRemap;
    QRadioButton *pRadioButtonCustomTemplate;
    QComboBox *pComboBoxTemplates;
    QPushButton *pPushButtonEditTemplates;
    QWidget *pWidgetLogWidgetsContainer;
    QProgressBar *pProgressBarIntermediate;
    QPushButton *pPushButtonShowLog;
    QProgressBar *pProgressBar;
    MessageViewerWidget *pWidgetLog;
    QPushButton *pPushButtonImport;
    QPushButton *pPushButtonCancel;

    void setupUi(QDialog *dialog);
    void retranslateUi();
};

// Builds two containers, one for the choices and one for progress and log, so that a whole group
// can be switched on or off with one call when the import starts.
void HubImportDatasetsDialogPrivate::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("HubImportDatasetsDialog"));
    dialog->resize(468, 544);
    auto *layout = new QVBoxLayout(dialog);

    pWidgetWorkingWidgetsContainer = named<QWidget>(dialog, "pWidgetWorkingWidgetsContainer");
    auto *working = new QVBoxLayout(pWidgetWorkingWidgetsContainer);
    working->setContentsMargins(0, 0, 0, 0);
    pWidgetFiles = named<SelectFilesWidget>(pWidgetWorkingWidgetsContainer, "pWidgetFiles");
    pWidgetFiles->setFocusPolicy(Qt::StrongFocus);
    working->addWidget(pWidgetFiles, 1);
    auto *ebcdicRow = new QHBoxLayout;
    pPushButtonViewEbcdicHeader =
        named<QPushButton>(pWidgetWorkingWidgetsContainer, "pPushButtonViewEbcdicHeader");
    ebcdicRow->addWidget(pPushButtonViewEbcdicHeader);
    ebcdicRow->addItem(horizontalSpacer());
    working->addLayout(ebcdicRow);
    working->addWidget(line(pWidgetWorkingWidgetsContainer));
    auto *remap = new QGridLayout;
    pRadioButtonStandardRemap =
        named<QRadioButton>(pWidgetWorkingWidgetsContainer, "pRadioButtonStandardRemap");
    pRadioButtonCustomTemplate =
        named<QRadioButton>(pWidgetWorkingWidgetsContainer, "pRadioButtonCustomTemplate");
    pComboBoxTemplates = named<QComboBox>(pWidgetWorkingWidgetsContainer, "pComboBoxTemplates");
    // The width follows a minimum of 16 characters instead of the longest template name, so a long
    // name cannot stretch the dialog.
    pComboBoxTemplates->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pComboBoxTemplates->setMinimumContentsLength(16);
    pPushButtonEditTemplates =
        named<QPushButton>(pWidgetWorkingWidgetsContainer, "pPushButtonEditTemplates");
    remap->addWidget(pRadioButtonStandardRemap, 0, 0, 1, 3);
    remap->addWidget(pRadioButtonCustomTemplate, 1, 0);
    remap->addWidget(pComboBoxTemplates, 1, 1);
    remap->addWidget(pPushButtonEditTemplates, 1, 2);
    remap->addItem(horizontalSpacer(), 1, 3);
    working->addLayout(remap);
    working->addWidget(line(pWidgetWorkingWidgetsContainer));
    layout->addWidget(pWidgetWorkingWidgetsContainer, 1);

    pWidgetLogWidgetsContainer = named<QWidget>(dialog, "pWidgetLogWidgetsContainer");
    auto *log = new QGridLayout(pWidgetLogWidgetsContainer);
    log->setContentsMargins(0, 0, 0, 0);
    pProgressBarIntermediate =
        named<QProgressBar>(pWidgetLogWidgetsContainer, "pProgressBarIntermediate");
    pPushButtonShowLog = named<QPushButton>(pWidgetLogWidgetsContainer, "pPushButtonShowLog");
    pProgressBar = named<QProgressBar>(pWidgetLogWidgetsContainer, "pProgressBar");
    pWidgetLog = named<MessageViewerWidget>(pWidgetLogWidgetsContainer, "pWidgetLog");
    pWidgetLog->setFocusPolicy(Qt::StrongFocus);
    // Beside the type filters the log is narrow: long messages wrap rather than scroll away.
    pWidgetLog->textEdit()->setLineWrapMode(QTextEdit::WidgetWidth);
    // A new QProgressBar has no value within its range yet; 0 gives both bars a defined start
    // before the first progress signal.
    for (QProgressBar *bar : { pProgressBarIntermediate, pProgressBar })
        bar->setValue(0);
    log->addWidget(pProgressBarIntermediate, 0, 0, 1, 2);
    log->addWidget(pPushButtonShowLog, 1, 0);
    log->addWidget(pProgressBar, 1, 1);
    log->addWidget(pWidgetLog, 2, 0, 1, 2);
    log->setRowStretch(2, 1);
    layout->addWidget(pWidgetLogWidgetsContainer);

    auto *buttons = new QHBoxLayout;
    buttons->addItem(horizontalSpacer());
    pPushButtonImport = named<QPushButton>(dialog, "pPushButtonImport");
    pPushButtonCancel = named<QPushButton>(dialog, "pPushButtonCancel");
    buttons->addWidget(pPushButtonImport);
    buttons->addWidget(pPushButtonCancel);
    layout->addLayout(buttons);

    // Each call places the second widget right after the first, so the pairs form a chain and have
    // to be made in this order.
    QWidget::setTabOrder(pWidgetFiles, pPushButtonViewEbcdicHeader);
    QWidget::setTabOrder(pPushButtonViewEbcdicHeader, pRadioButtonStandardRemap);
    QWidget::setTabOrder(pRadioButtonStandardRemap, pRadioButtonCustomTemplate);
    QWidget::setTabOrder(pRadioButtonCustomTemplate, pComboBoxTemplates);
    QWidget::setTabOrder(pComboBoxTemplates, pPushButtonEditTemplates);
    QWidget::setTabOrder(pPushButtonEditTemplates, pPushButtonShowLog);
    QWidget::setTabOrder(pPushButtonShowLog, pWidgetLog);
    QWidget::setTabOrder(pWidgetLog, pPushButtonImport);
    QWidget::setTabOrder(pPushButtonImport, pPushButtonCancel);

    // Start state: no row is selected, no custom template is in use, no job runs and no file is
    // listed. The slots lift each of these when its condition changes.
    pPushButtonViewEbcdicHeader->setEnabled(false);
    pComboBoxTemplates->setEnabled(false);
    pWidgetLogWidgetsContainer->setEnabled(false);
    pPushButtonImport->setEnabled(false);
    dialog->setWindowTitle(HubImportDatasetsDialog::tr("Dialog"));
    retranslateUi();
}

// Sets the texts of the start state. Called later, it would put "Cancel" back over "Close" and
// "Show Log" over "Hide Log".
void HubImportDatasetsDialogPrivate::retranslateUi()
{
    pPushButtonViewEbcdicHeader->setText(HubImportDatasetsDialog::tr("View EBCDIC Header"));
    pRadioButtonStandardRemap->setText(HubImportDatasetsDialog::tr("Use standard remap"));
    pRadioButtonCustomTemplate->setText(HubImportDatasetsDialog::tr("Use custom template"));
    pPushButtonEditTemplates->setText(HubImportDatasetsDialog::tr("Edit..."));
    pPushButtonShowLog->setText(HubImportDatasetsDialog::tr("Show Log"));
    pPushButtonImport->setText(HubImportDatasetsDialog::tr("Import"));
    pPushButtonCancel->setText(HubImportDatasetsDialog::tr("Cancel"));
}

HubImportDatasetsDialog::HubImportDatasetsDialog(int objectType, int parentId, QWidget *parent)
    : QDialog(parent)
    , d(new HubImportDatasetsDialogPrivate(objectType, parentId))
{
    // The thread works on the importer inside the same struct, so that struct has to outlive the
    // run; the destructor waits for this reason.
    d->thread.setExecutor(&d->importer);
    d->setupUi(this);
    setUpFileList();

    connect(d->pWidgetFiles, &SelectFilesWidget::contentsChanged, this,
            &HubImportDatasetsDialog::widgetFilesContentsChanged);
    connect(d->pWidgetFiles, &SelectFilesWidget::selectionChanged, this,
            &HubImportDatasetsDialog::widgetFilesSelectionChanged);
    connect(d->pPushButtonViewEbcdicHeader, &QPushButton::clicked, this,
            &HubImportDatasetsDialog::pushButtonViewEbcdicHeaderClicked);
    // The two radio buttons share a parent and exclude each other, so choosing the custom template
    // switches this one off: toggled(false) calls setDisabled(false) and the combo box opens.
    connect(d->pRadioButtonStandardRemap, &QRadioButton::toggled, d->pComboBoxTemplates,
            &QComboBox::setDisabled);

    listTemplates();

    connect(d->pPushButtonEditTemplates, &QPushButton::clicked, this,
            &HubImportDatasetsDialog::pushButtonEditTempatesClicked);
    connect(d->pPushButtonShowLog, &QPushButton::clicked, this,
            &HubImportDatasetsDialog::pushButtonShowLogClicked);
    d->pWidgetLog->setGroup(tr("All messages"));
    d->pWidgetLog->setFiltersVisible(true);
    // Hidden explicitly, because scanMessage() and the Show Log button both test isHidden() to
    // learn whether the log is open.
    d->pWidgetLog->hide();

    connect(d->pPushButtonImport, &QPushButton::clicked, this,
            &HubImportDatasetsDialog::pushButtonImportClicked);
    // Goes through close() and so closeEvent(), which asks before it stops a running import and
    // picks the result code.
    connect(d->pPushButtonCancel, &QPushButton::clicked, this, &QWidget::close);
    // Messages cross from the job thread queued.
    qRegisterMetaType<ExeMessage>("ExeMessage");
    connect(&d->thread, &ExeExecutableThread::emitIntermediateProgress, d->pProgressBarIntermediate,
            &QProgressBar::setValue);
    connect(&d->thread, &ExeExecutableThread::emitProgress, d->pProgressBar,
            &QProgressBar::setValue);
    using MessageSignal = void (ExeExecutableThread::*)(const ExeMessage &, const QString &);
    // The cast names one exact signature, which keeps the connection unambiguous where the signal
    // is overloaded.
    const auto message = static_cast<MessageSignal>(&ExeExecutableThread::emitMessage);
    connect(&d->thread, message, d->pWidgetLog, &MessageViewerWidget::addMessage);
    connect(&d->thread, message, this, &HubImportDatasetsDialog::scanMessage);
    connect(&d->thread, &ExeExecutableThread::exited, this, &HubImportDatasetsDialog::importDone);
    HubObjectManager *manager = HubObjectManager::instance();
    connect(manager, &HubObjectManager::objectUpdated, this,
            &HubImportDatasetsDialog::objectUpdated);
    connect(manager, &HubObjectManager::objectRemoved, this,
            &HubImportDatasetsDialog::objectRemoved);

    // Comes after the toggled connection, so the combo box is disabled by the same path that later
    // clicks take.
    d->pRadioButtonStandardRemap->setChecked(true);
    d->pWidgetFiles->setDefaultFileDir(
        GuiNameSpace::programSettings().value(pathKey, QString()).toString());
}

// The folder is read while the widgets still exist. The wait comes before the delete because a
// QThread must not be destroyed while it runs; for a thread that never started it returns at once.
HubImportDatasetsDialog::~HubImportDatasetsDialog()
{
    GuiNameSpace::programSettings().setValue(pathKey, d->pWidgetFiles->defaultFileDir());
    d->thread.wait();
    delete d;
}

// Hands out object pointers from the importer without taking a lock, so the job has to be over
// before the call.
QVector<HubObject *> HubImportDatasetsDialog::createdObjectIds() const
{
    return d->importer.createdObjects();
}

void HubImportDatasetsDialog::setUpFileList()
{
    HubObjectManager *manager = HubObjectManager::instance();
    const auto type = static_cast<DBNameSpace::ObjectType>(d->objectType);
    SelectFilesWidget *files = d->pWidgetFiles;
    // The header viewer works on one file and selectedRow holds one index, so one row at a time
    // can be selected.
    files->setMultiSelection(false);
    files->setObjectNameColumnTitle(
        tr("%1 Name").arg(manager->typeName(type, RussianNameSpace::Genitive, 1)));
    files->setFileNameColumnTitle(tr("SEG-Y File Name"));
    // The declined type name makes a long title; the column keeps it readable.
    files->tableWidget()->horizontalHeader()->setSectionResizeMode(0,
                                                                   QHeaderView::ResizeToContents);
    files->setFileType(tr("SEG-Y"));
    // Names already taken by objects of this type under the same parent, given to the widget so
    // that it knows them.
    files->setUsedObjectNames(manager->objectNames(type, d->parentId));
    files->setPossibleObjectNames(GuiNameSpace::sortedUsedWords());
    files->setFileFilter(tr("SEG-Y files (*.sgy *.SGY *.segy *.SEGY);;All files (*)"));
    files->setObjectNameFilter(objectNamePattern);
}

// Fetches the bodies in any state and keeps those that remapTemplate() accepts. With none found
// the custom choice stays disabled, since it would have no layout to offer.
void HubImportDatasetsDialog::listTemplates()
{
    const QList<HubObject *> bodies =
        HubObjectManager::instance()->objects(DBNameSpace::Body, -1, DBNameSpace::AnyState);
    for (HubObject *object : bodies) {
        if (remapTemplate(object->objectId()))
            addTemplate(object);
    }
    d->pRadioButtonCustomTemplate->setEnabled(d->pComboBoxTemplates->count() > 0);
}

// The id stored as item data is the key that findData() and readLayout() use; the name is for
// display.
void HubImportDatasetsDialog::addTemplate(HubObject *object)
{
    d->pComboBoxTemplates->addItem(object->name(), object->objectId());
}

void HubImportDatasetsDialog::widgetFilesContentsChanged()
{
    d->pPushButtonImport->setEnabled(!d->pWidgetFiles->fileNames().isEmpty());
}

void HubImportDatasetsDialog::widgetFilesSelectionChanged(int row)
{
    d->selectedRow = row;
    d->pPushButtonViewEbcdicHeader->setEnabled(row >= 0);
}

// value() yields an empty name for a row outside the list instead of failing, and the open below
// then reports the error.
void HubImportDatasetsDialog::pushButtonViewEbcdicHeaderClicked()
{
    const QString fileName = d->pWidgetFiles->fileNames().value(d->selectedRow);
    const QString shown = QDir::toNativeSeparators(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        showError(tr("Cannot open SEG-Y file '%1'").arg(shown));
        return;
    }
    if (file.size() < headerSize) {
        showError(tr("Invalid EBCDIC header size of SEG-Y file '%1'").arg(shown));
        return;
    }
    // The viewer works on the open file through a pointer. Declared after the file, it is
    // destroyed first, and exec() keeps both alive until the user closes it.
    HubViewEbcdicDialog viewer(this);
    viewer.setDevice(&file);
    viewer.setWindowTitle(tr("View EBCDIC Header of SEG-Y file '%1'").arg(shown));
    viewer.exec();
}

// An empty combo box has no valid current data, and the editor is then given -1. Nothing is
// reloaded afterwards: objectUpdated() and objectRemoved() bring changes into the combo box.
void HubImportDatasetsDialog::pushButtonEditTempatesClicked()
{
    const QVariant current = d->pComboBoxTemplates->currentData();
    HubRemapsDialog editor(this);
    editor.setWindowTitle(tr("Remaps Editor"));
    editor.loadTemplates(current.isValid() ? current.toInt() : -1);
    editor.exec();
}

void HubImportDatasetsDialog::pushButtonShowLogClicked()
{
    // The tip points at this button to draw attention to the log, so it goes once the button is
    // used.
    BubbleTip::hideTip();
    // isHidden() reports the log's own flag, whereas isVisible() would also depend on its parents
    // being shown.
    const bool show = d->pWidgetLog->isHidden();
    d->pWidgetLog->setVisible(show);
    d->pPushButtonShowLog->setText(show ? tr("Hide Log") : tr("Show Log"));
}

// The layout is settled before anything changes, so a failed template leaves the dialog ready for
// another choice. After that the choices are locked and Import stays disabled, which holds the
// dialog to one run.
void HubImportDatasetsDialog::pushButtonImportClicked()
{
    DatasetHeader header;
    if (!readLayout(&header))
        return;
    d->state = HubImportDatasetsDialogPrivate::Importing;
    d->pWidgetWorkingWidgetsContainer->setEnabled(false);
    d->pWidgetLogWidgetsContainer->setEnabled(true);
    d->pPushButtonImport->setEnabled(false);

    // Files and names come from the same list widget while it is locked. All values are set before
    // start(), because from then on the job thread uses the importer.
    d->importer.setFileNames(d->pWidgetFiles->fileNames());
    d->importer.setObjectNames(d->pWidgetFiles->objectNames());
    d->importer.setObjectType(d->objectType);
    d->importer.setParentId(d->parentId);
    d->importer.setHeader(header);
    d->thread.start(QThread::InheritPriority);
}

// The custom branch looks the template up again by id, since the combo box keeps no object
// pointer. The caller may use the header only when the result is true.
bool HubImportDatasetsDialog::readLayout(DatasetHeader *header)
{
    if (d->pRadioButtonStandardRemap->isChecked()) {
        *header = defaultDatasetHeader();
        return true;
    }
    // A template removed or made unreadable meanwhile must not start a run without a layout.
    const QString name = d->pComboBoxTemplates->currentText();
    HubBody *body = remapTemplate(d->pComboBoxTemplates->currentData().toInt());
    bool read = false;
    if (body) {
        // QBuffer refers to this array and does not copy it, so the bytes have to live as long as
        // the buffer and the reader.
        QByteArray bytes = body->data().toUtf8();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        DatasetHeaderReader reader(&buffer);
        reader.setParse(false);
        // A template that reads without error but yields an empty header counts as unreadable too.
        read = reader.read(*header) && !header->isEmpty();
    }
    if (!read)
        showError(tr("Cannot read remap template '%1'").arg(name));
    return read;
}

// Raises a tip only while the log is hidden; with the log open the same message is already in view
// there.
void HubImportDatasetsDialog::scanMessage(ExeMessage message, QString group)
{
    Q_UNUSED(group)
    const int type = message.type();
    if ((type == ExeMessage::Error || type == ExeMessage::Debug) && d->pWidgetLog->isHidden()) {
        // The tip is placed in screen coordinates at the button's centre: for a button of 80 by 24
        // pixels that is point (39, 11), mapped to the screen.
        QPushButton *anchor = d->pPushButtonShowLog;
        BubbleTip::showTip(tr("Error"), message.message(),
                           anchor->mapToGlobal(anchor->rect().center()), 0, true, true, this);
    }
}

// Runs whenever the thread reports its exit, whatever the outcome. Import is hidden for good, so
// Done is the last state.
void HubImportDatasetsDialog::importDone()
{
    d->state = HubImportDatasetsDialogPrivate::Done;
    d->pPushButtonImport->hide();
    d->pPushButtonCancel->setText(tr("Close"));
}

// Adds a template that appeared after the constructor filled the list. If id 7 is reported twice,
// the second findData() finds it and the call returns, so no id is listed twice.
void HubImportDatasetsDialog::objectUpdated(int id)
{
    HubBody *body = remapTemplate(id);
    if (!body || d->pComboBoxTemplates->findData(id) >= 0)
        return;
    addTemplate(body);
    d->pRadioButtonCustomTemplate->setEnabled(true);
}

// Works from the id alone and never asks the manager for the object, which may no longer be
// available.
void HubImportDatasetsDialog::objectRemoved(int id)
{
    const int index = d->pComboBoxTemplates->findData(id);
    if (index >= 0)
        d->pComboBoxTemplates->removeItem(index);
    if (d->pComboBoxTemplates->count() > 0)
        return;
    // An exclusive radio button is cleared by checking the other one, so the standard choice is
    // set before the custom one is disabled.
    if (d->pRadioButtonCustomTemplate->isChecked())
        d->pRadioButtonStandardRemap->setChecked(true);
    d->pRadioButtonCustomTemplate->setEnabled(false);
    d->pComboBoxTemplates->setEnabled(false);
}

// Answers at once when no job runs. After a Yes it cancels and blocks until the thread has ended,
// so the caller may close the dialog straight away; a No leaves the job untouched.
bool HubImportDatasetsDialog::mayEnd()
{
    if (!d->thread.isRunning())
        return true;
    if (Prompter::instance()->question(this, tr("Warning"), tr("Do You want to cancel import?"),
                                       QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    d->thread.cancel();
    d->thread.wait();
    return true;
}

void HubImportDatasetsDialog::closeEvent(QCloseEvent *event)
{
    if (!mayEnd()) {
        event->ignore();
        return;
    }
    event->accept();
    // Accepted means that the run came to its end, not that each file was imported;
    // createdObjectIds() tells what was made. Closing before any import gives Rejected.
    done(d->state == HubImportDatasetsDialogPrivate::Done ? Accepted : Rejected);
}

// QDialog calls this directly for the Escape key, without a close event, so the question has to be
// asked here as well.
void HubImportDatasetsDialog::reject()
{
    if (mayEnd())
        QDialog::reject();
}

// A single OK button leaves nothing to decide, so the answer is ignored.
void HubImportDatasetsDialog::showError(const QString &text)
{
    Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), text, { tr("OK") });
}
