#ifndef HUBOBJECTMANAGER_H
#define HUBOBJECTMANAGER_H

#include "dbnamespace.h"
#include "russiannamespace.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>

class DBManager;
class HubObject;

// The program's single door to the project store: one wrapper per object id, built on first
// lookup and owned here, the current project, and the store's change signals. The wrapper cache
// is guarded, since job threads look objects up while the GUI thread does.
class HubObjectManager : public QObject
{
    Q_OBJECT

public:
    static HubObjectManager *instance(const QString &databasePath);
    static void deleteInstance();

    HubObject *object(int id);
    HubObject *object(DBNameSpace::ObjectType type, const QString &name, int parentId);
    QList<HubObject *> objects(int typeMask, int parentId, DBNameSpace::ObjectState state);

    int currentProjectId() const;
    void setCurrentProjectId(int id);

    QString typeName(DBNameSpace::ObjectType type, RussianNameSpace::Case c, int count) const;
    DBManager *dbManager() const { return m_dbManager; }

    // Deletes every wrapper (without closing it) and empties the store's record cache.
    void clear();

signals:
    void objectCreated(int id);
    void aboutToRemoveObject(int id);
    void objectRemoved(int id);
    void objectUpdated(int id);
    void objectOpened(int id);
    void aboutToCloseObject(int id);
    void objectClosed(int id);
    void failed();

private slots:
    void dbObjectRemoved(int id);

private:
    explicit HubObjectManager(const QString &databasePath);
    ~HubObjectManager() override;
    HubObject *createWrapper(int type, int id);

    static HubObjectManager *s_instance;

    mutable QMutex m_mutex;
    int m_currentProjectId = -1;
    QMap<int, HubObject *> m_cache;
    DBManager *m_dbManager;
};

#endif // HUBOBJECTMANAGER_H
