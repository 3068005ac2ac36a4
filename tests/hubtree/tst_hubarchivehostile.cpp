/*
 * Feeds crafted project archives to the importer and crafted SQLite files to the wrapper that
 * opens archived databases. The helpers write an archive into the temporary folder, the
 * parameterised test reads it as project "P2", and each row says whether a message or a written
 * file must come out. The later tests drive HubArchivedDatabase directly: what it runs, which
 * schemas it accepts and how it reacts to a cancel flag that test and database share. A refused
 * archive is judged by the files it leaves as well as by its message, so the list of files is
 * taken before the read.
 */
#include "archivefixture.h"

#include <geopointfile.h>
#include <hubarchiveddatabase.h>
#include <hubprojectarchive.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using Entries = QList<QPair<QString, QByteArray>>;

// The default description puts the line "L1" under key 0, which makes the entries named
// files/0/... in the cases below files of that line.
QPair<QString, QByteArray> manifestEntry()
{
    return { QStringLiteral("archive.xml"), ArchiveFixture::manifest() };
}

// Ten entries unpacking one stream of the archive.
bool writeOverlapping(const QString &path)
{
    // The description comes first and the ten files follow; without it the reader could refuse the
    // archive for lacking one and the overlap would go untested.
    Entries entries = { manifestEntry() };
    // Single digits keep the names equally long, "files/0/a0" to "files/0/a9", as shareData needs.
    // The ten files together claim 640 KiB.
    for (int i = 0; i < 10; ++i)
        entries << qMakePair(QStringLiteral("files/0/a%1").arg(i), QByteArray(64 * 1024, '\0'));
    if (!ArchiveFixture::writeZip(path, entries))
        return false;
    // Starts at 1 because a0 is the target: it keeps its own record, and the other nine are
    // pointed at its data.
    for (int i = 1; i < 10; ++i) {
        if (!ArchiveFixture::shareData(path, QStringLiteral("files/0/a%1").arg(i),
                                       QStringLiteral("files/0/a0")))
            return false;
    }
    return true;
}

// Entries of a few bytes that declare the sizes given.
bool writeDeclared(const QString &path, const QVector<quint64> &sizes)
{
    Entries entries = { manifestEntry() };
    QMap<QString, quint64> declared;
    for (int i = 0; i < sizes.size(); ++i) {
        const QString name = QStringLiteral("files/0/big%1").arg(i);
        // The real contents stay at 4096 zero bytes, so whatever size is declared, the test itself
        // needs next to no disk space.
        entries << qMakePair(name, QByteArray(4096, '\0'));
        declared.insert(name, sizes.at(i));
    }
    return ArchiveFixture::writeZip(path, entries, {}, declared);
}

// Puts the valid description before the case's own files, so that a refusal comes from those
// files.
bool writeEntries(const QString &path, const Entries &files)
{
    return ArchiveFixture::writeZip(path, Entries { manifestEntry() } + files);
}

// The bytes of a point file as GeoPointFile creates it, with no points added by the test. The
// temporary folder goes away on return, hence contents are returned and not a path.
QByteArray ourPointFile()
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("points.ptd"));
    {
        // The inner block destroys the object before the file is read, so that the bytes are taken
        // after its destructor has finished with the file.
        GeoPointFile points(fileName);
        points.open();
    }
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A database whose second page (the table's) is overwritten.
QByteArray damagedDatabase()
{
    // With pages of 1024 bytes the first page, holding file header and schema, covers bytes 0 to
    // 1023, and the root page of T begins at byte 1024.
    QByteArray data = ArchiveFixture::databaseBytes(
        { QStringLiteral("PRAGMA page_size=1024"), QStringLiteral("CREATE TABLE T(x)"),
          QStringLiteral("INSERT INTO T VALUES(1)") });
    // The 16 bytes cover the header of the table's page; 0xff is no page type SQLite knows. The
    // first page stays intact, so the file still looks like a database and the damage shows only
    // when the table's page is examined.
    if (data.size() >= 2048)
        data.replace(1024, 16, QByteArray(16, '\xff'));
    return data;
}

// Carries the name of the archived project, "P1", although the cases import it as "P2".
const QString attributesEntry = QStringLiteral("files/project/P1.att");
// One part of 200 characters stays below the usual limit of 255 for a single name, so a path built
// from it can only be too long as a whole.
const QString longPart = QString(200, QLatin1Char('d'));

} // namespace

// Archives meant to cost much or to carry SQL: each is refused with a message that names what is
// wrong and leaves nothing, or (message null) is read whole.
struct HostileCase
{
    // Also becomes the end of the test's name, so it must be unique within the table and made of
    // letters, digits and underscores.
    const char *name;
    // Writes the archive at the path given; false stops the test before anything is read.
    std::function<bool(const QString &)> write;
    // Looked for as a part of the reader's error, so it holds only the words that tell this
    // refusal from others.
    const char *message;
    // The line's file that an accepted archive must have written.
    QString written = {};
};

// GoogleTest finds this overload by the argument's type; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const HostileCase &c, std::ostream *os)
{
    *os << c.name;
}

class HubArchiveHostile : public ArchiveFixture, public ::testing::WithParamInterface<HostileCase>
{
};

TEST_P(HubArchiveHostile, EndsWithAMessageOrABoundedCost)
{
    const HostileCase &c = GetParam();
    const QString archive = dir.filePath(QStringLiteral("hostile.arc"));
    ASSERT_TRUE(c.write(archive));
    // Taken after the archive is written, so the archive counts as already there and any other new
    // file is one the read left behind.
    const QStringList filesBefore = allFiles();

    HubProjectArchive reader;
    const int id = reader.read(archive, QStringLiteral("P2"));
    if (!c.message) {
        ASSERT_GE(id, 0) << qPrintable(reader.lastError());
        HubObject *line = child(QStringLiteral("P2"), DBNameSpace::Line, QStringLiteral("L1"));
        ASSERT_TRUE(line);
        // The id alone does not prove that the file was unpacked, so its exact path below the
        // line's folder is checked too.
        EXPECT_TRUE(QFile::exists(line->internalPath() + QLatin1Char('/') + c.written));
        return;
    }
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(reader.lastError().contains(QLatin1String(c.message)))
        << qPrintable(reader.lastError());
    expectNothingLeft(filesBefore, QStringLiteral("hostile.arc"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HubArchiveHostile,
    ::testing::Values(
        HostileCase { "OverlappingEntries", writeOverlapping, "share their data" },
        HostileCase { "DeclaredBomb",
                      [](const QString &path) {
                          // Ten times 2^40 bytes declare 10 TiB while the entries hold 40 KiB, so
                          // the refusal must rest on the declared sizes.
                          return writeDeclared(path, QVector<quint64>(10, quint64(1) << 40));
                      },
                      "MiB free" },
        // Declared sizes whose sum passes 64 bits must not wrap round to a small total.
        HostileCase { "SizesThatWrapAround",
                      [](const QString &path) {
                          // 2^63 + 2^63 is 2^64, which is 0 in 64 bits: a plain sum would see
                          // almost nothing to unpack.
                          return writeDeclared(path, { quint64(1) << 63, quint64(1) << 63 });
                      },
                      "MiB free" },
        HostileCase { "LargerThanDeclared",
                      [](const QString &path) {
                          // Declares 1024 bytes for a stream of 4 MiB. Adding up the declared
                          // sizes cannot reveal this, and the message has to name the entry.
                          Entries entries = { manifestEntry(),
                                              { QStringLiteral("files/0/big0"),
                                                QByteArray(4 * 1024 * 1024, '\0') } };
                          return ArchiveFixture::writeZip(path, entries, {}, { { entries.last().first, 1024 } });
                      },
                      "'files/0/big0'" },
        HostileCase { "NameOverTheLimit",
                      [](const QString &path) {
                          // 256 characters are one more than the 255 that common file systems
                          // allow for one name.
                          return writeEntries(
                              path, { { QStringLiteral("files/0/") + QString(256, 'a'), "x" } });
                      },
                      "longer than the file system allows" },
        HostileCase { "PathOverTheLimit",
                      [](const QString &path) {
                          // 21 parts of 200 characters with their slashes make 4221, and with
                          // "files/0/" and the final "f" 4230: past the 4096 of Linux, though no
                          // single name is too long.
                          const QString deep =
                              QStringLiteral("files/0/") + (longPart + '/').repeated(21) + 'f';
                          return writeEntries(path, { { deep, "x" } });
                      },
                      "longer than the file system allows" },
        // Longer than a zip library's name buffer, within the file system's limits.
        HostileCase { "LongPathWithinTheLimits",
                      [](const QString &path) {
                          // 200 + 1 + 200 characters below the line's folder: long for a path, but
                          // both names keep within 255, so the file must be written.
                          return writeEntries(path,
                                              { { QStringLiteral("files/0/") + longPart + '/'
                                                      + longPart,
                                                  "x" } });
                      },
                      nullptr, longPart + '/' + longPart },
        HostileCase { "LargeDescription",
                      [](const QString &path) {
                          // White space before the root element is legal XML, so the text stays
                          // well formed and its size is the only reason to refuse it. It goes in
                          // at the root element and not at the start, since nothing may precede an
                          // XML declaration.
                          QByteArray text = ArchiveFixture::manifest();
                          text.insert(text.indexOf("<projectarchive"),
                                      QByteArray(1024 * 1024, ' '));
                          return ArchiveFixture::writeZip(path, { { QStringLiteral("archive.xml"), text } });
                      },
                      "larger than 1 MiB" },
        HostileCase { "TriggerInTheAttributes",
                      [](const QString &path) {
                          return writeEntries(
                              path,
                              { { attributesEntry,
                                  ArchiveFixture::databaseBytes({ "CREATE TABLE Object(ObjId INTEGER)",
                                                  "CREATE TABLE Attributes(ObjId INTEGER)",
                                                  "CREATE TRIGGER Slow AFTER UPDATE ON "
                                                  "Attributes BEGIN SELECT 1; END" }) } });
                      },
                      "trigger 'Slow'" },
        HostileCase { "ViewInTheAttributes",
                      [](const QString &path) {
                          return writeEntries(
                              path,
                              { { attributesEntry,
                                  ArchiveFixture::databaseBytes({ "CREATE TABLE Attributes(ObjId INTEGER)",
                                                  "CREATE VIEW Shadow AS SELECT 1" }) } });
                      },
                      "'Shadow'" },
        HostileCase { "GarbageAttributes",
                      [](const QString &path) {
                          // 2400 bytes of plain text without the SQLite header, under a name that
                          // calls for a database.
                          return writeEntries(
                              path, { { attributesEntry, QByteArray("no database ").repeated(200) } });
                      },
                      "'files/project/P1.att'" },
        HostileCase { "DamagedDatabase",
                      [](const QString &path) {
                          return writeEntries(path, { { "files/0/L1_sou.ptd", damagedDatabase() } });
                      },
                      "'files/0/L1_sou.ptd'" },
        HostileCase { "ForeignTriggerInAPointFile",
                      [](const QString &path) {
                          // The trigger would empty Point at each insert. The message must name
                          // it, so a refusal for some other lack in this small schema would not
                          // satisfy the case.
                          return writeEntries(
                              path,
                              { { "files/0/L1_sou.ptd",
                                  ArchiveFixture::databaseBytes({ "CREATE TABLE Point(x)",
                                                  "CREATE TRIGGER \"PointINSERT\" AFTER INSERT "
                                                  "ON Point BEGIN DELETE FROM Point; END" }) } });
                      },
                      "trigger 'PointINSERT'" },
        HostileCase { "OurOwnPointFile",
                      [](const QString &path) {
                          // Counterpart of the two cases above: the same entry name with a file
                          // made by GeoPointFile must be accepted.
                          return writeEntries(path, { { "files/0/L1_sou.ptd", ourPointFile() } });
                      },
                      nullptr, "L1_sou.ptd" }),
    [](const ::testing::TestParamInfo<HostileCase> &info) { return std::string(info.param.name); });

// An archived database runs none of its own SQL, and a cancel reaches it between and during
// statements.
class HubArchivedDatabaseTest : public ::testing::Test
{
protected:
    // Gives each test a new file: T holds one row with 1, Log is empty, and an update of T that
    // fired the trigger would add a row to Log. The local QFile closes on return, so the bytes are
    // on disk before a test opens them.
    void SetUp() override
    {
        fileName = folder.filePath(QStringLiteral("archived.db"));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ArchiveFixture::databaseBytes(
            { "CREATE TABLE T(x)", "CREATE TABLE Log(y)",
              "CREATE TRIGGER Logged AFTER UPDATE ON T BEGIN INSERT INTO Log VALUES(1); END",
              "CREATE VIEW V AS SELECT x FROM T", "INSERT INTO T VALUES(1)" }));
    }

    // Returns -1 both when the query fails and when it yields no row. A count is never negative,
    // so -1 from count(*) means the query itself failed.
    static int scalar(HubArchivedDatabase &database, const QString &sql)
    {
        QSqlQuery query(database.database());
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }

    QTemporaryDir folder;
    QString fileName;
    // Starts at 0 and is handed to the database by address; as a fixture member it outlives the
    // databases the tests create as locals.
    QAtomicInt cancelled;
};

TEST_F(HubArchivedDatabaseTest, TriggersAndViewsStayOff)
{
    EXPECT_TRUE(HubArchivedDatabase::isDatabaseFile(fileName));
    HubArchivedDatabase database(fileName, &cancelled);
    ASSERT_TRUE(database.open()) << qPrintable(database.lastError());
    EXPECT_TRUE(database.checkIntegrity()) << qPrintable(database.lastError());
    EXPECT_TRUE(database.runInTransaction({ "UPDATE T SET x=2" })) << qPrintable(database.lastError());
    EXPECT_EQ(scalar(database, "SELECT x FROM T"), 2);
    // The update above went through, yet Log is still empty: the trigger did not fire.
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM Log"), 0);
    // -1 shows that reading the view fails, not that it is empty; T has a row that V would return.
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM V"), -1);
    EXPECT_FALSE(database.checkSchema({}));
    // Even with the file's own trigger passed in, the view V remains and keeps the schema refused.
    EXPECT_FALSE(database.checkSchema(database.triggers()));
    EXPECT_EQ(database.triggers().keys(), QStringList({ "Logged" }));
}

// Each schema object that would run the file's own SQL is refused; plain tables, indexes on
// columns and automatic indexes pass.
TEST(HubArchivedDatabase, SchemaHoldsOnlyWhatOurFilesHold)
{
    // UNIQUE makes SQLite add an automatic index, and CHECK is an expression that must still pass.
    const QStringList plain = { "CREATE TABLE T(a INTEGER PRIMARY KEY, b TEXT UNIQUE, "
                                "c REAL CHECK(c > 0))",
                                "CREATE INDEX Columns ON T(b, c)" };
    // Each statement is added to the plain schema, which passes alone, so a refusal is due to the
    // added object. All are called Alien, and the quotes in the search below keep a name such as
    // 'Alien_data' from matching.
    const struct
    {
        const char *name;
        const char *statement;
    } foreign[] = {
        { "view", "CREATE VIEW Alien AS SELECT 1" },
        { "virtual table", "CREATE VIRTUAL TABLE Alien USING fts5(x)" },
        { "expression index", "CREATE INDEX Alien ON T(a + length(b))" },
        { "partial index", "CREATE INDEX Alien ON T(a) WHERE c > 1" },
        { "generated column", "CREATE TABLE Alien(x, y AS (x * 2))" },
    };
    QTemporaryDir folder;
    const QAtomicInt cancelled;
    int files = 0;
    const auto check = [&](const QStringList &statements, QString *error) {
        // The counter gives each call a new file, so no schema meets the remains of the one
        // before.
        const QString fileName = folder.filePath(QString::number(++files));
        QFile file(fileName);
        file.open(QIODevice::WriteOnly);
        file.write(ArchiveFixture::databaseBytes(statements));
        // Closing writes out what QFile still buffers; otherwise the database might open an
        // incomplete file.
        file.close();
        HubArchivedDatabase database(fileName, &cancelled);
        const bool ok = database.open() && database.checkSchema({});
        *error = database.lastError();
        return ok;
    };
    QString error;
    EXPECT_TRUE(check(plain, &error)) << qPrintable(error);
    for (const auto &row : foreign) {
        EXPECT_FALSE(check(plain + QStringList(row.statement), &error)) << row.name;
        EXPECT_TRUE(error.contains(QLatin1String("'Alien'"))) << row.name << qPrintable(error);
    }
}

TEST_F(HubArchivedDatabaseTest, CancelIsSeenBetweenStatements)
{
    HubArchivedDatabase database(fileName, &cancelled);
    ASSERT_TRUE(database.open());
    // Set before the run, so no statement may take effect.
    cancelled.storeRelease(1);
    EXPECT_FALSE(database.runInTransaction({ "UPDATE T SET x=3" }));
    // Reset before the query, which goes through the same database and could otherwise be stopped
    // as well.
    cancelled.storeRelease(0);
    EXPECT_EQ(scalar(database, "SELECT x FROM T"), 1);
}

TEST_F(HubArchivedDatabaseTest, CancelStopsARunningStatement)
{
    HubArchivedDatabase database(fileName, &cancelled);
    ASSERT_TRUE(database.open());
    std::thread canceller([this] {
        // The delay lets the short update finish, so that the cancel should meet the endless
        // second statement while it runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancelled.storeRelease(1);
    });
    // Never ends by itself: only the cancel ends it.
    EXPECT_FALSE(database.runInTransaction(
        { "UPDATE T SET x=3",
          "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM c) SELECT count(*) FROM c" }));
    // Joined before the reset, or the thread could set the flag again afterwards; destroying an
    // unjoined thread would also end the program.
    canceller.join();
    cancelled.storeRelease(0);
    // Still 1: the update had its turn before the cancel, so this shows that the transaction was
    // rolled back.
    EXPECT_EQ(scalar(database, "SELECT x FROM T"), 1);
}

TEST_F(HubArchivedDatabaseTest, OnlySQLiteFilesAreDatabaseFiles)
{
    const QString text = folder.filePath(QStringLiteral("text"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Differs from the real header, "SQLite format 3" and a zero byte, only from the digit on, so
    // comparing the first word would not be enough.
    file.write("SQLite format 2 and more text");
    file.close();
    EXPECT_FALSE(HubArchivedDatabase::isDatabaseFile(text));
    EXPECT_FALSE(HubArchivedDatabase::isDatabaseFile(folder.filePath(QStringLiteral("missing"))));
}
