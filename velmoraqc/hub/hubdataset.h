#ifndef HUBDATASET_H
#define HUBDATASET_H

#include "hubobject.h"

class AttributesFile;

// The wrapper of a 2D line or 3D survey with the dataset's attribute file, whose records
// follow the project's grouping keys and attribute words.
class HubDataset : public HubObject
{
public:
    HubDataset(HubObjectManager *manager, int id);
    ~HubDataset() override;

    // Names the attribute file, lays it out for the attribute store's current record format
    // (keys, then every attribute word once) and opens it.
    bool open() override;
    bool isOpen() const override;
    void close() override;
    bool filesExist() const override;

    AttributesFile *attributesFile() const { return m_attributesFile; }

private:
    AttributesFile *m_attributesFile;
};

class HubLine : public HubDataset
{
public:
    using HubDataset::HubDataset;
};

class HubSurvey : public HubDataset
{
public:
    using HubDataset::HubDataset;
};

#endif // HUBDATASET_H
