#ifndef HUBLINE_H
#define HUBLINE_H

#include "hubdataset.h"

// A 2D line: a dataset wrapper of its own type, sharing every operation.
class HubLine : public HubDataset
{
public:
    using HubDataset::HubDataset;
};

#endif // HUBLINE_H
