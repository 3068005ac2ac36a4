/*
 * Gives controllers without ranges an updateRanges() that does nothing.
 */
#include "mvhistogrampagecontroller.h"

MVHistogramPageController::~MVHistogramPageController() = default;

void MVHistogramPageController::updateRanges() { }
