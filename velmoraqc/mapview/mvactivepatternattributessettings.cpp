#include "mvactivepatternattributessettings.h"

#include <attributesdata.h>
#include <attributesnamespace.h>

#include <QDomDocument>
#include <QDomElement>

namespace {

const double Blank = AttributesData::blankValue().toDouble();

const QString AttributeWordSettingsTag = QStringLiteral("AttributeWordSettings");
const QString PaletteTag = QStringLiteral("Palette");
const QString PickTag = QStringLiteral("Pick");

QString colorName(const QColor &color)
{
    return color.name();
}

QColor namedColor(const QString &name)
{
    QColor color;
    color.setNamedColor(name);
    return color;
}

// The kind is written so that a discrete palette comes back discrete with exactly its picks;
// without it the palette is read as interpolated.
void writePalette(QDomElement &parent, const Palette &palette)
{
    QDomElement element = parent.ownerDocument().createElement(PaletteTag);
    element.setAttribute(QStringLiteral("kind"), palette.kind() == Palette::Discrete
                                                     ? QStringLiteral("discrete")
                                                     : QStringLiteral("interpolated"));
    for (const Palette::Pick &pick : palette.picks()) {
        QDomElement p = parent.ownerDocument().createElement(PickTag);
        p.setAttribute(QStringLiteral("value"), pick.first);
        p.setAttribute(QStringLiteral("color"), colorName(pick.second));
        element.appendChild(p);
    }
    parent.appendChild(element);
}

Palette readPalette(const QDomElement &element)
{
    if (element.isNull())
        return Palette::defaultInterpolatedPalette();
    Palette palette(element.attribute(QStringLiteral("kind")) == QLatin1String("discrete")
                        ? Palette::Discrete
                        : Palette::Interpolated);
    for (QDomElement p = element.firstChildElement(PickTag); !p.isNull();
         p = p.nextSiblingElement(PickTag))
        palette.setColorAt(p.attribute(QStringLiteral("value")).toDouble(),
                           namedColor(p.attribute(QStringLiteral("color"))));
    return palette;
}

} // namespace

MVActivePatternAttributesSettings::Entry::Entry(const QString &name)
    : name(name)
    , minimum(Blank)
    , maximum(Blank)
    , clipMinimum(Blank)
    , clipMaximum(Blank)
{ }

MVActivePatternAttributesSettings::MVActivePatternAttributesSettings()
    : m_currentAttributeName(AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute))
{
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
    for (Entry &e : m_entries)
        e = Entry(e.name);
    m_showLabel = true;
    m_labelColor = Qt::black;
}

void MVActivePatternAttributesSettings::write(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("shotImageType"), m_shotImageType);
    element.setAttribute(QStringLiteral("shotColor"), colorName(m_shotColor));
    element.setAttribute(QStringLiteral("shotPointSize"), m_shotPointSize);
    element.setAttribute(QStringLiteral("currentAttributeName"), m_currentAttributeName);
    element.setAttribute(QStringLiteral("attributeImageType"), m_attributeImageType);
    element.setAttribute(QStringLiteral("attributePointSize"), m_attributePointSize);
    for (const Entry &e : m_entries) {
        QDomElement child = element.ownerDocument().createElement(AttributeWordSettingsTag);
        child.setAttribute(QStringLiteral("name"), e.name);
        child.setAttribute(QStringLiteral("applyCustomRange"), e.applyCustomRange ? 1 : 0);
        child.setAttribute(QStringLiteral("minimum"), e.minimum);
        child.setAttribute(QStringLiteral("maximum"), e.maximum);
        child.setAttribute(QStringLiteral("clipMinimum"), e.clipMinimum);
        child.setAttribute(QStringLiteral("clipMaximum"), e.clipMaximum);
        child.setAttribute(QStringLiteral("histogramColumnCount"), e.histogramColumnCount);
        writePalette(child, e.palette);
        element.appendChild(child);
    }
    element.setAttribute(QStringLiteral("showLabel"), m_showLabel ? 1 : 0);
    element.setAttribute(QStringLiteral("labelColor"), colorName(m_labelColor));
}

void MVActivePatternAttributesSettings::read(const QDomElement &element)
{
    auto number = [&element](const char *name) {
        return element.attribute(QLatin1String(name)).toDouble();
    };
    m_shotImageType = element.attribute(QStringLiteral("shotImageType")).toInt();
    m_shotColor = namedColor(element.attribute(QStringLiteral("shotColor")));
    m_shotPointSize = number("shotPointSize");
    m_currentAttributeName = element.attribute(QStringLiteral("currentAttributeName"));
    m_attributeImageType = element.attribute(QStringLiteral("attributeImageType")).toInt();
    m_attributePointSize = number("attributePointSize");
    m_entries.clear();
    for (QDomElement child = element.firstChildElement(AttributeWordSettingsTag); !child.isNull();
         child = child.nextSiblingElement(AttributeWordSettingsTag)) {
        Entry e(child.attribute(QStringLiteral("name")));
        e.applyCustomRange = child.attribute(QStringLiteral("applyCustomRange")).toInt() != 0;
        e.minimum = child.attribute(QStringLiteral("minimum")).toDouble();
        e.maximum = child.attribute(QStringLiteral("maximum")).toDouble();
        e.clipMinimum = child.attribute(QStringLiteral("clipMinimum")).toDouble();
        e.clipMaximum = child.attribute(QStringLiteral("clipMaximum")).toDouble();
        e.histogramColumnCount = child.attribute(QStringLiteral("histogramColumnCount")).toInt();
        e.palette = readPalette(child.firstChildElement(PaletteTag));
        m_entries.append(e);
    }
    m_showLabel = element.attribute(QStringLiteral("showLabel")).toInt() != 0;
    m_labelColor = namedColor(element.attribute(QStringLiteral("labelColor")));
}

QStringList MVActivePatternAttributesSettings::attributeNames() const
{
    QStringList names;
    for (const Entry &e : m_entries)
        names.append(e.name);
    return names;
}

void MVActivePatternAttributesSettings::setAttributeNames(const QStringList &names)
{
    QVector<Entry> entries;
    for (const QString &name : names) {
        const Entry *old = entry(name);
        entries.append(old ? *old : Entry(name));
    }
    m_entries = entries;
}

bool MVActivePatternAttributesSettings::hasAttribute(const QString &name) const
{
    return entry(name) != nullptr;
}

const MVActivePatternAttributesSettings::Entry *
MVActivePatternAttributesSettings::entry(const QString &name) const
{
    for (const Entry &e : m_entries) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

MVActivePatternAttributesSettings::Entry *
MVActivePatternAttributesSettings::entry(const QString &name)
{
    return const_cast<Entry *>(
        static_cast<const MVActivePatternAttributesSettings *>(this)->entry(name));
}

Palette MVActivePatternAttributesSettings::palette(const QString &name) const
{
    const Entry *e = entry(name);
    return e ? e->palette : Entry().palette;
}

void MVActivePatternAttributesSettings::setPalette(const QString &name, const Palette &palette)
{
    if (Entry *e = entry(name))
        e->palette = palette;
}

bool MVActivePatternAttributesSettings::applyCustomRange(const QString &name) const
{
    const Entry *e = entry(name);
    return e && e->applyCustomRange;
}

void MVActivePatternAttributesSettings::setApplyCustomRange(const QString &name, bool apply)
{
    if (Entry *e = entry(name))
        e->applyCustomRange = apply;
}

double MVActivePatternAttributesSettings::minimum(const QString &name) const
{
    const Entry *e = entry(name);
    return e ? e->minimum : Blank;
}

double MVActivePatternAttributesSettings::maximum(const QString &name) const
{
    const Entry *e = entry(name);
    return e ? e->maximum : Blank;
}

void MVActivePatternAttributesSettings::setRange(const QString &name, double minimum,
                                                 double maximum)
{
    if (Entry *e = entry(name)) {
        e->minimum = minimum;
        e->maximum = maximum;
    }
}

double MVActivePatternAttributesSettings::clipMinimum(const QString &name) const
{
    const Entry *e = entry(name);
    return e ? e->clipMinimum : Blank;
}

double MVActivePatternAttributesSettings::clipMaximum(const QString &name) const
{
    const Entry *e = entry(name);
    return e ? e->clipMaximum : Blank;
}

void MVActivePatternAttributesSettings::setClipRange(const QString &name, double clipMinimum,
                                                     double clipMaximum)
{
    if (Entry *e = entry(name)) {
        e->clipMinimum = clipMinimum;
        e->clipMaximum = clipMaximum;
    }
}

int MVActivePatternAttributesSettings::histogramColumnCount(const QString &name) const
{
    const Entry *e = entry(name);
    return e ? e->histogramColumnCount : Entry().histogramColumnCount;
}

void MVActivePatternAttributesSettings::setHistogramColumnCount(const QString &name, int count)
{
    if (Entry *e = entry(name))
        e->histogramColumnCount = count;
}

int MVActivePatternAttributesSettings::paletteClassCount(const QString &name) const
{
    return int(palette(name).picks().size() * 0.5);
}
