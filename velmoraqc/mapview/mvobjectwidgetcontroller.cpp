/*
 * Keeps the settings controllers of the current map window in two maps keyed by kind and passes
 * calls on to them. Families register factories first; createControllers() then fills both maps,
 * and the static calls after it look controllers up or loop over them. A controller puts its page
 * into the settings stack through namedPage() and showPage(), and edits the status bar's own
 * message to add or remove its hint. A factory registered later takes effect only at the next
 * createControllers().
 */
#include "mvobjectwidgetcontroller.h"

#include "mvfactorymap_p.h"
#include "mvmapwindow.h"
#include "mvobjectmanager.h"

#include <statusbar.h>

#include <QMap>
#include <QPointer>
#include <QStackedWidget>

namespace {

using Factory = MVObjectWidgetController::Factory;
using Registry = QMap<int, QPointer<MVObjectWidgetController>>;

// A function-local static is built on first use, so another source file's static initialiser can
// register a factory whatever the order in which the files are initialised.
QMap<int, Factory> &factories()
{
    static QMap<int, Factory> map;
    return map;
}

QMap<int, Factory> &commonFactories()
{
    static QMap<int, Factory> map;
    return map;
}

Registry &controllers()
{
    static Registry map;
    return map;
}

Registry &commonControllers()
{
    static Registry map;
    return map;
}

// value() gives an empty function for a kind with no entry, which tests false; that case and a
// factory returning null both end in a base controller, so no null is stored.
MVObjectWidgetController *make(const QMap<int, Factory> &map, int type, QObject *window)
{
    const Factory factory = map.value(type);
    MVObjectWidgetController *controller = factory ? factory(window) : nullptr;
    return controller ? controller : new MVObjectWidgetController(window);
}

// Per-kind controllers, then common ones, each in ascending kind order.
QList<MVObjectWidgetController *> allControllers(bool withCommon)
{
    // The result is a list of its own, so a caller's loop does not depend on the registry staying
    // unchanged. Entries whose controller has been destroyed read as null and are skipped.
    QList<MVObjectWidgetController *> list;
    for (const QPointer<MVObjectWidgetController> &c : controllers()) {
        if (c)
            list.append(c);
    }
    if (!withCommon)
        return list;
    for (const QPointer<MVObjectWidgetController> &c : commonControllers()) {
        if (c)
            list.append(c);
    }
    return list;
}

} // namespace

MVObjectWidgetController::MVObjectWidgetController(QObject *parent)
    : QObject(parent)
{ }

MVObjectWidgetController::~MVObjectWidgetController() = default;

Factory MVObjectWidgetController::registerController(int type, Factory factory)
{
    if (!MVNameSpace::isObjectType(type))
        return Factory();
    return mvReplaceFactory(factories(), type, factory);
}

Factory MVObjectWidgetController::registerCommonController(int type, Factory factory)
{
    if (!MVNameSpace::hasCommonSettings(type))
        return Factory();
    return mvReplaceFactory(commonFactories(), type, factory);
}

void MVObjectWidgetController::createControllers(QObject *window)
{
    // Clearing only forgets the guarded pointers and deletes no controller; a base controller goes
    // with the window that is its parent.
    controllers().clear();
    commonControllers().clear();
    const QList<MVNameSpace::ObjectType> types = MVNameSpace::objectTypes();
    for (MVNameSpace::ObjectType type : types)
        controllers().insert(type, make(factories(), type, window));
    for (MVNameSpace::ObjectType type : types) {
        if (MVNameSpace::hasCommonSettings(type))
            commonControllers().insert(type, make(commonFactories(), type, window));
    }
}

MVObjectWidgetController *MVObjectWidgetController::controller(int type)
{
    return MVNameSpace::isObjectType(type) ? controllers().value(type).data() : nullptr;
}

MVObjectWidgetController *MVObjectWidgetController::commonController(int type)
{
    return MVNameSpace::hasCommonSettings(type) ? commonControllers().value(type).data() : nullptr;
}

void MVObjectWidgetController::installControllers(QMainWindow *window, bool visible)
{
    for (MVObjectWidgetController *c : allControllers(true))
        c->install(window, visible);
}

void MVObjectWidgetController::setControllersVisible(bool visible)
{
    for (MVObjectWidgetController *c : allControllers(true))
        c->setVisible(visible);
}

void MVObjectWidgetController::setControllerVisible(int type, bool visible)
{
    if (MVObjectWidgetController *c = controller(type))
        c->setVisible(visible);
    if (MVObjectWidgetController *c = commonController(type))
        c->setVisible(visible);
}

void MVObjectWidgetController::setStatusBarOfControllers(StatusBar *statusBar, bool modeActive)
{
    for (MVObjectWidgetController *c : allControllers(false))
        c->setStatusBar(statusBar, modeActive);
}

void MVObjectWidgetController::activateMode(int type, bool active)
{
    if (MVObjectWidgetController *c = controller(type))
        c->setModeActive(active);
}

void MVObjectWidgetController::updateLayer(int id, MVNameSpace::UpdateSceneMode mode)
{
    if (MVObjectManager *manager = MVObjectManager::instance())
        manager->updateLayer(id, mode);
}

void MVObjectWidgetController::updateLayers(MVNameSpace::ObjectType type,
                                            MVNameSpace::UpdateSceneMode mode)
{
    if (MVObjectManager *manager = MVObjectManager::instance())
        manager->updateLayers(type, mode);
}

void MVObjectWidgetController::showPage(QStackedWidget *stack, QWidget *page)
{
    if (!stack || !page)
        return;
    QWidget *current = stack->currentWidget();
    // removeWidget() leaves the old page a child of the stack, so namedPage() can find it again by
    // name.
    if (current && current != page)
        stack->removeWidget(current);
    if (stack->indexOf(page) < 0)
        stack->addWidget(page);
    stack->setCurrentWidget(page);
}

QWidget *MVObjectWidgetController::namedPage(QStackedWidget *stack, const QString &name)
{
    // Only direct children are searched, so a widget of the same name nested inside a page is not
    // mistaken for the page.
    QWidget *page = stack->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    if (!page) {
        page = new QWidget(stack);
        page->setObjectName(name);
    }
    return page;
}

GraphicsScene *MVObjectWidgetController::scene() const
{
    MVMapWindow *window = MVMapWindow::ofParent(this);
    return window ? window->scene() : nullptr;
}

GraphicsView *MVObjectWidgetController::graphicsView() const
{
    MVMapWindow *window = MVMapWindow::ofParent(this);
    return window ? window->graphicsView() : nullptr;
}

void MVObjectWidgetController::showSettings(QStackedWidget *stack)
{
    if (stack)
        showPage(stack, namedPage(stack, QStringLiteral("mvEmptySettingsPage")));
}

void MVObjectWidgetController::install(QMainWindow *, bool) { }

void MVObjectWidgetController::setVisible(bool) { }

void MVObjectWidgetController::setStatusBar(StatusBar *statusBar, bool modeActive)
{
    // Stored before the mode is set, so that an override of setModeActive() can already add or
    // remove its hint on the new bar.
    m_statusBar = statusBar;
    setModeActive(modeActive);
}

void MVObjectWidgetController::setModeActive(bool) { }

void MVObjectWidgetController::readWidgetSettings(const QDomElement &) { }

void MVObjectWidgetController::writeWidgetSettings(QDomElement &) { }

void MVObjectWidgetController::resetSettings() { }

void MVObjectWidgetController::appendStatusBarText(const QString &hint)
{
    if (!m_statusBar)
        return;
    // The bar's message is the only record of the hints shown. With "A" showing, adding "B" gives
    // "B. A.", and then "C" gives "C. B. A."; a hint already contained in the message is not added
    // again.
    const QString old = m_statusBar->message();
    if (old.contains(hint))
        return;
    QString message = hint;
    if (!old.isEmpty()) {
        message += hint.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ");
        message += old;
        if (!message.endsWith(QLatin1Char('.')))
            message += QLatin1Char('.');
    }
    m_statusBar->showMessage(message);
}

void MVObjectWidgetController::removeStatusBarText(const QString &hint)
{
    if (!m_statusBar)
        return;
    QString message = m_statusBar->message();
    // The forms with punctuation go first, as the bare removal would leave stray stops behind.
    // From "C. B. A.", removing "B" matches "B. " and leaves "C. A."; removing "A" matches " A."
    // and leaves "C. B.". From "B. A.", removing "A" leaves "B.", which the last step shortens to
    // "B".
    message.remove(hint + QStringLiteral(". "));
    message.remove(QLatin1Char(' ') + hint + QLatin1Char('.'));
    message.remove(hint);
    // A lone hint left keeps no final "."; several keep theirs.
    if (message.endsWith(QLatin1Char('.')) && message.lastIndexOf(QLatin1Char('.'), -2) < 0)
        message.chop(1);
    m_statusBar->showMessage(message);
}
