/*
 * Shows the projects in a table and turns its buttons into calls on the object manager, on the
 * shared create, rename and remove functions, or on the two archive wizards. The table holds no
 * data of its own: fillTable() rebuilds it from the manager, and a row leads back to its project
 * through the id packed into its item type. The selection drives which buttons are enabled.
 * Opening and closing a project are passed on as signals, while removal first closes the databases
 * of the current project itself.
 */
#include "hubprojectmanagerdialog.h"

#include "hubexportprojectwizard.h"
#include "hubimportprojectwizard.h"
#include "hubobject.h"
#include "hubobjectcreation.h"
#include "hubobjectmanager.h"
#include "hubobjectoperations.h"
#include "ui_hubprojectmanagerdialog.h"

#include <dbproject.h>
#include <guinamespace.h>
#include <mvgeometryattributesmanager.h>
#include <nulldelegate.h>
#include <objectname.h>
#include <prompter.h>
#include <ssattributesmanager.h>
#include <uniquetextdelegate.h>

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>

namespace {

// This is QTableWidgetItem::UserType, the lowest type value Qt leaves to applications. Project 7
// gets an item of type 1007, and subtracting the base gives 7 back.
const int projectItemType = 1000;

// The cast is unchecked, so the object passed in must be a project.
QString attributesFileOf(const HubObject *project)
{
    return static_cast<const DBProject *>(project->dbObject())->attributesFileName();
}

// The names of the grouping keys joined by ", "; empty when the attributes database is missing
// or unreadable.
QString keysText(const QString &attributesFile)
{
    // Opening a missing file through SQLite would create it, and a project whose database is
    // gone must still look so when it is opened.
    if (!QFileInfo(attributesFile).isFile())
        return QString();
    // The format is read from the file itself and not from the open database, so projects that are
    // not open show their keys too.
    QStringList names;
    for (const AttributeWord &word : SSAttributesManager::readKeysFormat(attributesFile))
        names << word.name();
    return names.join(QStringLiteral(", "));
}

} // namespace

HubProjectManagerDialog::HubProjectManagerDialog(QWidget *parent)
    : QDialog(parent)
    , m_form(new Ui_HubProjectManagerDialog)
{
    m_form->setupUi(this);
    m_form->pPushButtonJoin->hide();
    // A queued signal keeps copies of its arguments until it is delivered, which Qt can do only
    // for registered types. closeEditor carries this hint.
    qRegisterMetaType<QAbstractItemDelegate::EndEditHint>("QAbstractItemDelegate::EndEditHint");

    // The rename runs after the editor has gone, from the event loop.
    auto *names = new UniqueTextDelegate(this);
    connect(names, &QAbstractItemDelegate::closeEditor, this,
            &HubProjectManagerDialog::delegateCloseEditor, Qt::QueuedConnection);

    QTableWidget *table = m_form->pTableWidget;
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setMinimumSectionSize(20);
    table->verticalHeader()->setDefaultSectionSize(20);
    table->setCornerButtonEnabled(false);
    // Several rows may be selected for removal. As whole rows are selected, each adds two items to
    // selectedItems(), which the selection slot relies on.
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setItemDelegateForColumn(0, names);
    table->setItemDelegateForColumn(1, new NullDelegate(this));
    GuiNameSpace::fitSectionsToTitles(table->horizontalHeader());

    connect(table, &QTableWidget::itemSelectionChanged, this,
            &HubProjectManagerDialog::tableWidgetItemSelectionChanged);
    connect(m_form->pPushButtonNew, &QPushButton::clicked, this,
            &HubProjectManagerDialog::pushButtonNewClicked);
    connect(m_form->pPushButtonOpen, &QPushButton::clicked, this,
            &HubProjectManagerDialog::pushButtonOpenClicked);
    connect(m_form->pPushButtonRemove, &QPushButton::clicked, this,
            &HubProjectManagerDialog::pushButtonRemoveClicked);
    connect(m_form->pPushButtonExport, &QPushButton::clicked, this,
            &HubProjectManagerDialog::pushButtonExportClicked);
    connect(m_form->pPushButtonImport, &QPushButton::clicked, this,
            &HubProjectManagerDialog::pushButtonImportClicked);
    // Archives are offered; a join of projects is not.
    m_form->pPushButtonExport->setEnabled(false);
    fillTable();
}

HubProjectManagerDialog::~HubProjectManagerDialog()
{
    // The form object is a plain holder of pointers. The widgets it points to are children of the
    // dialog and are deleted by Qt.
    delete m_form;
}

// Rebuilds all rows, so item pointers, row numbers and the selection from before the call are no
// longer valid.
void HubProjectManagerDialog::fillTable()
{
    QTableWidget *table = m_form->pTableWidget;
    table->clearContents();
    table->setRowCount(0);
    const QList<HubObject *> projects =
        HubObjectManager::instance()->objects(DBNameSpace::Project, -1, DBNameSpace::AnyState);
    for (const HubObject *project : projects) {
        const int row = table->rowCount();
        table->insertRow(row);
        auto *name = new QTableWidgetItem(project->icon(), project->name(),
                                          projectItemType + project->objectId());
        // The name cell alone carries this role; the key words cell is made read-only through its
        // flags instead.
        name->setData(EditableRole, true);
        table->setItem(row, 0, name);
        auto *keys = new QTableWidgetItem(keysText(attributesFileOf(project)));
        keys->setFlags(keys->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, 1, keys);
    }
    // Drops the current cell along with the selection. A caller that wants a row selected has to
    // do it after this call.
    table->selectionModel()->clear();
}

// Gives -1 for a row without an item, which includes the row -1 that currentRow() returns when
// nothing is current.
int HubProjectManagerDialog::projectId(int row) const
{
    const QTableWidgetItem *item = m_form->pTableWidget->item(row, 0);
    return item ? item->type() - projectItemType : -1;
}

void HubProjectManagerDialog::tableWidgetItemSelectionChanged()
{
    QTableWidget *table = m_form->pTableWidget;
    // This counts cells, not rows. With two columns one row gives 2 and two rows give 4, so 1 or 2
    // means a single row and 3 or more means several.
    const int selected = table->selectedItems().size();
    const bool oneRow = selected == 1 || selected == 2;
    if (selected == 0)
        table->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    // The project that is already open cannot be opened again, though it can still be exported or
    // removed.
    const bool open = oneRow
        && projectId(table->currentRow()) != HubObjectManager::instance()->currentProjectId();
    m_form->pPushButtonOpen->setEnabled(open);
    m_form->pPushButtonExport->setEnabled(oneRow);
    m_form->pPushButtonJoin->setEnabled(selected >= 3);
    m_form->pPushButtonRemove->setEnabled(selected > 0);
}

void HubProjectManagerDialog::pushButtonNewClicked()
{
    const HubObject *project = createNewObject(DBNameSpace::Project, -1, this);
    if (!project)
        return;
    // The refill replaces every item, so the new row is looked up again by its name. Selecting it
    // also updates the buttons through the selection signal.
    const QString name = project->name();
    fillTable();
    QTableWidget *table = m_form->pTableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == name) {
            table->selectRow(row);
            return;
        }
    }
}

void HubProjectManagerDialog::pushButtonOpenClicked()
{
    // The id is read first, then accept() hides the dialog, and a directly connected receiver of
    // the signal therefore runs with the dialog already off the screen.
    const int id = projectId(m_form->pTableWidget->currentRow());
    accept();
    emit openProject(id);
}

void HubProjectManagerDialog::pushButtonExportClicked()
{
    const int id = projectId(m_form->pTableWidget->currentRow());
    // Only the open project has stores to close and to open again; another one is read as it
    // lies.
    const bool current = id == HubObjectManager::instance()->currentProjectId();
    HubExportProjectWizard wizard(this);
    wizard.setProjectId(id);
    // The wizard's requests are relayed signal to signal. The owner thus gets the reopening after
    // an export through the same signal as a click on Open.
    if (current) {
        connect(&wizard, &HubExportProjectWizard::closeProject, this,
                &HubProjectManagerDialog::closeProject);
        connect(&wizard, &HubExportProjectWizard::openProject, this,
                &HubProjectManagerDialog::openProject);
    }
    wizard.exec();
}

void HubProjectManagerDialog::pushButtonImportClicked()
{
    HubImportProjectWizard wizard(this);
    wizard.exec();
    // The test is on the id and not on how the wizard was closed: once a project has been created
    // the list must show it.
    if (wizard.importedProjectId() >= 0)
        fillTable();
}

void HubProjectManagerDialog::delegateCloseEditor()
{
    QTableWidgetItem *item = m_form->pTableWidget->currentItem();
    if (!item || !item->data(EditAcceptedRole).toBool())
        return;
    // Used once: a later editor closed without a commit must not rename again.
    item->setData(EditAcceptedRole, false);
    // The object is looked up anew from the id in the item type, since this slot runs later than
    // the edit; an id that no longer names a project is ignored.
    HubObject *project = HubObjectManager::instance()->object(item->type() - projectItemType);
    if (!project || project->typeId() != DBNameSpace::Project)
        return;
    // After a refused rename the cell goes back to the name the project still has.
    if (!renameObject(project, item->text(), this))
        item->setText(project->name());
}

void HubProjectManagerDialog::closeDatabasesOf(int id)
{
    // The attribute managers serve the current project, so removing another one must leave them
    // open.
    if (id != HubObjectManager::instance()->currentProjectId())
        return;
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    if (attributes->isOpen())
        attributes->close(true);
    MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance(QString());
    if (geometry->isOpen())
        geometry->close();
}

void HubProjectManagerDialog::pushButtonRemoveClicked()
{
    if (Prompter::instance()->question(this, tr("Remove Projects"),
                                       tr("Do You want to remove projects from database?"),
                                       QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Lets the closed question box vanish from the screen before the removal blocks the event
    // loop.
    QCoreApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    QTableWidget *table = m_form->pTableWidget;
    // The ids are collected before anything is removed, so the second loop depends on neither the
    // table nor its selection.
    QList<int> ids;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->isSelected())
            ids << projectId(row);
    }
    // Failures are gathered so that one project that cannot be removed does not keep the others
    // from being tried.
    QStringList errors;
    for (int id : ids) {
        closeDatabasesOf(id);
        HubObject *project = HubObjectManager::instance()->object(id);
        if (!project)
            continue;
        // Copied before the call, because the message is put together after removeObject() has
        // worked on the object.
        const QString name = project->name();
        QString error;
        if (!removeObject(project, &error))
            errors << tr("Cannot remove project '%1': %2").arg(name, error);
    }

    // The normal cursor has to be back before the error box below asks for a click.
    QApplication::restoreOverrideCursor();
    fillTable();
    // Called directly so that the buttons match the now empty selection even if the refill sent no
    // selection signal.
    tableWidgetItemSelectionChanged();
    if (!errors.isEmpty())
        Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"),
                                     errors.join(QLatin1Char('\n')), { tr("OK") });
}
