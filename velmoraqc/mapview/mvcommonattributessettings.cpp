/*
 * Holds the name of the current attribute together with the colour settings of the attributes,
 * which sit by name in m_colors. Reading and writing put both into the same XML element, and the
 * setters pass their values on to m_colors under the given name.
 */
#include "mvcommonattributessettings.h"

#include <attributesnamespace.h>

#include <QDomElement>

namespace {

const QString CurrentNameTag = QStringLiteral("currentAttributeName");

} // namespace

MVCommonAttributesSettings::MVCommonAttributesSettings()
    : m_currentAttributeName(AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute))
    , m_colors(true)
{ }

MVCommonAttributesSettings::~MVCommonAttributesSettings() = default;

void MVCommonAttributesSettings::read(const QDomElement &element)
{
    // An element without this attribute yields an empty name, which replaces the amplitude default
    // set by the constructor.
    m_currentAttributeName = element.attribute(CurrentNameTag);
    m_colors.read(element);
}

void MVCommonAttributesSettings::write(QDomElement &element) const
{
    element.setAttribute(CurrentNameTag, m_currentAttributeName);
    m_colors.write(element);
}

// Resets the palette and column count to the defaults and switches off the custom range and
// unlimited borders, for the attributes m_colors already knows. The current attribute name stays.
void MVCommonAttributesSettings::reset()
{
    const MVAttributeColorSettings::Entry defaults = MVAttributeColorSettings::defaultEntry();
    for (const QString &name : m_colors.attributeNames()) {
        // The entry is taken as a copy, changed and put back, so its other fields keep their
        // values.
        MVAttributeColorSettings::Entry e = m_colors.entry(name);
        e.palette = defaults.palette;
        e.applyCustomRange = false;
        e.applyUnlimitedBorders = false;
        e.histogramColumnCount = defaults.histogramColumnCount;
        m_colors.setEntry(name, e);
    }
}

void MVCommonAttributesSettings::setPalette(const QString &name, const Palette &palette)
{
    m_colors.setPalette(name, palette);
}

void MVCommonAttributesSettings::setApplyCustomRange(const QString &name, bool on)
{
    m_colors.setApplyCustomRange(name, on);
}

void MVCommonAttributesSettings::setApplyUnlimitedBorders(const QString &name, bool on)
{
    m_colors.setApplyUnlimitedBorders(name, on);
}

void MVCommonAttributesSettings::setRange(const QString &name, double minimum, double maximum)
{
    m_colors.setRange(name, minimum, maximum);
}

void MVCommonAttributesSettings::setClipRange(const QString &name, double minimum, double maximum)
{
    m_colors.setClipRange(name, minimum, maximum);
}

void MVCommonAttributesSettings::setHistogramColumnCount(const QString &name, int count)
{
    m_colors.setHistogramColumnCount(name, count);
}
