#ifndef SSKEYSDATA_H
#define SSKEYSDATA_H

#include "attributesdata.h"

#include <QMetaType>

// The key values of one seismogram. Values compare by the coding of their own format's word
// (1 as int, 2 as float, else double) with a fuzzy tolerance of 1e-20, so keys filled from the
// trace headers and from the database agree. The hash is computed from the same converted
// numbers, on first use, and kept: fill the keys before hashing them. A copy made by
// construction computes its hash anew; an assignment takes the cached hash along.
class SSKeysData : public AttributesData
{
public:
    SSKeysData() = default;
    explicit SSKeysData(const AttributesFormat &format);
    explicit SSKeysData(const AttributesData &data);
    SSKeysData(const SSKeysData &other);
    SSKeysData &operator=(const SSKeysData &other) = default;

    uint hash() const;
    bool isHashComputed() const { return m_hashComputed; }

    // Value i as the number its word's coding holds.
    double number(int index) const;

private:
    mutable bool m_hashComputed = false;
    mutable uint m_hashValue = 0;
};

bool operator==(const SSKeysData &a, const SSKeysData &b);
bool operator!=(const SSKeysData &a, const SSKeysData &b);
bool operator<(const SSKeysData &a, const SSKeysData &b);
uint qHash(const SSKeysData &keys);

// The help folder of a language setting: 1 "Eng", 2 "Rus", else empty.
QString languageFolderCode(int language);

Q_DECLARE_METATYPE(SSKeysData)

#endif // SSKEYSDATA_H
