#ifndef MVATTRIBUTESSETTINGS_H
#define MVATTRIBUTESSETTINGS_H

#include "mvobjectsettings.h"

// The symbol of one dataset's attribute colour map: image type and size in map units, stored
// as "imageType" and "pointSize". Colours come from the kind's common settings.
class MVAttributesSettings : public MVObjectSettings
{
public:
    MVAttributesSettings();

    // Absent attributes read as 0 and 0.0.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    // Filled squares of 25 m.
    void reset() override;

    int imageType() const { return m_imageType; }
    void setImageType(int type) { m_imageType = type; }
    double pointSize() const { return m_pointSize; }
    void setPointSize(double size) { m_pointSize = size; }
    void setSettings(const MVAttributesSettings &other);

private:
    int m_imageType = 3;
    double m_pointSize = 25.0;
};

#endif // MVATTRIBUTESSETTINGS_H
