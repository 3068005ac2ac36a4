/*
 * Looks up words by name, measures records and converts the columns to the geo layout used by
 * binary files. Column order carries through to the names and the geo layout. Appending does not
 * check for a name already present, so keeping names distinct is up to the caller.
 */
#include "attributesformat.h"

#include "geonamespace.h"

AttributesFormat::AttributesFormat(std::initializer_list<AttributeWord> words)
    : QVector<AttributeWord>(words)
{ }

int AttributesFormat::index(const QString &name) const
{
    // A linear search with an exact, case-sensitive match; if a name occurs twice, the first one
    // wins.
    for (int i = 0; i < size(); ++i) {
        if (at(i).name() == name)
            return i;
    }
    return -1;
}

AttributeWord AttributesFormat::operator[](const QString &name) const
{
    const int i = index(name);
    return i >= 0 ? at(i) : AttributeWord();
}

QStringList AttributesFormat::names() const
{
    QStringList result;
    result.reserve(size());
    for (const AttributeWord &word : *this)
        result << word.name();
    return result;
}

int AttributesFormat::dataSize(int mask) const
{
    int bytes = 0;
    for (const AttributeWord &word : *this) {
        // Codings are single bits, so the mask picks kinds of word. For codings 1, 2 and 4, mask
        // 15 gives 4 + 4 + 8 = 16 bytes and mask 3 gives 8.
        if (word.dataCoding() & mask)
            bytes += GeoNameSpace::dataSize(word.dataCoding());
    }
    return bytes;
}

GeoFormat AttributesFormat::geoFormat() const
{
    GeoFormat format;
    format.reserve(size());
    for (const AttributeWord &word : *this)
        format += GeoWord(word.name(), word.realName(), word.dataCoding());
    return format;
}

AttributesFormat AttributesFormat::operator+(const AttributeWord &word) const
{
    AttributesFormat result(*this);
    result += word;
    return result;
}

AttributesFormat AttributesFormat::operator+(const AttributesFormat &other) const
{
    AttributesFormat result(*this);
    result += other;
    return result;
}

AttributesFormat &AttributesFormat::operator+=(const AttributeWord &word)
{
    append(word);
    return *this;
}

AttributesFormat &AttributesFormat::operator+=(const AttributesFormat &other)
{
    append(other);
    return *this;
}

bool AttributesFormat::compareBasis(const AttributesFormat &other) const
{
    // Compared through the geo layouts, so both are built anew on each call.
    return geoFormat().compareBasis(other.geoFormat());
}
