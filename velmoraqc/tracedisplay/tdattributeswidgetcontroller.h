#ifndef TDATTRIBUTESWIDGETCONTROLLER_H
#define TDATTRIBUTESWIDGETCONTROLLER_H

#include <QObject>
#include <QScopedPointer>
#include <QStringList>

class DockWidget;
class QMainWindow;
class TDAttributesWidget;

// The floating "Attributes" dock of a window (the trace display's, the map view's): it holds a
// TDAttributesWidget, refreshes it when another seismogram is loaded while the attributes
// database is open, and drops the chosen attributes the format no longer has. The dock is
// docked into its window once; after that it belongs to the window. Closing it with its close
// button reaches the window's attributesModeTriggered(), so the window's action follows.
class TDAttributesWidgetController : public QObject
{
    Q_OBJECT
public:
    explicit TDAttributesWidgetController(QObject *parent = nullptr);
    ~TDAttributesWidgetController() override;

    // The first call docks the dock, floating and hidden; every call shows or hides it.
    void addToWindow(QMainWindow *window, bool visible);
    void setVisible(bool visible);

    QStringList attributeNames() const;
    void setAttributeNames(const QStringList &names);

    DockWidget *dockWidget() const;
    TDAttributesWidget *widget() const;

public slots:
    void seismogramActivated();
    // The spelling is the one the windows and the translations use.
    void attributesFormatChaged();

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDATTRIBUTESWIDGETCONTROLLER_H
