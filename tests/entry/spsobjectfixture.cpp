/*
 * Generates a receiver file and a shot file, runs the SPS importer over both and finds the
 * imported object by its name under the project.
 */
#include "spsobjectfixture.h"

#include "spsfixtures.h"

#include <hubobject.h>
#include <hubobjectmanager.h>
#include <hubspsimporter.h>
#include <hubspsnamespace.h>

#include <QDir>

using namespace SpsFixtures;

int importSpsObject(HubObjectManager *manager, int projectId, const QString &name,
                    const QString &folder)
{
    // Receiver i gets point 101 + i and x 500000 + 25 * i, so the record with index 3 is point 104
    // at 500075.0.
    QList<QByteArray> r, s;
    for (int i = 0; i < 6; ++i)
        r << pointRecord('R', "1001", QString::number(101 + i),
                         QString::number(500000 + 25.0 * i, 'f', 1), "6543210.5");
    // The shots are point 201 at x 500010.0 and point 202 at 500060.0.
    for (int i = 0; i < 2; ++i)
        s << pointRecord('S', "2001", QString::number(201 + i),
                         QString::number(500010 + 50.0 * i, 'f', 1), "6543000.0");
    const QString base = QDir(folder).filePath(name);
    writeFile(base + QStringLiteral(".r"), join(r));
    writeFile(base + QStringLiteral(".s"), join(s));
    HubSpsImporter importer;
    importer.setName(name);
    importer.setParentId(projectId);
    importer.setRFileNames({ base + QStringLiteral(".r") });
    importer.setSFileNames({ base + QStringLiteral(".s") });
    importer.setRFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::RKind));
    importer.setSFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::SKind));
    importer.setXFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::XKind));
    if (!importer.execute(nullptr))
        return -1;
    // execute() tells only success or failure here, so the id comes from a lookup by type, name
    // and parent.
    HubObject *sps = manager->object(DBNameSpace::Sps, name, projectId);
    if (!sps)
        return -1;
    manager->closeObject(sps->objectId());
    return sps->objectId();
}
