/*
 * Makes rows of attribute values usable as keys that can be compared, ordered and hashed. The
 * comparisons and the hash all read values through number(), so each sees a value as the same
 * double. A separate function maps a language number to a folder code.
 */
#include "sskeysdata.h"

#include "fuzzycompare.h"

#include <QHashFunctions>

#include <vector>

namespace {
const double tolerance = 1e-20;
}

SSKeysData::SSKeysData(const AttributesFormat &format)
    : AttributesData(format)
{ }

SSKeysData::SSKeysData(const AttributesData &data)
    : AttributesData(data)
{ }

// Only the base data is copied; a hash already computed in the other object is not taken over.
SSKeysData::SSKeysData(const SSKeysData &other)
    : AttributesData(other)
{ }

double SSKeysData::number(int index) const
{
    const QVariant v = value(index);
    switch (format().at(index).dataCoding()) {
    case 1:
        return v.toInt();
    case 2:
        return double(v.toFloat());
    default:
        return v.toDouble();
    }
}

uint SSKeysData::hash() const
{
    // Computed on the first call and kept, so the values must not change once the key has been
    // hashed.
    if (!m_hashComputed) {
        std::vector<double> numbers(static_cast<size_t>(count()));
        for (int i = 0; i < count(); ++i) {
            // Values equal to 0 within the tolerance (-0 among them) hash as 0.
            const double n = number(i);
            numbers[size_t(i)] = fuzzyIsNull(n, tolerance) ? 0.0 : n;
        }
        // qHashBits works on raw bytes, and 0.0 and -0.0 differ in theirs although they are equal
        // as numbers.
        m_hashValue = qHashBits(numbers.data(), numbers.size() * sizeof(double));
        m_hashComputed = true;
    }
    return m_hashValue;
}

bool operator==(const SSKeysData &a, const SSKeysData &b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i) {
        if (!fuzzyCompare(a.number(i), b.number(i), tolerance))
            return false;
    }
    return true;
}

bool operator!=(const SSKeysData &a, const SSKeysData &b)
{
    return !(a == b);
}

bool operator<(const SSKeysData &a, const SSKeysData &b)
{
    const int count = qMin(a.count(), b.count());
    for (int i = 0; i < count; ++i) {
        const double x = a.number(i);
        const double y = b.number(i);
        // The first pair that differs decides: (1, 5) comes before (2, 0), and the second values
        // are not looked at.
        if (!fuzzyCompare(x, y, tolerance))
            return x < y;
    }
    return false;
}

uint qHash(const SSKeysData &keys)
{
    return keys.hash();
}

QString languageFolderCode(int language)
{
    switch (language) {
    case 1:
        return QStringLiteral("Eng");
    case 2:
        return QStringLiteral("Rus");
    // Any other number gives a null string, for which isEmpty() is true.
    default:
        return QString();
    }
}
