/*
 * Keeps two lists matched by position: m_colors has the colour settings of each attribute, and
 * m_roses its rose colours, trace palette and steps. setAttributeNames(), reset() and read() bring
 * both to the same length, and a name is turned into an index through the names in m_colors.
 * Reading an unknown name's rose entry gives defaults, and the rose setters ignore such a name. In
 * the document both halves share one element per attribute, so m_colors writes its elements first
 * and the rose values are added to them.
 */
#include "mvcommongeometryattributessettings.h"

#include "mvgeometryattributesmanager.h"

#include <geometryattributesnamespace.h>
#include <settingsxml.h>

#include <QDomElement>

namespace {

const QString EntryTag = QStringLiteral("AttributeWordSettings");
const QString PaletteTag = QStringLiteral("Palette");
const QString TracePaletteTag = QStringLiteral("TracePalette");
const QString OffsetRoseColor = QStringLiteral("offsetRoseColor");
const QString BinColor = QStringLiteral("binColor");
const QString AngleStep = QStringLiteral("angleStep");
const QString OffsetStep = QStringLiteral("offsetStep");

// The palette of the element's first child of that tag, read as a "Palette" child would be.
Palette childPalette(const QDomElement &element, const QString &tag)
{
    // QDom nodes are shared references, so renaming the child in place would change the document
    // being read. A deep copy in a scratch document is renamed instead. The child has to exist;
    // read() checks that before calling.
    QDomDocument document;
    QDomElement holder = document.createElement(EntryTag);
    QDomElement child = document.importNode(element.firstChildElement(tag), true).toElement();
    child.setTagName(PaletteTag);
    holder.appendChild(child);
    return SettingsXml::palette(holder);
}

} // namespace

MVCommonGeometryAttributesSettings::MVCommonGeometryAttributesSettings()
    : m_colors(true)
    , m_currentAttributeName(
          GeometryAttributesNameSpace::toString(GeometryAttributesNameSpace::FoldWord))
{ }

// With the same colour at both ends, interpolation gives that colour at every position.
Palette MVCommonGeometryAttributesSettings::rosePalette(const QColor &color)
{
    Palette palette(Palette::Interpolated);
    palette.setColorAt(0.0, color);
    palette.setColorAt(1.0, color);
    return palette;
}

bool MVCommonGeometryAttributesSettings::isRoseWord(const QString &name)
{
    const GeometryAttributeWordParameters *word =
        MVGeometryAttributesManager::instance()->parameters()[name];
    // A name without parameters counts as not being a rose word.
    return word && word->type() == GeometryAttributesNameSpace::OffsetRoseWord;
}

MVCommonGeometryAttributesSettings::RoseEntry MVCommonGeometryAttributesSettings::defaultRoseEntry()
{
    // The values follow the order of the entry's fields: black rose, white bin, trace palette,
    // angle step 10 and offset step 100.
    return { Qt::black, Qt::white, Palette::defaultDiscretePalette(), 10.0, 100.0 };
}

// A rose word's palette is plain black, taken from the default rose colour so that the two agree.
Palette MVCommonGeometryAttributesSettings::defaultPalette(const QString &name)
{
    return isRoseWord(name) ? rosePalette(defaultRoseEntry().offsetRoseColor)
                            : Palette::defaultDiscretePalette();
}

void MVCommonGeometryAttributesSettings::setAttributeNames(const QStringList &names)
{
    const QStringList old = attributeNames();
    QVector<RoseEntry> roses;
    roses.reserve(names.size());
    // The rose entries are collected while m_colors still has the old names, because roseEntry()
    // finds them by old position. Going from A, B to B, C, B's entry moves from index 1 to 0 and C
    // gets the default.
    for (const QString &name : names)
        roses.append(roseEntry(name));
    m_colors.setAttributeNames(names);
    for (const QString &name : names) {
        // Only new names get the default palette; a name that stays keeps the one it has.
        if (!old.contains(name))
            m_colors.setPalette(name, defaultPalette(name));
    }
    m_roses = roses;
}

// An index beyond the end of m_roses also reads as the default entry, so a shorter rose list does
// no harm.
MVCommonGeometryAttributesSettings::RoseEntry
MVCommonGeometryAttributesSettings::roseEntry(const QString &name) const
{
    const int index = attributeNames().indexOf(name);
    return index < 0 || index >= m_roses.size() ? defaultRoseEntry() : m_roses.at(index);
}

// The pointer leads into m_roses and holds only until that list next changes, so the setters use
// it at once and do not keep it.
MVCommonGeometryAttributesSettings::RoseEntry *
MVCommonGeometryAttributesSettings::findRose(const QString &name)
{
    const int index = attributeNames().indexOf(name);
    return index < 0 || index >= m_roses.size() ? nullptr : &m_roses[index];
}

void MVCommonGeometryAttributesSettings::reset()
{
    for (const QString &name : attributeNames()) {
        MVAttributeColorSettings::Entry e = MVAttributeColorSettings::defaultEntry();
        // The limits are carried over from the old entry, so a reset changes how the attribute is
        // drawn but not its range or clip.
        const MVAttributeColorSettings::Entry old = entry(name);
        e.minimum = old.minimum;
        e.maximum = old.maximum;
        e.clipMinimum = old.clipMinimum;
        e.clipMaximum = old.clipMaximum;
        e.palette = defaultPalette(name);
        m_colors.setEntry(name, e);
    }
    // Given a size, fill() also resizes the list, which leaves exactly one default rose entry per
    // name.
    m_roses.fill(defaultRoseEntry(), attributeNames().size());
}

void MVCommonGeometryAttributesSettings::write(QDomElement &element) const
{
    using namespace SettingsXml;
    element.setAttribute(QStringLiteral("currentAttributeName"), m_currentAttributeName);
    // Creates the elements the loop below extends: the i-th one receives the i-th rose entry. The
    // match holds only if the element had no such children before.
    m_colors.write(element);
    int i = 0;
    for (QDomElement child = element.firstChildElement(EntryTag); !child.isNull();
         child = child.nextSiblingElement(EntryTag), ++i) {
        const RoseEntry &rose = m_roses.at(i);
        setColor(child, OffsetRoseColor, rose.offsetRoseColor);
        setColor(child, BinColor, rose.binColor);
        setNumber(child, AngleStep, rose.angleStep);
        setNumber(child, OffsetStep, rose.offsetStep);
        appendPalette(child, rose.tracePalette);
        // The palette just appended is renamed so that it is not mistaken for the attribute's own
        // palette, which is stored under the tag Palette in the same element.
        child.lastChildElement(PaletteTag).setTagName(TracePaletteTag);
    }
}

void MVCommonGeometryAttributesSettings::read(const QDomElement &element)
{
    using namespace SettingsXml;
    m_currentAttributeName = element.attribute(QStringLiteral("currentAttributeName"));
    m_colors.read(element);
    m_roses.clear();
    for (QDomElement child = element.firstChildElement(EntryTag); !child.isNull();
         child = child.nextSiblingElement(EntryTag)) {
        // Repeated names still get one rose entry each, which keeps the positions aligned. For A,
        // B, A the third element has index 2 while A is first found at 0, so a missing palette
        // there does not replace the first A's.
        const QString name = child.attribute(QStringLiteral("name"));
        m_roses.append({ color(child, OffsetRoseColor), color(child, BinColor),
                         child.firstChildElement(TracePaletteTag).isNull()
                             ? Palette::defaultDiscretePalette()
                             : childPalette(child, TracePaletteTag),
                         number(child, AngleStep), number(child, OffsetStep) });
        // Only the first entry of a repeated name is ever read by name.
        if (child.firstChildElement(PaletteTag).isNull()
            && attributeNames().indexOf(name) == m_roses.size() - 1)
            m_colors.setPalette(name, defaultPalette(name));
    }
}

void MVCommonGeometryAttributesSettings::setApplyCustomRange(const QString &name, bool on)
{
    m_colors.setApplyCustomRange(name, on);
}

void MVCommonGeometryAttributesSettings::setApplyUnlimitedBorders(const QString &name, bool on)
{
    m_colors.setApplyUnlimitedBorders(name, on);
}

void MVCommonGeometryAttributesSettings::setRange(const QString &name, double minimum,
                                                  double maximum)
{
    m_colors.setRange(name, minimum, maximum);
}

void MVCommonGeometryAttributesSettings::setClipRange(const QString &name, double clipMinimum,
                                                      double clipMaximum)
{
    m_colors.setClipRange(name, clipMinimum, clipMaximum);
}

void MVCommonGeometryAttributesSettings::setHistogramColumnCount(const QString &name, int count)
{
    m_colors.setHistogramColumnCount(name, count);
}

void MVCommonGeometryAttributesSettings::setPalette(const QString &name, const Palette &palette)
{
    m_colors.setPalette(name, palette);
}

// From here on the setters change the rose half, which is looked up by name; those above pass
// straight to m_colors.
void MVCommonGeometryAttributesSettings::setTracePalette(const QString &name,
                                                         const Palette &palette)
{
    if (RoseEntry *rose = findRose(name))
        rose->tracePalette = palette;
}

void MVCommonGeometryAttributesSettings::setOffsetRoseColor(const QString &name,
                                                            const QColor &color)
{
    // Only the rose colour changes. The attribute's palette, which takes this colour by default,
    // is not rebuilt and has to be set separately.
    if (RoseEntry *rose = findRose(name))
        rose->offsetRoseColor = color;
}

void MVCommonGeometryAttributesSettings::setBinColor(const QString &name, const QColor &color)
{
    if (RoseEntry *rose = findRose(name))
        rose->binColor = color;
}

void MVCommonGeometryAttributesSettings::setAngleStep(const QString &name, double step)
{
    if (RoseEntry *rose = findRose(name))
        rose->angleStep = step;
}

void MVCommonGeometryAttributesSettings::setOffsetStep(const QString &name, double step)
{
    if (RoseEntry *rose = findRose(name))
        rose->offsetStep = step;
}
