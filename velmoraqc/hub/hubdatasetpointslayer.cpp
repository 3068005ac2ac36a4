#include "hubdatasetpointslayer.h"

HubDatasetPointsLayer::HubDatasetPointsLayer() = default;

HubDatasetPointsLayer::~HubDatasetPointsLayer() = default;
