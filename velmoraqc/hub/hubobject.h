#ifndef HUBOBJECT_H
#define HUBOBJECT_H

#include "dbnamespace.h"
#include "russiannamespace.h"

#include <QString>

class DBObject;
class HubObjectManager;

// The program's handle on one project object: the store's cached record plus what only the
// program needs (whether the object's files are open).
class HubObject
{
public:
    HubObject(HubObjectManager *manager, int id);
    virtual ~HubObject();

    HubObject(const HubObject &) = delete;
    HubObject &operator=(const HubObject &) = delete;

    virtual bool open();
    virtual bool isOpen() const;
    virtual void close();
    virtual bool filesExist() const;

    DBObject *dbObject() const { return m_record; }
    HubObjectManager *manager() const { return m_manager; }
    int objectId() const;
    int parentId() const;
    DBNameSpace::ObjectType typeId() const;
    QString typeName(RussianNameSpace::Case c, int count) const;
    QString name() const;
    // Changes the cached record only; HubObjectManager::updateObject writes it.
    void setName(const QString &name);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    QString internalPath() const;

private:
    DBObject *m_record;
    HubObjectManager *m_manager;
    bool m_open = false;
};

#endif // HUBOBJECT_H
