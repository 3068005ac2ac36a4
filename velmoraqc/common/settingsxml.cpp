/*
 * Stores settings as attributes of DOM elements and reads them back, each writer paired with a
 * reader for the text form it writes. The scalar readers report no error: text that does not parse
 * reads like a missing attribute. Palettes build on the same helpers, as a child element with one
 * nested element per pick.
 */
#include "settingsxml.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

const QString PaletteTag = QStringLiteral("Palette");
const QString PickTag = QStringLiteral("Pick");
const QString KindName = QStringLiteral("kind");
const QString DiscreteKind = QStringLiteral("discrete");
const QString InterpolatedKind = QStringLiteral("interpolated");

} // namespace

namespace SettingsXml {

void setInteger(QDomElement &element, const QString &name, int value)
{
    element.setAttribute(name, qlonglong(value));
}

void setNumber(QDomElement &element, const QString &name, double value)
{
    element.setAttribute(name, value);
}

void setFlag(QDomElement &element, const QString &name, bool value)
{
    element.setAttribute(name, qlonglong(value ? 1 : 0));
}

void setColor(QDomElement &element, const QString &name, const QColor &color)
{
    // An invalid colour has the name "#000000", so it reads back as a valid black.
    element.setAttribute(name, color.name());
}

void setList(QDomElement &element, const QString &name, const QStringList &list)
{
    element.setAttribute(name, list.join(QLatin1Char(',')));
}

int integer(const QDomElement &element, const QString &name)
{
    return element.attribute(name).toInt();
}

double number(const QDomElement &element, const QString &name)
{
    return element.attribute(name).toDouble();
}

bool flag(const QDomElement &element, const QString &name)
{
    return integer(element, name) != 0;
}

QColor color(const QDomElement &element, const QString &name)
{
    return QColor(element.attribute(name));
}

QStringList list(const QDomElement &element, const QString &name)
{
    // Splitting the empty text of a missing attribute would give one empty name, so absence is
    // tested first.
    if (!element.hasAttribute(name))
        return QStringList();
    return element.attribute(name).split(QLatin1Char(','));
}

void appendPalette(QDomElement &element, const Palette &palette)
{
    QDomDocument document = element.ownerDocument();
    QDomElement stored = document.createElement(PaletteTag);
    // DOM elements are handles to shared nodes: what is set on this one after it is attached still
    // lands in the document.
    element.appendChild(stored);
    stored.setAttribute(KindName,
                        palette.kind() == Palette::Discrete ? DiscreteKind : InterpolatedKind);
    for (const Palette::Pick &pick : palette.picks()) {
        QDomElement p = document.createElement(PickTag);
        stored.appendChild(p);
        setNumber(p, QStringLiteral("value"), pick.first);
        setColor(p, QStringLiteral("color"), pick.second);
    }
}

Palette palette(const QDomElement &element)
{
    const QDomElement stored = element.firstChildElement(PaletteTag);
    // Only the exact text "discrete" selects that kind; other text, or none, means interpolated. A
    // missing child is a null element, whose attributes read as empty and which yields no picks in
    // the loop below.
    const Palette::Kind kind =
        stored.attribute(KindName) == DiscreteKind ? Palette::Discrete : Palette::Interpolated;
    // Picks replace the default palette rather than join it, so a palette reads back as it was
    // written.
    Palette result(kind);
    for (QDomElement pick = stored.firstChildElement(PickTag); !pick.isNull();
         pick = pick.nextSiblingElement(PickTag))
        result.setColorAt(number(pick, QStringLiteral("value")),
                          color(pick, QStringLiteral("color")));
    if (!result.isEmpty())
        return result;
    return kind == Palette::Discrete ? Palette::defaultDiscretePalette()
                                     : Palette::defaultInterpolatedPalette();
}

} // namespace SettingsXml
