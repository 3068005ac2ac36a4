#ifndef TDWINDOWSWIDGETCONTROLLER_P_H
#define TDWINDOWSWIDGETCONTROLLER_P_H

#include "tdwindowswidgetcontroller.h"
#include "ui_tdwindowssettingswidget.h"

#include <QPointer>
#include <memory>

class DockWidget;
class TDInteractiveToolsWindowsDataFitter;
class TDInteractiveToolsWindowsWidgetContentsController;
class TDMoveoutCurveWindowsSettings;
class TDQuadrangleWindowsSettings;

struct TDWindowsWidgetController::Private
{
    TDQuadrangleWindowsSettings *quadrangleWindowsSettings = nullptr;
    TDMoveoutCurveWindowsSettings *moveoutCurveWindowsSettings = nullptr;
    bool editing = false;
    bool interactiveToolsMode = false;
    bool parametersVisible = true;
    // The dock's form; the dock belongs to the trace display once installed.
    Ui::TDWindowsSettingsWidget form;
    QPointer<DockWidget> dock;
    // False while the controller itself writes the table.
    bool tableSignalsEnabled = true;

    // The windows region of the interactive tools.
    std::unique_ptr<TDInteractiveToolsWindowsDataFitter> dataFitter;
    QPointer<TDInteractiveToolsWindowsWidgetContentsController> windowsContents;
    // What the next refresh recomputes: nothing yet, one window (by scene id) or all. A second
    // window or a change of all makes it all until the refresh, so no window keeps results
    // of an earlier seismogram or geometry.
    enum class PendingChange { None, One, All };
    PendingChange pendingChange = PendingChange::None;
    int pendingWindowId = -1;
    int changeCount = 0;
    bool refreshPending = false;

    // The limitation notice in the status bar and the message it replaced.
    QString limitationNotice;
    QString messageBeforeNotice;
};

#endif // TDWINDOWSWIDGETCONTROLLER_P_H
