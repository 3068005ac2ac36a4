#ifndef MVPOINTSYMBOLSETTINGS_H
#define MVPOINTSYMBOLSETTINGS_H

#include "mvobjectsettings.h"

#include <QColor>

// One symbol for every point of a layer: image type, colour and size in map units, stored as
// "imageType", "color" and "pointSize". The bare record resets only the size; the kinds reset
// their whole symbol.
class MVPointSymbolSettings : public MVObjectSettings
{
public:
    // Absent attributes read as 0, an invalid colour and 0.0.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    void reset() override;

    int imageType() const { return m_imageType; }
    void setImageType(int type) { m_imageType = type; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    double pointSize() const { return m_pointSize; }
    void setPointSize(double size) { m_pointSize = size; }
    // The three fields of another record.
    void setSymbol(const MVPointSymbolSettings &other);

protected:
    MVPointSymbolSettings() = default;
    // The kind's defaults, size 15.
    void resetSymbol(int imageType, const QColor &color);

private:
    int m_imageType = 0;
    QColor m_color;
    double m_pointSize = 15.0;
};

#endif // MVPOINTSYMBOLSETTINGS_H
