/*
 * Finds words in the attribute store by type; the first match wins, and no match gives an empty
 * name.
 */
#include "jobsfixture.h"

SSAttributesManager *attributes()
{
    return SSAttributesManager::instance(QString());
}

QString wordName(int attributeType, AttributesNameSpace::FormatType formatType)
{
    for (const AttributeWord &word : attributes()->format(formatType)) {
        if (word.type() == attributeType)
            return word.name();
    }
    return QString();
}
