#ifndef GEOMETRYATTRIBUTESPARAMETERS_H
#define GEOMETRYATTRIBUTESPARAMETERS_H

#include "geometryattributes_global.h"
#include "geometryattributewordparameters.h"

#include <QList>

// An ordered list of word parameters. The list does not own them: copies share the objects, and
// whoever made them (or took them over) deletes them, with deleteAll() for instance.
class GEOMETRYATTRIBUTES_EXPORT GeometryAttributesParameters
    : public QList<GeometryAttributeWordParameters *>
{
public:
    using QList<GeometryAttributeWordParameters *>::operator[];

    // New objects of the standard words, aligned with standartFormat(); the caller owns them.
    static GeometryAttributesParameters standartParameters();

    // New objects equal to these; the caller owns them.
    GeometryAttributesParameters clone() const;
    // Deletes every object the list points to and empties it.
    void deleteAll();

    // The word of that name; null when there is none.
    GeometryAttributeWordParameters *operator[](const QString &name) const;
    int index(const QString &name) const;
    bool contains(const QString &name) const;
};

#endif // GEOMETRYATTRIBUTESPARAMETERS_H
