#ifndef MVDATASETCDPSSETTINGS_H
#define MVDATASETCDPSSETTINGS_H

#include "mvobjectsettings.h"

#include <palette.h>

// A dataset's CDPs: one symbol shape and size, coloured by a palette over the CDP values.
class MVDatasetCdpsSettings : public MVObjectSettings
{
public:
    MVDatasetCdpsSettings();

    // Absent attributes read as 0 and 0.0; the palette as the stored palette element gives it.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    // Filled triangles of 15 m, the default discrete palette.
    void reset() override;

    int imageType() const { return m_imageType; }
    void setImageType(int type) { m_imageType = type; }
    double pointSize() const { return m_pointSize; }
    void setPointSize(double size) { m_pointSize = size; }
    Palette palette() const { return m_palette; }
    void setPalette(const Palette &palette) { m_palette = palette; }
    void setSettings(const MVDatasetCdpsSettings &other);

private:
    int m_imageType = 5;
    double m_pointSize = 15.0;
    Palette m_palette;
};

#endif // MVDATASETCDPSSETTINGS_H
