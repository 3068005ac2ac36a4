/*
 * Looks up, joins, copies and compares lists of record pointers. By-name lookup is a linear scan
 * in which the first match wins. Joining copies pointers only, so a sum shares its records with
 * both operands, while clone allocates new ones.
 */
#include "attributesparameters.h"

int AttributesParameters::index(const QString &name) const
{
    for (int i = 0; i < size(); ++i) {
        if (at(i) && at(i)->name() == name)
            return i;
    }
    return -1;
}

AttributeWordParameters *AttributesParameters::value(const QString &name) const
{
    const int i = index(name);
    return i >= 0 ? at(i) : nullptr;
}

AttributesParameters AttributesParameters::operator+(const AttributesParameters &other) const
{
    AttributesParameters result(*this);
    result.append(other);
    return result;
}

AttributesParameters AttributesParameters::operator+(AttributeWordParameters *parameters) const
{
    AttributesParameters result(*this);
    result.append(parameters);
    return result;
}

AttributesParameters AttributesParameters::clone() const
{
    AttributesParameters result;
    for (AttributeWordParameters *parameters : *this)
        result.append(parameters ? parameters->clone() : nullptr);
    return result;
}

bool AttributesParameters::compareLimitParameters(const AttributesParameters &other) const
{
    if (size() != other.size())
        return false;
    for (AttributeWordParameters *parameters : *this) {
        // A null record of this list makes the result false; a name absent from other arrives as
        // null, which the base comparison answers with false.
        if (!parameters || !parameters->compareLimitParameters(other.value(parameters->name())))
            return false;
    }
    return true;
}

void AttributesParameters::deleteAll()
{
    // qDeleteAll leaves the dangling pointers in the list, so clear must follow.
    qDeleteAll(*this);
    clear();
}
