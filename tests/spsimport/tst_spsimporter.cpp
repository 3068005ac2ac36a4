/*
 * Runs SPS imports against a test database and checks what they report, write and register. A test
 * writes text files, sets up an importer and calls execute(), while a RecordingRequester collects
 * the lines and progress and can interfere through its callbacks. Afterwards the r, s and x files
 * are opened again, and the object and its folder are looked up. In these tests execute() returns
 * false only for a cancel. Other failures return true and show up in the messages, in the last
 * line and in createdObject(), which is null when nothing was registered.
 */
#include "hubfixture.h"
#include "recordingrequester.h"
#include "spsfixtures.h"

#include <geopointfile.h>
#include <georelationfile.h>
#include <hubspsimporter.h>
#include <hubspsnamespace.h>
#include <spsnamespace.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <algorithm>

using namespace SpsFixtures;
using HubSpsNameSpace::defaultFormat;

namespace {

const QString Name = QStringLiteral("Line1");

// Two receivers made with the default coordinates lie on the same spot and bring up the warning on
// shared coordinates. Tests that expect no warning pass different northings.
QByteArray receiver(const QString &point, const QString &northing = QStringLiteral("6543210.5"),
                    const QString &easting = QStringLiteral("500000.0"))
{
    return pointRecord('R', QStringLiteral("1001"), point, easting, northing);
}

QByteArray source(const QString &point)
{
    return pointRecord('S', QStringLiteral("2001"), point, QStringLiteral("500010.0"),
                       QStringLiteral("6543000.0"));
}

QByteArray relation(int record, int fromChannel = 1)
{
    return relationRecord(record, QStringLiteral("2001"), QStringLiteral("101"), fromChannel, 48,
                          QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("48"));
}

// The column lists of the indexes on the file's table, as made by a look-up.
QStringList indexes(const GeoDatabaseFile &file, const QString &table)
{
    // The file must be open, since its database is used directly. SQLite stores no SQL text for
    // the indexes it makes by itself, so the NULL check leaves those out.
    QSqlQuery query(*file.database());
    EXPECT_TRUE(query.exec(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1' "
                       "AND sql IS NOT NULL")
            .arg(table)));
    QStringList result;
    while (query.next())
        result << query.value(0).toString().section(QLatin1Char('('), 1);
    return result;
}

// Every file below the folder with its contents' digest.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Keys are paths relative to the folder, and hidden files are included, so comparing two
    // snapshots shows added, removed and changed files alike.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files.insert(QDir(folder).relativeFilePath(file.fileName()),
                     QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

} // namespace

class SpsImporterTest : public HubFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the project is created in the database it
        // prepares.
        HubFixture::SetUp();
        HubObject *project = create(DBNameSpace::Project, QStringLiteral("Survey"));
        ASSERT_NE(project, nullptr);
        projectId = project->objectId();
    }

    // Writing to a name already used replaces the old contents, which tests with several cases
    // rely on.
    QString textFile(const QString &name, const QByteArray &contents)
    {
        const QString path = texts.filePath(name);
        writeFile(path, contents);
        return path;
    }

    // Runs an import of the files through the default formats.
    bool run(const QStringList &r, const QStringList &s, const QStringList &x,
             RecordingRequester *requester, const QString &name = Name)
    {
        // Uses the fixture's importer instead of a local one, so that callbacks can cancel it
        // during the run and the test can ask for createdObject() afterwards.
        importer.setName(name);
        importer.setParentId(projectId);
        importer.setRFileNames(r);
        importer.setSFileNames(s);
        importer.setXFileNames(x);
        importer.setRFormat(defaultFormat(HubSpsNameSpace::RKind));
        importer.setSFormat(defaultFormat(HubSpsNameSpace::SKind));
        importer.setXFormat(defaultFormat(HubSpsNameSpace::XKind));
        return importer.execute(requester);
    }

    // Imports the R files through the default columns as a set of the name, with a job of its
    // own; the lines it reported, and whether it registered the set.
    QStringList importReceivers(const QString &name, const QStringList &files, bool *registered)
    {
        // A fresh job for each call keeps settings and results of one case out of the next.
        HubSpsImporter job;
        job.setName(name);
        job.setParentId(projectId);
        job.setRFileNames(files);
        job.setRFormat(defaultFormat(HubSpsNameSpace::RKind));
        RecordingRequester requester;
        // A refused import returns true as well, so this check only rules out a cancel. Whether
        // the set was registered is told by the created object.
        EXPECT_TRUE(job.execute(&requester));
        *registered = job.createdObject() != nullptr;
        return requester.lines();
    }

    // Also gives the path for a name that has no object yet, so tests can check that a folder was
    // not left behind.
    QString folder(const QString &name = Name)
    {
        return manager->internalPath(DBNameSpace::Sps, name, projectId);
    }

    QString file(const char *extension, const QString &name = Name)
    {
        return QDir(folder(name)).filePath(QStringLiteral("%1.%2").arg(name, extension));
    }

    // The messages put the type name into different grammatical cases: genitive after "Import",
    // accusative after "cannot register" and nominative before "is not registered".
    QString typeName(RussianNameSpace::Case c) const
    {
        return RussianNameSpace::inSentence(manager->typeName(DBNameSpace::Sps, c, 1));
    }

    // Both forms are reported at level 1, so an import with errors is told apart by the text and
    // not by the level.
    QString finalMessage(bool errors) const
    {
        return errors
            ? QStringLiteral("1:Import has been done (<font color='#FF0000'>with errors</font>).")
            : QStringLiteral("1:Import has been done successfully.");
    }

    int spsCount(const QString &name = Name)
    {
        int n = 0;
        // Looks at objects in any state, so that one left behind in an unusual state is counted
        // too.
        for (HubObject *object :
             manager->objects(DBNameSpace::Sps, projectId, DBNameSpace::AnyState))
            n += object->name() == name;
        return n;
    }

    // The text files lie outside the database folders, so they don't show up when a set's folder
    // is listed or compared.
    QTemporaryDir texts;
    HubSpsImporter importer;
    int projectId = -1;
};

TEST_F(SpsImporterTest, NoFilesBuildThreeEmptyFiles)
{
    RecordingRequester requester;
    EXPECT_TRUE(run({}, {}, {}, &requester));
    // The steps are the three data files plus each text file, and they share 99 percent, rounded.
    // Three steps give 33, 66 and 99. The end of the import adds 100.
    EXPECT_EQ(requester.progress, QList<int>({ 0, 33, 66, 99, 100 }));
    EXPECT_EQ(requester.lines().last(), finalMessage(false));
    EXPECT_EQ(requester.finished, 1);
    ASSERT_NE(importer.createdObject(), nullptr);
    EXPECT_EQ(importer.createdObject()->typeId(), DBNameSpace::Sps);

    GeoPointFile r(file("r"));
    ASSERT_TRUE(r.open());
    EXPECT_EQ(r.count(), 0);
    // The five words of the default format are followed by LineIndex, which the import adds
    // itself.
    EXPECT_EQ(r.format().names(),
              QStringList({ "ReceiverLine", "PointNumber", "Easting", "Northing",
                            "SurfaceElevation", "LineIndex" }));
    // The entry must match as a whole, so this asks for an index on the receiver line alone. The S
    // file is expected to have none with its line.
    EXPECT_TRUE(indexes(r, "Point").contains("\"ReceiverLine\")"))
        << qPrintable(indexes(r, "Point").join(' '));
    GeoPointFile s(file("s"));
    ASSERT_TRUE(s.open());
    EXPECT_EQ(s.format().first().name(), QStringLiteral("SourceLine"));
    EXPECT_FALSE(indexes(s, "Point").join(' ').contains("SourceLine"));
    GeoRelationFile x(file("x"));
    ASSERT_TRUE(x.open());
    EXPECT_EQ(x.count(), 0);
    EXPECT_TRUE(indexes(x, "Relation").contains("\"SourceLine\", \"PointNumber\")"))
        << qPrintable(indexes(x, "Relation").join(' '));
    // Eight words of the default X format and LineIndex.
    EXPECT_EQ(x.format().size(), 9);
    EXPECT_EQ(x.format().last().name(), QStringLiteral("LineIndex"));
}

TEST_F(SpsImporterTest, GoldenMessagesAndProgressOfOneFileEach)
{
    const QString r = textFile("a.rps", join({ header("receivers"), receiver("1") }));
    // Bare LF line ends here, CRLF in the other two files: both have to be read.
    const QString s = textFile("a.sps", join({ source("1") }, "\n"));
    const QString x = textFile("a.xps", join({ relation(1) }));
    RecordingRequester requester;
    EXPECT_TRUE(run({ r }, { s }, { x }, &requester));
    // Three text files and three data files make six steps of 16.5 percent, and halves round up:
    // 17, 33, 50, 66, 83, 99.
    EXPECT_EQ(requester.progress, QList<int>({ 0, 17, 33, 50, 66, 83, 99, 100 }));
    const QString genitive = typeName(RussianNameSpace::Genitive);
    // The whole list is compared, so order, levels and separators count. Only the R file has a
    // header, so only its block tells of lines passed over.
    const QStringList expected = {
        QStringLiteral("1:Import %1 'Line1' to Velmora QC database...").arg(genitive),
        QStringLiteral("1:Database path of %1 'Line1' is '%2'.").arg(genitive, folder()),
        "-",
        "1:File 'Line1.r' building...",
        QStringLiteral("1:Read data from file '%1'...").arg(r),
        "1:Header lines passed over: 1.",
        "1:Done.",
        "-",
        "1:File 'Line1.s' building...",
        QStringLiteral("1:Read data from file '%1'...").arg(s),
        "1:Done.",
        "-",
        "1:File 'Line1.x' building...",
        QStringLiteral("1:Read data from file '%1'...").arg(x),
        "1:Done.",
        "-",
        QStringLiteral("1:Registration of %1 'Line1' into database...").arg(genitive),
        "1:Done.",
        "-",
        finalMessage(false),
    };
    EXPECT_EQ(requester.lines(), expected);
    EXPECT_EQ(spsCount(), 1);
}

TEST_F(SpsImporterTest, PointsKeepEveryRecordWithExactCoordinates)
{
    // Points 1 and 2 differ by 0.25 in northing and must stay apart. Points 3 and 4 share a place
    // with point 5 of the second file, so the warning counts 3 points, across text files.
    const QString r1 = textFile("1.rps",
                                join({ receiver("1", "6543210.25"), receiver("2", "6543210.0"),
                                       receiver("3", "6543300.0"), receiver("4", "6543300.0") }));
    const QString r2 = textFile("2.rps", join({ receiver("5", "6543300.0") }, "\n"));
    RecordingRequester requester;
    EXPECT_TRUE(run({ r1, r2 }, {}, {}, &requester));
    EXPECT_EQ(requester.texts(ExeMessage::Warning),
              QStringList("3 points of file 'Line1.r' share their coordinates with other points."));
    // The warning on shared coordinates is no error: the import still ends as successful.
    EXPECT_EQ(requester.lines().last(), finalMessage(false));

    GeoPointFile points(file("r"));
    ASSERT_TRUE(points.open());
    // Keyed by point number, as the order of the stored points is not assumed. Each value is a
    // list, so a point stored twice would show.
    QMap<double, QList<QPointF>> byPoint;
    QMap<double, int> lineIndex;
    for (const GeoPoint &point : points.points()) {
        byPoint[point.wordValue(1).toDouble()] << point.coordinate();
        lineIndex[point.wordValue(1).toDouble()] = point.wordValue(5).toInt();
    }
    ASSERT_EQ(byPoint.size(), 5);
    EXPECT_EQ(byPoint.value(1), QList<QPointF>({ QPointF(500000.0, 6543210.25) }));
    EXPECT_EQ(byPoint.value(2), QList<QPointF>({ QPointF(500000.0, 6543210.0) }));
    EXPECT_EQ(byPoint.value(5), QList<QPointF>({ QPointF(500000.0, 6543300.0) }));
    // LineIndex counts from 0 within each text file: point 4 is the fourth line of the first file,
    // and point 5 starts again at 0 in the second.
    EXPECT_EQ(lineIndex.value(4), 3);
    EXPECT_EQ(lineIndex.value(5), 0);
}

TEST_F(SpsImporterTest, PointsWithoutCoordinateColumnsAreAllKept)
{
    const QString s = textFile("1.sps", join({ source("1"), source("2"), source("3") }));
    AsciiColumnFormat format;
    // Only the point number is read, so the importer itself does not insist on coordinate columns.
    // All three points end up at (0, 0) and count as sharing it.
    format.addWord(AsciiColumnWord(SpsNameSpace::realWordName(SpsNameSpace::PointNumber), 11, 21));
    // Set by hand, because run() would put the default S format in place of this one.
    importer.setSFormat(format);
    importer.setName(Name);
    importer.setParentId(projectId);
    importer.setSFileNames({ s });
    RecordingRequester requester;
    EXPECT_TRUE(importer.execute(&requester));
    EXPECT_EQ(requester.texts(ExeMessage::Warning),
              QStringList("3 points of file 'Line1.s' share their coordinates with other points."));

    GeoPointFile points(file("s"));
    ASSERT_TRUE(points.open());
    QList<double> stations;
    for (const GeoPoint &point : points.points()) {
        EXPECT_EQ(point.coordinate(), QPointF(0, 0));
        stations << point.wordValue(0).toDouble();
    }
    std::sort(stations.begin(), stations.end());
    EXPECT_EQ(stations, QList<double>({ 1, 2, 3 }));
}

TEST_F(SpsImporterTest, RelationsFollowFilesAndLines)
{
    // The doubled record 7 must be kept twice, and a negative channel is a valid number.
    const QString x1 = textFile("1.xps", join({ relation(7), relation(7), relation(8, -1) }));
    QByteArray blankChannel = relation(9);
    // Blanks the from channel, at 0-based 38 to 42, which the warning names as columns 39-43.
    blankChannel.replace(38, 5, "     ");
    const QString x2 = textFile("2.xps", join({ header("x"), blankChannel, relation(10) }, "\n"));
    RecordingRequester requester;
    EXPECT_TRUE(run({}, {}, { x1, x2 }, &requester));
    EXPECT_EQ(requester.texts(ExeMessage::Warning),
              QStringList("Cannot parse format in line '2': columns 39-43 are blank, where From "
                          "Channel needs a number. Skip..."));

    GeoRelationFile relations(file("x"));
    ASSERT_TRUE(relations.open());
    QStringList rows;
    for (const QVector<QVariant> &row :
         relations.values(QStringList({ "FieldRecordNumber", "FromChannel", "LineIndex" })))
        rows << QStringLiteral("%1/%2/%3")
                    .arg(row.at(0).toInt())
                    .arg(row.at(1).toInt())
                    .arg(row.at(2).toInt());
    EXPECT_EQ(rows, QStringList({ "7/1/0", "7/1/1", "8/-1/2", "10/1/2" }));
}

TEST_F(SpsImporterTest, UnopenableRelationFileReadsNoXFile)
{
    RecordingRequester requester;
    // The message is sent before the file is opened, so the callback can still put a folder in its
    // place. The text has to match exactly, or nothing gets blocked.
    requester.onMessage = [this](const ExeMessage &message) {
        if (message.message() == "File 'Line1.x' building...")
            blockWithFolder(file("x"));
    };
    EXPECT_TRUE(run({}, {}, { texts.filePath("1.xps"), texts.filePath("2.xps") }, &requester));
    // Steps: r, s, two X files and x.
    EXPECT_EQ(requester.progress, QList<int>({ 0, 20, 40, 59, 79, 99, 100 }));
    // The two text files don't exist either, but the only warning is about Line1.x: without a file
    // to write to, they are not even tried. Their steps still count in the progress.
    EXPECT_EQ(requester.texts(ExeMessage::Warning),
              QStringList(QStringLiteral("Cannot open file '%1'. Skip...").arg(file("x"))));
    EXPECT_FALSE(
        requester.lines().contains("1:Read data from file '" + texts.filePath("1.xps") + "'..."));
    // Skips the building line and the warning. What follows directly is the separator and the
    // registration, with no "Done." for the failed file.
    EXPECT_EQ(
        requester.lines().mid(requester.lines().indexOf("1:File 'Line1.x' building...") + 2, 2),
        QStringList({ "-",
                      QStringLiteral("1:Registration of %1 'Line1' into database...")
                          .arg(typeName(RussianNameSpace::Genitive)) }));
    // A data file that can't be made doesn't stop the registration, unlike a chosen text file that
    // can't be opened.
    EXPECT_NE(importer.createdObject(), nullptr);
    EXPECT_EQ(requester.lines().last(), finalMessage(true));
}

TEST_F(SpsImporterTest, PointFileThatCannotBeMadeFailsAfterItsTextFiles)
{
    const QString r = textFile("a.rps", join({ receiver("1"), receiver("2", "6543220.0") }));
    RecordingRequester requester;
    // The point file is made only after its text files were announced for reading, so blocking its
    // path at that message is early enough.
    requester.onMessage = [&](const ExeMessage &message) {
        if (message.message() == QStringLiteral("Read data from file '%1'...").arg(r))
            blockWithFolder(file("r"));
    };
    EXPECT_TRUE(run({ r }, {}, {}, &requester));
    const QStringList lines = requester.lines();
    const int read = lines.indexOf(QStringLiteral("1:Read data from file '%1'...").arg(r));
    ASSERT_GE(read, 0);
    // The warning stands in the place of "Done.", and the import goes on with the S file.
    EXPECT_EQ(lines.mid(read + 1, 3),
              QStringList({ QStringLiteral("2:Cannot open file '%1'. Skip...").arg(file("r")), "-",
                            "1:File 'Line1.s' building..." }));
    // One text file and three data files make four steps of 24.75 percent, rounded to 25, 50, 74
    // and 99.
    EXPECT_EQ(requester.progress, QList<int>({ 0, 25, 50, 74, 99, 100 }));
    EXPECT_EQ(lines.last(), finalMessage(true));
    EXPECT_NE(importer.createdObject(), nullptr);
    EXPECT_EQ(files(folder()), QStringList({ "Line1.s", "Line1.x" }));
}

// An object without the records of a chosen file would pass for a good one: a text file that
// cannot be opened keeps it from being registered, alone or beside files that read.
TEST_F(SpsImporterTest, UnopenableTextFileRegistersNothing)
{
    const QString missing = texts.filePath("missing.rps");
    const QString good = textFile("good.rps", join({ receiver("1") }));
    const QList<QStringList> cases = { { missing }, { good, missing } };
    int run = 0;
    for (const QStringList &files : cases) {
        SCOPED_TRACE(qPrintable(files.join(' ')));
        // Each case has a name of its own, so leftovers of one can't be taken for the result of
        // another.
        const QString name = QStringLiteral("Set%1").arg(++run);
        bool registered = true;
        const QStringList lines = importReceivers(name, files, &registered);
        EXPECT_TRUE(
            lines.contains(QStringLiteral("2:Cannot open file '%1'. Skip...").arg(missing)));
        EXPECT_TRUE(lines.contains(
            QStringLiteral("4:Failed: %1 '%2' is not registered, since these text files could "
                           "not be opened: '%3'.")
                .arg(typeName(RussianNameSpace::Nominative), name, missing)))
            << qPrintable(lines.join('\n'));
        EXPECT_EQ(lines.last(), finalMessage(true));
        EXPECT_FALSE(registered);
        EXPECT_EQ(spsCount(name), 0);
        // The folder made for the import has to go again when the set is refused.
        EXPECT_FALSE(QFileInfo::exists(folder(name)));
    }
}

TEST_F(SpsImporterTest, FolderThatCannotBeMadeEndsWithErrors)
{
    // The forced path runs through a plain file, below which no folder can be made.
    writeFile(QDir(databasePath).filePath("blocker"));
    store->forcedPaths.insert(Name, QDir(databasePath).filePath("blocker/" + Name));
    RecordingRequester requester;
    EXPECT_TRUE(run({}, {}, {}, &requester));
    const QString genitive = typeName(RussianNameSpace::Genitive);
    EXPECT_EQ(
        requester.lines(),
        QStringList(
            { QStringLiteral("1:Import %1 'Line1' to Velmora QC database...").arg(genitive),
              QStringLiteral("4:Failed: cannot build database path of %1 'Line1'.").arg(genitive),
              "-", finalMessage(true) }));
    // The import stops before its first step, so nothing lies between start and end.
    EXPECT_EQ(requester.progress, QList<int>({ 0, 100 }));
    EXPECT_EQ(importer.createdObject(), nullptr);
    EXPECT_EQ(spsCount(), 0);
}

TEST_F(SpsImporterTest, CancelInTheXStepRemovesTheFolder)
{
    const QString x = textFile("1.xps", join({ relation(1), relation(2) }));
    RecordingRequester requester;
    requester.onMessage = [this](const ExeMessage &message) {
        if (message.message() == "File 'Line1.x' building...") {
            // Makes sure that the folder already holds a finished file at this point. Otherwise
            // its absence at the end would prove nothing.
            EXPECT_TRUE(QFile::exists(file("r")));
            importer.setCancelled(true);
        }
    };
    EXPECT_FALSE(run({}, {}, { x }, &requester));
    EXPECT_EQ(requester.lines().last(), QStringLiteral("2:Cancel. Exit..."));
    // A cancelled import reports neither 100 percent nor that it finished.
    EXPECT_FALSE(requester.progress.contains(100));
    EXPECT_EQ(requester.finished, 0);
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_EQ(importer.createdObject(), nullptr);
    EXPECT_EQ(spsCount(), 0);
}

TEST_F(SpsImporterTest, CancelWhileWritingPointsRemovesTheFolder)
{
    const QString r = textFile("a.rps", join({ receiver("1"), receiver("2", "6543220.0") }));
    RecordingRequester requester;
    // The first step is the read of the R file; the writer is next to look at the flag.
    requester.onProgress = [this](int percent) {
        // The report of 0 percent at the start is let pass, or the cancel would come before
        // anything was read.
        if (percent > 0)
            importer.setCancelled(true);
    };
    EXPECT_FALSE(run({ r }, {}, {}, &requester));
    // No "Done." may come between the read and the cancel, since the point file was not completed.
    EXPECT_EQ(requester.lines().mid(requester.lines().size() - 2),
              QStringList(
                  { QStringLiteral("1:Read data from file '%1'...").arg(r), "2:Cancel. Exit..." }));
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_EQ(spsCount(), 0);
}

TEST_F(SpsImporterTest, CancelWhileWritingPointsStopsTheRelationFile)
{
    const QString r = textFile("a.rps", join({ receiver("1"), receiver("2", "6543220.0") }));
    QList<QByteArray> relations;
    for (int i = 0; i < 20000; ++i)
        relations << relation(i + 1);
    // The cancel comes during the R step, so the reading of this file must not be reported,
    // although 20000 relations are waiting in it.
    const QString x = textFile("a.xps", join(relations));
    RecordingRequester requester;
    requester.onProgress = [this](int percent) {
        if (percent > 0)
            importer.setCancelled(true);
    };
    EXPECT_FALSE(run({ r }, {}, { x }, &requester));
    EXPECT_EQ(requester.lines().last(), "2:Cancel. Exit...");
    EXPECT_FALSE(
        requester.lines().contains(QStringLiteral("1:Read data from file '%1'...").arg(x)));
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_EQ(spsCount(), 0);
}

TEST_F(SpsImporterTest, RunWithoutRequesterBuildsAndRegisters)
{
    const QString r = textFile("a.rps", join({ receiver("1"), receiver("2", "6543220.0") }));
    // There are no messages without a requester, so the result is judged by the object and the
    // file alone.
    EXPECT_TRUE(run({ r }, {}, {}, nullptr));
    ASSERT_NE(importer.createdObject(), nullptr);
    GeoPointFile points(file("r"));
    ASSERT_TRUE(points.open());
    EXPECT_EQ(points.count(), 2);
}

TEST_F(SpsImporterTest, ExistingSpsObjectIsLeftAlone)
{
    const QString r = textFile("a.rps", join({ receiver("1") }));
    {
        // The block ends the first job before the snapshot is taken, so nothing of it is still at
        // work on the files.
        HubSpsImporter first;
        first.setName(Name);
        first.setParentId(projectId);
        first.setRFileNames({ r });
        first.setRFormat(defaultFormat(HubSpsNameSpace::RKind));
        ASSERT_TRUE(first.execute(nullptr));
        ASSERT_NE(first.createdObject(), nullptr);
    }
    const QMap<QString, QByteArray> before = snapshot(folder());
    ASSERT_EQ(before.size(), 3);
    const int id = manager->object(DBNameSpace::Sps, Name, projectId)->objectId();

    RecordingRequester requester;
    // The second import has no text files. Had it written into the folder, the receiver would be
    // gone and the snapshots would differ.
    EXPECT_TRUE(run({}, {}, {}, &requester));
    // The refusal follows the opening line directly, before any file is built.
    EXPECT_EQ(requester.lines().at(1),
              QStringLiteral("4:Failed: cannot register %1 'Line1' into database.")
                  .arg(typeName(RussianNameSpace::Accusative)));
    EXPECT_EQ(requester.lines().last(), finalMessage(true));
    EXPECT_EQ(snapshot(folder()), before);
    EXPECT_EQ(spsCount(), 1);
    EXPECT_EQ(manager->object(DBNameSpace::Sps, Name, projectId)->objectId(), id);
    EXPECT_EQ(importer.createdObject(), nullptr);
}

TEST_F(SpsImporterTest, RefusedNamesAndFoldersCreateNothing)
{
    struct Case
    {
        QString name;
        bool orphanFolder;
    };
    // The first name is fine in itself, but its folder exists without an object. The others are
    // refused for the name: a leading blank, a path separator and a step to the parent folder.
    const QList<Case> cases = {
        { "Orphan", true }, { " Lead", false }, { "a/b", false }, { "..", false }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        const QString orphan = folder(c.name);
        if (c.orphanFolder) {
            ASSERT_TRUE(QDir().mkpath(orphan));
            writeFile(QDir(orphan).filePath("keep.r"), "kept");
        }
        HubSpsImporter job;
        job.setName(c.name);
        job.setParentId(projectId);
        RecordingRequester requester;
        EXPECT_TRUE(job.execute(&requester));
        EXPECT_EQ(requester.lines().at(1),
                  QStringLiteral("4:Failed: cannot build database path of %1 '%2'.")
                      .arg(typeName(RussianNameSpace::Genitive), c.name));
        // The opening line, the failure, a separator and the last line: nothing was built.
        EXPECT_EQ(requester.lines().size(), 4);
        EXPECT_EQ(spsCount(c.name), 0);
        if (c.orphanFolder) {
            // A folder the import did not create must keep its contents, even when no object owns
            // it.
            EXPECT_EQ(files(orphan), QStringList("keep.r"));
        }
    }
}

TEST_F(SpsImporterTest, RegistrationRefusedRemovesOnlyTheNewFolder)
{
    const QString projectFolder = manager->object(projectId)->internalPath();
    ASSERT_TRUE(QDir().mkpath(projectFolder));
    // This file lies beside the set's folder and shows whether the clean-up removes more than that
    // folder.
    writeFile(QDir(projectFolder).filePath("neighbour.txt"));
    RecordingRequester requester;
    // Takes the name just before the import registers its own object, which makes that
    // registration fail after all files are built.
    requester.onMessage = [this](const ExeMessage &message) {
        if (message.message().startsWith("Registration of"))
            manager->createObject(DBNameSpace::Sps, Name, projectId);
    };
    EXPECT_TRUE(run({}, {}, {}, &requester));
    const QStringList lines = requester.lines();
    EXPECT_EQ(lines.at(lines.size() - 3),
              QStringLiteral("4:Failed: cannot register %1 'Line1' into database.")
                  .arg(typeName(RussianNameSpace::Accusative)));
    EXPECT_EQ(lines.last(), finalMessage(true));
    EXPECT_EQ(importer.createdObject(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_TRUE(QFileInfo::exists(QDir(projectFolder).filePath("neighbour.txt")));
    // The one object is the one made by the callback. The import added none.
    EXPECT_EQ(spsCount(), 1);
}

// A crew's single file of R, S and X records, given as each kind: every kind's file takes its own.
TEST_F(SpsImporterTest, CombinedFileServesEveryKind)
{
    // Three R records, one S and one X. The last line has its kind letter replaced by a small "r"
    // and must still count as a receiver.
    const QString all =
        textFile("line.sps",
                 join({ header("all kinds"), receiver("1"), receiver("2", "6543220.0"), source("1"),
                        relation(1), "r" + receiver("3", "6543230.0").mid(1) }));
    RecordingRequester requester;
    EXPECT_TRUE(run({ all }, { all }, { all }, &requester));
    // Records of other kinds are passed over silently, and the differing northings avoid the
    // warning on shared coordinates.
    EXPECT_EQ(requester.texts(ExeMessage::Warning), QStringList());
    EXPECT_EQ(requester.lines().last(), finalMessage(false));
    GeoPointFile r(file("r")), s(file("s"));
    GeoRelationFile x(file("x"));
    ASSERT_TRUE(r.open() && s.open() && x.open());
    EXPECT_EQ(r.count(), 3);
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(x.count(), 1);
}

// A text file that gives no record: with record lines, none of which parsed, the object would
// pass for a good one without them, so nothing is registered; without record lines a warning,
// and nothing is registered either when no file read gave a record.
TEST_F(SpsImporterTest, FilesGivingNoRecord)
{
    // Revision 1 columns: a 16-character line name, then an 8-character point number.
    const QByteArray revisionOne =
        "R            1001     561  " + QByteArray(19, ' ') + " 684590.2 3837867.6  41.0";
    struct Case
    {
        const char *name;
        QList<QByteArray> files;
        bool registered;
        QString message;
        // Why nothing was registered.
        QString refusal;
    };
    // Messages give columns counted from 1 with the end included, so the format's 1 to 11 appears
    // as 2-11.
    const QString format =
        "(Receiver Line 2-11, Point Number 12-21, Map Grid Easting 47-55, Map Grid Northing "
        "56-65, Surface Elevation 66-71)";
    const QString failed = "4:Failed: no record of file '%1' could be read with the column "
                           "format "
        + format + ". The first line that did not parse is line %2: %3.";
    // The two refusals differ in their cause: here there were R lines but none parsed, while the
    // next text is for files without any line of the wanted kind.
    const QString unread = QStringLiteral("4:Failed: %1 '%2' is not registered, since no record of "
                                          "a text file could be read.");
    const QString empty = QStringLiteral("4:Failed: %1 '%2' is not registered, since its text "
                                         "files hold no R, S or X record.");
    const QString noR = "2:File '" + texts.filePath("0.rps") + "' holds no R records.";
    const QList<Case> cases = {
        { "revision 1 records through revision 2.1 columns",
          { join({ header("a"), revisionOne, revisionOne }) },
          false,
          failed.arg(texts.filePath("0.rps"))
              .arg(2)
              .arg("columns 2-11 are blank, where Receiver Line needs a number"),
          unread },
        { "a good file does not save a bad one",
          { join({ receiver("1") }), join({ receiver("2").left(69) }) },
          false,
          failed.arg(texts.filePath("1.rps"))
              .arg(1)
              .arg("the line ends at column 69, before the end of Surface Elevation in columns "
                   "66-71"),
          unread },
        { "an empty file", { QByteArray() }, false, noR, empty },
        { "header lines only", { join({ header("a"), header("b") }) }, false, noR, empty },
        { "only records of other kinds",
          { join({ source("1"), relation(1) }) },
          false,
          noR,
          empty },
        { "an empty file beside a good one",
          { QByteArray(), join({ receiver("1") }) },
          true,
          noR,
          QString() },
    };
    int run = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("Set%1").arg(++run);
        QStringList paths;
        // The files are named 0.rps, 1.rps and so on, and each case overwrites those before it.
        // The messages above are built on these names.
        for (const QByteArray &contents : c.files)
            paths << textFile(QStringLiteral("%1.rps").arg(paths.size()), contents);
        bool registered = false;
        const QStringList lines = importReceivers(name, paths, &registered);
        EXPECT_TRUE(lines.contains(c.message)) << qPrintable(lines.join('\n'));
        // Even the registered case ends with errors, because one of its files held no R record.
        EXPECT_EQ(lines.last(), finalMessage(true));
        EXPECT_EQ(registered, c.registered);
        EXPECT_EQ(spsCount(name), c.registered ? 1 : 0);
        // Folder and object go together: a refused set leaves neither behind.
        EXPECT_EQ(QFileInfo::exists(folder(name)), c.registered);
        if (!c.registered) {
            EXPECT_TRUE(lines.contains(c.refusal.arg(typeName(RussianNameSpace::Nominative), name)))
                << qPrintable(lines.join('\n'));
        }
    }
}
