/*
 * Looks for a missing project file by handing both database file names to the shared check,
 * attributes first.
 */
#include "hubproject.h"

#include "hubfilesteps_p.h"

#include <dbproject.h>

HubProject::HubProject(HubObjectManager *manager, int id)
    : HubObject(manager, id)
{ }

QString HubProject::missingFile()
{
    const auto *project = static_cast<const DBProject *>(dbObject());
    return hubMissingFile(
        { project->attributesFileName(), project->geometryAttributesFormatFileName() });
}
