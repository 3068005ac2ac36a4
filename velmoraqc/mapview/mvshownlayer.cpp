/*
 * Anchors the interface's virtual table by defining its destructor here.
 */
#include "mvshownlayer.h"

MVShownLayer::~MVShownLayer() = default;
