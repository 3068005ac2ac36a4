#include "tdobjectmanager.h"

#include "graphicslayer.h"
#include "tdwindowsobject.h"

#include <QPointer>

namespace {
QPointer<TDObjectManager> theInstance;

void destroy(TDObject *object)
{
    delete object->layer();
    delete object;
}
} // namespace

TDObjectManager::TDObjectManager(QObject *parent)
    : QObject(parent)
{ }

TDObjectManager::~TDObjectManager()
{
    for (TDObject *object : qAsConst(m_objects))
        destroy(object);
}

TDObjectManager *TDObjectManager::createInstance(QObject *parent)
{
    delete theInstance.data();
    theInstance = new TDObjectManager(parent);
    return theInstance;
}

TDObjectManager *TDObjectManager::instance()
{
    return theInstance.data();
}

void TDObjectManager::deleteInstance()
{
    delete theInstance.data();
}

TDObject *TDObjectManager::createObject(int type, int parentId)
{
    TDObject *object = nullptr;
    if (type == TDWindowsObject::Type)
        object = new TDWindowsObject(m_nextId, parentId);
    if (!object)
        return nullptr;
    const int id = m_nextId++;
    m_objects.insert(id, object);
    emit objectCreated(id);
    return object;
}

TDObject *TDObjectManager::object(int type, int parentId) const
{
    for (TDObject *object : m_objects) {
        if (object->type() == type && object->parentId() == parentId)
            return object;
    }
    return nullptr;
}

QVector<TDObject *> TDObjectManager::objects(int mask) const
{
    QVector<TDObject *> found;
    for (TDObject *object : m_objects) {
        if (object->type() & mask)
            found.append(object);
    }
    return found;
}

void TDObjectManager::removeObject(int id)
{
    emit aboutToRemoveObject(id);
    if (TDObject *object = m_objects.take(id))
        destroy(object);
    emit objectRemoved(id);
}
