#ifndef MVSPSCURRENTPOINTSETTINGS_H
#define MVSPSCURRENTPOINTSETTINGS_H

#include "mvobjectsettings.h"

#include <QColor>

// The marker of an SPS current point (receiver or shot). The base resets only the size and the
// centring flag; each kind resets its symbol and colour too.
class MVSpsCurrentPointSettings : public MVObjectSettings
{
public:
    MVSpsCurrentPointSettings();

    // Absent attributes read as 0, an invalid colour, 0.0 and false.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    void reset() override;

    int imageType() const { return m_imageType; }
    void setImageType(int type) { m_imageType = type; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    double pointSize() const { return m_pointSize; }
    void setPointSize(double size) { m_pointSize = size; }
    bool positionOnCenter() const { return m_positionOnCenter; }
    void setPositionOnCenter(bool on) { m_positionOnCenter = on; }

protected:
    // All four fields: the kind's symbol in black.
    void resetKind(int imageType);

private:
    int m_imageType = 0;
    QColor m_color;
    double m_pointSize;
    bool m_positionOnCenter;
};

#endif // MVSPSCURRENTPOINTSETTINGS_H
