/*
 * Holds the drawing choices and copies them to and from one XML element. The symbols, the label
 * and the current attribute live here directly, while what is kept per attribute name is passed on
 * to the MVAttributeColorSettings member. The constructor runs reset, so a new object holds the
 * defaults until read or a setter replaces them.
 */
#include "mvactivepatternattributessettings.h"

#include <attributesnamespace.h>
#include <settingsxml.h>

#include <QDomElement>

MVActivePatternAttributesSettings::MVActivePatternAttributesSettings()
    : m_currentAttributeName(AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute))
{
    // The numbers and the label flag have no initialisers, so this call gives them their first
    // values. The current attribute is set in the initialiser list because reset leaves it alone.
    reset();
}

MVActivePatternAttributesSettings::~MVActivePatternAttributesSettings() = default;

void MVActivePatternAttributesSettings::reset()
{
    m_shotImageType = 12;
    m_shotColor = Qt::black;
    m_shotPointSize = 15.0;
    m_attributeImageType = 3;
    m_attributePointSize = 25.0;
    m_colors.resetEntries();
    m_showLabel = true;
    m_labelColor = Qt::black;
}

void MVActivePatternAttributesSettings::write(QDomElement &element) const
{
    using namespace SettingsXml;
    setInteger(element, QStringLiteral("shotImageType"), m_shotImageType);
    setColor(element, QStringLiteral("shotColor"), m_shotColor);
    setNumber(element, QStringLiteral("shotPointSize"), m_shotPointSize);
    element.setAttribute(QStringLiteral("currentAttributeName"), m_currentAttributeName);
    setInteger(element, QStringLiteral("attributeImageType"), m_attributeImageType);
    setNumber(element, QStringLiteral("attributePointSize"), m_attributePointSize);
    // The per-attribute entries receive the same element as the plain values, so a key added here
    // must not clash with theirs.
    m_colors.write(element);
    setFlag(element, QStringLiteral("showLabel"), m_showLabel);
    setColor(element, QStringLiteral("labelColor"), m_labelColor);
}

void MVActivePatternAttributesSettings::read(const QDomElement &element)
{
    using namespace SettingsXml;
    // The keys must match those in write exactly. A misspelt one reads as a missing attribute and
    // replaces the value held so far with 0, an empty text or an invalid colour.
    m_shotImageType = integer(element, QStringLiteral("shotImageType"));
    m_shotColor = color(element, QStringLiteral("shotColor"));
    m_shotPointSize = number(element, QStringLiteral("shotPointSize"));
    m_currentAttributeName = element.attribute(QStringLiteral("currentAttributeName"));
    m_attributeImageType = integer(element, QStringLiteral("attributeImageType"));
    m_attributePointSize = number(element, QStringLiteral("attributePointSize"));
    m_colors.read(element);
    m_showLabel = flag(element, QStringLiteral("showLabel"));
    m_labelColor = color(element, QStringLiteral("labelColor"));
}

void MVActivePatternAttributesSettings::setPalette(const QString &name, const Palette &palette)
{
    m_colors.setPalette(name, palette);
}

bool MVActivePatternAttributesSettings::applyCustomRange(const QString &name) const
{
    return m_colors.entry(name).applyCustomRange;
}

void MVActivePatternAttributesSettings::setApplyCustomRange(const QString &name, bool apply)
{
    m_colors.setApplyCustomRange(name, apply);
}

void MVActivePatternAttributesSettings::setRange(const QString &name, double minimum,
                                                 double maximum)
{
    m_colors.setRange(name, minimum, maximum);
}

void MVActivePatternAttributesSettings::setClipRange(const QString &name, double clipMinimum,
                                                     double clipMaximum)
{
    m_colors.setClipRange(name, clipMinimum, clipMaximum);
}

int MVActivePatternAttributesSettings::histogramColumnCount(const QString &name) const
{
    return m_colors.entry(name).histogramColumnCount;
}

void MVActivePatternAttributesSettings::setHistogramColumnCount(const QString &name, int count)
{
    m_colors.setHistogramColumnCount(name, count);
}
