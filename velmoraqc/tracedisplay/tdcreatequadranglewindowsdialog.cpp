/*
 * Turns an accepted dialog into a quadrangle window object. The constructor only prepares the name
 * field and the buttons; the window is created in exec(), after the modal loop of the base class
 * has ended. A caller therefore has to run the dialog through exec() and then fetch the result
 * with window().
 */
#include "tdcreatequadranglewindowsdialog.h"

#include "guinamespace.h"
#include "hubobjectmanager.h"
#include "objectname.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdwindowslayer.h"
#include "tdwindowsobject.h"
#include "ui_tdcreatequadranglewindowsdialog.h"

#include <QCompleter>

struct TDCreateQuadrangleWindowsDialog::Private
{
    Ui::TDCreateQuadrangleWindowsDialog ui;
    TDWindowsObject *window = nullptr;
};

TDCreateQuadrangleWindowsDialog::TDCreateQuadrangleWindowsDialog(const QString &defaultName,
                                                                 QWidget *parent)
    : QDialog(parent)
    , d(new Private)
{
    d->ui.setupUi(this);
    HubObjectManager *hub = HubObjectManager::instance();
    // The list is read once, here, so it reflects the project as it was when the dialog was built.
    d->ui.pLineEditName->setNegative(
            hub->objectNames(DBNameSpace::Window, hub->currentProjectId()));
    d->ui.pLineEditName->setCompleter(
            new QCompleter(GuiNameSpace::sortedUsedWords(), d->ui.pLineEditName));
    setObjectNameValidator(d->ui.pLineEditName);
    d->ui.pLineEditName->setText(defaultName);
    connect(d->ui.pLineEditName, &NegativeLineEdit::negated, d->ui.pPushButtonOk,
            &QPushButton::setDisabled);
    connect(d->ui.pPushButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(d->ui.pPushButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TDCreateQuadrangleWindowsDialog::~TDCreateQuadrangleWindowsDialog() = default;

int TDCreateQuadrangleWindowsDialog::exec()
{
    const int result = QDialog::exec();
    TDObjectManager *manager = TDObjectManager::instance();
    // An accepted dialog without an object manager also returns here, so Accepted alone does not
    // prove that window() is set.
    if (result != QDialog::Accepted || !manager)
        return result;
    const QString name = d->ui.pLineEditName->text();
    GuiNameSpace::appendUsedWord(name);
    // The cast is unchecked and relies on the type id passed to createObject().
    auto *window = static_cast<TDWindowsObject *>(
            manager->createObject(TDNameSpace::WindowsObject, -1));
    window->setKind(WindowNameSpace::Quadrangle);
    window->setName(name);
    // Offset is the fallback: it applies whenever the channel button is not checked.
    window->setLimitationType(d->ui.pRadioButtonChan->isChecked()
                                      ? WindowNameSpace::ChannelLimitation
                                      : WindowNameSpace::OffsetLimitation);
    // The layer holds a name of its own, which has to be set along with the object's.
    static_cast<TDWindowsLayer *>(window->layer())->setName(name);
    d->window = window;
    return result;
}

TDWindowsObject *TDCreateQuadrangleWindowsDialog::window() const
{
    return d->window;
}
