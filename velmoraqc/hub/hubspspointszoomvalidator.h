#ifndef HUBSPSPOINTSZOOMVALIDATOR_H
#define HUBSPSPOINTSZOOMVALIDATOR_H

#include "hubpointszoomvalidator.h"

// The rubber-band test of the SPS preview.
class HubSpsPointsZoomValidator : public HubPointsZoomValidator
{
};

#endif // HUBSPSPOINTSZOOMVALIDATOR_H
