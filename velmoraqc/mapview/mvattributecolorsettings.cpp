/*
 * Holds per-attribute colour settings in two parallel lists, where the name at an index owns the
 * entry at the same index. Reads of an unknown name fall back to the defaults, and the setters
 * find the entry by name and do nothing when there is none. The names change only through
 * setAttributeNames and read, which replace both lists together. XML output and input walk the
 * lists in order, so a round trip keeps the sequence.
 */
#include "mvattributecolorsettings.h"

#include <attributesdata.h>
#include <settingsxml.h>

#include <QDomElement>

namespace {

const QString EntryTag = QStringLiteral("AttributeWordSettings");

} // namespace

MVAttributeColorSettings::MVAttributeColorSettings(bool withUnlimitedBorders)
    : m_withUnlimitedBorders(withUnlimitedBorders)
{ }

double MVAttributeColorSettings::missingValue()
{
    return AttributesData::blankValue().toDouble();
}

MVAttributeColorSettings::Entry MVAttributeColorSettings::defaultEntry()
{
    const double missing = missingValue();
    // The values follow the declaration order of Entry's fields, so a field added or moved there
    // must be matched here and in read().
    return {
        Palette::defaultDiscretePalette(), false, missing, missing, missing, missing, 100, false
    };
}

void MVAttributeColorSettings::setAttributeNames(const QStringList &names)
{
    // The new list is built while m_names still holds the old names, since entry() looks them up
    // there. With old names A, B and new names B, C, B's entry moves from index 1 to 0, C gets the
    // defaults and A's entry is dropped.
    QVector<Entry> entries;
    entries.reserve(names.size());
    for (const QString &name : names)
        entries.append(entry(name));
    m_names = names;
    m_entries = entries;
}

MVAttributeColorSettings::Entry MVAttributeColorSettings::entry(const QString &name) const
{
    const int index = m_names.indexOf(name);
    return index < 0 ? defaultEntry() : m_entries.at(index);
}

MVAttributeColorSettings::Entry *MVAttributeColorSettings::find(const QString &name)
{
    // The pointer leads into m_entries and is good only until that list is changed. If a name
    // occurs twice, the first one is found.
    const int index = m_names.indexOf(name);
    return index < 0 ? nullptr : &m_entries[index];
}

void MVAttributeColorSettings::setEntry(const QString &name, const Entry &entry)
{
    if (Entry *e = find(name))
        *e = entry;
}

void MVAttributeColorSettings::resetEntries()
{
    // Filling without a size keeps the entry count, so the lists stay parallel.
    m_entries.fill(defaultEntry());
}

void MVAttributeColorSettings::setPalette(const QString &name, const Palette &palette)
{
    if (Entry *e = find(name))
        e->palette = palette;
}

int MVAttributeColorSettings::paletteClassCount(const QString &name) const
{
    // The conversion to int drops a half: 12 picks give 6 classes, 7 picks give 3.
    return int(entry(name).palette.picks().size() * 0.5);
}

void MVAttributeColorSettings::setApplyCustomRange(const QString &name, bool on)
{
    if (Entry *e = find(name))
        e->applyCustomRange = on;
}

void MVAttributeColorSettings::setRange(const QString &name, double minimum, double maximum)
{
    if (Entry *e = find(name)) {
        // Both limits are stored as given, with no check that the minimum lies below the maximum.
        e->minimum = minimum;
        e->maximum = maximum;
    }
}

void MVAttributeColorSettings::setClipRange(const QString &name, double clipMinimum,
                                            double clipMaximum)
{
    if (Entry *e = find(name)) {
        e->clipMinimum = clipMinimum;
        e->clipMaximum = clipMaximum;
    }
}

void MVAttributeColorSettings::setHistogramColumnCount(const QString &name, int count)
{
    if (Entry *e = find(name))
        e->histogramColumnCount = count;
}

void MVAttributeColorSettings::setApplyUnlimitedBorders(const QString &name, bool on)
{
    if (Entry *e = find(name))
        e->applyUnlimitedBorders = on;
}

void MVAttributeColorSettings::write(QDomElement &element) const
{
    using namespace SettingsXml;
    // DOM elements must be created by the document that will own them, hence the detour through
    // the parent.
    QDomDocument document = element.ownerDocument();
    for (int i = 0; i < m_names.size(); ++i) {
        const Entry &e = m_entries.at(i);
        QDomElement child = document.createElement(EntryTag);
        element.appendChild(child);
        child.setAttribute(QStringLiteral("name"), m_names.at(i));
        setFlag(child, QStringLiteral("applyCustomRange"), e.applyCustomRange);
        // Without this option the attribute is left out, and read() then takes the flag as false
        // whatever the XML says.
        if (m_withUnlimitedBorders)
            setFlag(child, QStringLiteral("applyUnlimitedBorders"), e.applyUnlimitedBorders);
        setNumber(child, QStringLiteral("minimum"), e.minimum);
        setNumber(child, QStringLiteral("maximum"), e.maximum);
        setNumber(child, QStringLiteral("clipMinimum"), e.clipMinimum);
        setNumber(child, QStringLiteral("clipMaximum"), e.clipMaximum);
        setInteger(child, QStringLiteral("histogramColumnCount"), e.histogramColumnCount);
        appendPalette(child, e.palette);
    }
}

void MVAttributeColorSettings::read(const QDomElement &element)
{
    using namespace SettingsXml;
    // Old content goes first, so an element without matching children leaves the settings empty.
    m_names.clear();
    m_entries.clear();
    for (QDomElement child = element.firstChildElement(EntryTag); !child.isNull();
         child = child.nextSiblingElement(EntryTag)) {
        m_names.append(child.attribute(QStringLiteral("name")));
        m_entries.append(
            { SettingsXml::palette(child), flag(child, QStringLiteral("applyCustomRange")),
              number(child, QStringLiteral("minimum")), number(child, QStringLiteral("maximum")),
              number(child, QStringLiteral("clipMinimum")),
              number(child, QStringLiteral("clipMaximum")),
              integer(child, QStringLiteral("histogramColumnCount")),
              m_withUnlimitedBorders && flag(child, QStringLiteral("applyUnlimitedBorders")) });
    }
}

bool MVAttributeColorSettings::operator==(const MVAttributeColorSettings &other) const
{
    // Order counts: the same names with the same entries in another sequence compare as different.
    return m_withUnlimitedBorders == other.m_withUnlimitedBorders && m_names == other.m_names
        && m_entries == other.m_entries;
}

bool operator==(const MVAttributeColorSettings::Entry &a, const MVAttributeColorSettings::Entry &b)
{
    // The limits are compared exactly, without a tolerance, so the smallest change in a double
    // makes the entries differ.
    return a.palette == b.palette && a.applyCustomRange == b.applyCustomRange
        && a.minimum == b.minimum && a.maximum == b.maximum && a.clipMinimum == b.clipMinimum
        && a.clipMaximum == b.clipMaximum && a.histogramColumnCount == b.histogramColumnCount
        && a.applyUnlimitedBorders == b.applyUnlimitedBorders;
}
