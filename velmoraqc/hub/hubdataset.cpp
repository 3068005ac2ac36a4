#include "hubdataset.h"

#include "attributesfile.h"
#include "dbdataset.h"
#include "ssattributesmanager.h"

#include <QFile>

HubDataset::HubDataset(HubObjectManager *manager, int id)
    : HubObject(manager, id)
    , m_attributesFile(new AttributesFile)
{ }

HubDataset::~HubDataset()
{
    delete m_attributesFile;
}

bool HubDataset::open()
{
    const auto *record = static_cast<const DBDataset *>(dbObject());
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    m_attributesFile->setFileName(record->attributesFileName());
    m_attributesFile->setFormat(
        store->keysFormat()
        + store->attributeWords(store->tableFormat(AttributesNameSpace::GeophysicalFormat)));
    return m_attributesFile->open();
}

bool HubDataset::isOpen() const
{
    return m_attributesFile->isOpen();
}

void HubDataset::close()
{
    m_attributesFile->close();
}

bool HubDataset::filesExist() const
{
    return QFile::exists(static_cast<const DBDataset *>(dbObject())->attributesFileName());
}
