#ifndef TDOBJECTMANAGER_H
#define TDOBJECTMANAGER_H

#include <QMap>
#include <QObject>
#include <QVector>

class TDObject;

// The trace display's registry of scene objects: it gives ids in creation order, owns the
// objects and their layers and finds them by type. Worker threads of the attribute calculation
// look windows up while nothing changes the registry.
class TDObjectManager : public QObject
{
    Q_OBJECT

public:
    // Makes the manager that instance() returns, as a child of parent.
    static TDObjectManager *createInstance(QObject *parent = nullptr);
    // The manager made by createInstance, null when there is none.
    static TDObjectManager *instance();
    static void deleteInstance();

    ~TDObjectManager() override;

    // Creates, registers and announces an object of a known type; null for any other type.
    // parentId is kept by window objects only.
    TDObject *createObject(int type, int parentId = -1);
    // The first object in id order of that type and parent id.
    TDObject *object(int type, int parentId) const;
    // The objects whose type has a bit in mask, in id order.
    QVector<TDObject *> objects(int mask) const;

public slots:
    void removeObject(int id);

signals:
    void objectCreated(int objId);
    void aboutToRemoveObject(int objId);
    void objectRemoved(int objId);

private:
    explicit TDObjectManager(QObject *parent);

    int m_nextId = 0;
    QMap<int, TDObject *> m_objects;
};

#endif // TDOBJECTMANAGER_H
