#ifndef SETTINGSXML_H
#define SETTINGSXML_H

#include <palette.h>

#include <QColor>
#include <QStringList>

class QDomElement;

// The attribute forms of the windows' settings documents: flags as 1 or 0, colours as
// "#rrggbb" (no alpha), lists joined with ",", doubles as the DOM writes them (17 significant
// digits, so they read back exactly). Reading gives a missing attribute the empty value of its
// type (0, 0.0, false, an invalid colour, an empty list) and never a record's default.
namespace SettingsXml {

void setInteger(QDomElement &element, const QString &name, int value);
void setNumber(QDomElement &element, const QString &name, double value);
void setFlag(QDomElement &element, const QString &name, bool value);
void setColor(QDomElement &element, const QString &name, const QColor &color);
void setList(QDomElement &element, const QString &name, const QStringList &list);

int integer(const QDomElement &element, const QString &name);
double number(const QDomElement &element, const QString &name);
// Any non-zero integer is set.
bool flag(const QDomElement &element, const QString &name);
QColor color(const QDomElement &element, const QString &name);
// Split at every ",", empty parts kept: "a,,b" gives three names. A missing attribute gives
// no names, an empty one a single empty name.
QStringList list(const QDomElement &element, const QString &name);

// Appends a "Palette" child with the palette's kind ("discrete" or "interpolated") and one
// "Pick" child per pick ("value", "color"), in the palette's order.
void appendPalette(QDomElement &element, const Palette &palette);
// The palette of the element's "Palette" child: an empty palette of the stored kind
// (interpolated when none is stored) with the stored picks; the default palette of that kind
// when it holds no pick, and the default interpolated one without a "Palette" child.
Palette palette(const QDomElement &element);

} // namespace SettingsXml

#endif // SETTINGSXML_H
