#ifndef TAPECONV_CHARBUFF_H
#define TAPECONV_CHARBUFF_H

#include "tapeconv_global.h"

namespace tapeconv {

// An owned byte buffer of items (blocks, samples) of one size.
class TAPECONV_EXPORT CharBuff
{
public:
    CharBuff();
    CharBuff(const CharBuff &other);
    CharBuff &operator=(const CharBuff &other);
    virtual ~CharBuff();

    // Clears, then takes the other buffer's item size and a copy of its bytes.
    virtual void assign(const CharBuff &other);
    virtual void clear();

    // Room for count items of itemSize bytes; false for a negative or oversized product.
    bool resize(int count, int itemSize);

    char *data() { return m_data; }
    const char *data() const { return m_data; }
    int itemSize() const { return m_itemSize; }
    int size() const { return m_size; }

private:
    char *m_data = nullptr;
    int m_itemSize = 0;
    int m_size = 0;
    int m_capacity = 0; // bytes allocated, kept across resizes so reads reuse the memory
};

} // namespace tapeconv

#endif // TAPECONV_CHARBUFF_H
