#ifndef ATTRIBUTESSTATISTICS_H
#define ATTRIBUTESSTATISTICS_H

#include "attributes_global.h"
#include "attributewordstatistics.h"

#include <QVector>

// The statistics of several columns, in order, looked up by column name.
class ATTRIBUTES_EXPORT AttributesStatistics : public QVector<AttributeWordStatistics>
{
public:
    using QVector<AttributeWordStatistics>::operator[];
    using QVector<AttributeWordStatistics>::contains;

    int index(const QString &name) const;
    bool contains(const QString &name) const { return index(name) >= 0; }
    // The entry of that name; an entry without name when absent.
    AttributeWordStatistics operator[](const QString &name) const;
};

#endif // ATTRIBUTESSTATISTICS_H
