#ifndef SEGYHEADER_H
#define SEGYHEADER_H

#include "keysort_global.h"

#include <QString>

// Typed access by byte position (from 0) to raw big-endian SEG-Y header bytes it does not own.
class KEYSORT_EXPORT SegyHeader
{
public:
    enum NumType {
        NoType = 0,
        Int1 = 1,
        Int2 = 2,
        Int2Alias = 3,
        Int4 = 4,
        Int4Alias = 5,
        IeeeFloat = 6,
        IbmFloat = 7
    };

    SegyHeader() = default;
    explicit SegyHeader(char *data)
        : m_data(data)
    { }

    void setData(char *data) { m_data = data; }
    char *data() const { return m_data; }

    // Reads the value at POS into OUT in host order (int8, int16, int32 or float by TYPE).
    void getValue(int pos, NumType type, void *out) const;
    // Stores the host-order value at IN at POS, big-endian (IBM for IbmFloat).
    void setValue(int pos, NumType type, const void *in);

    // "int1", "int2", "int4", "ieee float", "ibm float" (case and blanks ignored); NoType else.
    static NumType strToType(const QString &text);

private:
    char *m_data = nullptr;
};

#endif // SEGYHEADER_H
