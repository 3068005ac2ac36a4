#ifndef MVVIEWFIXTURE_H
#define MVVIEWFIXTURE_H

#include "hubfixture.h"
#include "mvwindowfakes.h"

#include <mvview.h>

#include <QEvent>
#include <QPoint>
#include <QTemporaryDir>

#include <memory>

class QAction;
class QDockWidget;
class QWidget;

// A map window over a local project database, the window state in a temporary settings folder;
// the families are the program's own ones unless a test registers fakes first.
class MVViewTest : public HubFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The window, made on first use.
    MVView *window();
    void dropWindow();
    QAction *action(const QString &text);
    QDockWidget *dock(const QString &objectName);
    // A project opened as the main window opens one; its id.
    int openProject(const QString &name = QStringLiteral("Survey"));
    void closeProject(int id);
    // The mode's handler is in the scene.
    bool isActive(int modeId);
    // The map's viewport, the viewport position of a scene point, and a mouse event there.
    static QWidget *viewport();
    static QPoint viewportPoint(const QPointF &scenePoint);
    static void mouse(QEvent::Type type, Qt::MouseButton button, const QPointF &scenePoint,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Answers every dialog the window's commands run with the result, after the hook.
    void answerDialogs(int result, const std::function<void(QDialog *)> &hook = {});

    QTemporaryDir settingsFolder;
    std::unique_ptr<MVView> m_window;
    // The titles of the dialogs answered.
    QStringList dialogTitles;
};

// The same with fake families of every kind and mode, their controllers taking every role.
class MVViewFamiliesTest : public MVViewTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    MVFakes::RoleController *controller(int type) const { return families->controller(type); }
    QStringList &log() { return families->fakes.log; }
    // The window's first object of the kind.
    static MVFakes::RoleObject *object(MVNameSpace::ObjectType type);

    std::unique_ptr<MVFakes::RoleFamilies> families;
};

#endif // MVVIEWFIXTURE_H
