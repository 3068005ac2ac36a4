// The trace display's window editing: its actions, the add menu and saving or discarding the
// edited attribute time windows before anything reads them.
#include "tddisplay.h"
#include "tddisplayprivate.h"
#include "tdeditmode.h"
#include "tdnamespace.h"
#include "tdwindowswidgetcontroller.h"
#include "windownamespace.h"

#include <busycursor.h>
#include <createaction.h>
#include <exeexecutablethread.h>
#include <hubobjectmanager.h>
#include <prompter.h>
#include <ssattributescleaner.h>
#include <ssattributesmanager.h>
#include <sswindowdependencies.h>
#include <staysontopguard.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProgressDialog>
#include <QToolButton>

namespace {

// Has to equal the index of the Edit Windows row in the mode table, since it is passed to
// setEditMode and switchEditMode.
const int EditWindowsIndex = 1;

} // namespace

void TDDisplay::createWindowActions()
{
    d->pActionEditWindows = createAction(this, tr("Edit Windows"), tr("Edit Windows"),
                                         QKeySequence(), true);
    d->pActionEditWindows->setIcon(QIcon(QStringLiteral(":/editwindows.svg")));
    d->pActionAddQuadrangleWindow = createAction(this, tr("Quadrangle Window..."),
                                                 tr("Add Quadrangle Window"));
    d->pActionAddQuadrangleWindow->setObjectName(QStringLiteral("pActionAddQuadrangleWindow"));
    d->pActionAddMoveoutCurveWindow = createAction(this, tr("Moveout Curve Window..."),
                                                   tr("Add Moveout Curve Window"));
    d->pActionAddMoveoutCurveWindow->setObjectName(QStringLiteral("pActionAddMoveoutCurveWindow"));
    // Gives both actions their button icons before the menu has ever been opened. It dereferences
    // both, so it stays below their creation.
    addWindowMenuHidden();

    d->pMenuAddWindow = new QMenu(tr("Add"), this);
    d->pMenuAddWindow->setIcon(QIcon(QStringLiteral(":/addobject.svg")));
    d->pMenuAddWindow->addActions(
        { d->pActionAddQuadrangleWindow, d->pActionAddMoveoutCurveWindow });
    // The same two actions serve the menu and the tool button, so their icons are exchanged while
    // the menu is open and put back when it closes.
    connect(d->pMenuAddWindow, &QMenu::aboutToShow, this, &TDDisplay::addWindowMenuShown);
    connect(d->pMenuAddWindow, &QMenu::aboutToHide, this, &TDDisplay::addWindowMenuHidden);

    // A click on the button runs its default action and the arrow offers both. The two add slots
    // make the kind used last the new default.
    d->pToolButtonAddWindow = new QToolButton(this);
    d->pToolButtonAddWindow->setPopupMode(QToolButton::MenuButtonPopup);
    d->pToolButtonAddWindow->addActions(
        { d->pActionAddQuadrangleWindow, d->pActionAddMoveoutCurveWindow });
    d->pToolButtonAddWindow->setDefaultAction(d->pActionAddQuadrangleWindow);

    // toggled also fires when the check mark is changed by code, so the mode follows it. The add
    // actions are plain commands and use triggered.
    connect(d->pActionEditWindows, &QAction::toggled, this, &TDDisplay::editWindowsModeTriggered);
    connect(d->pActionAddQuadrangleWindow, &QAction::triggered, this,
            &TDDisplay::addQuadrangleWindowTriggered);
    connect(d->pActionAddMoveoutCurveWindow, &QAction::triggered, this,
            &TDDisplay::addMoveoutCurveWindowTriggered);
}

void TDDisplay::bindWindowsSettings()
{
    // Closing the dock switches off what showed it: the windows controller connects it to
    // window editing or to the tools of the windows region as it is switched on.
    if (TDWindowsWidgetController *controller = TDWindowsWidgetController::current()) {
        // The controller gets addresses, so d stays the owner and has to outlive its use. With no
        // current controller nothing is bound and the records simply wait in d for the next call.
        controller->setWindowsSettings(&d->quadrangleWindowsSettings, WindowNameSpace::Quadrangle);
        controller->setWindowsSettings(&d->moveoutCurveWindowsSettings,
                                       WindowNameSpace::MoveoutCurve);
    }
}

void TDDisplay::setMoveoutCurveWindowsSettings(const TDMoveoutCurveWindowsSettings &settings)
{
    // The copy comes first, so the settings are kept even when there is no controller to take them
    // yet.
    d->moveoutCurveWindowsSettings = settings;
    if (TDWindowsWidgetController *controller = TDWindowsWidgetController::current())
        controller->setWindowsSettings(&d->moveoutCurveWindowsSettings,
                                       WindowNameSpace::MoveoutCurve);
}

void TDDisplay::editWindowsModeTriggered(bool on)
{
    // Window editing and the Windows region tool share EditWindowsMode, so the controller is told
    // which of the two is meant before the mode is activated.
    if (on && TDWindowsWidgetController::current())
        TDWindowsWidgetController::current()->setInteractiveToolsMode(false);
    switchEditMode(EditWindowsIndex, on);
}

// Windows are added in the window editing mode, so the new one can be edited at once. Switching
// again while it is current would ask to save the unsaved edits and revert them on No.
void TDDisplay::enterWindowEditing()
{
    // setEditMode is used rather than switchEditMode because it also checks the Edit Windows
    // action.
    if (editModeIndex() != EditWindowsIndex)
        setEditMode(EditWindowsIndex);
}

void TDDisplay::addQuadrangleWindowTriggered()
{
    // Makes this kind the button's default, so the next plain click adds the same kind again.
    d->pToolButtonAddWindow->setDefaultAction(d->pActionAddQuadrangleWindow);
    enterWindowEditing();
    if (TDWindowsWidgetController *controller = TDWindowsWidgetController::current())
        controller->addQuadrangleWindow();
}

void TDDisplay::addMoveoutCurveWindowTriggered()
{
    d->pToolButtonAddWindow->setDefaultAction(d->pActionAddMoveoutCurveWindow);
    enterWindowEditing();
    if (TDWindowsWidgetController *controller = TDWindowsWidgetController::current())
        controller->addMoveoutCurveWindow();
}

void TDDisplay::addWindowMenuShown()
{
    // Inside the menu, already titled Add, the entries carry the icons without the plus.
    d->pActionAddQuadrangleWindow->setIcon(QIcon(QStringLiteral(":/quadranglewindow.svg")));
    d->pActionAddMoveoutCurveWindow->setIcon(QIcon(QStringLiteral(":/moveoutcurvewindow.svg")));
}

void TDDisplay::addWindowMenuHidden()
{
    d->pActionAddQuadrangleWindow->setIcon(QIcon(QStringLiteral(":/quadranglewindowplus.svg")));
    d->pActionAddMoveoutCurveWindow->setIcon(
        QIcon(QStringLiteral(":/moveoutcurvewindowplus.svg")));
}

void TDDisplay::saveObjects()
{
    // True for both indexes that use EditWindowsMode. The first test keeps a null current mode
    // from matching an unregistered one.
    if (TDEditMode::currentMode()
        && TDEditMode::currentMode() == TDEditMode::mode(TDNameSpace::EditWindowsMode))
        saveWindows();
}

// Ends in one of three ways: nothing edited, so just names and visibility are saved; edits
// refused, so all are reverted; or edits saved, followed by cleaning the attributes in names. It
// may open dialogs, so callers have to expect it to block.
void TDDisplay::saveWindows()
{
    TDWindowsWidgetController *controller = TDWindowsWidgetController::current();
    if (!controller)
        return;
    QStringList names;
    // names is filled by this call and later used as the list of attributes to clean. It can be
    // empty although windows were edited.
    if (!TDWindowsWidgetController::hasEditedWindows(names)) {
        BusyCursor busy;
        TDWindowsWidgetController::saveNamesAndVisibility();
        return;
    }
    QMessageBox::StandardButton answer;
    {
        // The inner block ends the guard as soon as the question is answered, before the saving
        // and the progress dialog.
        StaysOnTopGuard guard(this);
        // The words about cleaning attributes are added only if names is not empty, the same
        // condition under which the cleaner runs below.
        answer = Prompter::instance()->question(
            this, tr("Warning"),
            tr("Windows has been edited. Press Yes to save windows%1. Press No to cancel.")
                .arg(names.isEmpty() ? QString()
                                     : tr(" (and clean corresponding attributes)")));
    }
    // Any answer other than Yes discards the edits; there is no way to go on editing with them
    // unsaved.
    if (answer != QMessageBox::Yes) {
        BusyCursor busy;
        controller->revertAll();
        return;
    }
    {
        // The block limits the busy cursor to the saving, so it is gone when the progress dialog
        // opens.
        BusyCursor busy;
        TDWindowsWidgetController::saveAll();
    }
    // The windows are saved by now, and without affected attributes there is nothing to clean or
    // announce.
    if (names.isEmpty())
        return;
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    // Adds the attributes that depend on those already in names. This has to happen before the
    // cleaner is given the list.
    SSWindowDependencies::appendDependents(
        attributes->parameters(AttributesNameSpace::GeophysicalFormat), names);
    SSAttributesCleaner cleaner;
    cleaner.setObjectId(HubObjectManager::instance()->currentProjectId());
    cleaner.setAttributeNames(names);
    // Declared after the cleaner it executes, so it is destroyed before it.
    ExeExecutableThread thread;
    thread.setExecutor(&cleaner);
    QProgressDialog *dialog = createProgressDialog(0);
    connect(&thread, &ExeExecutableThread::emitProgress, dialog, &QProgressDialog::setValue);
    // Hiding the dialog ends its exec(), which is how the end of the run returns control to this
    // method.
    connect(&thread, &ExeExecutableThread::exited, dialog, &QWidget::hide);
    thread.start();
    dialog->exec();
    // The dialog can close before the thread has finished, so this waits until the local thread
    // and cleaner can be destroyed.
    thread.wait();
    delete dialog;
    // Both signals are sent after the run is over, so receivers that read the attributes again
    // meet the finished state.
    emit attributes->updateContents(false);
    emit attributesCleared();
}
