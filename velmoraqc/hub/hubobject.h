#ifndef HUBOBJECT_H
#define HUBOBJECT_H

#include <dbnamespace.h>
#include <russiannamespace.h>

#include <QIcon>
#include <QString>

class DBObject;
class HubObjectManager;
class QThread;

// The program's handle on one project object: the store's cached record plus the object's files,
// opened and closed as one unit. Built and owned by HubObjectManager, one per object id.
class HubObject
{
public:
    HubObject(HubObjectManager *manager, int id);
    virtual ~HubObject();

    HubObject(const HubObject &) = delete;
    HubObject &operator=(const HubObject &) = delete;

    virtual bool open();
    virtual bool isOpen();
    virtual void close();
    // Whether every file of the object is there.
    bool filesExist();
    // The first of the object's files that is missing; empty when all are there.
    virtual QString missingFile();
    // Hands the wrapper's QObject members to the thread (the GUI thread, for a wrapper built
    // in a job thread before it is shared).
    virtual void moveToThread(QThread *thread);

    DBObject *dbObject() const;
    HubObjectManager *manager() const;
    int objectId() const;
    int parentId() const;
    DBNameSpace::ObjectType typeId() const;
    QString typeName(RussianNameSpace::Case c, int count) const;
    QString name() const;
    // Changes the cached record only; HubObjectManager::updateObject writes it.
    void setName(const QString &name);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isVisible() const;
    void setVisible(bool visible);
    QString dbPath() const;
    QString internalPath() const;
    QIcon icon() const;
    QString objectInfo() const;

private:
    DBObject *m_record;
    HubObjectManager *m_manager;
    bool m_open = false;
};

#endif // HUBOBJECT_H
