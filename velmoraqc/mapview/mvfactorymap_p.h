#ifndef MVFACTORYMAP_P_H
#define MVFACTORYMAP_P_H

#include <QMap>

// Puts a factory under its key in one of the map view's registries and answers the one there
// before, so that a caller can put it back; an empty factory removes the entry.
template<typename Factory>
Factory mvReplaceFactory(QMap<int, Factory> &map, int key, const Factory &factory)
{
    const Factory previous = map.value(key);
    if (factory)
        map.insert(key, factory);
    else
        map.remove(key);
    return previous;
}

#endif // MVFACTORYMAP_P_H
