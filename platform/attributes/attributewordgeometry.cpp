/*
 * Builds one column's display settings and compares them; two are equal when name, visibility and
 * width all match.
 */
#include "attributewordgeometry.h"

AttributeWordGeometry::AttributeWordGeometry(const QString &name, bool visible, int width)
    : m_name(name)
    , m_visible(visible)
    , m_width(width)
{ }

bool AttributeWordGeometry::operator==(const AttributeWordGeometry &other) const
{
    return m_name == other.m_name && m_visible == other.m_visible && m_width == other.m_width;
}
