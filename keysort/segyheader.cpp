/*
 * Reads and writes single SEG-Y header values by choosing a small function from one of two
 * parallel tables, indexed by the value's type. getValue() and setValue() check the data pointer
 * and the type, then pass the entry the address of the value, and the entry converts between
 * big-endian bytes and host order. Values move through memcpy or Qt's endian functions, so neither
 * side has to be aligned.
 */
#include "segyheader.h"

#include "ibmconversion.h"

#include <QtEndian>
#include <cstring>

namespace {

using Accessor = void (*)(char *bytes, void *value);

void none(char *, void *) { }

void getByte(char *bytes, void *out)
{
    std::memcpy(out, bytes, 1);
}

void getWord16(char *bytes, void *out)
{
    const qint16 v = qFromBigEndian<qint16>(bytes);
    std::memcpy(out, &v, sizeof v);
}

// Moves 32 bits without interpreting them, so it serves IEEE floats as well as integers.
void getWord32(char *bytes, void *out)
{
    const quint32 v = qFromBigEndian<quint32>(bytes);
    std::memcpy(out, &v, sizeof v);
}

void getIbm(char *bytes, void *out)
{
    const quint32 v = IbmConversion::ibmToIeeeBits(qFromBigEndian<quint32>(bytes));
    std::memcpy(out, &v, sizeof v);
}

void setByte(char *bytes, void *in)
{
    std::memcpy(bytes, in, 1);
}

void setWord16(char *bytes, void *in)
{
    qint16 v;
    std::memcpy(&v, in, sizeof v);
    qToBigEndian(v, bytes);
}

void setWord32(char *bytes, void *in)
{
    quint32 v;
    std::memcpy(&v, in, sizeof v);
    qToBigEndian(v, bytes);
}

void setIbm(char *bytes, void *in)
{
    quint32 v;
    std::memcpy(&v, in, sizeof v);
    qToBigEndian(IbmConversion::ieeeBitsToIbm(v), bytes);
}

// Indexed by SegyHeader::NumType; 3 and 5 repeat 2 and 4.
const Accessor getters[8] = { none,      getByte,   getWord16, getWord16,
                              getWord32, getWord32, getWord32, getIbm };
const Accessor setters[8] = { none,      setByte,   setWord16, setWord16,
                              setWord32, setWord32, setWord32, setIbm };

bool validType(int type)
{
    return type >= 0 && type < 8;
}

} // namespace

// With no data, or a type outside the table, OUT keeps its old value, as it does for NoType.
void SegyHeader::getValue(int pos, NumType type, void *out) const
{
    if (m_data && validType(type))
        getters[type](m_data + pos, out);
}

void SegyHeader::setValue(int pos, NumType type, const void *in)
{
    if (m_data && validType(type))
        setters[type](m_data + pos, const_cast<void *>(in));
}

// Inner runs of blanks shrink to one but are not removed: "IEEE   Float" is recognised,
// "ieeefloat" gives NoType.
SegyHeader::NumType SegyHeader::strToType(const QString &text)
{
    const QString t = text.simplified().toLower();
    if (t == QLatin1String("int1"))
        return Int1;
    if (t == QLatin1String("int2"))
        return Int2;
    if (t == QLatin1String("int4"))
        return Int4;
    if (t == QLatin1String("ieee float"))
        return IeeeFloat;
    if (t == QLatin1String("ibm float"))
        return IbmFloat;
    return NoType;
}
