#ifndef MVCOMMONGEOMETRYATTRIBUTESSETTINGS_H
#define MVCOMMONGEOMETRYATTRIBUTESSETTINGS_H

#include "mvattributecolorsettings.h"
#include "mvobjectsettings.h"

#include <QColor>

// How every binning grid colours its bins: per geometry-attribute word the palette, value and
// clip range, custom-range and unlimited-borders flags and histogram columns, and for
// offset-rose words the spoke and bin colours and the round histogram's palette and steps; and
// which word the grids show. Shared by all grids of the map.
class MVCommonGeometryAttributesSettings : public MVObjectSettings
{
public:
    struct RoseEntry
    {
        QColor offsetRoseColor;
        QColor binColor;
        Palette tracePalette;
        double angleStep;
        double offsetStep;
    };

    MVCommonGeometryAttributesSettings();

    // Replaces everything. An entry without a "Palette" gets its word's default palette and one
    // without a "TracePalette" the default one; of several, the first counts.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    // Every entry's colours, flags, palettes and steps to the defaults; ranges, names and the
    // current word stay.
    void reset() override;

    static double missingValue() { return MVAttributeColorSettings::missingValue(); }
    // Two picks of the colour: how offset-rose words colour their histogram.
    static Palette rosePalette(const QColor &color);
    // Whether the geometry-attribute store knows the name as an offset-rose word.
    static bool isRoseWord(const QString &name);
    static RoseEntry defaultRoseEntry();

    QStringList attributeNames() const { return m_colors.attributeNames(); }
    // Entries follow their names; new names start at the defaults (rose words with the rose
    // palette). The current word is left alone.
    void setAttributeNames(const QStringList &names);
    QString currentAttributeName() const { return m_currentAttributeName; }
    void setCurrentAttributeName(const QString &name) { m_currentAttributeName = name; }

    // A name without an entry answers the defaults; setters ignore it.
    MVAttributeColorSettings::Entry entry(const QString &name) const
    {
        return m_colors.entry(name);
    }
    RoseEntry roseEntry(const QString &name) const;
    Palette palette(const QString &name) const { return entry(name).palette; }
    Palette tracePalette(const QString &name) const { return roseEntry(name).tracePalette; }
    QColor offsetRoseColor(const QString &name) const { return roseEntry(name).offsetRoseColor; }
    QColor binColor(const QString &name) const { return roseEntry(name).binColor; }

    void setApplyCustomRange(const QString &name, bool on);
    void setApplyUnlimitedBorders(const QString &name, bool on);
    void setRange(const QString &name, double minimum, double maximum);
    void setClipRange(const QString &name, double clipMinimum, double clipMaximum);
    void setHistogramColumnCount(const QString &name, int count);
    void setPalette(const QString &name, const Palette &palette);
    void setTracePalette(const QString &name, const Palette &palette);
    void setOffsetRoseColor(const QString &name, const QColor &color);
    void setBinColor(const QString &name, const QColor &color);
    void setAngleStep(const QString &name, double step);
    void setOffsetStep(const QString &name, double step);

private:
    RoseEntry *findRose(const QString &name);
    // The palette a word starts with.
    static Palette defaultPalette(const QString &name);

    MVAttributeColorSettings m_colors;
    QVector<RoseEntry> m_roses;
    QString m_currentAttributeName;
};

#endif // MVCOMMONGEOMETRYATTRIBUTESSETTINGS_H
