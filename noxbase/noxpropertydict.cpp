/*
 * Pairs the inherited map of values with a second map of display names and converts both to and
 * from XML. Writing and reading recurse into nested maps, while names are collected in one map for
 * all levels, so equal keys at different levels share the name stored last.
 */
#include "noxpropertydict.h"

#include <QDomDocument>

namespace {
const QString itemTag = QStringLiteral("item");
const QString keyAttribute = QStringLiteral("key");
const QString nameAttribute = QStringLiteral("name");
const QString valueAttribute = QStringLiteral("value");
} // namespace

NoxPropertyDict::NoxPropertyDict() = default;

NoxPropertyDict::NoxPropertyDict(const QMap<QString, QVariant> &values)
    : QMap<QString, QVariant>(values)
{ }

// The inherited two-argument insert() does not touch names, so an entry stored that way keeps any
// earlier display name.
NoxPropertyDict::iterator NoxPropertyDict::insert(const QString &key, const QVariant &value,
                                                  const QString &name)
{
    names.insert(key, name);
    return QMap<QString, QVariant>::insert(key, value);
}

NoxPropertyDict::iterator NoxPropertyDict::insert(const QString &key, const NoxPropertyDict &dict,
                                                  const QString &name)
{
    names.insert(key, name);
    for (auto it = dict.names.cbegin(); it != dict.names.cend(); ++it)
        names.insert(it.key(), it.value());
    // The conversion to a plain map gives the variant the type Map, by which writeItems()
    // recognises a nested dictionary.
    return QMap<QString, QVariant>::insert(key, QVariant(QMap<QString, QVariant>(dict)));
}

QString NoxPropertyDict::name(const QString &key) const
{
    return names.value(key);
}

QDomElement NoxPropertyDict::toXml() const
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("property"));
    document.appendChild(root);
    writeItems(document, root, *this);
    return root;
}

void NoxPropertyDict::writeItems(QDomDocument &document, QDomElement &parent,
                                 const QMap<QString, QVariant> &values) const
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QDomElement item = document.createElement(itemTag);
        item.setAttribute(keyAttribute, it.key());
        item.setAttribute(nameAttribute, names.value(it.key()));
        if (it.value().type() == QVariant::Map)
            writeItems(document, item, it.value().toMap());
        else
            item.setAttribute(valueAttribute, it.value().toString());
        parent.appendChild(item);
    }
}

bool NoxPropertyDict::fromXml(const QDomElement &element)
{
    // Replaces the values only; readItems() adds to names as it goes.
    QMap<QString, QVariant>::operator=(readItems(element));
    return true;
}

QMap<QString, QVariant> NoxPropertyDict::readItems(const QDomElement &parent)
{
    QMap<QString, QVariant> values;
    for (QDomElement child = parent.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // Elements without a key attribute are accepted under their tag name.
        const QString key =
            child.hasAttribute(keyAttribute) ? child.attribute(keyAttribute) : child.tagName();
        names.insert(key, child.attribute(nameAttribute));
        // Child nodes mark a nested dictionary, so a value attribute beside them is not read.
        if (child.hasChildNodes())
            values.insert(key, readItems(child));
        else
            values.insert(key, child.attribute(valueAttribute));
    }
    return values;
}
