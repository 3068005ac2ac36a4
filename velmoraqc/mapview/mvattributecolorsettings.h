#ifndef MVATTRIBUTECOLORSETTINGS_H
#define MVATTRIBUTECOLORSETTINGS_H

#include <palette.h>

#include <QStringList>
#include <QVector>

class QDomElement;

// How each attribute word is coloured on the map: an entry per attribute name, in the names'
// order, holding its palette, colour range, clip limits and histogram column count. New names
// get the defaults; names that stay keep their entries when the names change.
//
// The kinds that also let a range reach past its ends (the unlimited-borders flag) say so at
// construction; only they store that flag.
class MVAttributeColorSettings
{
public:
    struct Entry
    {
        Palette palette;
        bool applyCustomRange;
        double minimum;
        double maximum;
        double clipMinimum;
        double clipMaximum;
        int histogramColumnCount;
        bool applyUnlimitedBorders;
    };

    explicit MVAttributeColorSettings(bool withUnlimitedBorders = false);

    // The default discrete palette, flags off, limits at the missing value -1e6, 100 columns.
    static Entry defaultEntry();
    static double missingValue();

    QStringList attributeNames() const { return m_names; }
    // Keeps the entries of the names that stay, in the new order; new names get defaults.
    void setAttributeNames(const QStringList &names);
    bool contains(const QString &name) const { return m_names.contains(name); }
    // The name's entry; the default entry for a name without one.
    Entry entry(const QString &name) const;
    // Ignored for a name without an entry.
    void setEntry(const QString &name, const Entry &entry);
    // Every entry back to the defaults; the names stay.
    void resetEntries();

    Palette palette(const QString &name) const { return entry(name).palette; }
    void setPalette(const QString &name, const Palette &palette);
    // The palette's colour classes: half its picks.
    int paletteClassCount(const QString &name) const;
    void setApplyCustomRange(const QString &name, bool on);
    void setRange(const QString &name, double minimum, double maximum);
    void setClipRange(const QString &name, double clipMinimum, double clipMaximum);
    void setHistogramColumnCount(const QString &name, int count);
    void setApplyUnlimitedBorders(const QString &name, bool on);

    // Appends one "AttributeWordSettings" child per name, each with its "Palette".
    void write(QDomElement &element) const;
    // The names and entries of the element's "AttributeWordSettings" children, in their order;
    // missing attributes read as zeros and empty names.
    void read(const QDomElement &element);

    bool operator==(const MVAttributeColorSettings &other) const;

private:
    Entry *find(const QString &name);

    bool m_withUnlimitedBorders;
    QStringList m_names;
    QVector<Entry> m_entries;
};

bool operator==(const MVAttributeColorSettings::Entry &a, const MVAttributeColorSettings::Entry &b);

#endif // MVATTRIBUTECOLORSETTINGS_H
