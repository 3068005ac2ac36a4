#ifndef HUBSPS_H
#define HUBSPS_H

#include "hubobject.h"

class GeoPointFile;
class GeoRelationFile;

// An SPS set: receiver and source point files and the relation file, opened as one unit.
class HubSps : public HubObject
{
public:
    HubSps(HubObjectManager *manager, int id);
    ~HubSps() override;

    bool open() override;
    bool isOpen() override;
    void close() override;
    QString missingFile() override;

    GeoPointFile *rFile() const;
    GeoPointFile *sFile() const;
    GeoRelationFile *xFile() const;

private:
    GeoPointFile *m_rFile;
    GeoPointFile *m_sFile;
    GeoRelationFile *m_xFile;
};

#endif // HUBSPS_H
