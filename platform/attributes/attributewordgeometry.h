#ifndef ATTRIBUTEWORDGEOMETRY_H
#define ATTRIBUTEWORDGEOMETRY_H

#include "attributes_global.h"

#include <QString>

// How the spreadsheet shows one column: visible or not, and its width in pixels.
class ATTRIBUTES_EXPORT AttributeWordGeometry
{
public:
    // Wide enough for a projected coordinate of a real survey with its decimals.
    static const int DefaultWidth = 150;

    AttributeWordGeometry() = default;
    explicit AttributeWordGeometry(const QString &name, bool visible = true,
                                   int width = DefaultWidth);

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    int width() const { return m_width; }
    void setWidth(int width) { m_width = width; }

    bool operator==(const AttributeWordGeometry &other) const;

private:
    QString m_name;
    bool m_visible = true;
    int m_width = DefaultWidth;
};

#endif // ATTRIBUTEWORDGEOMETRY_H
