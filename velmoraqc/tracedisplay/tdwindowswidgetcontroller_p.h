#ifndef TDWINDOWSWIDGETCONTROLLER_P_H
#define TDWINDOWSWIDGETCONTROLLER_P_H

#include "tdwindowswidgetcontroller.h"
#include "ui_tdwindowssettingswidget.h"

#include <QPointer>

class DockWidget;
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
};

#endif // TDWINDOWSWIDGETCONTROLLER_P_H
