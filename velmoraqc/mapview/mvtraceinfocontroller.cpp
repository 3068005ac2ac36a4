/*
 * Keeps the interface's virtual destructor out of line, in one place.
 */
#include "mvtraceinfocontroller.h"

MVTraceInfoController::~MVTraceInfoController() = default;
