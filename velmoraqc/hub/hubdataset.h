#ifndef HUBDATASET_H
#define HUBDATASET_H

#include "hubobject.h"

#include <functional>

class AttributesFile;
class AttributesFormat;
class DatasetYIndexFile;
class GeoPointFile;

// A seismic dataset (2D line or 3D survey): its three point files and its attribute file, opened
// as one unit, and a trace reader tied to the dataset that its users open.
class HubDataset : public HubObject
{
public:
    using RecordFormatSource = std::function<AttributesFormat()>;

    // The attribute store, which sits above the wrappers, hands in its record format while it
    // lives; without a source the attribute file takes the empty format a fresh store has.
    static void setRecordFormatSource(RecordFormatSource source);

    HubDataset(HubObjectManager *manager, int id);
    ~HubDataset() override;

    // The attribute file takes the source's record format anew at every open: the grouping keys,
    // then every attribute word once.
    bool open() override;
    bool isOpen() override;
    void close() override;
    QString missingFile() override;
    void moveToThread(QThread *thread) override;

    GeoPointFile *sourcesFile() const;
    GeoPointFile *receiversFile() const;
    GeoPointFile *cdpsFile() const;
    DatasetYIndexFile *yIndexFile() const;
    AttributesFile *attributesFile() const;

private:
    GeoPointFile *m_sourcesFile;
    GeoPointFile *m_receiversFile;
    GeoPointFile *m_cdpsFile;
    DatasetYIndexFile *m_yIndexFile;
    AttributesFile *m_attributesFile;
};

#endif // HUBDATASET_H
