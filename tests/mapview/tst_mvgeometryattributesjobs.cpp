// The geometry-attribute cleaner and rebuilder over real binning grids of a project: values
// follow their words, failures are reported and a failed rebuild changes nothing.

#include "hubfixture.h"
#include "mapviewfakes.h"

#include <dbbinninggrid.h>
#include <exemessage.h>
#include <exesignalrequester.h>
#include <geobinaryfile.h>
#include <geometryattributesparameters.h>
#include <geometryattributespoint.h>
#include <geopointfile.h>
#include <graphicslayer.h>
#include <hubbinninggrid.h>
#include <mvbinninggridfiles.h>
#include <mvgeometryattributescleaner.h>
#include <mvgeometryattributesmanager.h>
#include <mvgeometryattributesrebuilder.h>
#include <mvobject.h>
#include <mvobjectmanager.h>
#include <ssjobrunner.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProgressDialog>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The value expected of a word that the old format lacked and of a word the cleaner has blanked.
const double Missing = -1e6;
// The border between the two bands addGrid() writes: the finest covers factors 0 to Band and the
// coarse one starts at Band, so 2 * Band asks for the coarse copy.
const double Band = 35.35533905932738;

// A binning grid's layer that reads the project grid's own files.
class GridLayer : public GraphicsLayer, public MVBinningGridFiles
{
public:
    // Keeps a plain pointer that it does not delete, so the grid has to stay alive for as long as
    // the layer's files are asked for. They are fetched from the grid on each call, so files
    // replaced by a rebuild are seen without a new layer.
    explicit GridLayer(HubBinningGrid *grid) : m_grid(grid) { }

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }
    GeoPointFile *pointFile() const override { return m_grid->pointFile(); }
    GeoBinaryFile *attributesFile() const override { return m_grid->attributesFile(); }
    GeoBinaryFile *cacheFile(const QString &word) const override
    {
        return m_grid->attributeFile(word);
    }
    // Reports that no editing is going on, whatever setEditing() is given.
    bool isEditing() const override { return false; }
    void setEditing(bool) override { }

private:
    HubBinningGrid *m_grid;
};

class GridObject : public MVObject
{
public:
    // Takes the grid twice over: its id as the parent id, and the pointer for the layer through
    // which the map object's files are reached.
    GridObject(int id, int parentId, HubBinningGrid *grid)
        : MVObject(id, parentId)
    {
        setLayer(new GridLayer(grid));
    }
    // Has to be the type under which the fixture registers its factory, as the tests look the
    // objects up by it.
    MVNameSpace::ObjectType type() const override
    {
        return MVNameSpace::GeometryAttributesObject;
    }
};

// Records what a job reports.
class Requester : public ExeSignalRequester
{
public:
    void setProgress(int percent) override { progress << percent; }
    void setIntermediateProgress(int) override { }
    void setText(const QString &text) override { texts << text; }
    // Drops the second argument, so both overloads end in the same lists.
    void setMessage(const ExeMessage &message, const QString &) override { setMessage(message); }
    // Whatever is not of type Error counts as a warning, so an empty error list does not mean that
    // the job was silent.
    void setMessage(const ExeMessage &message) override
    {
        (message.type() == ExeMessage::Error ? errors : warnings) << message.message();
    }
    void finish() override { finished = true; }

    // The lists grow over all jobs run with the same requester, so a test that runs several in a
    // loop sees the messages of the earlier ones too.
    QList<int> progress;
    QStringList texts;
    QStringList errors;
    QStringList warnings;
    bool finished = false;
};

// Keeps the order of the parameters.
QStringList names(const GeometryAttributesParameters &parameters)
{
    QStringList result;
    for (const GeometryAttributeWordParameters *word : parameters)
        result << word->name();
    return result;
}

// The order matters: a rose's position in this list is the index of its cache run in a grid's
// points.
QStringList roseNames(const GeometryAttributesParameters &parameters)
{
    return names(MVGeometryAttributesManager::roseWordParameters(parameters));
}

// Bin k's value of a word, as the fixture writes it: word w of the format holds 1000 w + k.
double value(int word, int k)
{
    // For example, bin 2 of word 3 holds 3002. A value taken from the wrong word is off by
    // thousands and one from the wrong bin by units, so a failed comparison tells which of the two
    // was mixed up.
    return 1000.0 * word + k;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Sets up a project whose word store and map objects resemble the application's, then lets each
// test write grids with addGrid(), run a job and read the files back. Every number written encodes
// its word or rose and its bin, so expectBins() can tell from a value alone where it came from.
// The jobs are not handed the grids: they have to find them through the map objects that addGrid()
// creates.
class MVGeometryAttributesJobsTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        project = createWithFolder(DBNameSpace::Project, QStringLiteral("P"));
        ASSERT_TRUE(project);
        MVGeometryAttributesManager *store = MVGeometryAttributesManager::instance();
        // The store's file lies in the project's own folder, so the project has to be created
        // first.
        store->setFileName(project->internalPath() + QStringLiteral("/P.gaf"));
        ASSERT_TRUE(store->open());
        // The standard words and a second rose word.
        GeoFormat format = GeometryAttributesNameSpace::standartFormat();
        // Appended last to the format and to the parameters alike, which makes Far the rose with
        // index 1, after OffsetRose. With two roses a job that mixes up the cache runs shows it.
        format.append(GeoWord(QStringLiteral("Far"), QStringLiteral("Far rose"),
                              GeometryAttributesNameSpace::dataCoding(
                                  GeometryAttributesNameSpace::OffsetRoseWord)));
        GeometryAttributesParameters parameters = GeometryAttributesParameters::standartParameters();
        parameters.append(GeometryAttributeWordParameters::create(
            QStringLiteral("Far"), GeometryAttributesNameSpace::OffsetRoseWord, true));
        store->setFormat(format);
        store->setParameters(parameters);
        // Registering returns the factory in use until now, which TearDown() puts back. The lambda
        // captures the fixture, so it must not stay registered once the test is over.
        previous = MVObjectManager::registerObjectType(
            MVNameSpace::GeometryAttributesObject,
            [this](int id, int parentId, MVObjectSettings *) -> MVObject * {
                // The cast is unchecked: the parent id has to be that of a binning grid, as
                // addGrid() passes it.
                return new GridObject(id, parentId,
                                      static_cast<HubBinningGrid *>(manager->object(parentId)));
            });
        objects = MVObjectManager::create(&window);
    }

    void TearDown() override
    {
        // Done before the base class tears down, since the registered factory reaches into this
        // fixture.
        MVObjectManager::registerObjectType(MVNameSpace::GeometryAttributesObject, previous);
        HubFixture::TearDown();
    }

    // Returns a copy, so a format taken before a job can still be compared after the store has
    // changed.
    static GeoFormat storeFormat() { return MVGeometryAttributesManager::instance()->format(); }
    // The list holds pointers to the word parameters, so tests that edit it work on a clone() and
    // leave the store's words alone.
    static GeometryAttributesParameters storeParameters()
    {
        return MVGeometryAttributesManager::instance()->parameters();
    }

    // A grid on the map with `bins` bins calculated under the store's words: every word's value
    // by value(), rose r of bin k two records (offset 100 r + k at 5 and 65 degrees).
    HubBinningGrid *addGrid(int bins)
    {
        // Names count up from G1, and the failure tests look for 'G2' in the message to recognise
        // the second grid.
        auto *grid = static_cast<HubBinningGrid *>(createWithFolder(
            DBNameSpace::BinningGrid, QStringLiteral("G%1").arg(++made),
            project->objectId()));
        EXPECT_TRUE(grid && grid->open());
        const GeoFormat format = storeFormat();
        const QStringList roses = roseNames(storeParameters());
        GeoBinaryFile *attributes = grid->attributesFile();
        QList<GeoPoint> points;
        for (int k = 0; k < bins; ++k) {
            QVector<QVariant> record;
            for (int w = 0; w < format.size(); ++w)
                record << value(w, k);
            // Records go in by bin number, so bin k starts at k record sizes; expectBins() relies
            // on this placement.
            EXPECT_EQ(attributes->add(record), qint64(k) * attributes->recordSize());
            GeometryAttributesPoint point;
            // Four bins to a row, 25 units apart: bin 5 is in column 1 of row 1, at (500025.125,
            // 7000025.5). binOf() reverses this, so the two have to change together.
            point.setCoordinate(QPointF(500000.125 + 25.0 * (k % 4), 7000000.5 + 25.0 * (k / 4)));
            point.setAttributesFileOffset(qint64(k) * attributes->recordSize());
            point.setCacheFilesCount(roses.size());
            for (int r = 0; r < roses.size(); ++r) {
                GeoBinaryFile *cache = grid->attributeFile(roses.at(r));
                // Taken before the run's records are added, when the end of the file is where they
                // will start. For bin 2 the file holds 4 records, so its run starts at 4 record
                // sizes.
                point.setCacheFileOffset(r, cache->count() * cache->recordSize());
                point.setCacheFileCount(r, 2);
                // Bin 3 of rose 1 gets the offset 103 in both records. Rose and bin can be told
                // apart while a grid has no more than 100 bins.
                cache->add({ 100.0 * r + k, 5 });
                cache->add({ 100.0 * r + k, 65 });
            }
            points << point;
        }
        GeoPointFile *file = grid->pointFile();
        // The points' format depends on the rose names, as each rose has its own run in a point,
        // so it is set before any point is added.
        EXPECT_TRUE(file->setFormat(GeometryAttributesPoint::format(roses)));
        // A coarse band with the first bin and the finest with all, as the calculator writes.
        const QRectF all(0, 0, 1e7, 1e7);
        file->beginTransaction();
        // With no bins mid() gives an empty list, so an empty grid goes through the same two calls
        // without a special case.
        EXPECT_TRUE(file->addPoints(points.mid(0, 1), all, Band, GeoPointFile::maximumFactor()));
        EXPECT_TRUE(file->addPoints(points, all, 0, Band));
        EXPECT_TRUE(file->endTransaction());
        // The grid's id as the parent id lets the registered factory find the grid again and give
        // the new map object its files.
        objects->createObject(MVNameSpace::GeometryAttributesObject, grid->objectId());
        grids << grid;
        return grid;
    }

    // The bin number of a point, from its coordinate.
    static int binOf(const GeoPoint &point)
    {
        const QPointF c = point.coordinate();
        // The inverse of the placement in addGrid(): bin 5 is 25 units off in x and in y, which
        // gives 1 + 4 = 5. Rounding absorbs small errors of the division and of stored
        // coordinates.
        return int(std::lround((c.x() - 500000.125) / 25.0 + 4 * (c.y() - 7000000.5) / 25.0));
    }

    // Every copy of every bin (table Point and each band of table Bin) addresses its values:
    // the word's value as `expected` gives it, by the word's name in the attributes file.
    static void expectBins(HubBinningGrid *grid, int bins,
                           const std::function<double(const QString &, int)> &expected)
    {
        // The same bin is stored several times, and a job that updates one copy and forgets
        // another would leave offsets into the old layout. The factor 0.0 picks the finest band
        // and 2 * Band the coarse one, which holds just the first bin.
        const QList<QList<GeoPoint>> copies {
            grid->pointFile()->points(),
            grid->pointFile()->points(QRectF(0, 0, 1e7, 1e7), 0.0, true),
            grid->pointFile()->points(QRectF(0, 0, 1e7, 1e7), 2 * Band, true)
        };
        EXPECT_EQ(copies.at(0).size(), bins);
        EXPECT_EQ(copies.at(1).size(), bins);
        EXPECT_EQ(copies.at(2).size(), bins > 0 ? 1 : 0);
        GeoBinaryFile *attributes = grid->attributesFile();
        EXPECT_EQ(attributes->count(), bins);
        for (const QList<GeoPoint> &copy : copies) {
            for (const GeoPoint &point : copy) {
                const int k = binOf(point);
                const qint64 offset = GeometryAttributesPoint(point).attributesFileOffset();
                // The record size is that of the current format, so the offsets must have been
                // scaled if the record changed. Were it to grow from 40 to 48 bytes, bin 3 would
                // have to move from 120 to 144.
                EXPECT_EQ(offset, qint64(k) * attributes->recordSize());
                // Goes by the words now in the file, so words added by a rebuild are checked as
                // well.
                for (const GeoWord &word : attributes->format())
                    EXPECT_DOUBLE_EQ(attributes->value(offset, word.name()).toDouble(),
                                     expected(word.name(), k))
                        << qPrintable(word.name()) << " of bin " << k;
            }
        }
    }

    // The value a word held when the grid was written: by its position in the old format.
    static std::function<double(const QString &, int)> oldValues(const GeoFormat &old)
    {
        // Captures its own copy of the format, so the result stays valid after the store changes.
        // A word at position 2 of the old format is expected to hold 2004 in bin 4 wherever it
        // stands now, and a word the old format lacks is expected to be missing.
        return [old](const QString &name, int k) {
            return old.contains(name) ? value(old.index(name), k) : Missing;
        };
    }

    // The store's current words serve as the old ones, so the store must still describe the files
    // when this is called. The new words are given to the rebuilder alone; a test that wants them
    // in the store sets them itself.
    bool rebuild(const GeoFormat &format, const GeometryAttributesParameters &parameters)
    {
        MVGeometryAttributesRebuilder rebuilder;
        rebuilder.setOldFormat(storeFormat());
        rebuilder.setOldParameters(storeParameters());
        rebuilder.setNewFormat(format);
        rebuilder.setNewParameters(parameters);
        return rebuilder.execute(&requester);
    }

    HubObject *project = nullptr;
    MVFakes::FakeMapWindow window;
    MVObjectManager *objects = nullptr;
    MVObjectManager::ObjectFactory previous;
    // Plain pointers in the order of creation; loops that write new grids for each case clear the
    // list first.
    QList<HubBinningGrid *> grids;
    // Not reset between the cases of a test, so grids made later in a loop get fresh names.
    int made = 0;
    Requester requester;
};

// Runs each edit of the words on a filled and an empty grid, then compares formats, values, cache
// runs and the files on disk with what the old layout held.
TEST_F(MVGeometryAttributesJobsTest, RebuildingCarriesValuesByNameAndScalesEveryOffset)
{
    const GeoFormat old = storeFormat();
    // A clone of the test's own, as the store's parameters are replaced in each case. It is
    // released at the end of the test.
    GeometryAttributesParameters oldParameters = storeParameters().clone();
    const struct
    {
        const char *edit;
        std::function<void(GeoFormat &, GeometryAttributesParameters &)> apply;
    } cases[] = {
        { "add a word",
          [](GeoFormat &f, GeometryAttributesParameters &p) {
              f.append(GeoWord(QStringLiteral("AttrName1"), QStringLiteral("New"),
                               GeoNameSpace::DoubleCoding));
              p.append(GeometryAttributeWordParameters::create(
                  QStringLiteral("AttrName1"), GeometryAttributesNameSpace::OffsetSumWord, true));
          } },
        { "add a rose word in front",
          [](GeoFormat &f, GeometryAttributesParameters &p) {
              // Moves every old word one position on and every old rose to the next cache run, so
              // anything carried over by index instead of by name ends up in the wrong place.
              f.prepend(GeoWord(QStringLiteral("AttrName2"), QStringLiteral("Near"),
                                GeoNameSpace::Int32Coding));
              p.prepend(GeometryAttributeWordParameters::create(
                  QStringLiteral("AttrName2"), GeometryAttributesNameSpace::OffsetRoseWord, true));
          } },
        { "remove the first rose and a number word",
          [](GeoFormat &f, GeometryAttributesParameters &p) {
              for (const QString &name : { QStringLiteral("OffsetRose"), QStringLiteral("MaxOffset") }) {
                  // The position is looked up anew for each name, since removing the first word
                  // shifts those behind it. The format and the parameters must lose the same
                  // words.
                  f.remove(f.index(name));
                  // Taking a pointer out of the list does not delete what it points to, so this is
                  // done by hand.
                  delete p.takeAt(p.index(name));
              }
          } },
        { "reverse the order",
          [](GeoFormat &f, GeometryAttributesParameters &p) {
              // The words stay the same and just their places change, so all values and runs must
              // survive.
              std::reverse(f.begin(), f.end());
              std::reverse(p.begin(), p.end());
          } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        grids.clear();
        // Removing the previous case's map objects leaves the job with the two grids written
        // below.
        for (MVObject *object : objects->objects(MVNameSpace::GeometryAttributesObject))
            objects->removeObject(object->id());
        // The store has to describe the layout addGrid() is about to write, which the previous
        // case may have left different.
        MVGeometryAttributesManager::instance()->setFormat(old);
        MVGeometryAttributesManager::instance()->setParameters(oldParameters.clone());
        // Seven bins fill one row of four and part of the next; the empty grid has to change its
        // format although it has nothing to carry over.
        addGrid(7);
        addGrid(0);
        GeoFormat format = old;
        GeometryAttributesParameters parameters = storeParameters().clone();
        c.apply(format, parameters);
        const QStringList oldRoses = roseNames(oldParameters);
        const QStringList newRoses = roseNames(parameters);
        QList<QStringList> cacheFiles;
        for (HubBinningGrid *grid : qAsConst(grids)) {
            QStringList files;
            // The names are noted before the rebuild, because a removed rose can no longer be
            // looked up in the grid afterwards.
            for (const QString &rose : oldRoses)
                files << grid->attributeFile(rose)->fileName();
            cacheFiles << files;
        }

        ASSERT_TRUE(rebuild(format, parameters)) << qPrintable(requester.errors.join('\n'));
        EXPECT_TRUE(requester.errors.isEmpty());
        EXPECT_EQ(requester.progress.last(), 100);
        for (int g = 0; g < grids.size(); ++g) {
            HubBinningGrid *grid = grids.at(g);
            const int bins = g == 0 ? 7 : 0;
            EXPECT_EQ(grid->attributesFile()->format(), format);
            EXPECT_EQ(grid->pointFile()->format(), GeometryAttributesPoint::format(newRoses));
            expectBins(grid, bins, oldValues(old));
            // The keys of attributeFiles() come sorted by name, not in the order of the roses.
            QStringList sortedRoses = newRoses;
            sortedRoses.sort();
            EXPECT_EQ(grid->attributeFiles().keys(), sortedRoses);
            for (int r = 0; r < oldRoses.size(); ++r) {
                // Cuts both ways: the file of a kept rose must still exist under its old name, and
                // that of a removed one must not.
                EXPECT_EQ(QFile::exists(cacheFiles.at(g).at(r)), newRoses.contains(oldRoses.at(r)))
                    << "a removed rose's cache file goes";
            }
            for (const GeoPoint &p : grid->pointFile()->points(QRectF(0, 0, 1e7, 1e7), 0, true)) {
                const GeometryAttributesPoint point(p);
                for (int r = 0; r < newRoses.size(); ++r) {
                    const QString &rose = newRoses.at(r);
                    // The rose's place when the grid was written, which its offsets encode. For a
                    // new rose it is -1 and the run has to be empty, so no record is compared with
                    // it. After reversing, rose 0 is Far with o = 1, and bin 3 must read 103.
                    const int o = oldRoses.indexOf(rose);
                    EXPECT_EQ(point.cacheFileCount(r), o < 0 ? 0 : 2) << qPrintable(rose);
                    const auto run = grid->attributeFile(rose)->data(point.cacheFileOffset(r),
                                                                      point.cacheFileCount(r));
                    for (const QVector<QVariant> &record : run)
                        EXPECT_EQ(record.at(0).toDouble(), 100.0 * o + binOf(p));
                }
            }
            EXPECT_TRUE(QDir(QFileInfo(grid->pointFile()->fileName()).path())
                            .entryList({ QStringLiteral("*.new") })
                            .isEmpty());
        }
        // The edited clone belongs to the test, and rebuild() leaves it to the caller.
        parameters.deleteAll();
    }
    oldParameters.deleteAll();
}

// Puts the broken grid between two sound ones, so the failure has a grid before it and one after
// it. All three must come out unchanged, down to the bytes of their files.
TEST_F(MVGeometryAttributesJobsTest, AFailureHalfWayLeavesEveryGridAsItWas)
{
    for (int i = 0; i < 3; ++i)
        addGrid(5);
    // The second grid's finest band ends in an entry shorter than its format.
    {
        // The block ends the query's life before the grid is closed below, so that no statement is
        // left on its database.
        QSqlQuery query(*grids.at(1)->pointFile()->database());
        ASSERT_TRUE(query.exec(QStringLiteral(
            "UPDATE Bin SET BinData = BinData || ';1,2,3' WHERE CubeId = (SELECT MAX(CubeId) FROM Bin)")));
    }
    QList<QByteArray> before;
    QStringList files;
    for (HubBinningGrid *grid : qAsConst(grids)) {
        // Closed so that everything written is on disk and the list holds just the files of a grid
        // at rest, then opened again for the job.
        grid->close();
        QDirIterator it(QFileInfo(grid->pointFile()->fileName()).path(), QDir::Files);
        while (it.hasNext())
            files << it.next();
        ASSERT_TRUE(grid->open());
    }
    // Read in the order of the file list, so that before and files can be compared by index.
    for (const QString &file : qAsConst(files))
        before << bytes(file);
    GeoFormat format = storeFormat();
    format.append(GeoWord(QStringLiteral("AttrName1"), QStringLiteral("New"), GeoNameSpace::FloatCoding));
    GeometryAttributesParameters parameters = storeParameters().clone();
    // The new word is a rose, so the job has both a wider record to write and a further cache file
    // to create, and both have to be undone.
    parameters.append(GeometryAttributeWordParameters::create(
        QStringLiteral("AttrName1"), GeometryAttributesNameSpace::OffsetRoseWord, true));

    EXPECT_FALSE(rebuild(format, parameters));
    parameters.deleteAll();
    ASSERT_EQ(requester.errors.size(), 1);
    EXPECT_TRUE(requester.errors.first().contains(QStringLiteral("'G2'")))
        << qPrintable(requester.errors.first());
    for (HubBinningGrid *grid : qAsConst(grids)) {
        // The store still has the old format, which makes it the reference for what the files must
        // have kept.
        EXPECT_EQ(grid->attributesFile()->format(), storeFormat());
        EXPECT_EQ(grid->attributeFiles().size(), 2) << "no cache file for the new rose";
        // The broken grid is compared byte by byte below.
        if (grid != grids.at(1))
            expectBins(grid, 5, oldValues(storeFormat()));
        // Closed again before the files are listed and read, as was done for the first listing.
        grid->close();
    }
    QStringList after;
    for (HubBinningGrid *grid : qAsConst(grids)) {
        QDirIterator it(QFileInfo(grid->pointFile()->fileName()).path(), QDir::Files);
        while (it.hasNext())
            after << it.next();
    }
    // Comparing the whole lists catches a lost or renamed file as well as an extra one, and makes
    // the index loop below valid.
    EXPECT_EQ(after, files) << "no new file is left behind";
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(bytes(files.at(i)), before.at(i)) << qPrintable(files.at(i));
}

// The named words lose their values while records, offsets and all other words keep theirs. A rose
// has values in two places, the attributes file and its cache file, and both are checked.
TEST_F(MVGeometryAttributesJobsTest, CleaningBlanksTheNamedWordsInPlace)
{
    const GeoFormat format = storeFormat();
    const struct
    {
        const char *name;
        QStringList words;
    } cases[] = {
        { "fold", { QStringLiteral("Fold") } },
        { "rose", { QStringLiteral("Far") } },
        { "fold, offset and an unknown word",
          { QStringLiteral("Fold"), QStringLiteral("MinOffset"), QStringLiteral("Gone") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        grids.clear();
        for (MVObject *object : objects->objects(MVNameSpace::GeometryAttributesObject))
            objects->removeObject(object->id());
        addGrid(6);
        addGrid(3);
        MVGeometryAttributesCleaner cleaner;
        cleaner.setWordNames(c.words);
        ASSERT_TRUE(cleaner.execute(&requester)) << qPrintable(requester.errors.join('\n'));
        EXPECT_TRUE(requester.finished);
        for (int g = 0; g < grids.size(); ++g) {
            expectBins(grids.at(g), g == 0 ? 6 : 3, [&](const QString &name, int k) {
                // A cleaned word is missing in every bin; the others must read as they were
                // written, since cleaning leaves the format alone.
                return c.words.contains(name) ? Missing : oldValues(format)(name, k);
            });
            const QStringList roses = roseNames(storeParameters());
            for (int r = 0; r < roses.size(); ++r) {
                GeoBinaryFile *cache = grids.at(g)->attributeFile(roses.at(r));
                const auto records = cache->data(0, int(cache->count()));
                // Two records a bin: 12 for the grid of six bins and 6 for that of three. A
                // cleaner that dropped records would break the run offsets held in the points.
                EXPECT_EQ(records.size(), (g == 0 ? 6 : 3) * 2) << "records keep their places";
                for (int i = 0; i < records.size(); ++i) {
                    EXPECT_EQ(records.at(i).at(1).toInt(), i % 2 ? 65 : 5) << "angles stay";
                    // Records 2k and 2k + 1 belong to bin k, so the integer division i / 2 gives
                    // the bin: record 5 of rose 1 belongs to bin 2 and holds 102.
                    EXPECT_EQ(records.at(i).at(0).toDouble(),
                              c.words.contains(roses.at(r)) ? Missing : 100.0 * r + i / 2);
                }
            }
        }
    }
}

// An empty list of words is a success and not an error, and the attributes file keeps its bytes.
TEST_F(MVGeometryAttributesJobsTest, CleaningNothingLeavesTheFilesAsTheyWere)
{
    HubBinningGrid *grid = addGrid(4);
    const QString attributes = grid->attributesFile()->fileName();
    const QByteArray before = bytes(attributes);
    MVGeometryAttributesCleaner cleaner;
    cleaner.setWordNames({});
    EXPECT_TRUE(cleaner.execute(&requester));
    EXPECT_EQ(bytes(attributes), before);
}

TEST_F(MVGeometryAttributesJobsTest, CleaningRightAfterARebuildReadsTheNewLayout)
{
    const GeoFormat old = storeFormat();
    addGrid(5);
    GeoFormat format = old;
    // Put in front, the new word moves MinOffset one position on in the files, while the store's
    // format still gives its old position. A cleaner that took positions from the store would
    // blank the wrong word.
    format.prepend(GeoWord(QStringLiteral("AttrName1"), QStringLiteral("New"), GeoNameSpace::DoubleCoding));
    GeometryAttributesParameters parameters = storeParameters().clone();
    parameters.prepend(GeometryAttributeWordParameters::create(
        QStringLiteral("AttrName1"), GeometryAttributesNameSpace::MinimumOffsetWord, true));
    ASSERT_TRUE(rebuild(format, parameters));
    // As the map window does: the new words first, the new format only after the cleaner.
    MVGeometryAttributesManager::instance()->setParameters(parameters);
    MVGeometryAttributesCleaner cleaner;
    cleaner.setWordNames({ QStringLiteral("MinOffset") });
    ASSERT_TRUE(cleaner.execute(&requester));
    // AttrName1 is not in the old format, so oldValues() expects it to be missing here too.
    expectBins(grids.first(), 5, [&](const QString &name, int k) {
        return name == QLatin1String("MinOffset") ? Missing : oldValues(old)(name, k);
    });
}

// Unlike a failed rebuild, a failed cleaning keeps what it has done: the first grid stays cleaned
// when the second one fails.
TEST_F(MVGeometryAttributesJobsTest, ACleaningFailureIsReported)
{
    addGrid(3);
    HubBinningGrid *broken = addGrid(3);
    // With its attributes file closed, the second grid cannot be cleaned, while its map object is
    // still there for the job to find.
    broken->attributesFile()->close();
    MVGeometryAttributesCleaner cleaner;
    cleaner.setWordNames({ QStringLiteral("Fold") });
    EXPECT_FALSE(cleaner.execute(&requester));
    ASSERT_EQ(requester.errors.size(), 1);
    EXPECT_TRUE(requester.errors.first().contains(QStringLiteral("'G2'")));
    expectBins(grids.first(), 3, [&](const QString &name, int k) {
        return name == QLatin1String("Fold") ? Missing : oldValues(storeFormat())(name, k);
    });
}

// Runs the rebuilder through the job runner instead of calling execute() directly, then uses the
// grid's files from the test's own thread.
TEST_F(MVGeometryAttributesJobsTest, TheJobThreadHandsTheFilesOverToTheGuiThread)
{
    addGrid(4);
    GeoFormat format = storeFormat();
    format.append(GeoWord(QStringLiteral("AttrName1"), QStringLiteral("New"), GeoNameSpace::FloatCoding));
    GeometryAttributesParameters parameters = storeParameters().clone();
    parameters.append(GeometryAttributeWordParameters::create(
        QStringLiteral("AttrName1"), GeometryAttributesNameSpace::OffsetRoseWord, true));
    MVGeometryAttributesRebuilder rebuilder;
    rebuilder.setOldFormat(storeFormat());
    rebuilder.setOldParameters(storeParameters());
    rebuilder.setNewFormat(format);
    rebuilder.setNewParameters(parameters);
    SSJobRunner jobs;
    QStringList texts;
    // Connected before the job starts, so that no text is missed.
    QObject::connect(jobs.thread(), qOverload<const QString &>(&ExeExecutableThread::emitMessage),
                     [&texts](const QString &text) { texts << text; });
    ASSERT_TRUE(jobs.run(&rebuilder, new QProgressDialog)) << qPrintable(jobs.errors().join('\n'));
    // The object's type name is taken from the map object and not spelt out, so the check does not
    // depend on its wording.
    EXPECT_EQ(texts.last(),
              QStringLiteral("Geometry attributes (for %1 'G1') rebuilding is in progress (step "
                             "4/4)...")
                  .arg(objects->firstObject(MVNameSpace::GeometryAttributesObject)
                           ->typeName(RussianNameSpace::Nominative, 1)
                           .toLower()));
    // The new rose's file has to be known to the grid before the next line may follow the pointer.
    ASSERT_TRUE(grids.first()->attributeFile(QStringLiteral("AttrName1")));
    EXPECT_TRUE(grids.first()->attributeFile(QStringLiteral("AttrName1"))->isOpen());
    // Qt allows a database connection to be used only in the thread that created it, so reading
    // the points here needs a point file that works in this thread after the job has rewritten it.
    expectBins(grids.first(), 4, oldValues(storeFormat()));
    parameters.deleteAll();
}
