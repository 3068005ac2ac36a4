/*
 * Configures the shared region controller for the trace segment through constructor arguments
 * alone.
 */
#include "tdinteractivetoolstracesegmentwidgetcontroller.h"

#include "tdnamespace.h"

TDInteractiveToolsTraceSegmentWidgetController::TDInteractiveToolsTraceSegmentWidgetController(
    QObject *parent)
    : TDInteractiveToolsRegionWidgetController(
        { TDNameSpace::InteractiveToolsTraceSegmentObject, false, false,
          QT_TRANSLATE_NOOP("TDInteractiveToolsRegionWidgetController",
                            "Press and drag MB1 to move/resize trace segment") },
        parent)
{ }

TDInteractiveToolsTraceSegmentWidgetController::~TDInteractiveToolsTraceSegmentWidgetController() =
    default;
