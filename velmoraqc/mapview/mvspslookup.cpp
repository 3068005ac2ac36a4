/*
 * Finds SPS sets by id and matches SPS words to columns by their names, since formats and
 * spreadsheet rows carry names and not word numbers.
 */
#include "mvspslookup.h"

#include <dbnamespace.h>
#include <geoformat.h>
#include <hubobjectmanager.h>
#include <hubsps.h>
#include <spsnamespace.h>

HubSps *MVSpsLookup::sps(int id)
{
    HubObject *object = HubObjectManager::instance()->object(id);
    if (!object || object->typeId() != DBNameSpace::Sps)
        return nullptr;
    return dynamic_cast<HubSps *>(object);
}

QString MVSpsLookup::name(int word)
{
    return SpsNameSpace::toString(word);
}

bool MVSpsLookup::hasWords(const GeoFormat &format, const QList<int> &words)
{
    for (int word : words) {
        if (!format.contains(name(word)))
            return false;
    }
    return true;
}

bool MVSpsLookup::wordValues(const QStringList &names, const QVector<QVariant> &values,
                             const QList<int> &words, QVector<QVariant> *found)
{
    // Values found before a failure stay in the list: asking for easting and northing in a row
    // with only the easting returns false with one value, so callers must check the result.
    found->clear();
    for (int word : words) {
        const int index = names.indexOf(name(word));
        if (index < 0 || index >= values.size())
            return false;
        found->append(values.at(index));
    }
    return true;
}
