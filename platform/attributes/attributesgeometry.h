#ifndef ATTRIBUTESGEOMETRY_H
#define ATTRIBUTESGEOMETRY_H

#include "attributes_global.h"
#include "attributewordgeometry.h"

#include <QVector>

// The column geometry of a format, in column order.
class ATTRIBUTES_EXPORT AttributesGeometry : public QVector<AttributeWordGeometry>
{
public:
    using QVector<AttributeWordGeometry>::operator[];
    using QVector<AttributeWordGeometry>::contains;

    int index(const QString &name) const;
    bool contains(const QString &name) const { return index(name) >= 0; }
    // The entry of that name; a default entry when absent.
    AttributeWordGeometry operator[](const QString &name) const;
};

#endif // ATTRIBUTESGEOMETRY_H
