/*
 * Ties the three files of an SPS set to its database object, which supplies their names, so that
 * they open, close and count as open together.
 */
#include "hubsps.h"

#include "hubfilesteps_p.h"

#include <dbsps.h>
#include <geopointfile.h>
#include <georelationfile.h>

#include <QStringList>

namespace {

// The cast is unchecked: the database object behind a HubSps must be a DBSps.
const DBSps *sps(const HubObject *object)
{
    return static_cast<const DBSps *>(object->dbObject());
}

} // namespace

HubSps::HubSps(HubObjectManager *manager, int id)
    : HubObject(manager, id)
    , m_rFile(new GeoPointFile)
    , m_sFile(new GeoPointFile)
    , m_xFile(new GeoRelationFile)
{ }

// The files belong to this object, so pointers from rFile(), sFile() and xFile() must not be used
// after it is gone.
HubSps::~HubSps()
{
    delete m_rFile;
    delete m_sFile;
    delete m_xFile;
}

bool HubSps::open()
{
    return hubOpenAll({ hubFileStep(m_rFile, sps(this)->rFileName()),
                        hubFileStep(m_sFile, sps(this)->sFileName()),
                        hubFileStep(m_xFile, sps(this)->xFileName()) });
}

bool HubSps::isOpen()
{
    // One closed file is enough for the whole set to count as not open.
    return m_rFile->isOpen() && m_sFile->isOpen() && m_xFile->isOpen();
}

void HubSps::close()
{
    m_rFile->close();
    m_sFile->close();
    m_xFile->close();
}

QString HubSps::missingFile()
{
    return hubMissingFile(
        { sps(this)->rFileName(), sps(this)->sFileName(), sps(this)->xFileName() });
}

GeoPointFile *HubSps::rFile() const
{
    return m_rFile;
}

GeoPointFile *HubSps::sFile() const
{
    return m_sFile;
}

GeoRelationFile *HubSps::xFile() const
{
    return m_xFile;
}
