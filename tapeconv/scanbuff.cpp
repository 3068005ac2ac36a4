/*
 * Keeps the number of scan types in step with the buffer's contents.
 */
#include "scanbuff.h"

#include <climits>

namespace tapeconv {

void ScanBuff::assign(const CharBuff &other)
{
    CharBuff::assign(other);
    const auto *scan = dynamic_cast<const ScanBuff *>(&other);
    m_scanTypes = scan ? scan->m_scanTypes : 0;
}

void ScanBuff::clear()
{
    CharBuff::clear();
    m_scanTypes = 0;
}

bool ScanBuff::resize(int scanTypes, int channelSets, int itemSize)
{
    // Multiplied in 64 bits: 65536 by 65536 would overflow an int. On failure m_scanTypes keeps
    // its old value.
    const qint64 count = qint64(scanTypes) * channelSets;
    if (count < 0 || count > INT_MAX || !CharBuff::resize(int(count), itemSize))
        return false;
    m_scanTypes = scanTypes;
    return true;
}

} // namespace tapeconv
