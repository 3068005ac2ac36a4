#ifndef TAPECONV_TRACEBUFF_H
#define TAPECONV_TRACEBUFF_H

#include "charbuff.h"

namespace tapeconv {

// The samples of one trace.
class TAPECONV_EXPORT TraceBuff : public CharBuff
{
public:
    using CharBuff::assign;
    virtual void assign(const TraceBuff &other) { CharBuff::assign(other); }
};

} // namespace tapeconv

#endif // TAPECONV_TRACEBUFF_H
