#ifndef MVCOMMONATTRIBUTESSETTINGS_H
#define MVCOMMONATTRIBUTESSETTINGS_H

#include "mvattributecolorsettings.h"
#include "mvobjectsettings.h"

#include <QStringList>

// What every attribute colour map of a project shares: the attribute all of them show and, per
// attribute word, its palette, custom range, unlimited borders, clip limits and histogram
// column count. A name without an entry reads as a new entry's defaults, and setters ignore it.
class MVCommonAttributesSettings : public MVObjectSettings
{
public:
    MVCommonAttributesSettings();
    ~MVCommonAttributesSettings() override;

    // Missing attributes read as 0 (not the missing value): a stored document gives back what it
    // holds and nothing else.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    // Palettes, both flags and column counts back to their defaults; names, the current name
    // and the limits stay.
    void reset() override;

    QStringList attributeNames() const { return m_colors.attributeNames(); }
    // Names that stay keep their entries, new names get default ones, the others are dropped.
    void setAttributeNames(const QStringList &names) { m_colors.setAttributeNames(names); }
    bool hasAttribute(const QString &name) const { return m_colors.contains(name); }
    QString currentAttributeName() const { return m_currentAttributeName; }
    void setCurrentAttributeName(const QString &name) { m_currentAttributeName = name; }
    const MVAttributeColorSettings &attributeColors() const { return m_colors; }
    MVAttributeColorSettings::Entry entry(const QString &name) const
    {
        return m_colors.entry(name);
    }

    Palette palette(const QString &name) const { return m_colors.palette(name); }
    void setPalette(const QString &name, const Palette &palette);
    void setApplyCustomRange(const QString &name, bool on);
    void setApplyUnlimitedBorders(const QString &name, bool on);
    void setRange(const QString &name, double minimum, double maximum);
    void setClipRange(const QString &name, double minimum, double maximum);
    void setHistogramColumnCount(const QString &name, int count);
    // Half the palette's picks.
    int markCount(const QString &name) const { return m_colors.paletteClassCount(name); }

private:
    QString m_currentAttributeName;
    MVAttributeColorSettings m_colors;
};

#endif // MVCOMMONATTRIBUTESSETTINGS_H
