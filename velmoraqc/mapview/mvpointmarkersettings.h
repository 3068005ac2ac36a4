#ifndef MVPOINTMARKERSETTINGS_H
#define MVPOINTMARKERSETTINGS_H

#include "mvobjectsettings.h"

#include <QColor>

// A marker drawn with a point symbol at one place of the map (the active trace, an SPS current
// point): its symbol, colour and size, and whether the view centres on a new place.
class MVPointMarkerSettings : public MVObjectSettings
{
public:
    // Absent attributes read as 0, an invalid colour, 0.0 and false.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;

    // An image type of MVNameSpace::drawPoint.
    int imageType() const { return m_imageType; }
    void setImageType(int type) { m_imageType = type; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // In scene units.
    double pointSize() const { return m_pointSize; }
    void setPointSize(double size) { m_pointSize = size; }
    bool positionOnCenter() const { return m_positionOnCenter; }
    void setPositionOnCenter(bool on) { m_positionOnCenter = on; }

protected:
    MVPointMarkerSettings() = default;

private:
    int m_imageType = 0;
    QColor m_color;
    double m_pointSize = 25.0;
    bool m_positionOnCenter = true;
};

#endif // MVPOINTMARKERSETTINGS_H
