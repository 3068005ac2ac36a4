#ifndef TDOBJECTWIDGETCONTROLLER_H
#define TDOBJECTWIDGETCONTROLLER_H

#include <QList>
#include <QObject>
#include <QPointer>

class QMainWindow;
#include "statusbar.h"

// The widgets of one kind of trace display object: its tool bar (if any) and its usage hint in
// the window's status bar. The class also keeps the registry of the controllers by object type,
// through which the edit modes switch them; a destroyed controller leaves the registry.
class TDObjectWidgetController : public QObject
{
    Q_OBJECT

public:
    explicit TDObjectWidgetController(QObject *parent = nullptr);
    ~TDObjectWidgetController() override;

    // Adds the tool bar to the window and shows or hides it; nothing in the base.
    virtual void install(QMainWindow *window, bool visible);
    virtual void setVisible(bool visible);
    // Stores the status bar, then showHint(showHint).
    virtual void setStatusBar(StatusBar *statusBar, bool showHint);
    // False clears the status bar message; subclasses put their hint for true.
    virtual void showHint(bool show);

    StatusBar *statusBar() const { return m_statusBar; }

public slots:
    // The displayed traces changed: controllers that follow them refresh; nothing here.
    virtual void tracesChanged();

public:

    // Creates the controllers of every registered type as children of parent.
    static void createControllers(QObject *parent);
    // The controller of the type, null for a type without one.
    static TDObjectWidgetController *controller(int type);
    // The types with a live controller, ascending.
    static QList<int> controllerTypes();
    static void installControllers(QMainWindow *window, bool visible);
    static void setStatusBarAll(StatusBar *statusBar, bool showHint);
    static void activateController(int type, bool visible);
    static void showControllerHint(int type, bool show);

private:
    QPointer<StatusBar> m_statusBar;
};

#endif // TDOBJECTWIDGETCONTROLLER_H
