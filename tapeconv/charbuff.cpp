/*
 * Owns a heap block counted in items and copies its bytes on assignment, so no two buffers share
 * memory.
 */
#include "charbuff.h"

#include <climits>
#include <cstring>

namespace tapeconv {

CharBuff::CharBuff() = default;

CharBuff::CharBuff(const CharBuff &other)
{
    assign(other);
}

CharBuff &CharBuff::operator=(const CharBuff &other)
{
    // assign() clears this buffer first, so assigning it to itself would lose the data.
    if (this != &other)
        assign(other);
    return *this;
}

CharBuff::~CharBuff()
{
    delete[] m_data;
}

void CharBuff::assign(const CharBuff &other)
{
    CharBuff::clear();
    if (other.m_size > 0 && other.m_itemSize > 0
        && resize(other.m_size / other.m_itemSize, other.m_itemSize))
        std::memcpy(m_data, other.m_data, size_t(m_size));
    m_itemSize = other.m_itemSize;
}

void CharBuff::clear()
{
    delete[] m_data;
    m_data = nullptr;
    m_itemSize = 0;
    m_size = 0;
    m_capacity = 0;
}

// Old contents are not carried over when the block grows. Going from 3 to 2 items of 4 bytes keeps
// the 12-byte block and sets the size to 8.
bool CharBuff::resize(int count, int itemSize)
{
    const qint64 bytes = qint64(count) * itemSize;
    if (bytes < 0 || bytes > INT_MAX)
        return false;
    m_itemSize = itemSize;
    m_size = int(bytes);
    if (m_size > m_capacity) {
        delete[] m_data;
        m_data = new char[size_t(m_size)];
        m_capacity = m_size;
    }
    return true;
}

} // namespace tapeconv
