#ifndef ATTRIBUTESFORMAT_H
#define ATTRIBUTESFORMAT_H

#include "attributes_global.h"
#include "attributeword.h"
#include "geoformat.h"

#include <QStringList>
#include <QVector>

// The ordered, copyable columns of attribute records. Words are told apart by their exact name:
// contains and index look at the name only.
class ATTRIBUTES_EXPORT AttributesFormat : public QVector<AttributeWord>
{
public:
    AttributesFormat() = default;
    AttributesFormat(std::initializer_list<AttributeWord> words);
    virtual ~AttributesFormat() = default;

    using QVector<AttributeWord>::operator[];
    using QVector<AttributeWord>::contains;

    int index(const QString &name) const;
    bool contains(const QString &name) const { return index(name) >= 0; }
    // A word of the same name, whatever its other fields.
    bool containsWord(const AttributeWord &word) const { return contains(word.name()); }
    // The word of that name; a default word when absent.
    AttributeWord operator[](const QString &name) const;
    QStringList names() const;
    // Same words in the same order with the same coding: the record layout of attribute files.
    bool compareBasis(const AttributesFormat &other) const;

    // Bytes of the words whose coding bit is in the mask: 1 and 2 take 4 bytes, 4 and 8 take 8,
    // text none. dataSize(15) is the size of one record of an attribute file.
    int dataSize(int mask = 15) const;

    // The geo layout of the words (name, display name, coding) for binary files.
    GeoFormat geoFormat() const;

    AttributesFormat operator+(const AttributeWord &word) const;
    AttributesFormat operator+(const AttributesFormat &other) const;
    AttributesFormat &operator+=(const AttributeWord &word);
    AttributesFormat &operator+=(const AttributesFormat &other);
};

#endif // ATTRIBUTESFORMAT_H
