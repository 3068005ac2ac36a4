#ifndef ATTRIBUTESPARAMETERS_H
#define ATTRIBUTESPARAMETERS_H

#include "attributes_global.h"
#include "attributewordparameters.h"

#include <QList>

// The parameters records of a format's words, in order. It never deletes its records: copies
// share them, and their owner deletes them (clone makes new ones for a new owner).
class ATTRIBUTES_EXPORT AttributesParameters : public QList<AttributeWordParameters *>
{
public:
    using QList<AttributeWordParameters *>::operator[];
    using QList<AttributeWordParameters *>::contains;
    using QList<AttributeWordParameters *>::value;

    int index(const QString &name) const;
    bool contains(const QString &name) const { return index(name) >= 0; }
    // The record of that name; null when absent.
    AttributeWordParameters *value(const QString &name) const;
    AttributeWordParameters *operator[](const QString &name) const { return value(name); }

    AttributesParameters operator+(const AttributesParameters &other) const;
    AttributesParameters operator+(AttributeWordParameters *parameters) const;
    // New records with the same values, owned by the caller.
    AttributesParameters clone() const;
    // The same names, each record's limits equal to those of its namesake in other.
    bool compareLimitParameters(const AttributesParameters &other) const;
    // Deletes every record and empties the list (for the owner).
    void deleteAll();
};

#endif // ATTRIBUTESPARAMETERS_H
