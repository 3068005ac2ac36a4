#ifndef HUBOBJECTWIDGETCONTROLLER_H
#define HUBOBJECTWIDGETCONTROLLER_H

#include <QObject>

class HubObject;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;

// The information pane of one object type: a tab widget that the controller builds once and
// refills for each object shown. The controllers are made on first use, one per type (2D lines
// and 3D surveys apart), and kept by the registry of showObject.
class HubObjectWidgetController : public QObject
{
public:
    explicit HubObjectWidgetController(QObject *parent);
    ~HubObjectWidgetController() override;

    // Raises the pane in the stack and fills it for the object; nothing in the base.
    virtual void show(int id, QStackedWidget *stack);

    // A new controller of the type's class; null for a type without pane (bodies among them).
    static HubObjectWidgetController *createController(int type, QObject *parent);
    // Shows the object through the controller of its type, made with the stack as parent on
    // first use. False, with the stack untouched, for a type without pane.
    static bool showObject(int type, int id, QStackedWidget *stack);

protected:
    // A tab widget without parent whose first tab is the read-only "Information" browser.
    static QTabWidget *createPane(const QString &informationTitle, QTextBrowser **browser);
    // Makes the pane the stack's current page; the wrapper of the id when its type is in the
    // mask, else null (the pane then keeps what it showed last).
    static HubObject *raisePane(QTabWidget *pane, QStackedWidget *stack, int id, int typeMask);
    // The pane belongs to the stack once shown; one never shown goes with its controller (the
    // records hold their pane through a QPointer, so a pane gone with a stack is null here).
    static void deleteUnshownPane(QTabWidget *pane);
};

#endif // HUBOBJECTWIDGETCONTROLLER_H
