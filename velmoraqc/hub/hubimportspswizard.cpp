#include "hubimportspswizard.h"

#include "hubobject.h"
#include "hubobjectmanager.h"
#include "hubspsformatfile.h"
#include "hubspsimporter.h"
#include "hubspsnamespace.h"
#include "hubspstextfileinfo.h"
#include "hubspstextreader.h"

#include <asciicolumnformatdefinitionwidget.h>
#include <exeexecutablethread.h>
#include <guinamespace.h>
#include <messageviewerwidget.h>
#include <negativelineedit.h>
#include <objectname.h>
#include <prompter.h>
#include <selectfileswidget.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using HubSpsNameSpace::Kind;
using HubSpsNameSpace::KindCount;
using HubSpsNameSpace::letter;

namespace {

enum Page { NamePage = 0, FilesPage = 1, FormatsPage = 2, ImportPage = 3 };

const char *const spsFilesKey = "SPSFilesPath";
const char *const formatFilesKey = "SPSFileFormatPath";
// The default folders of the R, S and X file lists.
const char *const fileListKeys[KindCount] = { "RFilesPath", "SFilesPath", "XFilesPath" };

QString formatFileFilter()
{
    return QCoreApplication::translate(
        "HubImportSpsWizard",
        "SPS (Velmora QC) format files (*.sft);;Text files (*.txt);;All files (*)");
}

template<typename T> T *named(QWidget *parent, const QString &name)
{
    auto *widget = new T(parent);
    widget->QObject::setObjectName(name);
    return widget;
}

QString kindName(int kind)
{
    return HubSpsNameSpace::kindName(Kind(kind));
}

// Whether the format is a kind's default of some revision, which the user has not changed.
bool isDefaultFormat(int kind, const AsciiColumnFormat &format)
{
    for (const HubSpsNameSpace::Revision revision :
         { HubSpsNameSpace::Revision1, HubSpsNameSpace::Revision21 }) {
        if (format == HubSpsNameSpace::defaultFormat(Kind(kind), revision))
            return true;
    }
    return false;
}

// The revision the first of the files to declare one declares.
HubSpsNameSpace::Revision declaredRevision(const QStringList &fileNames)
{
    for (const QString &fileName : fileNames) {
        const HubSpsNameSpace::Revision revision =
            HubSpsTextFileInfo(fileName, HubSpsTextFileInfo::Header).revision();
        if (revision != HubSpsNameSpace::UnknownRevision)
            return revision;
    }
    return HubSpsNameSpace::UnknownRevision;
}

} // namespace

struct HubImportSpsWizardPrivate
{
    explicit HubImportSpsWizardPrivate(int id)
        : parentId(id)
    { }

    int parentId;
    QString spsFilesFolder;
    QString formatFilesFolder;
    QMutex mutex;
    ExeExecutableThread thread;
    HubSpsImporter *importer = nullptr;

    NegativeLineEdit *pLineEditName;
    QPushButton *pPushButtonAddFiles;
    SelectFilesWidget *fileLists[KindCount];
    QWidget *containers[KindCount];
    QComboBox *fileCombos[KindCount];
    AsciiColumnFormatDefinitionWidget *formatEditors[KindCount];
    QLabel *failureLabels[KindCount];
    QPushButton *pPushButtonLoadFormat;
    QPushButton *pPushButtonSaveFormat;
    MessageViewerWidget *pWidgetLog;
    QProgressBar *pProgressBarIntermediate;
    QProgressBar *pProgressBar;

    void setupUi(QWizard *wizard);
    QWizardPage *page(QWizard *wizard, const char *title, const char *subTitle);
};

QWizardPage *HubImportSpsWizardPrivate::page(QWizard *wizard, const char *title,
                                             const char *subTitle)
{
    auto *page = new QWizardPage(wizard);
    page->setTitle(HubImportSpsWizard::tr(title));
    page->setSubTitle(HubImportSpsWizard::tr(subTitle));
    wizard->addPage(page);
    return page;
}

void HubImportSpsWizardPrivate::setupUi(QWizard *wizard)
{
    wizard->setObjectName(QStringLiteral("HubImportSpsWizard"));
    wizard->resize(720, 680);
    wizard->setWindowTitle(HubImportSpsWizard::tr("Wizard"));

    QWizardPage *name =
        page(wizard, QT_TRANSLATE_NOOP("HubImportSpsWizard", "Step 1"),
             QT_TRANSLATE_NOOP("HubImportSpsWizard", "Enter a name for SPS files group"));
    auto *nameLayout = new QHBoxLayout(name);
    nameLayout->addWidget(new QLabel(HubImportSpsWizard::tr("Object name:"), name));
    pLineEditName = named<NegativeLineEdit>(name, QStringLiteral("pLineEditName"));
    nameLayout->addWidget(pLineEditName, 1);

    QWizardPage *files =
        page(wizard, QT_TRANSLATE_NOOP("HubImportSpsWizard", "Step 2"),
             QT_TRANSLATE_NOOP("HubImportSpsWizard", "Select SPS files to import"));
    auto *filesLayout = new QVBoxLayout(files);
    pPushButtonAddFiles = named<QPushButton>(files, QStringLiteral("pPushButtonAddFiles"));
    pPushButtonAddFiles->setText(HubImportSpsWizard::tr("Add SPS Files"));
    auto *addRow = new QHBoxLayout;
    addRow->addWidget(pPushButtonAddFiles);
    addRow->addStretch();
    filesLayout->addLayout(addRow);
    auto *fileTabs = named<QTabWidget>(files, QStringLiteral("pTabWidgetFiles"));
    filesLayout->addWidget(fileTabs);

    QWizardPage *formats =
        page(wizard, QT_TRANSLATE_NOOP("HubImportSpsWizard", "Step 3"),
             QT_TRANSLATE_NOOP("HubImportSpsWizard", "Edit ASCII column format"));
    auto *formatsLayout = new QVBoxLayout(formats);
    auto *formatTabs = named<QTabWidget>(formats, QStringLiteral("pTabWidgetFormats"));
    formatsLayout->addWidget(formatTabs);

    const QString fileTabTitles[KindCount] = { HubImportSpsWizard::tr("R Files"),
                                               HubImportSpsWizard::tr("S Files"),
                                               HubImportSpsWizard::tr("X Files") };
    const QString formatTabTitles[KindCount] = { HubImportSpsWizard::tr("R File Format"),
                                                 HubImportSpsWizard::tr("S File Format"),
                                                 HubImportSpsWizard::tr("X File Format") };
    for (int kind = 0; kind < KindCount; ++kind) {
        const QString letter = kindName(kind);
        fileLists[kind] =
            named<SelectFilesWidget>(fileTabs, QStringLiteral("pWidget%1Files").arg(letter));
        fileTabs->addTab(fileLists[kind], fileTabTitles[kind]);

        containers[kind] =
            named<QWidget>(formatTabs, QStringLiteral("pWidget%1Container").arg(letter));
        auto *container = new QVBoxLayout(containers[kind]);
        auto *fileRow = new QHBoxLayout;
        fileRow->addWidget(new QLabel(HubImportSpsWizard::tr("Select file:"), containers[kind]));
        fileCombos[kind] =
            named<QComboBox>(containers[kind], QStringLiteral("pComboBox%1FileName").arg(letter));
        fileCombos[kind]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        fileRow->addWidget(fileCombos[kind], 1);
        container->addLayout(fileRow);
        formatEditors[kind] = named<AsciiColumnFormatDefinitionWidget>(
            containers[kind], QStringLiteral("pWidget%1Format").arg(letter));
        container->addWidget(formatEditors[kind], 1);
        failureLabels[kind] =
            named<QLabel>(containers[kind], QStringLiteral("pLabel%1Failure").arg(letter));
        failureLabels[kind]->setWordWrap(true);
        failureLabels[kind]->setTextFormat(Qt::PlainText);
        failureLabels[kind]->setStyleSheet(QStringLiteral("color: #FF0000"));
        container->addWidget(failureLabels[kind]);
        formatTabs->addTab(containers[kind], formatTabTitles[kind]);
    }

    auto *formatButtons = new QHBoxLayout;
    pPushButtonLoadFormat = named<QPushButton>(formats, QStringLiteral("pPushButtonLoadFormat"));
    pPushButtonLoadFormat->setText(HubImportSpsWizard::tr("Load Format"));
    pPushButtonSaveFormat = named<QPushButton>(formats, QStringLiteral("pPushButtonSaveFormat"));
    pPushButtonSaveFormat->setText(HubImportSpsWizard::tr("Save Format"));
    formatButtons->addWidget(pPushButtonLoadFormat);
    formatButtons->addWidget(pPushButtonSaveFormat);
    formatButtons->addStretch();
    formatsLayout->addLayout(formatButtons);

    QWizardPage *import =
        page(wizard, QT_TRANSLATE_NOOP("HubImportSpsWizard", "Last Step"),
             QT_TRANSLATE_NOOP("HubImportSpsWizard", "Import SPS to Velmora QC database"));
    auto *importLayout = new QVBoxLayout(import);
    pWidgetLog = named<MessageViewerWidget>(import, QStringLiteral("pWidgetLog"));
    pProgressBarIntermediate =
        named<QProgressBar>(import, QStringLiteral("pProgressBarIntermediate"));
    pProgressBar = named<QProgressBar>(import, QStringLiteral("pProgressBar"));
    for (QProgressBar *bar : { pProgressBarIntermediate, pProgressBar })
        bar->setValue(0);
    importLayout->addWidget(pWidgetLog, 1);
    importLayout->addWidget(pProgressBarIntermediate);
    importLayout->addWidget(pProgressBar);
}

HubImportSpsWizard::HubImportSpsWizard(int parentId, QWidget *parent)
    : QWizard(parent)
    , d(new HubImportSpsWizardPrivate(parentId))
{
    d->setupUi(this);
    setUpNameField();
    setUpFileLists();
    setUpFormats();
    d->pWidgetLog->setFiltersVisible(false);
    // A line's reason for failing is read without scrolling sideways.
    d->pWidgetLog->textEdit()->setLineWrapMode(QTextEdit::WidgetWidth);
    setOptions(options() | NoBackButtonOnStartPage | NoBackButtonOnLastPage);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Compared with the text importDone sets, so both come from this class's translation.
    setButtonText(CancelButton, tr("Cancel"));

    connect(this, &QWizard::currentIdChanged, this, &HubImportSpsWizard::currentPageChanged);
    connect(d->pPushButtonAddFiles, &QPushButton::clicked, this,
            &HubImportSpsWizard::buttonAddFilesClicked);
    using ComboSlot = void (HubImportSpsWizard::*)(int);
    const ComboSlot comboSlots[KindCount] = { &HubImportSpsWizard::comboBoxRFileNameChanged,
                                              &HubImportSpsWizard::comboBoxSFileNameChanged,
                                              &HubImportSpsWizard::comboBoxXFileNameChanged };
    for (int kind = 0; kind < KindCount; ++kind) {
        connect(d->fileCombos[kind], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                comboSlots[kind]);
        connect(d->formatEditors[kind], &AsciiColumnFormatDefinitionWidget::formatChanged, this,
                [this, kind] { showFirstFailure(kind); });
    }
    connect(d->pPushButtonLoadFormat, &QPushButton::clicked, this,
            &HubImportSpsWizard::buttonLoadFormatClicked);
    connect(d->pPushButtonSaveFormat, &QPushButton::clicked, this,
            &HubImportSpsWizard::buttonSaveFormatClicked);
    connectThread();
    readSettings();
}

HubImportSpsWizard::~HubImportSpsWizard()
{
    if (result() == Accepted) {
        writeSettings();
        GuiNameSpace::appendUsedWord(d->pLineEditName->text());
    }
    if (d->thread.executor()) {
        d->thread.wait();
        delete d->importer;
    }
    delete d;
}

HubObject *HubImportSpsWizard::createdObjectId() const
{
    return d->importer ? d->importer->createdObject() : nullptr;
}

void HubImportSpsWizard::setUpNameField()
{
    d->pLineEditName->setCompleter(
        new QCompleter(GuiNameSpace::sortedUsedWords(), d->pLineEditName));
    d->pLineEditName->setNegative(
        HubObjectManager::instance()->objectNames(DBNameSpace::Sps, d->parentId));
    setObjectNameValidator(d->pLineEditName);
}

void HubImportSpsWizard::setUpFileLists()
{
    const QString filters[KindCount] = { tr("R files (*.rps *.RPS *.r *.R);;All files (*)"),
                                         tr("S files (*.sps *.SPS *.s *.S);;All files (*)"),
                                         tr("X files (*.xps *.XPS *.x *.X);;All files (*)") };
    for (int kind = 0; kind < KindCount; ++kind) {
        SelectFilesWidget *list = d->fileLists[kind];
        list->setObjectNameColumnVisible(false);
        list->setFileNameColumnTitle(tr("File Name"));
        list->setFileType(kindName(kind));
        list->setFileFilter(filters[kind]);
        list->setObjectNameFilter(objectNamePattern);
    }
}

void HubImportSpsWizard::setUpFormats()
{
    for (int kind = 0; kind < KindCount; ++kind) {
        AsciiColumnFormatDefinitionWidget *editor = d->formatEditors[kind];
        editor->setLoadSaveMode(false);
        editor->setFields(HubSpsNameSpace::fields(Kind(kind)));
        editor->setFormat(HubSpsNameSpace::defaultFormat(Kind(kind)));
    }
}

void HubImportSpsWizard::connectThread()
{
    connect(&d->thread, &ExeExecutableThread::emitProgress, d->pProgressBar,
            &QProgressBar::setValue);
    connect(&d->thread, &ExeExecutableThread::emitIntermediateProgress, d->pProgressBarIntermediate,
            &QProgressBar::setValue);
    // Messages cross from the job thread queued.
    qRegisterMetaType<ExeMessage>("ExeMessage");
    using MessageSignal = void (ExeExecutableThread::*)(const ExeMessage &, const QString &);
    connect(&d->thread, static_cast<MessageSignal>(&ExeExecutableThread::emitMessage),
            d->pWidgetLog, &MessageViewerWidget::addMessage);
    connect(&d->thread, &ExeExecutableThread::exited, this, &HubImportSpsWizard::importDone);
}

void HubImportSpsWizard::readSettings()
{
    QSettings settings = GuiNameSpace::programSettings();
    const QString home = QDir::homePath();
    d->spsFilesFolder = settings.value(spsFilesKey, home).toString();
    for (int kind = 0; kind < KindCount; ++kind)
        d->fileLists[kind]->setDefaultFileDir(settings.value(fileListKeys[kind], home).toString());
    d->formatFilesFolder = settings.value(formatFilesKey, home).toString();
}

void HubImportSpsWizard::writeSettings()
{
    QSettings settings = GuiNameSpace::programSettings();
    settings.setValue(spsFilesKey, d->spsFilesFolder);
    for (int kind = 0; kind < KindCount; ++kind)
        settings.setValue(fileListKeys[kind], d->fileLists[kind]->defaultFileDir());
    settings.setValue(formatFilesKey, d->formatFilesFolder);
}

bool HubImportSpsWizard::validateCurrentPage()
{
    switch (currentId()) {
    case NamePage:
        return validateName();
    case FilesPage:
        return validateFiles();
    case FormatsPage:
        return validateFormats();
    default:
        return true;
    }
}

bool HubImportSpsWizard::validateName()
{
    HubObjectManager *manager = HubObjectManager::instance();
    const QString type = RussianNameSpace::inSentence(
        manager->typeName(DBNameSpace::Sps, RussianNameSpace::Genitive, 1));
    const QString name = d->pLineEditName->text();
    if (name.isEmpty()) {
        warn(tr("Please, enter %1 name").arg(type));
        return false;
    }
    // Fetched anew: an object may have come since the wizard opened.
    const QList<HubObject *> objects =
        manager->objects(DBNameSpace::Sps, d->parentId, DBNameSpace::AnyState);
    for (HubObject *object : objects) {
        if (object->name() == name) {
            warn(tr("Name '%1' of %2 is already used. Please, enter valid name.").arg(name, type));
            return false;
        }
    }
    return true;
}

bool HubImportSpsWizard::validateFiles()
{
    int count = 0;
    for (SelectFilesWidget *list : d->fileLists)
        count += list->objectNames().size();
    if (count == 0) {
        warn(tr("Please, select SPS files"));
        return false;
    }
    return true;
}

bool HubImportSpsWizard::validateFormats()
{
    for (int kind = 0; kind < KindCount; ++kind) {
        const QString message =
            HubSpsNameSpace::missingWordsMessage(Kind(kind), d->formatEditors[kind]->format());
        if (!message.isEmpty()) {
            warn(message);
            return false;
        }
    }
    leaveOutUnreadFiles();
    return true;
}

// A file that merely has lines starting with a kind's letter (notes that begin "Reference...",
// "Source...") would keep the whole set from being registered. Where every file of a kind
// fails, the format is wrong instead, and the import says so.
void HubImportSpsWizard::leaveOutUnreadFiles()
{
    QStringList reasons;
    for (int kind = 0; kind < KindCount; ++kind) {
        const QStringList fileNames = d->fileLists[kind]->fileNames();
        // A kind's only file is never left out.
        if (fileNames.size() < 2)
            continue;
        const AsciiColumnFormat format = d->formatEditors[kind]->format();
        QStringList kept;
        QStringList unread;
        for (const QString &fileName : fileNames) {
            const QString reason = unreadReason(Kind(kind), format, fileName);
            if (reason.isEmpty())
                kept << fileName;
            else
                unread << tr("<b>%1</b>: %2.")
                              .arg(QDir::toNativeSeparators(fileName).toHtmlEscaped(),
                                   reason.toHtmlEscaped());
        }
        if (kept.isEmpty() || unread.isEmpty())
            continue;
        d->fileLists[kind]->setFileNames(kept);
        reasons << unread;
    }
    if (reasons.isEmpty())
        return;
    fillFileCombos();
    warnUnlisted(reasons);
}

QString HubImportSpsWizard::unreadReason(Kind kind, const AsciiColumnFormat &format,
                                         const QString &fileName)
{
    HubSpsTextReader reader(format);
    reader.setKind(kind);
    // The first record read is enough.
    bool found = false;
    reader.setCancelCheck([&found] { return found; });
    if (reader.read(fileName, [&found](const QVector<QVariant> &) { found = true; })
        == HubSpsTextReader::NotOpened)
        return HubSpsTextFileInfo::tr("the file cannot be opened");
    if (found)
        return QString();
    if (reader.firstFailedLine() == 0)
        return tr("none of its lines is an %1 record within the lines the %1 file format reads")
            .arg(kindName(kind));
    return tr("none of its %1 lines reads with the %1 file format; line %2 cannot be read: %3")
        .arg(kindName(kind))
        .arg(reader.firstFailedLine())
        .arg(reader.firstFailure());
}

void HubImportSpsWizard::currentPageChanged(int pageId)
{
    if (pageId == FormatsPage)
        fillFileCombos();
    else if (pageId == ImportPage)
        startImport();
}

void HubImportSpsWizard::fillFileCombos()
{
    for (int kind = 0; kind < KindCount; ++kind) {
        QComboBox *combo = d->fileCombos[kind];
        const QStringList fileNames = d->fileLists[kind]->fileNames();
        followDeclaredRevision(kind, fileNames);
        combo->clear();
        combo->insertItems(0, fileNames);
        d->containers[kind]->setEnabled(combo->count() > 0);
    }
}

// A format the user has not changed takes the columns of the revision the files declare, so
// that files of revision 1 read without the user measuring their columns.
void HubImportSpsWizard::followDeclaredRevision(int kind, const QStringList &fileNames)
{
    AsciiColumnFormatDefinitionWidget *editor = d->formatEditors[kind];
    if (isDefaultFormat(kind, editor->format()))
        editor->setFormat(HubSpsNameSpace::defaultFormat(Kind(kind), declaredRevision(fileNames)));
}

void HubImportSpsWizard::buttonAddFilesClicked()
{
    QStringList lists[KindCount];
    for (int kind = 0; kind < KindCount; ++kind)
        lists[kind] = d->fileLists[kind]->fileNames();
    const QStringList chosen = Prompter::instance()->openFileNames(
        this, tr("Select SPS Files"), d->spsFilesFolder,
        tr("SPS files (*.rps *.RPS *.sps *.SPS *.xps *.XPS *.r *.R *.s *.S *.x *.X);;All files "
           "(*)"));
    if (chosen.isEmpty())
        return;
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList unlisted;
    for (const QString &fileName : chosen) {
        const HubSpsTextFileInfo info(fileName);
        if (info.kinds().isEmpty()) {
            unlisted << tr("<b>%1</b>: %2.")
                            .arg(QDir::toNativeSeparators(fileName).toHtmlEscaped(),
                                 info.problem());
        }
        for (const Kind kind : info.kinds()) {
            if (!lists[kind].contains(fileName))
                lists[kind].append(fileName);
        }
    }
    d->spsFilesFolder = QFileInfo(chosen.first()).absolutePath();
    for (int kind = 0; kind < KindCount; ++kind)
        d->fileLists[kind]->setFileNames(lists[kind]);
    QApplication::restoreOverrideCursor();
    warnUnlisted(unlisted);
}

void HubImportSpsWizard::warnUnlisted(const QStringList &reasons)
{
    if (reasons.isEmpty())
        return;
    warn(tr("These files are not listed:<br />%1").arg(reasons.join(QStringLiteral("<br />"))));
}

void HubImportSpsWizard::comboBoxRFileNameChanged(int index)
{
    showFormatFile(HubSpsNameSpace::RKind, index);
}

void HubImportSpsWizard::comboBoxSFileNameChanged(int index)
{
    showFormatFile(HubSpsNameSpace::SKind, index);
}

void HubImportSpsWizard::comboBoxXFileNameChanged(int index)
{
    showFormatFile(HubSpsNameSpace::XKind, index);
}

void HubImportSpsWizard::showFormatFile(int kind, int index)
{
    d->formatEditors[kind]->setFileName(index < 0 ? QString()
                                                  : d->fileCombos[kind]->itemText(index));
    showFirstFailure(kind);
}

void HubImportSpsWizard::showFirstFailure(int kind)
{
    AsciiColumnFormatDefinitionWidget *editor = d->formatEditors[kind];
    const AsciiColumnFormat format = editor->format();
    HubSpsTextReader reader(format);
    reader.setKind(kind);
    const QStringList lines = editor->previewLines();
    const int end = format.isApplyLineCount()
        ? int(qMin(qint64(lines.size()), qint64(format.firstLine()) + format.lineCount()))
        : lines.size();
    const auto mark = [&](int line, int column, const QString &text) {
        const AsciiColumnWord word = format.word(column);
        editor->setMarkedColumns(line, word.first(), word.last());
        d->failureLabels[kind]->setText(text);
    };
    for (int line = format.firstLine(); line < end; ++line) {
        int column = -1;
        const QString reason = reader.lineFailure(lines.at(line).toLatin1(), &column);
        if (!reason.isEmpty()) {
            mark(line, column, tr("Line %1 cannot be read: %2.").arg(line + 1).arg(reason));
            return;
        }
    }
    // A number the columns cut reads without failing, wrong.
    for (int line = format.firstLine(); line < end; ++line) {
        int column = -1;
        const QString runOn = reader.lineRunOn(lines.at(line).toLatin1(), &column);
        if (!runOn.isEmpty()) {
            mark(line, column,
                 tr("Line %1 may be read wrong: %2. Widen the column to the whole number.")
                     .arg(line + 1)
                     .arg(runOn));
            return;
        }
    }
    editor->setMarkedColumns(-1, -1, -1);
    d->failureLabels[kind]->clear();
}

void HubImportSpsWizard::buttonSaveFormatClicked()
{
    const QString fileName = Prompter::instance()->saveFileName(
        this, tr("Select SPS Format File"), d->formatFilesFolder, formatFileFilter());
    if (fileName.isEmpty())
        return;
    HubSpsFormatFile file;
    for (int kind = 0; kind < KindCount; ++kind)
        file.setFormat(Kind(kind), d->formatEditors[kind]->format());
    if (!file.save(fileName)) {
        showError(file.lastError());
        return;
    }
    d->formatFilesFolder = QFileInfo(fileName).absolutePath();
}

void HubImportSpsWizard::buttonLoadFormatClicked()
{
    const QString fileName = Prompter::instance()->openFileName(
        this, tr("Select SPS Format File"), d->formatFilesFolder, formatFileFilter());
    if (fileName.isEmpty())
        return;
    HubSpsFormatFile file;
    const bool loaded = file.load(fileName);
    // The blocks read before a refused one are applied all the same.
    for (int kind = 0; kind < file.loadedCount(); ++kind) {
        d->formatEditors[kind]->setFormat(file.format(Kind(kind)));
        showFirstFailure(kind);
    }
    if (!loaded) {
        showError(file.lastError());
        return;
    }
    d->formatFilesFolder = QFileInfo(fileName).absolutePath();
}

void HubImportSpsWizard::startImport()
{
    setButtonLayout({ Stretch, CancelButton });
    d->importer = new HubSpsImporter;
    d->importer->setName(d->pLineEditName->text());
    d->importer->setParentId(d->parentId);
    d->importer->setRFileNames(d->fileLists[HubSpsNameSpace::RKind]->fileNames());
    d->importer->setSFileNames(d->fileLists[HubSpsNameSpace::SKind]->fileNames());
    d->importer->setXFileNames(d->fileLists[HubSpsNameSpace::XKind]->fileNames());
    d->importer->setRFormat(d->formatEditors[HubSpsNameSpace::RKind]->format());
    d->importer->setSFormat(d->formatEditors[HubSpsNameSpace::SKind]->format());
    d->importer->setXFormat(d->formatEditors[HubSpsNameSpace::XKind]->format());
    d->thread.setExecutor(d->importer);
    d->thread.start(QThread::InheritPriority);
}

void HubImportSpsWizard::importDone()
{
    QMutexLocker locker(&d->mutex);
    setButtonText(CancelButton, tr("Finish"));
}

void HubImportSpsWizard::reject()
{
    if (currentId() != ImportPage) {
        QWizard::reject();
        return;
    }
    QString text;
    {
        QMutexLocker locker(&d->mutex);
        text = buttonText(CancelButton);
    }
    if (text != tr("Cancel")) {
        done(Accepted);
        return;
    }
    if (Prompter::instance()->question(this, tr("Warning"), tr("Do You want to cancel import?"),
                                       QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    d->thread.cancel();
    d->thread.wait();
    QWizard::reject();
}

void HubImportSpsWizard::warn(const QString &text)
{
    Prompter::instance()->choose(this, QMessageBox::Warning, tr("Warning"), text, { tr("OK") });
}

void HubImportSpsWizard::showError(const QString &text)
{
    Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), text, { tr("OK") });
}
