/*
 * Finds a column's statistics by scanning the names in order; the first match wins and is returned
 * by value.
 */
#include "attributesstatistics.h"

int AttributesStatistics::index(const QString &name) const
{
    for (int i = 0; i < size(); ++i) {
        if (at(i).name() == name)
            return i;
    }
    return -1;
}

AttributeWordStatistics AttributesStatistics::operator[](const QString &name) const
{
    const int i = index(name);
    return i >= 0 ? at(i) : AttributeWordStatistics();
}
