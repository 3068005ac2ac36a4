/*
 * Converts single values to and from XML attributes, one overload per type. The readers change
 * their target only after a successful parse, so the caller's present value acts as the default.
 * Numbers use the C locale both ways, so the texts do not depend on the user's settings.
 */
#include "parametersxml_p.h"

#include <QStringList>

namespace ParametersXml {

namespace {

// Tells a missing attribute from an empty one, which element.attribute alone would not.
bool text(const QDomElement &element, const char *name, QString *value)
{
    const QString key = QLatin1String(name);
    if (!element.hasAttribute(key))
        return false;
    *value = element.attribute(key);
    return true;
}

} // namespace

void write(QDomElement &element, const char *name, double value)
{
    // 17 significant digits identify any double: 0.1 is written as 0.10000000000000001.
    element.setAttribute(QLatin1String(name), QString::number(value, 'g', 17));
}

void write(QDomElement &element, const char *name, float value)
{
    // For a float 9 digits are enough.
    element.setAttribute(QLatin1String(name), QString::number(double(value), 'g', 9));
}

void write(QDomElement &element, const char *name, int value)
{
    element.setAttribute(QLatin1String(name), QString::number(value));
}

void write(QDomElement &element, const char *name, bool value)
{
    write(element, name, value ? 1 : 0);
}

void write(QDomElement &element, const char *name, const QString &value)
{
    element.setAttribute(QLatin1String(name), value);
}

void write(QDomElement &element, const char *name, const QList<int> &value)
{
    QStringList texts;
    for (int id : value)
        texts << QString::number(id);
    element.setAttribute(QLatin1String(name), texts.join(QLatin1Char(',')));
}

void read(const QDomElement &element, const char *name, double *value)
{
    QString t;
    bool ok = false;
    // ok stays false when the attribute is missing, so one test covers both a missing and an
    // unreadable number.
    const double v = text(element, name, &t) ? t.toDouble(&ok) : 0.0;
    if (ok)
        *value = v;
}

void read(const QDomElement &element, const char *name, float *value)
{
    QString t;
    bool ok = false;
    const float v = text(element, name, &t) ? t.toFloat(&ok) : 0.0f;
    if (ok)
        *value = v;
}

void read(const QDomElement &element, const char *name, int *value)
{
    QString t;
    bool ok = false;
    const int v = text(element, name, &t) ? t.toInt(&ok) : 0;
    if (ok)
        *value = v;
}

void read(const QDomElement &element, const char *name, bool *value)
{
    // Seeded with the present value, so a failed integer read leaves the flag as it was. Any
    // nonzero number reads as true; the word "true" does not parse and changes nothing.
    int v = *value ? 1 : 0;
    read(element, name, &v);
    *value = v != 0;
}

void read(const QDomElement &element, const char *name, QString *value)
{
    text(element, name, value);
}

void read(const QDomElement &element, const char *name, QList<int> *value)
{
    QString t;
    // A missing attribute keeps the old list, but an empty one gives no parts and so clears it.
    if (!text(element, name, &t))
        return;
    QList<int> ids;
    for (const QString &part : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        // One bad part rejects the whole text: "3,x,7" leaves the old list, not 3 and 7.
        if (!ok)
            return;
        ids << id;
    }
    *value = ids;
}

} // namespace ParametersXml
