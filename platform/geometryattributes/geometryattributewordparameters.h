#ifndef GEOMETRYATTRIBUTEWORDPARAMETERS_H
#define GEOMETRYATTRIBUTEWORDPARAMETERS_H

#include "geometryattributes_global.h"
#include "geometryattributesnamespace.h"

#include <QString>

// The parameters of one geometry-attribute word: its name, type and enabled flag, and what a
// word of its type needs beyond them (as one text, see toString).
class GEOMETRYATTRIBUTES_EXPORT GeometryAttributeWordParameters
{
public:
    enum Kind { PlainKind = 0, OffsetLimitationKind = 1 };

    GeometryAttributeWordParameters(const QString &name, GeometryAttributesNameSpace::Word type,
                                    bool enabled);
    virtual ~GeometryAttributeWordParameters();

    // A new object of the class that fits the type; the caller owns it.
    static GeometryAttributeWordParameters *create(const QString &name, int type, bool enabled);

    QString name() const;
    GeometryAttributesNameSpace::Word type() const;
    bool isEnabled() const;
    void setEnabled(bool enabled);

    // A new object with the same name, type, flag and parameters.
    GeometryAttributeWordParameters *clone() const;

    // The word-specific parameters as one text; fromString(toString()) restores them. fromString
    // leaves the object unchanged and returns false for a text it cannot read.
    virtual QString toString() const;
    virtual bool fromString(const QString &text);
    // Same name, type, flag and word-specific parameters.
    virtual bool isEqual(const GeometryAttributeWordParameters &other) const;
    // Word-specific parameters back to their defaults; name, type and flag stay.
    virtual void reset();
    virtual Kind kind() const;

private:
    QString m_name;
    GeometryAttributesNameSpace::Word m_type;
    bool m_enabled;
};

#endif // GEOMETRYATTRIBUTEWORDPARAMETERS_H
