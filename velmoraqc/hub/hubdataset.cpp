#include "hubdataset.h"

#include "hubfilesteps_p.h"

#include <attributesfile.h>
#include <datasetyindexfile.h>
#include <dbdataset.h>
#include <geopointfile.h>

#include <QMutex>
#include <QStringList>

namespace {

const DBDataset *dataset(const HubObject *object)
{
    return static_cast<const DBDataset *>(object->dbObject());
}

// A dataset may open on a worker thread while the store comes or goes on the main one.
QMutex sourceMutex;
HubDataset::RecordFormatSource recordFormatSource;

AttributesFormat recordFormat()
{
    QMutexLocker locker(&sourceMutex);
    const HubDataset::RecordFormatSource source = recordFormatSource;
    locker.unlock();
    return source ? source() : AttributesFormat();
}

// A point file the importer left open under its name is taken as it is: opened again, it would
// make and delete its write-ahead log once more.
HubFileStep pointFileStep(GeoPointFile *file, const QString &fileName)
{
    HubFileStep step = hubFileStep(file, fileName);
    const std::function<bool()> open = step.open;
    step.open = [file, fileName, open] {
        return (file->isOpen() && file->fileName() == fileName) || open();
    };
    return step;
}

} // namespace

void HubDataset::setRecordFormatSource(RecordFormatSource source)
{
    QMutexLocker locker(&sourceMutex);
    recordFormatSource = std::move(source);
}

HubDataset::HubDataset(HubObjectManager *manager, int id)
    : HubObject(manager, id)
    , m_sourcesFile(new GeoPointFile)
    , m_receiversFile(new GeoPointFile)
    , m_cdpsFile(new GeoPointFile)
    , m_yIndexFile(new DatasetYIndexFile)
    , m_attributesFile(new AttributesFile)
{
    m_yIndexFile->setDatasetId(id);
}

HubDataset::~HubDataset()
{
    delete m_sourcesFile;
    delete m_receiversFile;
    delete m_cdpsFile;
    delete m_yIndexFile;
    delete m_attributesFile;
}

bool HubDataset::open()
{
    const DBDataset *record = dataset(this);
    if (!hubOpenAll(
            { pointFileStep(m_sourcesFile, record->sourcesFileName()),
              pointFileStep(m_receiversFile, record->receiversFileName()),
              pointFileStep(m_cdpsFile, record->cdpsFileName()),
              hubFileStep(m_attributesFile, record->attributesFileName(), recordFormat()) }))
        return false;
    // The opening only read the point files' formats. Their connections go until the files are
    // used, or every dataset of a long survey would hold three of them, with their caches and
    // file handles, for as long as the project is open.
    for (GeoPointFile *file : { m_sourcesFile, m_receiversFile, m_cdpsFile })
        file->releaseConnection();
    return true;
}

bool HubDataset::isOpen()
{
    return m_sourcesFile->isOpen() && m_receiversFile->isOpen() && m_cdpsFile->isOpen()
        && m_attributesFile->isOpen();
}

void HubDataset::close()
{
    m_sourcesFile->close();
    m_receiversFile->close();
    m_cdpsFile->close();
    m_attributesFile->close();
}

QString HubDataset::missingFile()
{
    const DBDataset *record = dataset(this);
    return hubMissingFile({ record->sourcesFileName(), record->receiversFileName(),
                            record->cdpsFileName(), record->attributesFileName() });
}

void HubDataset::moveToThread(QThread *thread)
{
    m_yIndexFile->moveToThread(thread);
}

GeoPointFile *HubDataset::sourcesFile() const
{
    return m_sourcesFile;
}

GeoPointFile *HubDataset::receiversFile() const
{
    return m_receiversFile;
}

GeoPointFile *HubDataset::cdpsFile() const
{
    return m_cdpsFile;
}

DatasetYIndexFile *HubDataset::yIndexFile() const
{
    return m_yIndexFile;
}

AttributesFile *HubDataset::attributesFile() const
{
    return m_attributesFile;
}
