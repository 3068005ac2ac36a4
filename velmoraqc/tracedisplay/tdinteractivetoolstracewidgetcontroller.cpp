/*
 * Configures the shared region controller for the single trace; the data passed to the base
 * constructor is all that sets it apart here.
 */
#include "tdinteractivetoolstracewidgetcontroller.h"

#include "tdnamespace.h"

TDInteractiveToolsTraceWidgetController::TDInteractiveToolsTraceWidgetController(QObject *parent)
    : TDInteractiveToolsRegionWidgetController(
        { TDNameSpace::InteractiveToolsTraceObject, false, true,
          QT_TRANSLATE_NOOP("TDInteractiveToolsRegionWidgetController",
                            "Press MB1 to fix/select trace") },
        parent)
{ }

TDInteractiveToolsTraceWidgetController::~TDInteractiveToolsTraceWidgetController() = default;
