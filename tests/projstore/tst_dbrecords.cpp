/*
 * Fills records of the object types with values that are hard to store and checks that they
 * survive URL text, the database and copying between records. Further tests pin exact output: URL
 * strings, file paths, error messages and the HTML shown as object information. Records come from
 * the manager when a stored row is needed, and from Bare, built on an id alone, when the object is
 * to be examined by itself. Comparisons mostly go through the list of URL items, leaving out those
 * that may rightly differ. Tests of formatted numbers set the default locale first and put it back
 * afterwards.
 */
#include "bare.h"
#include "storefixture.h"

#include <dbbasemap.h>
#include <dbbinninggrid.h>
#include <dbbody.h>
#include <dbdataset.h>
#include <dbline.h>
#include <dbproject.h>
#include <dbsps.h>
#include <dbsurvey.h>
#include <dburlquery.h>
#include <dbwindow.h>

#include <QDir>
#include <QLocale>
#include <QSqlQuery>
#include <functional>
#include <limits>

using namespace DBNameSpace;

namespace {

// The quote would end an SQL literal, "%1" would be taken by a later arg call, and "&=+#%" have a
// meaning in URLs. The Cyrillic letters are lost by a Latin-1 conversion.
const QString awkwardName = QString::fromUtf8("O'Brien %1 &=+#%25 Проект \"q\"");
// Adds markup, an already escaped entity and both kinds of line ending, so that escaping twice or
// normalizing line breaks shows up as a difference.
const QString awkwardText =
    QString::fromUtf8("<x a='1'>%1 &amp; \"q\" &=+#%25\nПривет\r\n</x>'); --");

// Builds the same 200 words on each call, so a test can compare a loaded header with a second call
// instead of keeping the first result.
DatasetHeader bigHeader()
{
    DatasetHeader header;
    for (int i = 0; i < 200; ++i) {
        DatasetHeaderWord word;
        word.setName(QStringLiteral("W%1'%2").arg(i).arg(QString::fromUtf8("слово")));
        // Odd words get -1, the position that object information shows as auto generated; even
        // words get their own index.
        word.setPosition(i % 2 ? -1 : i);
        word.setDataCoding(DatasetNameSpace::DataCoding(i % 6));
        // The limits run from -1e300 to -5e297 at the last word, and the maximums below are small
        // multiples of the least positive double. Text with too few digits or a narrower exponent
        // would change them.
        word.setMinimum(-1e300 / (i + 1));
        word.setMaximum(std::numeric_limits<double>::denorm_min() * (i + 1));
        word.setScalar(i % 3 == 0);
        word.setScalarName(i % 5 ? QString() : QStringLiteral("W0"));
        word.setComment(awkwardText);
        word.setCustom(i % 7 == 0);
        header.append(word);
    }
    return header;
}

DatasetTraceDataHistogram bigHistogram()
{
    const QVector<float> b =
        DatasetTraceDataHistogram::ranges(500, 0.0011f, std::numeric_limits<float>::max());
    QVector<float> boundaries;
    // The positive boundaries are mirrored from last to first, so that if they ascend, the
    // negative half ascends too and joins the positive half in order.
    for (int i = b.size() - 1; i >= 0; --i)
        boundaries << -b[i];
    boundaries << b;
    DatasetTraceDataHistogram histogram(boundaries);
    // The count is 8589934593; cut to 32 bits it would become 1. The cast is needed because
    // shifting a plain int by 33 is undefined.
    histogram.setCount(3, (qint64(1) << 33) + 1);
    histogram.setCount(998, 7);
    return histogram;
}

void fillBase(DBObject *o)
{
    // Name and flags are changed in memory only. Both flags are switched off because a new record
    // has them on, so a flag that gets lost on the way is noticed.
    o->setName(awkwardName);
    o->setEnabled(false);
    o->setVisible(false);
}

void fillDataset(DBObject *o)
{
    // The cast result is used unchecked, so this may be paired only with types derived from
    // DBDataset, as Line and Survey are in the table below.
    auto *d = dynamic_cast<DBDataset *>(o);
    d->setFileName(QString::fromUtf8("/data/it's %1/файл &=+#%25.sgy"));
    d->setTraceCount(std::numeric_limits<int>::max());
    d->setSampleRate(2000);
    d->setSampleCount(32767);
    d->setDataCoding(DatasetNameSpace::Integer4Coding);
    d->setInvertedBytes(true);
    d->setHeader(bigHeader());
    d->setAmplitude(std::numeric_limits<float>::max());
    // The lower end is the float closest to zero and would turn into 0 if rounded; 0.1f has no
    // exact binary form, so it needs enough digits to come back as the same float.
    d->setAmplitudeRange(-std::numeric_limits<float>::denorm_min(), 0.1f);
    d->setHistogram(bigHistogram());
}

void fillBody(DBObject *o)
{
    auto *b = dynamic_cast<DBBody *>(o);
    b->setDataType(JobBody);
    b->setData(awkwardText);
}

void fillBasemap(DBObject *o)
{
    auto *b = dynamic_cast<DBBasemap *>(o);
    // Large, tiny and inexact parts are mixed in one rectangle, so each must be kept with its own
    // exponent.
    b->setInitRect(QRectF(-1e300, 0.1, 1e-300, 5));
    b->setVertexes({ QPointF(1.5, -2), QPointF(1e300, -1e-300), QPointF(0, 0) });
    b->setAnchorPoints({ QPointF(0.1, 0.2) });
}

void fillGrid(DBObject *o)
{
    auto *g = dynamic_cast<DBBinningGrid *>(o);
    // The ends of the counts a grid may store.
    g->setRowCount(DBBinningGrid::maximumCount);
    g->setColumnCount(0);
    g->setCellSize(QSizeF(0.1, 1e300));
    g->setBindingPoint(QPointF(-1e-300, 123456.789));
    // Written with 15 significant digits this angle would round to 360, so it comes back unchanged
    // only if more digits are kept.
    g->setRotationAngle(359.99999999999989);
}

void fillWindow(DBObject *o)
{
    auto *w = dynamic_cast<DBWindow *>(o);
    w->setWindowType(WindowNameSpace::MoveoutCurve);
    w->setLimitationType(WindowNameSpace::OffsetLimitation);
    w->setData(awkwardText);
}

struct TypeCase
{
    ObjectType type;
    // Left empty for types that are tested with the base fields alone; awkwardRecord checks for
    // that before the call.
    std::function<void(DBObject *)> fill;
};

// The order matters: DatasetFieldsSurviveTheStore takes the Line row by its index 2.
const TypeCase typeCases[] = {
    { Project, nullptr },      { Body, fillBody },     { Line, fillDataset },
    { Survey, fillDataset },   { Sps, nullptr },       { Basemap, fillBasemap },
    { BinningGrid, fillGrid }, { Window, fillWindow },
};

// Turns a record into its URL items minus the skipped keys. The remaining items keep their order,
// so comparing two such lists also compares the order of writing.
QList<DBUrlQuery::Item> itemsWithout(const DBObject *o, const QStringList &skipped)
{
    QUrl url;
    o->writeToUrl(url);
    QList<DBUrlQuery::Item> items = DBUrlQuery::items(url);
    // Walking backwards keeps the indexes still to be visited valid after a removal.
    for (int i = items.size() - 1; i >= 0; --i) {
        if (skipped.contains(items.at(i).first))
            items.removeAt(i);
    }
    return items;
}

} // namespace

class DBRecordsTest : public StoreFixture
{
protected:
    // A record of the type under a project, filled with awkward values.
    DBObject *awkwardRecord(const TypeCase &c, const QString &name)
    {
        // Being static, the counter goes on across calls, so the parents made within one test get
        // different names: P1, P2 and so on.
        static int projects = 0;
        // A parent of -1 means top level. Projects are put there, and the other types each get a
        // project of their own.
        const int parent = c.type == Project
            ? -1
            : manager->createObject(Project, QStringLiteral("P%1").arg(++projects), -1)->objectId();
        DBObject *o = manager->createObject(c.type, name, parent);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and null is returned separately.
        EXPECT_NE(o, nullptr) << qPrintable(manager->lastError());
        if (!o)
            return nullptr;
        // The record was stored under the plain name; the awkward values reach the database only
        // when a test calls updateObject.
        fillBase(o);
        if (c.fill)
            c.fill(o);
        return o;
    }
};

TEST_F(DBRecordsTest, UrlRoundTripOfEveryType)
{
    for (const TypeCase &c : typeCases) {
        SCOPED_TRACE(c.type);
        DBObject *source = awkwardRecord(c, "source");
        DBObject *target = manager->createObject(c.type, "target", source->parentId());
        ASSERT_NE(target, nullptr);
        QUrl url;
        source->writeToUrl(url);
        // Going through text and back, instead of handing over the QUrl, brings the escaping of
        // the awkward characters into the check.
        target->readFromUrl(DBUrlQuery::fromString(DBUrlQuery::toString(url)));
        // The ids are left out because source and target are two separate records.
        EXPECT_EQ(itemsWithout(target, { "objectId" }), itemsWithout(source, { "objectId" }));
        EXPECT_EQ(target->name(), awkwardName);
    }
}

TEST_F(DBRecordsTest, SqlRoundTripOfEveryType)
{
    for (const TypeCase &c : typeCases) {
        SCOPED_TRACE(c.type);
        DBObject *source = awkwardRecord(c, "name");
        const int id = source->objectId();
        ASSERT_TRUE(manager->updateObject(id)) << qPrintable(manager->lastError());
        // The expected items are taken before the cache is cleared, and source is not used after
        // that. The modification time is left out here and only checked for validity below.
        const QList<DBUrlQuery::Item> expected = itemsWithout(source, { "modificationTime" });
        // Without this the manager could answer with the object still in memory, and the database
        // would not be read at all.
        manager->clearCache();
        DBObject *back = manager->object(id);
        ASSERT_NE(back, nullptr) << qPrintable(manager->lastError());
        EXPECT_EQ(itemsWithout(back, { "modificationTime" }), expected);
        EXPECT_TRUE(back->modificationTime().isValid());
    }
}

TEST_F(DBRecordsTest, DatasetFieldsSurviveTheStore)
{
    // Index 2 is the Line row. Unlike the round trip above, this test compares typed values, so an
    // error that the URL text would hide equally on both sides is caught.
    DBObject *o = awkwardRecord(typeCases[2], "L");
    ASSERT_TRUE(manager->updateObject(o->objectId()));
    const int id = o->objectId();
    manager->clearCache();
    auto *line = dynamic_cast<DBLine *>(manager->object(id));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->header(), bigHeader());
    EXPECT_EQ(line->histogram(), bigHistogram());
    EXPECT_EQ(line->amplitude(), std::numeric_limits<float>::max());
    EXPECT_EQ(line->minimumAmplitude(), -std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(line->maximumAmplitude(), 0.1f);
}

TEST_F(DBRecordsTest, GoldenUrlOfBaseRecord)
{
    Bare<DBProject> project(manager, 5);
    EXPECT_EQ(project.parentId(), -1);
    EXPECT_TRUE(project.isEnabled());
    EXPECT_TRUE(project.isVisible());
    EXPECT_TRUE(project.creationTime().isNull());
    project.setName("P");
    QUrl url;
    project.writeToUrl(url);
    // Pins the order of the items as well as their text. Times not yet set are written as empty
    // values, not left out.
    EXPECT_EQ(DBUrlQuery::toString(url),
              "?objectId=5&type=1&name=P&parentId=-1&creationTime="
              "&modificationTime=&enabled=true&visible=true");
}

TEST_F(DBRecordsTest, FlagsReadFromUrl)
{
    const struct
    {
        const char *text;
        // An empty text, "0" and "false" in either case read as false; everything else is true,
        // even "no". As a new record is enabled, the false rows also show that the item was read.
        bool expected;
    } cases[] = { { "FALSE", false }, { "false", false }, { "0", false }, { "", false },
                  { "true", true },   { "1", true },      { "no", true }, { "TRUE", true } };
    for (const auto &c : cases) {
        Bare<DBProject> project(manager, 1);
        QUrl url;
        DBUrlQuery::addItem(url, QStringLiteral("enabled"), c.text);
        project.readFromUrl(url);
        EXPECT_EQ(project.isEnabled(), c.expected) << c.text;
    }
}

TEST_F(DBRecordsTest, TimesReadInBothForms)
{
    const QDateTime expected(QDate(2026, 1, 2), QTime(3, 4, 5));
    // The forms differ only in the character between date and time, a blank or a "T", and both
    // must give the same moment.
    for (const char *text : { "2026-01-02 03:04:05", "2026-01-02T03:04:05" }) {
        Bare<DBProject> project(manager, 1);
        QUrl url;
        DBUrlQuery::addItem(url, QStringLiteral("creationTime"), text);
        project.readFromUrl(url);
        EXPECT_EQ(project.creationTime(), expected) << text;
    }
}

TEST_F(DBRecordsTest, HexAndPlainTextItems)
{
    Bare<DBBody> body(manager, 1);
    body.setData("abc");
    QUrl url;
    body.writeToUrl(url);
    // Body data is written as the hex codes of its bytes: a, b and c are 61, 62 and 63. Window
    // data below stays plain text and depends on URL escaping alone.
    EXPECT_EQ(DBUrlQuery::itemValue(url, QStringLiteral("data")), "616263");

    Bare<DBWindow> window(manager, 2);
    window.setData(awkwardText);
    QUrl windowUrl;
    window.writeToUrl(windowUrl);
    EXPECT_EQ(DBUrlQuery::itemValue(windowUrl, QStringLiteral("data")), awkwardText);

    Bare<DBLine> line(manager, 3);
    QUrl lineUrl;
    line.writeToUrl(lineUrl);
    EXPECT_EQ(DBUrlQuery::itemValue(lineUrl, QStringLiteral("invertedBytes")), "false");
    EXPECT_EQ(DBUrlQuery::itemValue(lineUrl, QStringLiteral("amplitude")), "0");
    EXPECT_EQ(DBUrlQuery::itemValue(lineUrl, QStringLiteral("minimumAmplitude")), "0");
}

TEST_F(DBRecordsTest, GridDefaultsAndMissingCellSize)
{
    Bare<DBBinningGrid> grid(manager, 1);
    EXPECT_EQ(grid.cellSize(), QSizeF(-1, -1));
    grid.setCellSize(QSizeF(5, 5));
    // A URL without a cell size does not leave 5 by 5 in place: the size goes back to (-1, -1),
    // the value of a new grid.
    grid.readFromUrl(QUrl());
    EXPECT_EQ(grid.cellSize(), QSizeF(-1, -1));
    EXPECT_EQ(grid.bindingPoint(), QPointF());
}

// A grid's rows are walked when it is painted: a stored count past what the settings page offers
// is a damaged record, refused with a message both when read and when written (as an archive's
// items are).
TEST_F(DBRecordsTest, GridCountsOutsideTheirRangeAreRefused)
{
    // The rows cover one past the upper limit, the largest int in both counts, and a negative
    // count beside a valid one. The message quotes both counts even if just one is out of range.
    const struct
    {
        int rows, columns;
        const char *error;
    } cases[] = {
        { DBBinningGrid::maximumCount + 1, 1,
          "Binning grid 'G' has 1,000,001 rows and 1 columns: each count must lie between 0 and "
          "1,000,000" },
        { std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
          "Binning grid 'G' has 2,147,483,647 rows and 2,147,483,647 columns: each count must "
          "lie between 0 and 1,000,000" },
        { 3, -1, "Binning grid 'G' has 3 rows and -1 columns: each count must lie between 0 and "
                 "1,000,000" },
    };
    const QLocale saved;
    // The expected messages group digits with commas, as in 1,000,001, which depends on the
    // default locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const int project = manager->createObject(Project, "P", -1)->objectId();
    auto *grid = create<DBBinningGrid>(BinningGrid, "G", project);
    ASSERT_NE(grid, nullptr);
    const int id = grid->objectId();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        grid->setRowCount(c.rows);
        grid->setColumnCount(c.columns);
        // A refused update leaves the counts in the grid object unchanged, so they must be set
        // anew before the next update.
        EXPECT_FALSE(manager->updateObject(id));
        EXPECT_EQ(manager->lastError(), c.error);

        // The manager will not write such counts, so the row is altered by plain SQL to test the
        // reading side.
        QSqlQuery update(rawDatabase());
        ASSERT_TRUE(update.exec(QStringLiteral("UPDATE BinningGrid SET RowCount = %1, "
                                               "ColumnCount = %2 WHERE ObjId = %3")
                                    .arg(c.rows)
                                    .arg(c.columns)
                                    .arg(id)));
        // A separate object on the same id reads the altered row itself, independent of the grid
        // held by the manager.
        Bare<DBBinningGrid> stored(manager, id);
        QString error;
        EXPECT_FALSE(stored.readRow(rawDatabase(), &error));
        EXPECT_EQ(error, c.error);
    }
    QLocale::setDefault(saved);
    // The ends of the range are kept, 0 among them: the counts of a grid just made.
    grid->setRowCount(DBBinningGrid::maximumCount);
    // Both counts have to be replaced, since the grid still holds the 3 and -1 of the last refused
    // case.
    grid->setColumnCount(0);
    ASSERT_TRUE(manager->updateObject(id)) << qPrintable(manager->lastError());
    Bare<DBBinningGrid> stored(manager, id);
    QString error;
    ASSERT_TRUE(stored.readRow(rawDatabase(), &error)) << qPrintable(error);
    EXPECT_EQ(stored.rowCount(), DBBinningGrid::maximumCount);
    EXPECT_EQ(stored.columnCount(), 0);
}

TEST_F(DBRecordsTest, ReadingAnotherTypesRowFails)
{
    DBObject *survey = manager->createObject(Survey, "S", -1);
    ASSERT_NE(survey, nullptr);
    Bare<DBLine> line(manager, survey->objectId());
    QString error;
    EXPECT_FALSE(line.readRow(rawDatabase(), &error));
    // The number is 4, the type of the Line doing the reading, and not 8, the type of the Survey
    // row it found.
    EXPECT_EQ(error, "TypeId of database record mismatch '4'");

    Bare<DBLine> missing(manager, 999);
    // The preset text shows that a missing row clears the message. The return value alone reports
    // that failure, as there is no text to go with it.
    error = "unchanged";
    EXPECT_FALSE(missing.readRow(rawDatabase(), &error));
    EXPECT_EQ(error, "");
}

TEST_F(DBRecordsTest, FillCopiesContentNotIdentity)
{
    for (const TypeCase &c : typeCases) {
        SCOPED_TRACE(c.type);
        DBObject *source = awkwardRecord(c, "fillSource");
        DBObject *target = manager->createObject(c.type, "fillTarget", -1);
        ASSERT_NE(target, nullptr);
        const int id = target->objectId();
        // Copies the content but leaves id, name, parent and times to the target. The target is
        // top level while most sources lie in a project, so a copied parent would be noticed.
        target->fill(source);
        EXPECT_EQ(target->name(), "fillTarget");
        EXPECT_EQ(target->parentId(), -1);
        EXPECT_EQ(target->objectId(), id);
        EXPECT_EQ(
            itemsWithout(target,
                         { "objectId", "name", "parentId", "creationTime", "modificationTime" }),
            itemsWithout(source,
                         { "objectId", "name", "parentId", "creationTime", "modificationTime" }));
    }
}

TEST_F(DBRecordsTest, FileNames)
{
    const int p = manager->createObject(Project, "P", -1)->objectId();
    const QDir root(dir.path());
    auto *project = dynamic_cast<DBProject *>(manager->object(p));
    // A project's files lie directly in its own directory. Other objects add a folder for their
    // type and one for their name, as in P/2D Lines/L1.
    EXPECT_EQ(project->attributesFileName(), root.filePath("P/P.att"));
    EXPECT_EQ(project->geometryAttributesFormatFileName(), root.filePath("P/P.gaf"));
    auto *line = create<DBLine>(Line, "L1", p);
    EXPECT_EQ(line->sourcesFileName(), root.filePath("P/2D Lines/L1/L1_sou.ptd"));
    EXPECT_EQ(line->receiversFileName(), root.filePath("P/2D Lines/L1/L1_rec.ptd"));
    EXPECT_EQ(line->cdpsFileName(), root.filePath("P/2D Lines/L1/L1_cdp.ptd"));
    EXPECT_EQ(line->attributesFileName(), root.filePath("P/2D Lines/L1/L1.baf"));
    auto *grid = create<DBBinningGrid>(BinningGrid, "G", p);
    // The cache file is named after the argument, not after the grid, so one grid can have several
    // caches in its directory.
    EXPECT_EQ(grid->cacheFileName("Fold"), root.filePath("P/Binning Grids/G/Fold.gac"));
    EXPECT_EQ(grid->pointFileName(), root.filePath("P/Binning Grids/G/G.gap"));
    EXPECT_EQ(grid->attributesFileName(), root.filePath("P/Binning Grids/G/G.gaa"));
    auto *sps = create<DBSps>(Sps, "S", p);
    EXPECT_EQ(sps->rFileName(), root.filePath("P/SPS/S/S.r"));
    EXPECT_EQ(sps->sFileName(), root.filePath("P/SPS/S/S.s"));
    EXPECT_EQ(sps->xFileName(), root.filePath("P/SPS/S/S.x"));
    auto *basemap = create<DBBasemap>(Basemap, "B", p);
    EXPECT_EQ(basemap->fileName(), root.filePath("P/Basemaps/B/B"));
    EXPECT_EQ(create<DBSurvey>(Survey, "S3", p)->attributesFileName(),
              root.filePath("P/3D Surveys/S3/S3.baf"));
}

TEST_F(DBRecordsTest, NewRecordInformation)
{
    Bare<DBProject> project(manager, 1);
    const QString row =
        "<tr><td bgcolor='#C0C0C0'><p><b>%1</b></p></td><td bgcolor='#DDDDDD'><p>%2</p></td></tr>";
    // Unset times give empty cells, and a project adds no section of its own after the system
    // properties.
    EXPECT_EQ(project.objectInfo(),
              "<p><h2>System Properties</h2></p><table border='0' style='font-size: 10pt'>"
                  + row.arg("Name", "") + row.arg("Creation time", "")
                  + row.arg("Modification time", "") + row.arg("State", "Enabled") + "</table>");
}

TEST_F(DBRecordsTest, GoldenDatasetInformation)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Bare<DBLine> line(manager, 1);
    line.setName("L1");
    line.setFileName("/data/l1.sgy");
    line.setTraceCount(1200);
    line.setSampleRate(2000);
    line.setSampleCount(1500);
    line.setDataCoding(DatasetNameSpace::IbmFloatCoding);
    line.setInvertedBytes(true);
    line.setAmplitude(1.5f);
    line.setAmplitudeRange(-2, 3.25f);
    DatasetHeader header;
    DatasetHeaderWord ffid;
    ffid.setName("FFID");
    // Positions are stored from 0 and shown from 1, so 8 appears as 9 and the 0 of CHAN as 1.
    ffid.setPosition(8);
    ffid.setDataCoding(DatasetNameSpace::Integer4Coding);
    // Limits of integer words are cut towards zero for display: -3.7 becomes -3 and 12000.9
    // becomes 12,000.
    ffid.setMinimum(-3.7);
    ffid.setMaximum(12000.9);
    ffid.setComment("Field record");
    header.append(ffid);
    DatasetHeaderWord offset;
    offset.setName("OFFSET");
    // A position of -1 leaves the position cell empty and adds the red "auto generated" mark to
    // the name.
    offset.setPosition(-1);
    offset.setDataCoding(DatasetNameSpace::IeeeFloatCoding);
    // For a float coding the limits keep two decimals, so these appear as -0.25 and 1,500.00.
    offset.setMinimum(-0.25);
    offset.setMaximum(1500);
    offset.setScalar(true);
    offset.setScalarName("SCALCO");
    offset.setComment("auto");
    header.append(offset);
    DatasetHeaderWord chan;
    chan.setName("CHAN");
    chan.setPosition(0);
    chan.setDataCoding(DatasetNameSpace::Integer2Coding);
    chan.setMinimum(1);
    chan.setMaximum(240);
    header.append(chan);
    line.setHeader(header);
    // The text is built while the US locale is in force; the locale is restored before the
    // comparison, so the expected text has to spell out its separators.
    const QString info = line.objectInfo();
    QLocale::setDefault(saved);

    const QString table = "<table border='0' style='font-size: 10pt'>";
    const QString row =
        "<tr><td bgcolor='#C0C0C0'><p><b>%1</b></p></td><td bgcolor='#DDDDDD'><p>%2</p></td></tr>";
    const QString wordRow =
        "<tr bgcolor='#DDDDDD'><td><p><b>%1</b></p></td><td><p>%2</p></td><td><p>%3</p></td>"
        "<td><p>%4</p></td><td><p>%5</p></td><td><p>%6</p></td><td><p>%7</p></td><td><p>%8</p></"
        "td></tr>";
    const QString expected = "<p><h2>System Properties</h2></p>" + table + row.arg("Name", "L1")
        + row.arg("Creation time", "") + row.arg("Modification time", "")
        + row.arg("State", "Enabled") + "</table>" + "<p><h2>2D Line Properties</h2></p>" + table
        + row.arg("File path", "/data/l1.sgy") + row.arg("Traces count", "1,200")
        + row.arg("Sample rate", "2,000") + row.arg("Samples count", "1,500")
        + row.arg("Data sample format coding", "4-byte IBM float")
        + row.arg("Data samples inversion", "Yes") + row.arg("Root mean square amplitude", "1.500")
        + row.arg("Amplitudes range", "[-2.000; 3.250]") + "</table>"
        + "<p><h2>Trace Header Words (3 words)</h2></p>" + table
        + "<tr bgcolor='#C0C0C0'><td><p><b>Word "
          "Name</b></p></td><td><p><b>Position</b></p></td><td><p><b>Coding"
          "</b></p></td><td><p><b>Minimum</b></p></td><td><p><b>Maximum</b></p></"
          "td><td><p><b>Scalar</b></p></td>"
          "<td><p><b>Scalar Name</b></p></td><td><p><b>Comment</b></p></td></tr>"
        + wordRow.arg("FFID", "9", "4-byte integer", "-3", "12,000", "no", "", "Field record")
        + wordRow.arg("OFFSET (<font color='#FF0000'>auto generated</font>)", "",
                      "4-byte IEEE float", "-0.25", "1,500.00", "yes", "SCALCO", "auto")
        + wordRow.arg("CHAN", "1", "2-byte integer", "1", "240", "no", "", "") + "</table>";
    EXPECT_EQ(info, expected);
}

TEST_F(DBRecordsTest, EmptyHeaderStillShowsItsTitleRow)
{
    Bare<DBSurvey> survey(manager, 1);
    // A header without words still gets its section, with a count of 0 and the column titles.
    const QString info = survey.objectInfo();
    EXPECT_TRUE(info.contains("<p><h2>Trace Header Words (0 words)</h2></p>"));
    EXPECT_TRUE(info.contains("<td><p><b>Scalar Name</b></p></td>"));
    EXPECT_TRUE(info.contains("<p><h2>3D Survey Properties</h2></p>"));
}

TEST_F(DBRecordsTest, OtherInformationSections)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Bare<DBBinningGrid> grid(manager, 1);
    grid.setRowCount(1000);
    // Each kind of value has its own precision: cell sizes and angle take one decimal, so 30.26
    // shows as 30.3, the binding point takes three, and the basemap coordinates below take two.
    grid.setCellSize(QSizeF(12.5, 25));
    grid.setBindingPoint(QPointF(1234.5, -2));
    grid.setRotationAngle(30.26);
    Bare<DBBasemap> basemap(manager, 2);
    basemap.setInitRect(QRectF(1, 2, 3000, 4));
    basemap.setVertexes({ QPointF(1, 2), QPointF(3.5, 4) });
    Bare<DBWindow> window(manager, 3);
    window.setWindowType(WindowNameSpace::Quadrangle);
    window.setLimitationType(WindowNameSpace::ChannelLimitation);
    window.setData("1;2|3;4");
    const QString gridInfo = grid.objectInfo();
    const QString basemapInfo = basemap.objectInfo();
    const QString windowInfo = window.objectInfo();
    QLocale::setDefault(saved);
    const QString row =
        "<tr><td bgcolor='#C0C0C0'><p><b>%1</b></p></td><td bgcolor='#DDDDDD'><p>%2</p></td></tr>";
    // The rows are joined into one string before the search, so their order and the absence of
    // anything between them are checked too. The column count was not set and shows as 0.
    EXPECT_TRUE(gridInfo.contains(row.arg("Rows count", "1,000") + row.arg("Columns count", "0")
                                  + row.arg("Cell sizes", "width=12.5, height=25.0")
                                  + row.arg("Binding point", "(1,234.500;-2.000)")
                                  + row.arg("Rotation angle", "30.3")))
        << qPrintable(gridInfo);
    // The anchor points were left empty, and their row must still appear with an empty cell.
    EXPECT_TRUE(basemapInfo.contains(
        row.arg("Init rect", "(1.00;2.00), width=3,000.00, height=4.00")
        + row.arg("Vertexes", "(1.00;2.00), (3.50;4.00)") + row.arg("Anchor points", "")))
        << qPrintable(basemapInfo);
    EXPECT_TRUE(windowInfo.contains(row.arg("Type", "Quadrangle")
                                    + row.arg("Limitation type", "CHAN")
                                    + row.arg("Parameters", "1;2|3;4")))
        << qPrintable(windowInfo);
    EXPECT_TRUE(gridInfo.contains("<p><h2>Binning Grid Properties</h2></p>"));
}

TEST(WindowNameSpace, DisplayNames)
{
    EXPECT_EQ(WindowNameSpace::toString(WindowNameSpace::Quadrangle), "Quadrangle");
    EXPECT_EQ(WindowNameSpace::toString(WindowNameSpace::MoveoutCurve), "Moveout Curve");
    // A value outside the enumeration gives an empty string, as LimitationType(3) does below.
    EXPECT_EQ(WindowNameSpace::toString(WindowNameSpace::Type(0)), "");
    EXPECT_EQ(WindowNameSpace::toString(WindowNameSpace::OffsetLimitation), "OFFSET");
    EXPECT_EQ(WindowNameSpace::toString(WindowNameSpace::ChannelLimitation), "CHAN");
    EXPECT_EQ(WindowNameSpace::toString(WindowNameSpace::LimitationType(3)), "");
}
