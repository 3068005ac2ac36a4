#ifndef HUBDATASETPOINTSZOOMVALIDATOR_H
#define HUBDATASETPOINTSZOOMVALIDATOR_H

#include "hubpointszoomvalidator.h"

// The rubber-band test of the dataset preview.
class HubDatasetPointsZoomValidator : public HubPointsZoomValidator
{
};

#endif // HUBDATASETPOINTSZOOMVALIDATOR_H
