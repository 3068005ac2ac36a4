/*
 * Creates, copies, frees and searches a list of plain pointers to word parameters. Each look-up by
 * name goes through index(), an exact comparison from the front, so the first of several equal
 * names is found.
 */
#include "geometryattributesparameters.h"

GeometryAttributesParameters GeometryAttributesParameters::standartParameters()
{
    GeometryAttributesParameters parameters;
    const GeoFormat format = GeometryAttributesNameSpace::standartFormat();
    // The standard format lists one word per type, in type order.
    for (int i = 0; i < format.size(); ++i)
        parameters.append(
            GeometryAttributeWordParameters::create(format.at(i).name(), i + 1, true));
    return parameters;
}

GeometryAttributesParameters GeometryAttributesParameters::clone() const
{
    GeometryAttributesParameters copy;
    // Each object is cloned, since copying the list itself would only share the pointers.
    for (const GeometryAttributeWordParameters *word : *this)
        copy.append(word->clone());
    return copy;
}

void GeometryAttributesParameters::deleteAll()
{
    // qDeleteAll leaves the dead pointers in the list, hence the clear() after it. Other copies of
    // the list still hold them and must not be used or deleted again.
    qDeleteAll(*this);
    clear();
}

GeometryAttributeWordParameters *GeometryAttributesParameters::operator[](const QString &name) const
{
    const int i = index(name);
    return i < 0 ? nullptr : at(i);
}

int GeometryAttributesParameters::index(const QString &name) const
{
    for (int i = 0; i < size(); ++i) {
        if (at(i)->name() == name)
            return i;
    }
    return -1;
}

bool GeometryAttributesParameters::contains(const QString &name) const
{
    return index(name) >= 0;
}
