#ifndef TDFIRSTBREAKSWIDGETCONTROLLER_H
#define TDFIRSTBREAKSWIDGETCONTROLLER_H

#include "tdobjectwidgetcontroller.h"

#include <QScopedPointer>

class DoubleValueWidget;
class QAction;
class QToolBar;
class TDFirstBreaksParameters;

// The first-break line's tool bar: the velocity in m/sec and Reset. It edits the window's
// first-break parameters, which the layer draws, and shows the dragged velocity.
class TDFirstBreaksWidgetController : public TDObjectWidgetController
{
    Q_OBJECT

public:
    explicit TDFirstBreaksWidgetController(QObject *parent = nullptr);
    ~TDFirstBreaksWidgetController() override;

    // Not owned; the window binds its record.
    void setParameters(TDFirstBreaksParameters *parameters);

    void install(QMainWindow *window, bool visible) override;
    void setVisible(bool visible) override;
    void showHint(bool show) override;
    void setLayerVisible(bool visible);
    // Writes the parameters' velocity into the value widget without emitting.
    void updateWidgets();

    QToolBar *toolBar() const;
    DoubleValueWidget *valueWidget() const;
    QAction *resetAction() const;

public slots:
    // A dragged velocity in metres per microsecond.
    void velocityChanged(double value);
    void parametersChanged();
    void actionResetTriggered();

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDFIRSTBREAKSWIDGETCONTROLLER_H
