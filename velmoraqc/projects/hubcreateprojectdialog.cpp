/*
 * Asks for a project name and grouping keys and creates the project once the dialog is accepted.
 * The keys list is the shared state: the source, receiver and template choices fill it through
 * setKeys(), and writeKeys() reads it at the end. The template combo box is filled in the
 * constructor and then follows the object manager's signals. createProject() makes the folder,
 * then the object, then the keys; if the object fails the folder is removed, and if the keys fail
 * the object is removed.
 */
#include "hubcreateprojectdialog.h"

#include "hubbody.h"
#include "hubobjectmanager.h"
#include "hubobjectoperations.h"
#include "ui_hubcreateprojectdialog.h"

#include <attributeword.h>
#include <datasetnamespace.h>
#include <dbmanager.h>
#include <dbproject.h>
#include <filesystemnamespace.h>
#include <guinamespace.h>
#include <objectname.h>
#include <prompter.h>
#include <ssattributesmanager.h>
#include <sskeysformat.h>

#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>

namespace {

QStringList headerWordNames(std::initializer_list<DatasetNameSpace::HeaderWord> words)
{
    QStringList names;
    for (DatasetNameSpace::HeaderWord word : words)
        names << DatasetNameSpace::toString(word);
    return names;
}

QStringList sourceKeys()
{
    return headerWordNames({ DatasetNameSpace::FieldRecordWord, DatasetNameSpace::SourceXWord,
                             DatasetNameSpace::SourceYWord });
}

QStringList receiverKeys()
{
    return headerWordNames({ DatasetNameSpace::ReceiverXWord, DatasetNameSpace::ReceiverYWord });
}

// One header-word column per key, in order. The column takes the attribute store's coding of
// header-word values (they are kept scaled), not the word's coding in the trace header.
SSKeysFormat keysFormat(const QStringList &keys)
{
    SSKeysFormat format;
    for (const QString &key : keys) {
        AttributeWord word = AttributeWord::fromHeaderWord(DatasetNameSpace::headerWord(key));
        word.setName(key);
        format += word;
    }
    return format;
}

// The editor shared by all dialogs, created on first use, so it can be set before a dialog exists.
// The constructor reads it to show or hide the Edit button, so a later change does not affect the
// button of an open dialog.
HubCreateProjectDialog::TemplatesEditor &templatesEditor()
{
    static HubCreateProjectDialog::TemplatesEditor editor;
    return editor;
}

// The body of the id when it is a grouping-keys template; null otherwise.
HubBody *keysTemplate(int id)
{
    // The cast gives null for a null pointer and for objects of other classes, so callers can pass
    // the id of an object of any type.
    auto *body = dynamic_cast<HubBody *>(HubObjectManager::instance()->object(id));
    return body && body->dataType() == DBNameSpace::KeysTemplateBody ? body : nullptr;
}

} // namespace

HubCreateProjectDialog::HubCreateProjectDialog(QWidget *parent)
    : QDialog(parent)
    , m_form(new Ui_HubCreateProjectDialog)
{
    m_form->setupUi(this);
    // The editor writes to the store; this dialog follows the store's changes.
    m_form->pPushButtonEdit->setVisible(bool(templatesEditor()));
    HubObjectManager *manager = HubObjectManager::instance();

    m_form->pLineEditName->setCompleter(new QCompleter(GuiNameSpace::sortedUsedWords(), this));
    // Existing project names are given as the negative list, and the line edit's negated signal
    // switches the OK button.
    m_form->pLineEditName->setNegative(manager->objectNames(DBNameSpace::Project, -1));
    setObjectNameValidator(m_form->pLineEditName);
    connect(m_form->pLineEditName, &NegativeLineEdit::negated, m_form->pPushButtonOk,
            &QPushButton::setDisabled);

    connect(m_form->pRadioButtonSources, &QRadioButton::toggled, this,
            &HubCreateProjectDialog::radioButtonSourcesToggled);
    connect(m_form->pRadioButtonReceivers, &QRadioButton::toggled, this,
            &HubCreateProjectDialog::radioButtonReceiversToggled);

    QList<HubBody *> templates;
    for (HubObject *object : manager->objects(DBNameSpace::Body, -1, DBNameSpace::AnyState)) {
        if (HubBody *body = keysTemplate(object->objectId()))
            templates << body;
    }
    m_form->pRadioButtonCustomTemplate->setEnabled(!templates.isEmpty());
    connect(m_form->pRadioButtonCustomTemplate, &QRadioButton::toggled, this,
            &HubCreateProjectDialog::radioButtonCustomTemplateToggled);
    for (const HubBody *body : templates)
        appendTemplate(body);

    connect(m_form->pComboBoxTemplates, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &HubCreateProjectDialog::comboBoxTemplatesCurrentIndexChanged);
    connect(m_form->pPushButtonEdit, &QPushButton::clicked, this,
            &HubCreateProjectDialog::pushButtonEditClicked);
    connect(manager, &HubObjectManager::objectUpdated, this,
            &HubCreateProjectDialog::objectUpdated);
    connect(manager, &HubObjectManager::objectRemoved, this,
            &HubCreateProjectDialog::objectRemoved);
    // Comes after the connections, because the toggled signal is what fills the keys list at the
    // start.
    m_form->pRadioButtonSources->setChecked(true);
}

HubCreateProjectDialog::~HubCreateProjectDialog()
{
    // Only the form structure is deleted here; its widgets are children of the dialog and go with
    // it.
    delete m_form;
}

// Null before exec() has created a project, and after a run that was cancelled or failed.
HubObject *HubCreateProjectDialog::project() const
{
    return m_project;
}

int HubCreateProjectDialog::exec()
{
    // Cleared first, so that a cancelled run does not leave the project of an earlier one to be
    // returned.
    m_project = nullptr;
    const int result = QDialog::exec();
    if (result != QDialog::Accepted)
        return result;
    // The dialog is already closed here, so a failed creation returns Rejected even though the
    // user accepted.
    m_project = createProject(m_form->pLineEditName->text());
    return m_project ? QDialog::Accepted : QDialog::Rejected;
}

void HubCreateProjectDialog::radioButtonSourcesToggled(bool on)
{
    // The signal also comes when the button is switched off; only the newly checked choice may
    // fill the list.
    if (on)
        setKeys(sourceKeys());
}

void HubCreateProjectDialog::radioButtonReceiversToggled(bool on)
{
    if (on)
        setKeys(receiverKeys());
}

void HubCreateProjectDialog::radioButtonCustomTemplateToggled(bool on)
{
    QComboBox *combo = m_form->pComboBoxTemplates;
    combo->setEnabled(on);
    if (!on)
        return;
    // Choosing the current template again makes the keys list follow it.
    const int index = combo->currentIndex();
    {
        // Setting the same index again would emit nothing. Going to -1 silently makes the call
        // below a real change, which runs comboBoxTemplatesCurrentIndexChanged(). If nothing was
        // selected, the index is -1 anyway and the keys stay as they are.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(-1);
    }
    combo->setCurrentIndex(index);
}

void HubCreateProjectDialog::comboBoxTemplatesCurrentIndexChanged(int index)
{
    // An index of -1 has no data, so an emptied combo box leaves the keys list alone.
    const QVariant id = m_form->pComboBoxTemplates->itemData(index, Qt::UserRole);
    if (!id.isValid())
        return;
    // The body holds the keys separated by commas. Empty parts are kept: "a,,b" gives three keys
    // with an empty one in the middle, and an empty body gives one empty key.
    if (const HubBody *body = keysTemplate(id.toInt()))
        setKeys(body->data().split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive));
}

void HubCreateProjectDialog::setTemplatesEditor(const TemplatesEditor &editor)
{
    templatesEditor() = editor;
}

void HubCreateProjectDialog::pushButtonEditClicked()
{
    const QComboBox *combo = m_form->pComboBoxTemplates;
    // The editor gets -1 when no template is selected.
    const int id = combo->currentIndex() < 0 ? -1 : combo->currentData(Qt::UserRole).toInt();
    if (templatesEditor())
        templatesEditor()(this, id);
}

void HubCreateProjectDialog::objectUpdated(int id)
{
    // Updates of other objects and of templates already listed are ignored, so a template appears
    // only once.
    const HubBody *body = keysTemplate(id);
    if (!body || m_form->pComboBoxTemplates->findData(id, Qt::UserRole, Qt::MatchExactly) >= 0)
        return;
    appendTemplate(body);
    m_form->pRadioButtonCustomTemplate->setEnabled(true);
}

void HubCreateProjectDialog::objectRemoved(int id)
{
    QComboBox *combo = m_form->pComboBoxTemplates;
    // The id is looked up in the combo box, not through keysTemplate(), because the object may
    // already be gone from the manager.
    const int index = combo->findData(id, Qt::UserRole, Qt::MatchExactly);
    if (index < 0)
        return;
    const bool custom = m_form->pRadioButtonCustomTemplate->isChecked();
    {
        // With another choice checked the keys list must not follow the combo box.
        const QSignalBlocker blocker(custom ? nullptr : combo);
        // A blocker on a null pointer does nothing, so while a template is the checked choice the
        // signals pass and the keys can follow the new current entry.
        combo->removeItem(index);
    }
    if (combo->count() > 0)
        return;
    // With the last template gone the choice falls back to sources, whose keys replace those of
    // the removed template.
    if (custom)
        m_form->pRadioButtonSources->setChecked(true);
    m_form->pRadioButtonCustomTemplate->setEnabled(false);
    combo->setEnabled(false);
}

void HubCreateProjectDialog::setKeys(const QStringList &keys)
{
    m_form->pListWidgetKeys->clear();
    m_form->pListWidgetKeys->addItems(keys);
}

// The list widget is the only place the chosen keys are kept; its row order becomes the column
// order in keysFormat().
QStringList HubCreateProjectDialog::keys() const
{
    QStringList keys;
    for (int row = 0; row < m_form->pListWidgetKeys->count(); ++row)
        keys << m_form->pListWidgetKeys->item(row)->text();
    return keys;
}

void HubCreateProjectDialog::appendTemplate(const HubBody *keysTemplate)
{
    QComboBox *combo = m_form->pComboBoxTemplates;
    // The first template must not replace the keys of another choice.
    const QSignalBlocker blocker(m_form->pRadioButtonCustomTemplate->isChecked() ? nullptr : combo);
    // The id stored as user data is what the slots use to find the template again; the name is
    // only shown.
    combo->addItem(keysTemplate->name(), keysTemplate->objectId());
}

HubObject *HubCreateProjectDialog::createProject(const QString &name)
{
    // An empty or partly typed name would name the folder of all projects or a stray one.
    if (!isObjectName(name))
        return nullptr;
    HubObjectManager *manager = HubObjectManager::instance();
    const QString folder = manager->internalPath(DBNameSpace::Project, name, -1);
    const QString folderError = tr("Cannot build database path of project '%1'").arg(name);
    // Checked before anything is touched, because the steps below may delete this folder.
    if (!FileSystemNameSpace::isContainedFolder(folder, name, manager->filesRoot())) {
        showError(folderError);
        return nullptr;
    }
    // The question is asked only when the folder exists; a refusal ends the creation without an
    // error message.
    if (QFileInfo::exists(folder) && !clearFolder(name, folder))
        return nullptr;
    if (!QDir().mkpath(folder)) {
        showError(folderError);
        return nullptr;
    }
    // The name is remembered for completion as soon as its folder exists, even if a later step
    // fails.
    GuiNameSpace::appendUsedWord(name);

    HubObject *project = manager->createObject(DBNameSpace::Project, name, -1);
    if (!project) {
        // The error text is fetched before the clean-up, so nothing done there can replace it.
        const QString error = manager->dbManager()->lastError();
        FileSystemNameSpace::rmdir(folder);
        showError(error);
        return nullptr;
    }
    // A project whose keys were not stored correctly is not kept.
    if (!writeKeys(project)) {
        removeObject(project);
        showError(tr("Cannot write grouping keys of project '%1'").arg(name));
        return nullptr;
    }
    return project;
}

// A folder of that name left by an earlier project: replaced only when the user agrees.
bool HubCreateProjectDialog::clearFolder(const QString &name, const QString &folder)
{
    const QString text = tr("Previously there was a project with name '%1'. Press Yes to delete "
                            "old files and create project '%1'. Press No to cancel.")
                             .arg(name);
    // Any answer but Yes keeps the old files and stops the creation.
    if (Prompter::instance()->question(this, tr("Warning"), text,
                                       QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    FileSystemNameSpace::rmdir(folder);
    return true;
}

// Writes the keys into the new attributes database and reads them back.
bool HubCreateProjectDialog::writeKeys(HubObject *project)
{
    const SSKeysFormat format = keysFormat(keys());
    const QString file = static_cast<DBProject *>(project->dbObject())->attributesFileName();
    // An empty keys list fails before the file is written. Comparing what is read back also
    // catches a write that reported success but stored a different format.
    return !format.isEmpty() && SSAttributesManager::writeKeysFormat(file, format)
        && SSAttributesManager::readKeysFormat(file) == format;
}

void HubCreateProjectDialog::showError(const QString &text)
{
    // OK is the only answer offered, so the result is not evaluated.
    Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), text, { tr("OK") });
}
