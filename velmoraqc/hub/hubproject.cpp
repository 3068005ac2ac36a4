#include "hubproject.h"

#include <dbproject.h>

#include <QFile>

HubProject::HubProject(HubObjectManager *manager, int id)
    : HubObject(manager, id)
{ }

bool HubProject::filesExist()
{
    const auto *project = static_cast<const DBProject *>(dbObject());
    return QFile::exists(project->attributesFileName())
        && QFile::exists(project->geometryAttributesFormatFileName());
}
