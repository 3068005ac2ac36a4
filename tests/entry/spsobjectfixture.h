#ifndef SPSOBJECTFIXTURE_H
#define SPSOBJECTFIXTURE_H

#include <QString>

class HubObjectManager;

// Imports an SPS object of six receivers and two shots under the project from files written
// into FOLDER, and closes it; its id, -1 on failure.
int importSpsObject(HubObjectManager *manager, int projectId, const QString &name,
                    const QString &folder);

#endif // SPSOBJECTFIXTURE_H
