/*
 * Closes an object on construction and undoes this in reopen(), which the destructor calls unless
 * it has already run. Only what was open is closed and recorded, so whatever was closed beforehand
 * stays closed. For the current project the attribute stores go first, then the children, then the
 * project.
 */
#include "hubcloseguard.h"

#include "hubobject.h"
#include "hubobjectmanager.h"

#include <dbproject.h>
#include <mvgeometryattributesmanager.h>
#include <ssattributesmanager.h>

HubCloseGuard::HubCloseGuard(HubObject *object)
    : m_object(object)
{
    HubObjectManager *manager = object->manager();
    if (object->objectId() == manager->currentProjectId()) {
        SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        if (attributes->isOpen()) {
            m_attributesClosed = true;
            attributes->close(false);
        }
        MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance(QString());
        if (geometry->isOpen()) {
            m_geometryAttributesClosed = true;
            geometry->close();
        }
        for (HubObject *child :
             manager->objects(DBNameSpace::AllTypes, object->objectId(), DBNameSpace::AnyState))
            closeObject(child);
    }
    // For anything but the current project this is the only object closed.
    closeObject(object);
}

HubCloseGuard::~HubCloseGuard()
{
    if (!m_reopened)
        reopen();
}

void HubCloseGuard::closeObject(HubObject *object)
{
    if (!object || !object->isOpen())
        return;
    object->close();
    m_closedObjects.append(object);
}

// The listed objects must still exist at this point, since the guard keeps plain pointers to them.
// They open in the order they were closed, a project's children before the project.
void HubCloseGuard::reopen()
{
    for (HubObject *object : qAsConst(m_closedObjects))
        object->open();
    // Keeps the destructor from opening everything a second time after an explicit call.
    m_reopened = true;
    if (!m_attributesClosed && !m_geometryAttributesClosed)
        return;
    // Only the current project's guard closes the attribute stores: the record is a project's.
    const auto *project = static_cast<const DBProject *>(m_object->dbObject());
    if (m_attributesClosed) {
        SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        attributes->setFileName(project->attributesFileName());
        attributes->open();
    }
    if (m_geometryAttributesClosed) {
        MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance(QString());
        geometry->setFileName(project->geometryAttributesFormatFileName());
        geometry->open();
    }
}
