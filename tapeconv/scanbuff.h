#ifndef TAPECONV_SCANBUFF_H
#define TAPECONV_SCANBUFF_H

#include "charbuff.h"

namespace tapeconv {

// The channel set descriptors of all scan types.
class ScanBuff : public CharBuff
{
public:
    void assign(const CharBuff &other) override;
    void clear() override;
    // Room for scanTypes x channelSets items; false for a negative or oversized product.
    bool resize(int scanTypes, int channelSets, int itemSize);
    int scanTypes() const { return m_scanTypes; }

private:
    int m_scanTypes = 0;
};

} // namespace tapeconv

#endif // TAPECONV_SCANBUFF_H
