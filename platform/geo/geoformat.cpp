/*
 * Looks up words by name, adds up their byte sizes and joins formats, all over the inherited
 * vector, whose order sets each word's position and offset. Sizes come from
 * GeoNameSpace::dataSize, where text counts 0.
 */
#include "geoformat.h"

GeoFormat::GeoFormat(std::initializer_list<GeoWord> words)
    : QVector<GeoWord>(words)
{ }

int GeoFormat::index(const QString &name) const
{
    for (int i = 0; i < size(); ++i) {
        // The first match wins; appending does not reject a duplicate name.
        if (at(i).name() == name)
            return i;
    }
    return -1;
}

QStringList GeoFormat::names() const
{
    QStringList result;
    result.reserve(size());
    for (const GeoWord &word : *this)
        result << word.name();
    return result;
}

int GeoFormat::dataSize(int mask) const
{
    int bytes = 0;
    for (const GeoWord &word : *this) {
        if (word.dataCoding() & mask)
            bytes += GeoNameSpace::dataSize(word.dataCoding());
    }
    return bytes;
}

int GeoFormat::dataOffset(int index) const
{
    int bytes = 0;
    // Only the words before the index count: for Int32, Text, Double, index 2 gives 4 + 0 = 4. An
    // index past the end gives the whole record's size, a negative one 0.
    for (int i = 0; i < index && i < size(); ++i)
        bytes += GeoNameSpace::dataSize(at(i).dataCoding());
    return bytes;
}

bool GeoFormat::compareBasis(const GeoFormat &other) const
{
    // Compared first so that other.at(i) below stays in range.
    if (size() != other.size())
        return false;
    for (int i = 0; i < size(); ++i) {
        if (at(i).name() != other.at(i).name() || at(i).dataCoding() != other.at(i).dataCoding())
            return false;
    }
    return true;
}

GeoFormat GeoFormat::operator+(const GeoWord &word) const
{
    GeoFormat result(*this);
    result += word;
    return result;
}

GeoFormat GeoFormat::operator+(const GeoFormat &other) const
{
    GeoFormat result(*this);
    result += other;
    return result;
}

GeoFormat &GeoFormat::operator+=(const GeoWord &word)
{
    append(word);
    return *this;
}

GeoFormat &GeoFormat::operator+=(const GeoFormat &other)
{
    append(other);
    return *this;
}
