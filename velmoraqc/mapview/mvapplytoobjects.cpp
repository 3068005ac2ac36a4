/*
 * Spreads the settings of the active object to others of its type through the copy function given
 * at construction. Both paths, the automatic one after an apply and the one with chosen targets,
 * end in copyTo, which copies first and then redraws the whole type. The check box is the only
 * state, kept in the page's XML.
 */
#include "mvapplytoobjects.h"

#include "mvdialogrunner.h"
#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvobjectwidgetcontroller.h"

#include <checkitemsdialog.h>
#include <settingsxml.h>

#include <QAbstractButton>
#include <QDomElement>
#include <QPushButton>

namespace {

const QString StateName = QStringLiteral("applyToAllObjects");

} // namespace

MVApplyToObjects::MVApplyToObjects(QAbstractButton *applyToAll, QPushButton *applyTo, Copy copy,
                                   QObject *parent)
    : QObject(parent)
    , m_applyToAll(applyToAll)
    , m_applyTo(applyTo)
    , m_copy(std::move(copy))
{
    connect(m_applyToAll, &QAbstractButton::toggled, m_applyTo, &QWidget::setHidden);
}

MVObject *MVApplyToObjects::activeObject()
{
    MVObjectManager *manager = MVObjectManager::instance();
    return manager ? manager->activeObject() : nullptr;
}

bool MVApplyToObjects::isApplyToAll() const
{
    return m_applyToAll->isChecked();
}

QList<MVObject *> MVApplyToObjects::others(const MVObject *active)
{
    // The manager is used unchecked here, because an active object can only have come from an
    // existing manager.
    QList<MVObject *> objects = MVObjectManager::instance()->objects(active->type());
    objects.removeAll(const_cast<MVObject *>(active));
    return objects;
}

void MVApplyToObjects::copyTo(const MVObject *active, const QList<MVObject *> &targets) const
{
    // All copies are made before the single redraw, which covers the active object's layer too.
    for (MVObject *target : targets)
        m_copy(active, target);
    MVObjectWidgetController::updateLayers(active->type(), MVNameSpace::Modify);
}

void MVApplyToObjects::applied() const
{
    const MVObject *active = activeObject();
    if (!active)
        return;
    if (!isApplyToAll()) {
        MVObjectWidgetController::updateLayer(active->id(), MVNameSpace::Modify);
        return;
    }
    copyTo(active, others(active));
}

void MVApplyToObjects::applyToChosen(QWidget *dialogParent) const
{
    const MVObject *active = activeObject();
    if (!active)
        return;
    const QList<MVObject *> targets = others(active);
    CheckItemsDialog dialog(dialogParent);
    dialog.setWindowTitle(tr("Apply Settings to Objects"));
    for (const MVObject *target : targets)
        dialog.addItem(target->name(), target->icon(), true);
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    // Dialog rows were added in the order of targets, so a checked row number is also an index
    // into targets.
    QList<MVObject *> chosen;
    for (int index : dialog.checkedItems())
        chosen << targets.at(index);
    copyTo(active, chosen);
}

void MVApplyToObjects::updateApplyToState() const
{
    const MVObject *active = activeObject();
    // The list includes the active object, so a size of 2 means one possible target.
    if (active)
        m_applyTo->setEnabled(MVObjectManager::instance()->objects(active->type()).size() > 1);
}

void MVApplyToObjects::readState(const QDomElement &element)
{
    // With signals blocked, the toggled connection can't hide the button, so its visibility is set
    // by hand below.
    const QSignalBlocker blocker(m_applyToAll);
    m_applyToAll->setChecked(SettingsXml::flag(element, StateName));
    m_applyTo->setHidden(m_applyToAll->isChecked());
}

void MVApplyToObjects::writeState(QDomElement &element) const
{
    SettingsXml::setFlag(element, StateName, m_applyToAll->isChecked());
}
