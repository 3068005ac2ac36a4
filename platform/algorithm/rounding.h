#ifndef ROUNDING_H
#define ROUNDING_H

#include "algorithm_global.h"

// The value rounded to the given number of decimals, halves away from zero (2.25 to one
// decimal gives 2.3, -2.25 gives -2.3). A NaN or an infinity comes back unchanged.
ALGORITHM_EXPORT double round(double value, int decimals);

#endif // ROUNDING_H
