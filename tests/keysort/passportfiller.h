#ifndef PASSPORTFILLER_H
#define PASSPORTFILLER_H

// A test-only shared library that builds passports with its own compiled copy of the class.

#include "datasetpassport.h"

Q_DECL_EXPORT DatasetPassport *newFilledPassport();

#endif // PASSPORTFILLER_H
