/*
 * Keeps named snapshots of a main window's layout, each made of a record in the hub and a folder
 * with a picture and a settings file. The list holds the names and record ids, and every action
 * looks the record up again by its id and derives the file paths from its name. Record, folder and
 * file names must therefore agree, so saving and renaming undo their earlier steps when a later
 * one fails. A view has to be set before a template can be saved or loaded, and fillList has to be
 * called to show the existing ones.
 */
#include "mvviewtemplatesdialog.h"

#include "mvdialogrunner.h"
#include "mvmapwindow.h"

#include <busycursor.h>
#include <formhelpers.h>
#include <dbmanager.h>
#include <enternamedialog.h>
#include <filesystemnamespace.h>
#include <guinamespace.h>
#include <hubbody.h>
#include <hubobjectmanager.h>
#include <hubobjectoperations.h>
#include <objectname.h>
#include <prompter.h>
#include <uniquetextdelegate.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

// The view belongs to the caller. The delegate and the scene are children of the dialog, the scene
// owns the preview item, and the layouts give the remaining widgets their parents.
struct MVViewTemplatesDialogPrivate
{
    QMainWindow *view = nullptr;
    UniqueTextDelegate *delegate = nullptr;
    QGraphicsScene *scene = nullptr;
    QGraphicsPixmapItem *preview = nullptr;
    QListWidget *list = nullptr;
    QToolButton *save = nullptr;
    QToolButton *load = nullptr;
    QToolButton *remove = nullptr;
};

using FormHelpers::named;

namespace {

// The item carries the record's id and not a pointer, so a record that has gone is noticed at the
// next lookup.
const int IdRole = Qt::UserRole;

QToolButton *toolButton(const char *name, const QString &toolTip, const QString &icon)
{
    auto *button = named(new QToolButton, name);
    button->setToolTip(toolTip);
    button->setText(QStringLiteral("..."));
    button->setIcon(QIcon(icon));
    return button;
}

QString pictureFile(const QString &name)
{
    return QDir(MVViewTemplatesDialog::templateFolder(name)).filePath(name + QStringLiteral(".png"));
}

QString settingsFile(const QString &name)
{
    return QDir(MVViewTemplatesDialog::templateFolder(name)).filePath(name + QStringLiteral(".ini"));
}

// Null for no item as well as for an id the hub no longer knows; callers test the result before
// they use the item.
HubObject *templateObject(const QListWidgetItem *item)
{
    return item ? HubObjectManager::instance()->object(item->data(IdRole).toInt()) : nullptr;
}

} // namespace

MVViewTemplatesDialog::MVViewTemplatesDialog(QWidget *parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint
                  | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
    , d(new MVViewTemplatesDialogPrivate)
{
    // The form comes first because the connections below need its widgets and the delegate.
    buildForm();
    connect(d->delegate, &QAbstractItemDelegate::closeEditor, this,
            &MVViewTemplatesDialog::delegateCloseEditor);
    connect(d->list, &QListWidget::currentItemChanged, this,
            &MVViewTemplatesDialog::listWidgetCurrentItemChanged);
    connect(d->save, &QToolButton::clicked, this, &MVViewTemplatesDialog::toolButtonSaveClicked);
    connect(d->load, &QToolButton::clicked, this, &MVViewTemplatesDialog::toolButtonLoadClicked);
    connect(d->remove, &QToolButton::clicked, this,
            &MVViewTemplatesDialog::toolButtonRemoveClicked);
}

// Defined here, where the private structure is complete, so that its deletion can be compiled.
MVViewTemplatesDialog::~MVViewTemplatesDialog() = default;

void MVViewTemplatesDialog::buildForm()
{
    setWindowTitle(tr("Dialog"));
    resize(709, 584);
    d->list = named(new QListWidget, "pListWidget");
    d->delegate = new UniqueTextDelegate(this);
    // Names typed into the list follow the same pattern that toolButtonSaveClicked gives to the
    // name dialog.
    d->delegate->setPattern(objectNamePattern);
    d->list->setItemDelegate(d->delegate);
    d->save = toolButton("pToolButtonSave", tr("Save Template"), QStringLiteral(":/save.svg"));
    d->load = toolButton("pToolButtonLoad", tr("Load Template"), QStringLiteral(":/save.svg"));
    d->remove = toolButton("pToolButtonRemove", tr("Remove Template"),
                           QStringLiteral(":/removeobject.svg"));
    // Both buttons need a selected template; listWidgetCurrentItemChanged enables them.
    d->load->setEnabled(false);
    d->remove->setEnabled(false);

    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(d->list);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(d->save);
    buttons->addWidget(d->load);
    buttons->addStretch();
    buttons->addWidget(d->remove);
    leftLayout->addLayout(buttons);

    d->scene = new QGraphicsScene(this);
    d->preview = new QGraphicsPixmapItem;
    d->scene->addItem(d->preview);
    auto *preview = named(new QGraphicsView(d->scene), "pGraphicsView");

    auto *splitter = named(new QSplitter(Qt::Horizontal), "pSplitter");
    splitter->addWidget(left);
    splitter->addWidget(preview);
    splitter->setChildrenCollapsible(false);
    // The picture, at index 1, takes the extra width when the dialog grows, and the list keeps its
    // own.
    splitter->setStretchFactor(1, 1);
    auto *close = named(new QPushButton(tr("Close")), "pushButton");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(closeRow);
}

// An empty result means that there is no files root or that the name cannot serve as a plain
// folder name. Callers that create, rename or delete folders must test for it first.
QString MVViewTemplatesDialog::templateFolder(const QString &name)
{
    const QString root = HubObjectManager::instance()->filesRoot();
    if (root.isEmpty() || !FileSystemNameSpace::isPlainName(name))
        return QString();
    return QDir(root).filePath(QStringLiteral(".viewtemplates/") + name);
}

void MVViewTemplatesDialog::setView(QMainWindow *view)
{
    d->view = view;
}

// With a negative id every template replaces the one before as the selection, so the last one ends
// up selected. Otherwise the record with that id is selected, or none if it is not in the list.
void MVViewTemplatesDialog::fillList(int selectId)
{
    d->list->clear();
    QListWidgetItem *selected = nullptr;
    for (HubObject *object : HubObjectManager::instance()->objects(DBNameSpace::Body, -1,
                                                                     DBNameSpace::AnyState)) {
        const auto *body = dynamic_cast<HubBody *>(object);
        if (!body || body->dataType() != DBNameSpace::MapViewTemplateBody)
            continue;
        auto *item = new QListWidgetItem(object->name(), d->list);
        item->setData(IdRole, object->objectId());
        // This role and the item flag are set together, here and for a newly saved template, so
        // that the name can be edited in place.
        item->setData(EditableRole, true);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (selectId < 0 || object->objectId() == selectId)
            selected = item;
    }
    d->list->setCurrentItem(selected);
    // Called directly because the list emits no signal when the current item stays the same, as
    // with an empty list, and the buttons and the picture have to be brought up to date even then.
    listWidgetCurrentItemChanged(selected, nullptr);
}

void MVViewTemplatesDialog::showPicture(const QPixmap &picture)
{
    d->preview->setPixmap(picture);
    d->scene->setSceneRect(picture.isNull() ? QRectF(0, 0, 0, 0) : QRectF(picture.rect()));
}

// Also called directly after a fill, a rename and a removal, so it relies on the current item
// alone and ignores the previous one.
void MVViewTemplatesDialog::listWidgetCurrentItemChanged(QListWidgetItem *current,
                                                         QListWidgetItem *)
{
    d->load->setEnabled(current != nullptr);
    d->remove->setEnabled(current != nullptr);
    const HubObject *object = templateObject(current);
    if (!object) {
        showPicture(QPixmap());
        return;
    }
    BusyCursor busy;
    // A picture file that is missing or cannot be read gives a null pixmap, and the preview is
    // then empty.
    showPicture(QPixmap(pictureFile(object->name())));
}

// Finds the lowest free number: with "Template 1" and "Template 3" in the list it proposes
// "Template 2". The loop ends because the list is finite.
QString MVViewTemplatesDialog::proposedName() const
{
    QStringList names;
    for (int i = 0; i < d->list->count(); ++i)
        names << d->list->item(i)->text();
    for (int n = 1;; ++n) {
        const QString name = tr("Template %L1").arg(n);
        if (!names.contains(name, Qt::CaseSensitive))
            return name;
    }
}

// Creates the record, stores it and then writes the files. The item is added to the list at the
// very end, so a failed save leaves no entry behind.
void MVViewTemplatesDialog::toolButtonSaveClicked()
{
    if (!d->view)
        return;
    QStringList names;
    for (int i = 0; i < d->list->count(); ++i)
        names << d->list->item(i)->text();
    EnterNameDialog dialog(proposedName(), names, GuiNameSpace::sortedUsedWords(),
                           objectNamePattern, this);
    dialog.setPatternRule(objectNameRule());
    dialog.setWindowTitle(tr("Save Tempate"));
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    const QString name = dialog.name();
    GuiNameSpace::appendUsedWord(name);
    HubObjectManager *manager = HubObjectManager::instance();
    auto *body = dynamic_cast<HubBody *>(manager->createObject(DBNameSpace::Body, name, -1));
    if (!body)
        return;

    QString failure;
    // The picture is taken from the view itself once the name dialog has closed, and it serves
    // both the file and the preview.
    const QPixmap picture = d->view->grab();
    {
        BusyCursor busy;
        body->setDataType(DBNameSpace::MapViewTemplateBody);
        // The files are written after the record has been stored, so a refused record leaves no
        // folder. An empty failure text stands for success.
        failure = manager->updateObject(body->objectId())
            ? writeFiles(name, picture)
            : tr("Cannot store object '%1': %2").arg(name, manager->dbManager()->lastError());
        // Takes back the record together with whatever part of the folder was already written.
        if (!failure.isEmpty())
            removeTemplate(body);
    }
    if (!failure.isEmpty()) {
        Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), failure,
                                     { tr("OK") });
        return;
    }
    auto *item = new QListWidgetItem(body->name(), d->list);
    item->setData(IdRole, body->objectId());
    item->setData(EditableRole, true);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    d->list->setCurrentItem(item);
    showPicture(picture);
}

// Returns an empty string on success, otherwise the message for the user. A partly written folder
// is left for the caller to remove.
QString MVViewTemplatesDialog::writeFiles(const QString &name, const QPixmap &picture)
{
    const QString folder = templateFolder(name);
    // mkpath also succeeds for a folder that already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return tr("Cannot create folder '%1'")
            .arg(QDir::toNativeSeparators(folder.isEmpty() ? name : folder));
    if (!picture.save(pictureFile(name), "PNG"))
        return tr("Cannot write file '%1'").arg(QDir::toNativeSeparators(pictureFile(name)));
    QSettings settings(settingsFile(name), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("ViewTemplate"));
    settings.setValue(QStringLiteral("State"), d->view->saveState(0));
    settings.setValue(QStringLiteral("Geometry"), d->view->geometry());
    settings.setValue(QStringLiteral("Maximized"), d->view->isMaximized());
    const auto *map = dynamic_cast<MVMapWindow *>(d->view);
    // The rectangle is rounded to whole units. A view that is no map window stores an empty one,
    // which loading passes over.
    settings.setValue(QStringLiteral("ViewRect"), map ? map->viewRect().toRect() : QRect());
    settings.endGroup();
    // QSettings may hold its values back, so the status tells about the file only after the sync.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return tr("Cannot write file '%1'").arg(QDir::toNativeSeparators(settingsFile(name)));
    return QString();
}

bool MVViewTemplatesDialog::removeTemplate(HubObject *body)
{
    // The folder is worked out first, because the name must not be read from the record once it
    // has been removed.
    const QString folder = templateFolder(body->name());
    // The files are deleted after the record has gone, so a refused removal leaves the template
    // whole.
    if (!HubObjectManager::instance()->removeObject(body->objectId()))
        return false;
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        FileSystemNameSpace::rmdir(folder);
    return true;
}

// Applies the stored values in the order layout, geometry, maximized state and visible map
// rectangle, so the map is set once the window has its size.
void MVViewTemplatesDialog::toolButtonLoadClicked()
{
    const HubObject *object = templateObject(d->list->currentItem());
    if (!object || !d->view)
        return;
    QSettings settings(settingsFile(object->name()), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("ViewTemplate"));
    // Each value only when it is there: an empty geometry or rectangle would wreck the window.
    const QByteArray state = settings.value(QStringLiteral("State")).toByteArray();
    // The version 0 must stay equal to the one writeFiles gives to saveState.
    if (!state.isEmpty())
        d->view->restoreState(state, 0);
    const QRect geometry = settings.value(QStringLiteral("Geometry")).toRect();
    if (geometry.isValid() && !geometry.isEmpty())
        d->view->setGeometry(geometry);
    if (settings.value(QStringLiteral("Maximized")).toBool())
        d->view->showMaximized();
    const QRect rect = settings.value(QStringLiteral("ViewRect")).toRect();
    auto *map = dynamic_cast<MVMapWindow *>(d->view);
    if (map && rect.isValid() && !rect.isEmpty())
        map->setViewRect(rect);
}

// Renames the folder first and then the files in it, and returns false with the old names restored
// as far as the renames succeed.
bool MVViewTemplatesDialog::renameFiles(const QString &oldName, const QString &newName)
{
    const QString from = templateFolder(oldName);
    const QString to = templateFolder(newName);
    // A template without a folder has nothing to rename, which counts as success, so its record
    // can still be renamed.
    if (from.isEmpty() || !QFileInfo(from).isDir())
        return true;
    // An existing target is refused, so the files of another template are not overwritten.
    if (to.isEmpty() || QFileInfo::exists(to) || !QDir().rename(from, to))
        return false;
    QDir folder(to);
    for (const QString &suffix : { QStringLiteral(".png"), QStringLiteral(".ini") }) {
        // A missing file is skipped. If the settings file cannot be renamed, the picture already
        // has its new name and is set back before the folder is.
        if (folder.exists(oldName + suffix) && !folder.rename(oldName + suffix, newName + suffix)) {
            // Back as it was: the files keep the old name with the folder.
            folder.rename(newName + QStringLiteral(".png"), oldName + QStringLiteral(".png"));
            QDir().rename(to, from);
            return false;
        }
    }
    return true;
}

// Runs whenever an editor closes, so the role is what tells an accepted name from a dropped edit.
// The files are renamed first and the record second, because a file rename can be undone here if
// the record refuses the name.
void MVViewTemplatesDialog::delegateCloseEditor()
{
    QListWidgetItem *item = d->list->currentItem();
    HubObject *object = templateObject(item);
    if (!object || !item->data(EditAcceptedRole).toBool())
        return;
    const QString oldName = object->name();
    const QString newName = item->text();
    if (!renameFiles(oldName, newName)) {
        // The item already shows the typed text at this point, so it has to be set back to match
        // the record.
        item->setText(oldName);
        Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"),
                                     tr("Cannot rename the files of template '%1'").arg(oldName),
                                     { tr("OK") });
        return;
    }
    if (!renameObject(object, newName, this)) {
        renameFiles(newName, oldName);
        item->setText(object->name());
        return;
    }
    // The picture is read again from its new path.
    listWidgetCurrentItemChanged(item, nullptr);
}

void MVViewTemplatesDialog::toolButtonRemoveClicked()
{
    QListWidgetItem *item = d->list->currentItem();
    HubObject *object = templateObject(item);
    if (!object)
        return;
    BusyCursor busy;
    // When the record cannot be removed, the item stays, so the list keeps matching the hub.
    if (!removeTemplate(object))
        return;
    // Deleting the item takes it out of the list, which then picks another current item or none;
    // the buttons and the picture are set for that one.
    delete item;
    listWidgetCurrentItemChanged(d->list->currentItem(), nullptr);
}
