#ifndef MVOBJECTWIDGETCONTROLLER_H
#define MVOBJECTWIDGETCONTROLLER_H

#include "mvnamespace.h"

#include <QObject>

#include <functional>

class GraphicsScene;
class GraphicsView;
class QDomElement;
class QMainWindow;
class QStackedWidget;
class QWidget;
class StatusBar;

// The settings page of one kind of map objects (or a kind's common page): the page in the
// "Settings" dock, the usage hint in the status bar and the page's stored state. The base shows
// an empty page and does nothing else.
//
// Two static registries hold one controller per kind and one common controller per kind with
// common settings. The families of kinds register factories for them; createControllers builds
// one of each for a window, a base controller where no factory is registered. The registries
// hold guarded pointers: the controllers go with their window.
class MVObjectWidgetController : public QObject
{
    Q_OBJECT

public:
    // Makes a controller with the window as parent.
    using Factory = std::function<MVObjectWidgetController *(QObject *window)>;

    explicit MVObjectWidgetController(QObject *parent);
    ~MVObjectWidgetController() override;

    // Each returns the factory registered before; an empty factory removes the entry. Values
    // that are not kinds (or kinds without common settings) are ignored.
    static Factory registerController(int type, Factory factory);
    static Factory registerCommonController(int type, Factory factory);

    // Drops the previous window's controllers, then makes the sixteen per-kind controllers and
    // the eight common ones, each in ascending kind order.
    static void createControllers(QObject *window);
    // Null for a value that is not a kind.
    static MVObjectWidgetController *controller(int type);
    // Null for a kind without common settings.
    static MVObjectWidgetController *commonController(int type);
    static void installControllers(QMainWindow *window, bool visible);
    static void setControllersVisible(bool visible);
    static void setControllerVisible(int type, bool visible);
    // Per-kind controllers only.
    static void setStatusBarOfControllers(StatusBar *statusBar, bool modeActive);
    static void activateMode(int type, bool active);

    static void updateLayer(int id, MVNameSpace::UpdateSceneMode mode);
    static void updateLayers(MVNameSpace::ObjectType type, MVNameSpace::UpdateSceneMode mode);

    // Takes the stack's current page out of it (without deleting it), adds the page and makes
    // it current.
    static void showPage(QStackedWidget *stack, QWidget *page);
    // The stack's own page of that name, made empty with the stack as parent on first use.
    static QWidget *namedPage(QStackedWidget *stack, const QString &name);

    StatusBar *statusBar() const { return m_statusBar; }
    GraphicsScene *scene() const;
    GraphicsView *graphicsView() const;

    virtual void showSettings(QStackedWidget *stack);
    virtual void install(QMainWindow *window, bool visible);
    virtual void setVisible(bool visible);
    virtual void setStatusBar(StatusBar *statusBar, bool modeActive);
    virtual void setModeActive(bool active);
    virtual void readWidgetSettings(const QDomElement &element);
    virtual void writeWidgetSettings(QDomElement &element);
    virtual void resetSettings();

    // Hints stack up at the front of the status bar's lasting message, newest first.
    void appendStatusBarText(const QString &hint);
    void removeStatusBarText(const QString &hint);

private:
    StatusBar *m_statusBar = nullptr;
};

#endif // MVOBJECTWIDGETCONTROLLER_H
