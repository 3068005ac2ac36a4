/*
 * Holds what all words share and picks the class that fits a word's type. The base has no
 * parameters of its own, so its text is empty and subclasses override toString, fromString, reset
 * and kind to add theirs. clone and isEqual work through that text, so a subclass parameter left
 * out of it would be lost in copies and ignored in comparisons.
 */
#include "geometryattributewordparameters.h"

#include "offsetlimitationparameters.h"

GeometryAttributeWordParameters::GeometryAttributeWordParameters(
    const QString &name, GeometryAttributesNameSpace::Word type, bool enabled)
    : m_name(name)
    , m_type(type)
    , m_enabled(enabled)
{ }

GeometryAttributeWordParameters::~GeometryAttributeWordParameters() = default;

GeometryAttributeWordParameters *GeometryAttributeWordParameters::create(const QString &name,
                                                                         int type, bool enabled)
{
    const auto word = static_cast<GeometryAttributesNameSpace::Word>(type);
    // Any type value not listed, even one outside the enum, gets the plain class; a type with
    // parameters of its own needs a case here.
    switch (word) {
    case GeometryAttributesNameSpace::FoldWord:
    case GeometryAttributesNameSpace::OffsetRoseWord:
        return new OffsetLimitationParameters(name, word, enabled);
    default:
        return new GeometryAttributeWordParameters(name, word, enabled);
    }
}

QString GeometryAttributeWordParameters::name() const
{
    return m_name;
}

GeometryAttributesNameSpace::Word GeometryAttributeWordParameters::type() const
{
    return m_type;
}

bool GeometryAttributeWordParameters::isEnabled() const
{
    return m_enabled;
}

void GeometryAttributeWordParameters::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

GeometryAttributeWordParameters *GeometryAttributeWordParameters::clone() const
{
    // The copy's class follows from the type, not from this object's class, so the two must pair
    // up as in create for the copy to read the text.
    GeometryAttributeWordParameters *copy = create(m_name, m_type, m_enabled);
    copy->fromString(toString());
    return copy;
}

QString GeometryAttributeWordParameters::toString() const
{
    return QString();
}

bool GeometryAttributeWordParameters::fromString(const QString &text)
{
    // With nothing to store, only the text that the base toString gives is accepted.
    return text.isEmpty();
}

bool GeometryAttributeWordParameters::isEqual(const GeometryAttributeWordParameters &other) const
{
    // kind and toString are virtual, so this one comparison also covers the parameters of
    // subclasses.
    return m_name == other.m_name && m_type == other.m_type && m_enabled == other.m_enabled
        && kind() == other.kind() && toString() == other.toString();
}

void GeometryAttributeWordParameters::reset() { }

GeometryAttributeWordParameters::Kind GeometryAttributeWordParameters::kind() const
{
    return PlainKind;
}
