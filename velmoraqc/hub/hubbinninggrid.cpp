/*
 * Manages a grid's two fixed files together with a map of cache files keyed by rose word. The file
 * objects are created apart from being opened, so pointers handed out survive close() and a later
 * open(). open() only adds words to the map; rebuildAttributeFiles() also removes them, and with
 * them their file objects. Names come from the database object, words and the attributes format
 * from the geometry-attributes manager.
 */
#include "hubbinninggrid.h"

#include "hubfilesteps_p.h"

#include <dbbinninggrid.h>
#include <geobinaryfile.h>
#include <geometryattributesparameters.h>
#include <geopointfile.h>
#include <mvgeometryattributesmanager.h>

#include <QStringList>

namespace {

// The cast is unchecked: it relies on the wrapper having been made for the id of a binning grid.
const DBBinningGrid *grid(const HubObject *object)
{
    return static_cast<const DBBinningGrid *>(object->dbObject());
}

MVGeometryAttributesManager *geometryAttributes()
{
    return MVGeometryAttributesManager::instance(QString());
}

} // namespace

HubBinningGrid::HubBinningGrid(HubObjectManager *manager, int id)
    : HubObject(manager, id)
    , m_pointFile(new GeoPointFile)
    , m_attributesFile(new GeoBinaryFile)
{ }

HubBinningGrid::~HubBinningGrid()
{
    delete m_pointFile;
    delete m_attributesFile;
    qDeleteAll(m_attributeFiles);
}

bool HubBinningGrid::open()
{
    // A word already in the map keeps its file object: copies of the map handed out earlier
    // may still point to it.
    for (const QString &word : roseWordNames(geometryAttributes()->parameters())) {
        if (!m_attributeFiles.contains(word))
            m_attributeFiles.insert(word, new GeoBinaryFile);
    }
    QVector<HubFileStep> steps { hubFileStep(m_pointFile, grid(this)->pointFileName()),
                                 hubFileStep(m_attributesFile, grid(this)->attributesFileName(),
                                             geometryAttributes()->format()) };
    const GeoFormat cacheFormat = GeometryAttributesNameSpace::cacheFormat();
    // Goes through the whole map, so entries from earlier calls are opened again along with the
    // new ones.
    for (auto it = m_attributeFiles.cbegin(); it != m_attributeFiles.cend(); ++it)
        steps.append(hubFileStep(it.value(), cacheFileName(it.key()), cacheFormat));
    return hubOpenAll(steps);
}

bool HubBinningGrid::isOpen()
{
    // One closed cache file is enough to make the whole grid count as not open.
    for (const GeoBinaryFile *file : qAsConst(m_attributeFiles)) {
        if (!file->isOpen())
            return false;
    }
    return m_pointFile->isOpen() && m_attributesFile->isOpen();
}

void HubBinningGrid::close()
{
    m_pointFile->close();
    m_attributesFile->close();
    for (GeoBinaryFile *file : qAsConst(m_attributeFiles))
        file->close();
}

QString HubBinningGrid::missingFile()
{
    QStringList fileNames { grid(this)->pointFileName(), grid(this)->attributesFileName() };
    // Takes the words from the current parameters, not from the map, so it also works before the
    // first open().
    for (const QString &word : roseWordNames(geometryAttributes()->parameters()))
        fileNames.append(cacheFileName(word));
    return hubMissingFile(fileNames);
}

GeoPointFile *HubBinningGrid::pointFile() const
{
    return m_pointFile;
}

GeoBinaryFile *HubBinningGrid::attributesFile() const
{
    return m_attributesFile;
}

GeoBinaryFile *HubBinningGrid::attributeFile(const QString &name) const
{
    return m_attributeFiles.value(name, nullptr);
}

QMap<QString, GeoBinaryFile *> HubBinningGrid::attributeFiles() const
{
    return m_attributeFiles;
}

// With A and B in the map and rose words B and C in the new set, A is closed and deleted, B keeps
// its file object untouched and C gets a new one. Pointers to A's file taken earlier are invalid
// afterwards.
void HubBinningGrid::rebuildAttributeFiles(const GeometryAttributesParameters &parameters)
{
    for (auto it = m_attributeFiles.begin(); it != m_attributeFiles.end();) {
        if (parameters.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->close();
        delete it.value();
        // erase() returns the next entry, which is why the loop advances by itself only for words
        // that are kept.
        it = m_attributeFiles.erase(it);
    }
    const GeoFormat cacheFormat = GeometryAttributesNameSpace::cacheFormat();
    for (const QString &word : roseWordNames(parameters)) {
        if (m_attributeFiles.contains(word))
            continue;
        auto *file = new GeoBinaryFile;
        // A file that cannot open stays in the map closed, so that isOpen() tells.
        hubFileStep(file, cacheFileName(word), cacheFormat).open();
        m_attributeFiles.insert(word, file);
    }
}

QString HubBinningGrid::cacheFileName(const QString &word) const
{
    return grid(this)->cacheFileName(word);
}

QStringList HubBinningGrid::roseWordNames(const GeometryAttributesParameters &parameters)
{
    QStringList names;
    for (const GeometryAttributeWordParameters *word :
         MVGeometryAttributesManager::roseWordParameters(parameters))
        names.append(word->name());
    return names;
}
