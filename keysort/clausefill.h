#ifndef CLAUSEFILL_H
#define CLAUSEFILL_H

#include "clauselistarray.h"

class DatasetPassport;

// Parser of selection text such as "FFID 100 - 200 (2) : CHAN 1-48 ! LIMIT 5".
class KEYSORT_EXPORT ClauseFill
{
public:
    // The first non-empty ";" alternative of TEXT as a selection; PASSPORT (may be null) gives
    // MIN and MAX of each word.
    static ClauseListArray trans(const QString &text, DatasetPassport *passport);
};

#endif // CLAUSEFILL_H
