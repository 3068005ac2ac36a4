/*
 * Defines the layer's constructor and destructor out of line, both defaulted.
 */
#include "hubspspointslayer.h"

HubSpsPointsLayer::HubSpsPointsLayer() = default;

HubSpsPointsLayer::~HubSpsPointsLayer() = default;
