#ifndef TDREGISTRY_H
#define TDREGISTRY_H

#include <QList>
#include <QMap>
#include <QPointer>

// Objects by int key that forget an object once it is destroyed, so a window built again in
// the same process starts from a clean registry.
template<typename T>
class TDRegistry
{
public:
    void insert(int key, T *object) { m_entries.insert(key, object); }
    // Null for a key without a live object.
    T *value(int key) const { return m_entries.value(key).data(); }
    // The keys of the live objects, ascending.
    QList<int> keys() const
    {
        QList<int> live;
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            if (it.value())
                live.append(it.key());
        }
        return live;
    }

private:
    QMap<int, QPointer<T>> m_entries;
};

#endif // TDREGISTRY_H
