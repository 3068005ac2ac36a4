#ifndef HUBOBJECTWIDGETCONTROLLER_H
#define HUBOBJECTWIDGETCONTROLLER_H

#include <QObject>

class HubObject;
class QStackedWidget;
class QTabWidget;
struct HubObjectWidgetControllerPrivate;

// The information pane of one object type: a tab widget that the controller builds once and
// refills for each object shown. Its first tab is the read-only "Information" browser; the
// classes of the types add their own tabs. The controllers are made on first use, one per type
// (2D lines and 3D surveys apart), and kept by the registry of showObject.
class HubObjectWidgetController : public QObject
{
    Q_OBJECT
public:
    // The pane belongs to the stack once shown; one never shown goes with its controller.
    ~HubObjectWidgetController() override;

    // Makes the pane the stack's current page and fills it for the object. An unknown id, or one
    // of a type not in the controller's mask, leaves the pane as it was.
    void show(int id, QStackedWidget *stack);

    // A new controller of the type's class; null for a type without pane (bodies among them).
    static HubObjectWidgetController *createController(int type, QObject *parent);
    // Shows the object through the controller of its type, made with the stack as parent on
    // first use. False, with the stack untouched, for a type without pane.
    static bool showObject(int type, int id, QStackedWidget *stack);

protected:
    // A controller of the objects whose type is in the mask; its pane has no parent yet.
    HubObjectWidgetController(int typeMask, QObject *parent);

    // The pane, to add tabs after the information one.
    QTabWidget *tabWidget() const;
    // The information browser's text: the object's own by default.
    virtual QString information(HubObject *object) const;
    // Refills the tabs after the information one; there are none by default.
    virtual void fillTabs(HubObject *object);

private:
    HubObjectWidgetControllerPrivate *d;
};

#endif // HUBOBJECTWIDGETCONTROLLER_H
