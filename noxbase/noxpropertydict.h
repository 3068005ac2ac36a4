#ifndef NOXPROPERTYDICT_H
#define NOXPROPERTYDICT_H

#include "noxbase_global.h"

#include <QDomElement>
#include <QMap>
#include <QString>
#include <QVariant>

// Named properties with display names; a value may be a nested dictionary (a QVariantMap).
// The display names of nested entries live in the outermost dictionary, one key space for all.
class NOXBASE_EXPORT NoxPropertyDict : public QMap<QString, QVariant>
{
public:
    NoxPropertyDict();
    NoxPropertyDict(const QMap<QString, QVariant> &values);

    using QMap<QString, QVariant>::insert;
    iterator insert(const QString &key, const QVariant &value, const QString &name);
    // Stores the values of dict as one nested value and takes over its display names.
    iterator insert(const QString &key, const NoxPropertyDict &dict, const QString &name);

    QString name(const QString &key) const;

    // A "property" element, in a document of its own, with one "item" per entry.
    QDomElement toXml() const;
    // Replaces the values by the items of element; values are read back as text. Display
    // names read are added to those already known. Always true: content is read as far as
    // it goes.
    bool fromXml(const QDomElement &element);

private:
    void writeItems(QDomDocument &document, QDomElement &parent,
                    const QMap<QString, QVariant> &values) const;
    QMap<QString, QVariant> readItems(const QDomElement &parent);

    QMap<QString, QString> names;
};

#endif // NOXPROPERTYDICT_H
