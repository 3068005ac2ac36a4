/*
 * Exercises the hub wrappers against real files on disk: what open() creates, what stays open when
 * one file fails, what filesExist() looks at, and which file objects survive a reopen. The usual
 * path is to open a wrapper once so its files come into being, close it, spoil or move one file,
 * call the wrapper again and then ask each file object for its own state. Grid and dataset
 * wrappers also take word lists and record formats from shared stores reached through instance(),
 * so their helpers name the store's file in the project folder and open it before the wrapper is
 * opened.
 */
#include "hubfixture.h"

#include <attributesfile.h>
#include <datasetyindexfile.h>
#include <dbbinninggrid.h>
#include <dbdataset.h>
#include <dbsps.h>
#include <geobinaryfile.h>
#include <geometryattributesparameters.h>
#include <geopointfile.h>
#include <georelationfile.h>
#include <hubbasemap.h>
#include <hubbinninggrid.h>
#include <hubbody.h>
#include <hubdataset.h>
#include <hubline.h>
#include <hubproject.h>
#include <hubsps.h>
#include <hubsurvey.h>
#include <mvgeometryattributesmanager.h>
#include <ssattributesmanager.h>

#include <QFile>
#include <QImage>
#include <QRegExp>
#include <QSqlDatabase>

namespace {

class HubWrappers : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        project = createWithFolder(DBNameSpace::Project, QStringLiteral("P"));
        // A fatal failure in SetUp() makes gtest skip the test body, so the tests use project
        // without checking it.
        ASSERT_TRUE(project);
    }

    HubSps *createSps()
    {
        // The cast is unchecked and relies on the manager building a HubSps for this type. A null
        // result stays null through it, so a caller can still assert on the pointer.
        return static_cast<HubSps *>(
            createWithFolder(DBNameSpace::Sps, QStringLiteral("S"), project->objectId()));
    }

    // A grid under the project with the geometry-attributes store open on the project's file.
    HubBinningGrid *createGrid()
    {
        MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance(QString());
        geometry->setFileName(project->internalPath() + QStringLiteral("/P.gaf"));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(geometry->open());
        return static_cast<HubBinningGrid *>(
            createWithFolder(DBNameSpace::BinningGrid, QStringLiteral("G"), project->objectId()));
    }

    // Replaces the rose words of the store and keeps its other words, so an empty list leaves the
    // store with no rose word. A grid sees the change the next time it asks the store; its map of
    // files is not touched here.
    static void setRoseWords(const QStringList &names)
    {
        MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance(QString());
        GeometryAttributesParameters parameters =
            MVGeometryAttributesManager::nonRoseWordParameters(geometry->parameters()).clone();
        // Words created with 5 are those the grid keeps a cache file for. In the rebuild test
        // below, the word created with 1 gets none.
        for (const QString &name : names)
            parameters.append(GeometryAttributeWordParameters::create(name, 5, true));
        geometry->setParameters(parameters);
    }

    HubObject *project = nullptr;
};

// Asks the three files themselves, not the wrapper, so a file left open by a failed open() shows
// up even when the wrapper reports itself closed.
bool anyOpen(HubSps *sps)
{
    return sps->rFile()->isOpen() || sps->sFile()->isOpen() || sps->xFile()->isOpen();
}

bool anyOpen(HubBinningGrid *grid)
{
    bool open = grid->pointFile()->isOpen() || grid->attributesFile()->isOpen();
    // Iterating a QMap gives its values, here the file pointers. A grid without rose words has an
    // empty map and is judged by its two fixed files.
    for (GeoBinaryFile *file : grid->attributeFiles())
        open = open || file->isOpen();
    return open;
}

} // namespace

// Breaks each of the three files in turn, so that the failure falls on each of them once and the
// other two must not be left open.
TEST_F(HubWrappers, SpsOpensAllThreeOrNone)
{
    HubSps *sps = createSps();
    ASSERT_TRUE(sps);
    const auto *record = static_cast<const DBSps *>(sps->dbObject());
    const QStringList fileNames { record->rFileName(), record->sFileName(), record->xFileName() };
    ASSERT_TRUE(sps->open()) << "missing files are created empty";
    EXPECT_TRUE(sps->isOpen());
    sps->close();
    EXPECT_FALSE(anyOpen(sps));
    EXPECT_TRUE(sps->filesExist());

    for (const QString &broken : fileNames) {
        // Keeps the contents made by the good open, to be put back after the failure. The lambda's
        // QFile is closed when it returns, before the same path is overwritten.
        const QByteArray saved = [&] {
            QFile file(broken);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        writeForeignFile(broken);
        EXPECT_FALSE(sps->open()) << qPrintable(broken);
        EXPECT_FALSE(anyOpen(sps)) << qPrintable(broken);
        EXPECT_FALSE(sps->isOpen());
        writeFile(broken, saved);

        // The file is valid again at this point, so only its absence can turn filesExist() false.
        // It is moved back before the next file is broken; otherwise two files would be bad at
        // once.
        QFile::rename(broken, broken + QStringLiteral(".away"));
        EXPECT_FALSE(sps->filesExist()) << qPrintable(broken);
        QFile::rename(broken + QStringLiteral(".away"), broken);
    }
    // Succeeds only if the failed attempts left the wrapper and its files fit for use.
    EXPECT_TRUE(sps->open());
}

// For a basemap, open() and isOpen() answer different questions: the result tells whether the
// image loaded, while the flag turns true even after a failed load and falls only with close().
TEST_F(HubWrappers, BasemapKeepsItsOpenFlagWhenTheImageCannotLoad)
{
    HubObject *object =
        createWithFolder(DBNameSpace::Basemap, QStringLiteral("B"), project->objectId());
    auto *basemap = static_cast<HubBasemap *>(object);
    const QString image = basemap->internalPath() + QStringLiteral("/B");
    EXPECT_FALSE(basemap->filesExist());
    EXPECT_FALSE(basemap->open());
    EXPECT_TRUE(basemap->isOpen());
    EXPECT_TRUE(basemap->pixmap().isNull());
    basemap->close();
    EXPECT_FALSE(basemap->isOpen());

    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The format is passed by name because Qt would otherwise derive it from the file's suffix,
    // and this path has none.
    ASSERT_TRUE(picture.save(image, "PNG")) << "no extension: the format comes from the contents";
    EXPECT_TRUE(basemap->filesExist());
    EXPECT_TRUE(basemap->open());
    EXPECT_EQ(basemap->pixmap().size(), QSize(4, 3));

    // The basemap is still open here, so this also shows that another open() reads the file again
    // instead of returning early.
    writeFile(image, "garbage");
    EXPECT_FALSE(basemap->open());
    EXPECT_EQ(basemap->pixmap().size(), QSize(4, 3)) << "the image of the last good load stays";
}

// No store is opened in this test, so the two files come only from the writes below. One of them
// alone is not enough.
TEST_F(HubWrappers, ProjectFilesAreItsTwoDatabases)
{
    const QString folder = project->internalPath();
    EXPECT_FALSE(project->filesExist());
    writeFile(folder + QStringLiteral("/P.att"));
    EXPECT_FALSE(project->filesExist());
    writeFile(folder + QStringLiteral("/P.gaf"));
    EXPECT_TRUE(project->filesExist());
}

TEST_F(HubWrappers, BodiesAndWindowsOnlyKeepAFlag)
{
    auto *body = static_cast<HubBody *>(create(DBNameSpace::Body, QStringLiteral("T")));
    HubObject *window = create(DBNameSpace::Window, QStringLiteral("W"), project->objectId());
    // The cast gives both list elements the same type, without which the braced list could not be
    // deduced.
    for (HubObject *object : { static_cast<HubObject *>(body), window }) {
        EXPECT_TRUE(object->filesExist());
        EXPECT_FALSE(object->isOpen());
        EXPECT_TRUE(object->open());
        EXPECT_TRUE(object->isOpen());
        object->close();
        EXPECT_FALSE(object->isOpen());
    }
    // The values are read back after updateObject(), so they must come through the manager's
    // update unchanged.
    body->setDataType(DBNameSpace::KeysTemplateBody);
    body->setData(QStringLiteral("FFID,CHAN"));
    ASSERT_TRUE(manager->updateObject(body->objectId()));
    EXPECT_EQ(body->dataType(), DBNameSpace::KeysTemplateBody);
    EXPECT_EQ(body->data(), QStringLiteral("FFID,CHAN"));
}

TEST_F(HubWrappers, GridWithoutRoseWordsOpensTwoFiles)
{
    HubBinningGrid *grid = createGrid();
    setRoseWords({});
    ASSERT_TRUE(grid->open());
    EXPECT_TRUE(grid->isOpen());
    EXPECT_TRUE(grid->attributeFiles().isEmpty());
    EXPECT_EQ(grid->attributesFile()->format(),
              MVGeometryAttributesManager::instance(QString())->format());
    // An unknown word gives null. Indexing a non-const QMap would insert an empty entry for it,
    // which the next check rules out.
    EXPECT_EQ(grid->attributeFile(QStringLiteral("none")), nullptr);
    EXPECT_TRUE(grid->attributeFiles().isEmpty()) << "a lookup adds no entry";
}

TEST_F(HubWrappers, GridOpensAllItsFilesOrNone)
{
    HubBinningGrid *grid = createGrid();
    setRoseWords({ QStringLiteral("RoseA"), QStringLiteral("RoseB") });
    ASSERT_TRUE(grid->open());
    // QMap returns its keys sorted, so the expected order does not depend on the order in which
    // the words were added.
    EXPECT_EQ(grid->attributeFiles().keys(), (QStringList { "RoseA", "RoseB" }));
    EXPECT_EQ(grid->attributeFile(QStringLiteral("RoseA"))->format(),
              GeometryAttributesNameSpace::cacheFormat());
    grid->close();
    EXPECT_FALSE(anyOpen(grid));
    EXPECT_EQ(grid->attributeFiles().size(), 2) << "closing keeps the entries";
    EXPECT_TRUE(grid->filesExist());

    const auto *record = static_cast<const DBBinningGrid *>(grid->dbObject());
    // databaseFile picks how the open is made to fail: foreign contents in place of the database,
    // or a folder at the path of the other files.
    const struct
    {
        QString file;
        bool databaseFile;
    } cases[] = { { record->pointFileName(), true },
                  { record->attributesFileName(), false },
                  { record->cacheFileName(QStringLiteral("RoseB")), false } };
    for (const auto &c : cases) {
        // The good file is moved aside, not deleted, so that filesExist() meets a gap and the last
        // open() can use the original again.
        const QString aside = c.file + QStringLiteral(".away");
        ASSERT_TRUE(QFile::rename(c.file, aside));
        EXPECT_FALSE(grid->filesExist()) << qPrintable(c.file);
        if (c.databaseFile)
            writeForeignFile(c.file);
        else
            blockWithFolder(c.file);
        EXPECT_FALSE(grid->open()) << qPrintable(c.file);
        EXPECT_FALSE(anyOpen(grid)) << qPrintable(c.file);
        EXPECT_FALSE(grid->isOpen());
        // The substitute has to go first, since QFile::rename() does not overwrite an existing
        // target.
        if (c.databaseFile)
            QFile::remove(c.file);
        else
            QDir(c.file).removeRecursively();
        ASSERT_TRUE(QFile::rename(aside, c.file));
    }
    EXPECT_TRUE(grid->open());
}

TEST_F(HubWrappers, GridFilesExistFollowsTheStoreNotTheMap)
{
    HubBinningGrid *grid = createGrid();
    setRoseWords({ QStringLiteral("RoseA") });
    ASSERT_TRUE(grid->open());
    grid->close();
    EXPECT_TRUE(grid->filesExist());
    // The grid is not reopened after this, so its map still holds RoseA alone. The answer turns
    // false because Later is in the store's list and has no cache file yet.
    setRoseWords({ QStringLiteral("RoseA"), QStringLiteral("Later") });
    EXPECT_FALSE(grid->filesExist());
}

// The maps compare by pointer, so equality means the very same file objects. Code that holds a
// file pointer may keep it across close() and open().
TEST_F(HubWrappers, GridReopenKeepsItsFileObjects)
{
    HubBinningGrid *grid = createGrid();
    setRoseWords({ QStringLiteral("RoseA") });
    ASSERT_TRUE(grid->open());
    const QMap<QString, GeoBinaryFile *> before = grid->attributeFiles();
    grid->close();
    ASSERT_TRUE(grid->open());
    ASSERT_TRUE(grid->open()) << "opening an open grid again";
    EXPECT_EQ(grid->attributeFiles(), before);
    EXPECT_TRUE(before.value(QStringLiteral("RoseA"))->isOpen());
}

// A rebuild matches words by name: Keep retains its file object, Drop leaves the map, Fresh gets a
// new file that is opened at once because the grid is open, and Fold gets no entry.
TEST_F(HubWrappers, GridRebuildDropsOldWordsAndOpensNewOnes)
{
    HubBinningGrid *grid = createGrid();
    setRoseWords({ QStringLiteral("Keep"), QStringLiteral("Drop") });
    ASSERT_TRUE(grid->open());
    GeoBinaryFile *kept = grid->attributeFile(QStringLiteral("Keep"));

    // This list goes to the grid directly and not into the store, so the test disposes of its
    // words itself at the end.
    GeometryAttributesParameters changed;
    changed.append(GeometryAttributeWordParameters::create(QStringLiteral("Keep"), 5, true));
    changed.append(GeometryAttributeWordParameters::create(QStringLiteral("Fresh"), 5, true));
    changed.append(GeometryAttributeWordParameters::create(QStringLiteral("Fold"), 1, true));
    grid->rebuildAttributeFiles(changed);

    EXPECT_EQ(grid->attributeFiles().keys(), (QStringList { "Fresh", "Keep" }));
    EXPECT_EQ(grid->attributeFile(QStringLiteral("Keep")), kept);
    ASSERT_NE(grid->attributeFile(QStringLiteral("Fresh")), nullptr);
    EXPECT_TRUE(grid->attributeFile(QStringLiteral("Fresh"))->isOpen());
    EXPECT_TRUE(grid->isOpen());

    // A new word whose cache cannot open stays in the map, closed.
    const auto *record = static_cast<const DBBinningGrid *>(grid->dbObject());
    // The folder occupies the path where the cache file would be created. One closed cache is then
    // enough for the whole grid to report itself closed.
    blockWithFolder(record->cacheFileName(QStringLiteral("Stuck")));
    changed.append(GeometryAttributeWordParameters::create(QStringLiteral("Stuck"), 5, true));
    grid->rebuildAttributeFiles(changed);
    ASSERT_NE(grid->attributeFile(QStringLiteral("Stuck")), nullptr);
    EXPECT_FALSE(grid->isOpen());
    changed.deleteAll();
}

namespace {

class HubDatasetWrapper : public HubWrappers
{
protected:
    void SetUp() override
    {
        // The project must exist before the next lines, which build the store's file name from its
        // folder.
        HubWrappers::SetUp();
        SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        attributes->setFileName(project->internalPath() + QStringLiteral("/P.att"));
        ASSERT_TRUE(attributes->open()) << qPrintable(attributes->lastError());
    }

    HubDataset *createDataset()
    {
        return static_cast<HubDataset *>(
            createWithFolder(DBNameSpace::Line, QStringLiteral("L"), project->objectId()));
    }

    // Spelled out from the store's parts: the keys, then the geophysical words that are no key.
    static QStringList storeRecordNames()
    {
        // Asks instance() on each call, so after the store has been deleted the names are those of
        // its successor.
        const SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        return (attributes->keysFormat()
                + attributes->attributeWords(
                    attributes->tableFormat(AttributesNameSpace::GeophysicalFormat)))
            .names();
    }

    // Closes first so that open() sets up the attribute file anew from the format the store has
    // now.
    static QStringList reopenedRecordNames(HubDataset *dataset)
    {
        dataset->close();
        EXPECT_TRUE(dataset->open());
        return dataset->attributesFile()->attributesFormat().names();
    }

    // Inside this fixture the member hides the free anyOpen() functions above.
    static bool anyOpen(HubDataset *dataset)
    {
        return dataset->sourcesFile()->isOpen() || dataset->receiversFile()->isOpen()
            || dataset->cdpsFile()->isOpen() || dataset->attributesFile()->isOpen();
    }
};

} // namespace

// The index file must know its dataset's id as soon as the wrapper is built, with no open()
// before. The casts check that Line and Survey records get their own wrapper classes.
TEST_F(HubDatasetWrapper, TraceReaderCarriesTheIdBeforeOpen)
{
    HubDataset *dataset = createDataset();
    ASSERT_NE(dynamic_cast<HubLine *>(dataset), nullptr);
    EXPECT_EQ(dataset->yIndexFile()->datasetId(), dataset->objectId());
    EXPECT_FALSE(dataset->isOpen());
    HubObject *survey = create(DBNameSpace::Survey, QStringLiteral("V"), project->objectId());
    EXPECT_NE(dynamic_cast<HubSurvey *>(survey), nullptr);
}

TEST_F(HubDatasetWrapper, OpensTheAttributeFileInTheStoresRecordFormat)
{
    HubDataset *dataset = createDataset();
    ASSERT_TRUE(dataset->open());
    EXPECT_TRUE(dataset->isOpen());
    const QStringList expected = storeRecordNames();
    // Without this check, two empty lists would pass the comparison that follows.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(dataset->attributesFile()->attributesFormat().names(), expected);
    dataset->close();
    EXPECT_FALSE(anyOpen(dataset));
    dataset->close();
    EXPECT_FALSE(dataset->isOpen()) << "closing a closed dataset";
}

TEST_F(HubDatasetWrapper, ReopenedAttributeFileTakesTheStoresNewKeys)
{
    HubDataset *dataset = createDataset();
    ASSERT_TRUE(dataset->open());
    const QStringList before = dataset->attributesFile()->attributesFormat().names();
    // The keys change while the dataset is open. Keys come first in a record, so after the reopen
    // Shot and Cable must be its first two names.
    SSKeysFormat keys;
    keys << AttributeWord(QStringLiteral("Shot"), 1) << AttributeWord(QStringLiteral("Cable"), 1);
    ASSERT_TRUE(SSAttributesManager::instance(QString())->setKeysFormat(keys));

    const QStringList after = reopenedRecordNames(dataset);
    EXPECT_EQ(after, storeRecordNames());
    EXPECT_EQ(after.mid(0, 2), (QStringList { "Shot", "Cable" }));
    EXPECT_NE(after, before);
}

TEST_F(HubDatasetWrapper, WithoutAStoreTheAttributeFileTakesAFreshStoresFormat)
{
    HubDataset *dataset = createDataset();
    ASSERT_TRUE(dataset->open());
    // The format has to start out non-empty, or the empty one found later would prove nothing.
    ASSERT_FALSE(dataset->attributesFile()->attributesFormat().isEmpty());
    SSAttributesManager::instance(QString())->close(false);
    SSAttributesManager::deleteInstance();

    // The gone store's format is not kept: the file takes what a fresh store gives.
    const QStringList without = reopenedRecordNames(dataset);
    EXPECT_TRUE(without.isEmpty());
    EXPECT_EQ(without, storeRecordNames()) << "a fresh store's format";
    // By now storeRecordNames() has called instance(), so a store object exists again, and another
    // reopen must still agree with it.
    EXPECT_EQ(reopenedRecordNames(dataset), storeRecordNames());
}

TEST_F(HubDatasetWrapper, OpenDatasetHoldsNoPointFileConnectionUntilUsed)
{
    // Connection names are shared by the whole process, so the test compares with the count taken
    // at the start instead of expecting zero.
    const auto geoConnections = [] {
        return QSqlDatabase::connectionNames().filter(QRegExp(QStringLiteral("^geo:"))).size();
    };
    const int before = geoConnections();
    HubDataset *dataset = createDataset();
    ASSERT_TRUE(dataset->open());
    EXPECT_EQ(geoConnections(), before);
    EXPECT_TRUE(dataset->isOpen());
    // Counting the points is a use of the receivers file. It brings back one connection, and the
    // other two point files stay without.
    EXPECT_EQ(dataset->receiversFile()->count(), 0);
    EXPECT_EQ(geoConnections(), before + 1) << "a use opens the connection again";
    dataset->close();
    EXPECT_EQ(geoConnections(), before);
}

// Same scheme as the grid test, with three database files and one plain attribute file. The first
// open() creates the files that are later moved aside.
TEST_F(HubDatasetWrapper, OpensAllFourFilesOrNone)
{
    HubDataset *dataset = createDataset();
    ASSERT_TRUE(dataset->open());
    dataset->close();
    EXPECT_TRUE(dataset->filesExist());
    const auto *record = static_cast<const DBDataset *>(dataset->dbObject());
    const struct
    {
        QString file;
        bool databaseFile;
    } cases[] = { { record->sourcesFileName(), true },
                  { record->receiversFileName(), true },
                  { record->cdpsFileName(), true },
                  { record->attributesFileName(), false } };
    for (const auto &c : cases) {
        const QString aside = c.file + QStringLiteral(".away");
        ASSERT_TRUE(QFile::rename(c.file, aside));
        EXPECT_FALSE(dataset->filesExist()) << qPrintable(c.file);
        if (c.databaseFile)
            writeForeignFile(c.file);
        else
            blockWithFolder(c.file);
        EXPECT_FALSE(dataset->open()) << qPrintable(c.file);
        EXPECT_FALSE(anyOpen(dataset)) << qPrintable(c.file);
        if (c.databaseFile)
            QFile::remove(c.file);
        else
            QDir(c.file).removeRecursively();
        ASSERT_TRUE(QFile::rename(aside, c.file));
    }
    EXPECT_TRUE(dataset->open());
}
