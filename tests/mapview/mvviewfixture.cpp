/*
 * Runs the real map window over a temporary hub, with user settings kept in a folder of the test's
 * own. The window is made on first use and dropped first at teardown, ahead of the trace manager
 * and the hub. Mouse input is given in scene coordinates and sent straight to the viewport, and
 * dialogs are answered by a runner instead of a user. A second fixture lays fake families over the
 * registered ones.
 */
#include "mvviewfixture.h"

#include <graphicsscene.h>
#include <graphicsview.h>
#include <mvdialogrunner.h>
#include <mveditmode.h>
#include <mvobjectmanager.h>
#include <mvregisterfamilies.h>
#include <sceneeventhandler.h>
#include <tdtracemanager.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QMouseEvent>
#include <QSettings>

void MVViewTest::SetUp()
{
    HubFixture::SetUp();
    ASSERT_TRUE(settingsFolder.isValid());
    // Must come before the window is made, since the path has no effect on QSettings objects that
    // already exist.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    mvRegisterFamilies();
}

void MVViewTest::TearDown()
{
    dropWindow();
    // The runner set by answerDialogs holds a pointer to this fixture, so it must not outlive the
    // test.
    mvSetDialogRunner({});
    TDTraceManager::deleteInstance();
    HubFixture::TearDown();
}

MVView *MVViewTest::window()
{
    if (!m_window) {
        m_window.reset(new MVView);
        m_window->resize(900, 700);
    }
    return m_window.get();
}

void MVViewTest::dropWindow()
{
    m_window.reset();
}

QAction *MVViewTest::action(const QString &text)
{
    for (QAction *candidate : window()->findChildren<QAction *>()) {
        // The search goes through all descendants; the parent check passes over actions of the
        // same text owned by docks or other children.
        if (candidate->text() == text && candidate->parent() == window())
            return candidate;
    }
    ADD_FAILURE() << "no action " << qPrintable(text);
    return nullptr;
}

QDockWidget *MVViewTest::dock(const QString &objectName)
{
    return window()->findChild<QDockWidget *>(objectName);
}

int MVViewTest::openProject(const QString &name)
{
    HubObject *project = create(DBNameSpace::Project, name);
    manager->setCurrentProjectId(project->objectId());
    manager->openObject(project->objectId());
    return project->objectId();
}

void MVViewTest::closeProject(int id)
{
    manager->closeObject(id);
    manager->setCurrentProjectId(-1);
}

QWidget *MVViewTest::viewport()
{
    return MVObjectManager::instance()->view()->viewport();
}

QPoint MVViewTest::viewportPoint(const QPointF &scenePoint)
{
    return MVObjectManager::instance()->view()->mapFromScene(scenePoint);
}

void MVViewTest::mouse(QEvent::Type type, Qt::MouseButton button, const QPointF &scenePoint,
                       Qt::KeyboardModifiers modifiers)
{
    const QPoint point = viewportPoint(scenePoint);
    // Follows Qt's rule for the button state. In a left drag the press has button left and held
    // left, the move none and left, the release left and none. A move without a drag needs
    // NoButton.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, point, viewport()->mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QApplication::sendEvent(viewport(), &event);
}

bool MVViewTest::isActive(int modeId)
{
    MVEditMode *mode = MVEditMode::mode(modeId);
    return mode && mode->handler() && window()->scene()->containsEventHandler(mode->handler());
}

void MVViewTest::answerDialogs(int result, const std::function<void(QDialog *)> &hook)
{
    // The title is recorded before the hook runs, so the hook may change or fill the dialog
    // freely. The result and hook are copied, as later dialogs use them after this call has
    // returned.
    mvSetDialogRunner([this, result, hook](QDialog *dialog) {
        dialogTitles.append(dialog->windowTitle());
        if (hook)
            hook(dialog);
        return result;
    });
}

void MVViewFamiliesTest::SetUp()
{
    MVViewTest::SetUp();
    // After the base set-up, so the fakes replace the families registered there.
    families.reset(new MVFakes::RoleFamilies);
}

void MVViewFamiliesTest::TearDown()
{
    // The window goes first, while the fake families are still registered.
    MVViewTest::TearDown();
    families.reset();
}

MVFakes::RoleObject *MVViewFamiliesTest::object(MVNameSpace::ObjectType type)
{
    // The cast is unchecked, so ask only for kinds that the fake families create.
    return static_cast<MVFakes::RoleObject *>(MVObjectManager::instance()->firstObject(type));
}
