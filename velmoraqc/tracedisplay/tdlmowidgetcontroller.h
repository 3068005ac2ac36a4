#ifndef TDLMOWIDGETCONTROLLER_H
#define TDLMOWIDGETCONTROLLER_H

#include "tdobjectwidgetcontroller.h"

#include <QScopedPointer>

class DoubleValueWidget;
class QAction;
class QDoubleSpinBox;
class QToolBar;

// The linear moveout's tool bar: velocity, time shift and the two band intervals, Reset and
// the toggle of the advanced parameters (all but the velocity). It edits the LMO settings the
// traces layer's parameters point at and redraws the layer.
class TDLmoWidgetController : public TDObjectWidgetController
{
    Q_OBJECT

public:
    explicit TDLmoWidgetController(QObject *parent = nullptr);
    ~TDLmoWidgetController() override;

    void install(QMainWindow *window, bool visible) override;
    void setVisible(bool visible) override;
    void showHint(bool show) override;

    // Switches the moveout drawing on or off and redraws.
    void setApplyLmo(bool apply);
    // Starts the toggle in the expanded (true) or collapsed state.
    void setAdvancedParametersVisible(bool visible);
    bool isAdvancedParametersVisible() const;
    // Writes the settings into the editors without emitting.
    void updateWidgets();

    QToolBar *toolBar() const;
    DoubleValueWidget *velocityEditor() const;
    QDoubleSpinBox *timeShiftEditor() const;
    QDoubleSpinBox *overLineEditor() const;
    QDoubleSpinBox *underLineEditor() const;
    QAction *resetAction() const;
    QAction *advancedParametersAction() const;

public slots:
    void parametersChanged();
    void actionResetTriggered();

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDLMOWIDGETCONTROLLER_H
