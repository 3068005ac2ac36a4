#ifndef MVGEOMETRYATTRIBUTESSETTINGS_H
#define MVGEOMETRYATTRIBUTESSETTINGS_H

#include "mvobjectsettings.h"

#include <shape.h>

#include <QColor>

// How one binning grid is framed on the map: its grid lines, its border and the marker at its
// binding point, each shown or not and in its colour. The marker is always a 14-pixel circle
// outline of width 2; only its colour varies.
class MVGeometryAttributesSettings : public MVObjectSettings
{
public:
    MVGeometryAttributesSettings();

    // Starts from nothing: an absent flag reads false and an absent colour invalid.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    void reset() override;

    // The marker of the binding point in that colour.
    static Shape bindingPointShape(const QColor &color);

    bool showGrid() const { return m_showGrid; }
    void setShowGrid(bool show) { m_showGrid = show; }
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor &color) { m_gridColor = color; }
    bool showBorder() const { return m_showBorder; }
    void setShowBorder(bool show) { m_showBorder = show; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color) { m_borderColor = color; }
    bool showBindingPoint() const { return m_showBindingPoint; }
    void setShowBindingPoint(bool show) { m_showBindingPoint = show; }
    Shape bindingPointShape() const { return m_bindingPointShape; }
    QColor bindingPointColor() const { return m_bindingPointShape.pen().color(); }
    void setBindingPointColor(const QColor &color);

    // All six fields of another grid's record.
    void copyFrom(const MVGeometryAttributesSettings &other);

private:
    bool m_showGrid;
    QColor m_gridColor;
    bool m_showBorder;
    QColor m_borderColor;
    bool m_showBindingPoint;
    Shape m_bindingPointShape;
};

#endif // MVGEOMETRYATTRIBUTESSETTINGS_H
