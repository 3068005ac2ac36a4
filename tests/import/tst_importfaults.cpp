/*
 * Gives the importer names, layouts, folders and files that it has to refuse, and makes single
 * steps fail in the middle of a run. The tests check that the requester got the reason and that
 * the refused dataset leaves nothing in the folders or the store, while datasets imported before
 * or after it stay whole. Faults in a step are planted from the requester's onMessage hook, which
 * puts a folder where the importer is about to write a file. A refused file does not stop the run,
 * so runImport() returns true even then.
 */
#include "importfixture.h"

#include <dbdataset.h>
#include <hubobject.h>
#include <hubsegyfunctions.h>
#include <testsupport.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSqlQuery>
#include <QtEndian>

#include <algorithm>

using Report = RecordingRequester::Report;

class ImportFaultTest : public ImportTest
{
protected:
    // The two error texts need the type name in different grammatical cases, accusative here and
    // genitive in pathError(), so they cannot share one word.
    QString registrationError(const QString &name) const
    {
        return QStringLiteral("Failed: cannot register %1 '%2' into database.")
            .arg(RussianNameSpace::inSentence(
                     manager->typeName(DBNameSpace::Survey, RussianNameSpace::Accusative, 1)),
                 name);
    }
    QString pathError(const QString &name) const
    {
        return QStringLiteral("Failed: cannot build database path of %1 '%2'.")
            .arg(RussianNameSpace::inSentence(
                     manager->typeName(DBNameSpace::Survey, RussianNameSpace::Genitive, 1)),
                 name);
    }
    // Entries of the project folder, recursively.
    QStringList projectEntries() const
    {
        QStringList entries;
        // Hidden entries count too, so a leftover with a leading dot would be found. QDirIterator
        // gives no fixed order, so the relative paths are sorted before two lists are compared.
        QDirIterator it(projectFolder(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries.append(QDir(projectFolder()).relativeFilePath(it.next()));
        entries.sort();
        return entries;
    }
};

TEST_F(ImportFaultTest, ReusedNameLeavesTheExistingDatasetUntouched)
{
    openStore(shotKeys());
    const QString original = writeSegy(QStringLiteral("original.sgy"), survey(2, 3));
    ASSERT_TRUE(runImport({ original }, { QStringLiteral("S") }, nullptr));
    const int id = datasetId(QStringLiteral("S"));
    ASSERT_GE(id, 0);
    // The folder, the rows and the id are noted before the second import. The other file has 4 * 2
    // = 8 traces against 6 here, so overwriting would show in the trace count as well.
    const QMap<QString, QByteArray> before = hashTree(datasetFolder(QStringLiteral("S")));
    const auto rowsBefore = attributeRows(id);
    ASSERT_FALSE(before.isEmpty());

    const QString other = writeSegy(QStringLiteral("other.sgy"), survey(4, 2, 1, 9));
    RecordingRequester requester;
    HubDatasetsImporter importer;
    ASSERT_TRUE(runImport({ other }, { QStringLiteral("S") }, &requester, &importer));
    EXPECT_TRUE(importer.hasErrors());
    EXPECT_TRUE(importer.createdObjects().isEmpty());
    // The name is refused at registration and not for its folder. A folder without a registered
    // dataset gives the path error instead, as in the orphan test.
    EXPECT_TRUE(requester.texts().contains(registrationError(QStringLiteral("S"))));
    EXPECT_EQ(hashTree(datasetFolder(QStringLiteral("S"))), before);
    EXPECT_EQ(datasetId(QStringLiteral("S")), id);
    EXPECT_EQ(attributeRows(id), rowsBefore);
    EXPECT_EQ(static_cast<DBDataset *>(manager->object(id)->dbObject())->traceCount(), 6);
}

TEST_F(ImportFaultTest, SecondFileOfARunUnderTheSameName)
{
    openStore(shotKeys());
    const QString a = writeSegy(QStringLiteral("a.sgy"), survey(2, 3));
    const QString b = writeSegy(QStringLiteral("b.sgy"), survey(3, 3));
    RecordingRequester requester;
    HubDatasetsImporter importer;
    ASSERT_TRUE(runImport({ a, b }, { QStringLiteral("Twin"), QStringLiteral("Twin") }, &requester,
                          &importer));
    EXPECT_TRUE(importer.hasErrors());
    ASSERT_EQ(importer.createdObjects().size(), 1);
    EXPECT_TRUE(requester.texts().contains(registrationError(QStringLiteral("Twin"))));
    // Two rows are those of the first file with its 2 shots. The second file has 3, so the count
    // tells which one was kept.
    EXPECT_EQ(attributeRows(datasetId(QStringLiteral("Twin"))).size(), 2);
}

TEST_F(ImportFaultTest, OrphanFolderIsRefusedAndLeftAlone)
{
    openStore(shotKeys());
    const QString orphan = datasetFolder(QStringLiteral("Orphan"));
    ASSERT_TRUE(QDir().mkpath(orphan));
    QFile keepsake(QDir(orphan).filePath(QStringLiteral("Orphan.mhd")));
    ASSERT_TRUE(keepsake.open(QIODevice::WriteOnly));
    keepsake.write("precious");
    // Closed before hashing, so that the buffered bytes are on disk and enter the hash.
    keepsake.close();
    const QMap<QString, QByteArray> before = hashTree(orphan);

    const QString file = writeSegy(QStringLiteral("o.sgy"), survey(1, 2));
    RecordingRequester requester;
    HubDatasetsImporter importer;
    ASSERT_TRUE(runImport({ file }, { QStringLiteral("Orphan") }, &requester, &importer));
    EXPECT_TRUE(importer.hasErrors());
    EXPECT_TRUE(requester.texts().contains(pathError(QStringLiteral("Orphan"))));
    EXPECT_EQ(hashTree(orphan), before);
    EXPECT_EQ(datasetId(QStringLiteral("Orphan")), -1);

    // A link in the folder's place, even one leading nowhere, is not made into a folder.
    const QString link = datasetFolder(QStringLiteral("Link"));
    // The target does not exist, so a plain existence test of the link reports nothing there. The
    // importer must refuse all the same, and a folder made through the link would show in the
    // check of 'nowhere' below.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), link));
    RecordingRequester second;
    ASSERT_TRUE(runImport({ file }, { QStringLiteral("Link") }, &second));
    EXPECT_TRUE(second.texts().contains(pathError(QStringLiteral("Link"))));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
    EXPECT_EQ(datasetId(QStringLiteral("Link")), -1);
}

TEST_F(ImportFaultTest, BadNamesCreateNothing)
{
    openStore(shotKeys());
    const QString file = writeSegy(QStringLiteral("n.sgy"), survey(1, 2));
    // Taken once, before the loop: each name must leave the project folder as it was, so one list
    // serves for every pass.
    const QStringList before = projectEntries();
    // As paths, '.' and '..' name a folder itself and its parent, and 'a/b' goes one level deeper.
    // The last entry is empty like the first: completeBaseName() takes what stands before the last
    // dot, which is nothing in '.sgy'.
    const QStringList names = { QString(),
                                QStringLiteral("."),
                                QStringLiteral(".."),
                                QStringLiteral("a/b"),
                                QStringLiteral(" lead"),
                                QStringLiteral("trail "),
                                QStringLiteral("O'Brien"),
                                QFileInfo(QStringLiteral(".sgy")).completeBaseName() };
    for (const QString &name : names) {
        RecordingRequester requester;
        HubDatasetsImporter importer;
        ASSERT_TRUE(runImport({ file }, { name }, &requester, &importer));
        EXPECT_TRUE(importer.hasErrors()) << qPrintable(name);
        EXPECT_TRUE(requester.texts().contains(pathError(name))) << qPrintable(name);
        EXPECT_EQ(projectEntries(), before) << qPrintable(name);
        EXPECT_EQ(store->recordCount(false), 0);
        // AnyState asks for objects whatever their state, so an object left behind by a
        // registration that was not completed would be found too.
        EXPECT_TRUE(
            manager->objects(DBNameSpace::Survey, projectId, DBNameSpace::AnyState).isEmpty());
    }
}

TEST_F(ImportFaultTest, UnusableLayoutIsRefusedBeforeAnyFolder)
{
    openStore(shotKeys());
    const QString file = writeSegy(QStringLiteral("l.sgy"), survey(1, 2));
    const DatasetHeader standard = defaultDatasetHeader();
    struct Case
    {
        const char *what;
        std::function<void(DatasetHeader *)> change;
        QString word;
    };
    // Each change spoils one word, and the message must name that word. A trace header has 240
    // bytes, so a four-byte word at position 238 would run past its end.
    const Case cases[] = {
        { "no key word", [](DatasetHeader *h) { h->removeAt(h->index(QStringLiteral("FFID"))); },
          "FFID" },
        { "no source X", [](DatasetHeader *h) { h->removeAt(h->index(QStringLiteral("SOU_X"))); },
          "SOU_X" },
        { "word past the header",
          [](DatasetHeader *h) { (*h)[h->index(QStringLiteral("CHAN"))].setPosition(238); },
          "CHAN" },
    };
    for (const Case &c : cases) {
        // A new copy for each case, so that the changes do not add up.
        DatasetHeader header = standard;
        c.change(&header);
        RecordingRequester requester;
        HubDatasetsImporter importer;
        // Set up by hand because the header is the changed one. execute() still returns true, as
        // the refusal is an error of the file and not of the run.
        importer.setObjectType(DBNameSpace::Survey);
        importer.setParentId(projectId);
        importer.setHeader(header);
        importer.setFileNames({ file });
        importer.setObjectNames({ QStringLiteral("L") });
        ASSERT_TRUE(importer.execute(&requester)) << c.what;
        EXPECT_TRUE(importer.hasErrors()) << c.what;
        EXPECT_TRUE(requester.texts().contains(
            QStringLiteral("Failed: invalid trace-header layout: word '%1'.").arg(c.word)))
            << c.what;
        EXPECT_FALSE(QFileInfo::exists(datasetFolder(QStringLiteral("L")))) << c.what;
        EXPECT_EQ(datasetId(QStringLiteral("L")), -1) << c.what;
        EXPECT_TRUE(requester.finished()) << c.what;
    }
}

// An index build fails on its own thread while the point files are written: the dataset is
// dropped as after any failure past registration, and the files before and after it are kept.
TEST_F(ImportFaultTest, FailedIndexBuildDropsOnlyThatDataset)
{
    openStore(shotKeys());
    const QString a = writeSegy(QStringLiteral("a.sgy"), survey(2, 3));
    const QString b = writeSegy(QStringLiteral("b.sgy"), survey(3, 2));
    const QString c = writeSegy(QStringLiteral("c.sgy"), survey(1, 2));
    struct Case
    {
        const char *what;
        QString blocked; // a folder where this file of B goes
        QString error;
    };
    // The cases block one file of the first index and one of the second in turn, so each build
    // fails by itself and the error has to name its own query. The folder is planted at the
    // message of the first index in both cases.
    const Case cases[] = {
        { "first index", QStringLiteral("_FFID.idx"),
          QStringLiteral("Failed: cannot build index 'FFID *'.") },
        { "second index", QStringLiteral("_FFID_REC_X_REC_Y.dop"),
          QStringLiteral("Failed: cannot build index 'FFID * : REC_X * : REC_Y *'.") },
    };
    int run = 0;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // The store stays open across the cases, so the names need a suffix: A0, B0 and C0, then
        // A1, B1 and C1.
        const QString suffix = QString::number(run++);
        const QStringList names = { "A" + suffix, "B" + suffix, "C" + suffix };
        RecordingRequester requester;
        requester.onMessage = [&](const QString &text) {
            // The same message comes for each of the three files, so the group picks out B. The
            // requester has recorded the message before it calls the hook, so last() is the one
            // being handled.
            if (text.startsWith(QStringLiteral("Index 'FFID *' building"))
                && requester.messages().last().group == names.at(1))
                QDir().mkpath(QDir(datasetFolder(names.at(1))).filePath(names.at(1) + k.blocked));
        };
        HubDatasetsImporter importer;
        ASSERT_TRUE(runImport({ a, b, c }, names, &requester, &importer));
        EXPECT_TRUE(importer.hasErrors());
        EXPECT_TRUE(requester.texts().contains(k.error));
        QStringList created;
        for (HubObject *object : importer.createdObjects())
            created.append(object->name());
        EXPECT_EQ(created, QStringList({ names.at(0), names.at(2) }));
        EXPECT_EQ(datasetId(names.at(1)), -1);
        EXPECT_FALSE(QFileInfo::exists(datasetFolder(names.at(1))));
        EXPECT_EQ(attributeRows(datasetId(names.at(0))).size(), 2);
        EXPECT_EQ(attributeRows(datasetId(names.at(2))).size(), 1);
    }
}

TEST_F(ImportFaultTest, FailureAfterRegistrationDropsOnlyThatDataset)
{
    openStore(shotKeys());
    const QString a = writeSegy(QStringLiteral("a.sgy"), survey(2, 3));
    const QString b = writeSegy(QStringLiteral("b.sgy"), survey(2, 2));
    const QString c = writeSegy(QStringLiteral("c.sgy"), survey(1, 2));
    ASSERT_TRUE(runImport({ a }, { QStringLiteral("Before") }, nullptr));
    const QMap<QString, QByteArray> before = hashTree(datasetFolder(QStringLiteral("Before")));

    RecordingRequester requester;
    requester.onMessage = [&](const QString &text) {
        // A folder where the source point file of B will go makes that step fail.
        if (text == QStringLiteral("Index 'FFID *' building...")
            && requester.messages().last().group == QStringLiteral("B"))
            QDir().mkpath(QDir(datasetFolder(QStringLiteral("B"))).filePath("B_sou.ptd"));
    };
    HubDatasetsImporter importer;
    ASSERT_TRUE(runImport({ a, b, c },
                          { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") },
                          &requester, &importer));
    EXPECT_TRUE(importer.hasErrors());
    EXPECT_TRUE(
        requester.texts().contains(QStringLiteral("Failed: cannot open point file 'B_sou.ptd'.")));
    QStringList created;
    for (HubObject *object : importer.createdObjects())
        created.append(object->name());
    EXPECT_EQ(created, QStringList({ "A", "C" }));
    EXPECT_EQ(datasetId(QStringLiteral("B")), -1);
    EXPECT_FALSE(QFileInfo::exists(datasetFolder(QStringLiteral("B"))));
    EXPECT_EQ(attributeRows(datasetId(QStringLiteral("A"))).size(), 2);
    EXPECT_EQ(attributeRows(datasetId(QStringLiteral("C"))).size(), 1);
    // Two rows of Before, two of A and one of C. B has two shots as well, so a total of 5 shows
    // that it left no rows.
    EXPECT_EQ(store->recordCount(false), 2 + 2 + 1);
    EXPECT_EQ(hashTree(datasetFolder(QStringLiteral("Before"))), before);
}

// Rows the attributes store refuses fail the import of their dataset, which is dropped; they
// were once left out while the import reported success.
TEST_F(ImportFaultTest, RefusedAttributeRowsFailTheImport)
{
    openStore(shotKeys());
    const QString a = writeSegy(QStringLiteral("a.sgy"), survey(2, 3));
    // The trigger makes SQLite abort each insert into Attributes. It is created after openStore()
    // because the table has to exist by then. The dataset folder is not touched, so the earlier
    // steps can succeed and the import fails when it writes the rows.
    QSqlQuery refuse(store->database());
    ASSERT_TRUE(refuse.exec(QStringLiteral("CREATE TRIGGER Refused BEFORE INSERT ON Attributes "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    RecordingRequester requester;
    HubDatasetsImporter importer;
    ASSERT_TRUE(runImport({ a }, { QStringLiteral("S") }, &requester, &importer));
    EXPECT_TRUE(importer.hasErrors());
    EXPECT_TRUE(requester.texts().contains(
        QStringLiteral("Failed: cannot write attributes file 'S.baf'.")));
    EXPECT_TRUE(importer.createdObjects().isEmpty());
    EXPECT_EQ(datasetId(QStringLiteral("S")), -1);
    // The attributes step comes after the header, index and point file steps, so this covers the
    // removal of what those steps wrote too.
    EXPECT_FALSE(QFileInfo::exists(datasetFolder(QStringLiteral("S"))));
    EXPECT_EQ(store->recordCount(false), 0);
}

TEST_F(ImportFaultTest, RealFilesImportOrFailCleanly)
{
    REQUIRE_SHARED_DATA(folder, "segy/small.sgy");
    openStore(shotKeys());
    // The variable folder holds the path of one file, and its directory gives the others. What is
    // expected of each file comes from readSegyLayout() and not from a list, so more files can be
    // put there without a change here.
    const QDir data = QFileInfo(folder).dir();
    const QStringList files = data.entryList({ "*.sgy" }, QDir::Files, QDir::Name);
    int run = 0;
    for (const QString &name : files) {
        const QString path = data.filePath(name);
        const QString objectName = QStringLiteral("Real%1").arg(run++);
        QFile segy(path);
        ASSERT_TRUE(segy.open(QIODevice::ReadOnly));
        HubSegyLayout layout;
        // A layout can be parsed and still have NoneCoding for its samples. Such a file counts as
        // unreadable, and the import must refuse it with the header error.
        const bool readable =
            readSegyLayout(&segy, &layout) && layout.dataCoding != DatasetNameSpace::NoneCoding;
        RecordingRequester requester;
        HubDatasetsImporter importer;
        ASSERT_TRUE(runImport({ path }, { objectName }, &requester, &importer)) << qPrintable(name);
        const int id = datasetId(objectName);
        if (readable) {
            EXPECT_FALSE(importer.hasErrors())
                << qPrintable(name) << qPrintable(requester.texts().join("\n"));
            ASSERT_GE(id, 0) << qPrintable(name);
            auto *record = static_cast<DBDataset *>(manager->object(id)->dbObject());
            EXPECT_EQ(record->traceCount(), layout.traceCount) << qPrintable(name);
            // 3600 bytes are the 3200-byte text header and the 400-byte binary header, and the
            // traces fill the rest. This holds only for files without extended text headers. The
            // product is taken in 64 bits, as that of a large file would overflow int.
            EXPECT_EQ(qint64(record->traceCount()) * layout.traceSize + 3600, segy.size());
        } else {
            EXPECT_TRUE(importer.hasErrors()) << qPrintable(name);
            const QString failure =
                QStringLiteral("Failed: cannot parse header of SEG-Y file '%1'. ").arg(path);
            const QStringList texts = requester.texts();
            // Only the start is compared, since the reader's reason follows it and differs from
            // file to file.
            EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(), [&](const QString &text) {
                return text.startsWith(failure);
            })) << qPrintable(name);
            EXPECT_EQ(id, -1);
            EXPECT_FALSE(QFileInfo::exists(datasetFolder(objectName))) << qPrintable(name);
        }
    }
}

// The trace reader's own reason ends every refusal of a file's header; files the reader opens
// import as it reads them.
TEST_F(ImportFaultTest, HeaderRefusalsGiveTheReadersReason)
{
    openStore(shotKeys());
    const auto withFormat = [](const TraceFixtures::SegyFixture &fixture, int code) {
        // Changes the two bytes of the format code, big-endian at offset 3224, after the file has
        // been laid out. The samples keep the size they were written with, so the file length does
        // not change.
        char field[2];
        qToBigEndian<qint16>(qint16(code), field);
        return fixture.bytes().replace(3224, 2, field, 2);
    };
    TraceFixtures::SegyFixture littleEndian = survey(2, 3);
    littleEndian.littleEndian = true;
    TraceFixtures::SegyFixture noSamples = survey(2, 3, 5, 0);
    TraceFixtures::SegyFixture variable = survey(2, 3);
    variable.revision = 0x0100;
    variable.declaredExtendedHeaders = -1;
    // One extended header is written and two are counted. Reading none leaves 3200 bytes too many
    // before the traces and reading two takes 3200 too many, so the length fits neither way.
    TraceFixtures::SegyFixture undefined = survey(2, 3);
    undefined.extendedTexts = QStringList { "((SEG: ONE))" };
    undefined.declaredExtendedHeaders = 2;
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        { "truncated", survey(2, 3).bytes().chopped(10), "Wrong file length" },
        { "little-endian", littleEndian.bytes(), "the file looks little-endian" },
        // Samples of one byte, as code 8 has them: the length fits, the code does not.
        { "format 6", withFormat(survey(2, 3, 8), 6), "Unsupported format 6" },
        { "format 4", survey(2, 3, 4).bytes(), "format 4 (4-byte fixed-point with gain)" },
        { "no samples", noSamples.bytes(), "The binary header gives 0 samples per trace" },
        { "variable extended headers", variable.bytes(), "(count -1) is not supported" },
        { "revision 0 counting extended headers", undefined.bytes(),
          "Wrong file length: the binary header counts 2 extended text headers, which revision 0 "
          "does not define; the file's length fits neither" },
    };
    int run = 0;
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("in/%1.sgy").arg(c.name));
        // The bytes are written without writeSegy(), so the folder is made here.
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(TraceFixtures::writeFile(path, c.bytes));
        const QString name = QStringLiteral("Refused%1").arg(run++);
        RecordingRequester requester;
        HubDatasetsImporter importer;
        ASSERT_TRUE(runImport({ path }, { name }, &requester, &importer)) << c.name;
        EXPECT_TRUE(importer.hasErrors()) << c.name;
        const QString failure =
            QStringLiteral("Failed: cannot parse header of SEG-Y file '%1'. ").arg(path);
        const QStringList texts = requester.texts();
        const auto message = std::find_if(texts.cbegin(), texts.cend(),
                                          [&](const QString &t) { return t.startsWith(failure); });
        // Asserted before message is dereferenced, since without a match it is the end iterator.
        ASSERT_NE(message, texts.cend()) << c.name << ": " << qPrintable(texts.join("\n"));
        EXPECT_TRUE(message->contains(QLatin1String(c.reason))) << qPrintable(*message);
        EXPECT_EQ(datasetId(name), -1) << c.name;
        EXPECT_FALSE(QFileInfo::exists(datasetFolder(name))) << c.name;
    }
}

TEST_F(ImportFaultTest, ExtendedTextHeadersAreSkipped)
{
    openStore(shotKeys());
    // Traces of 260 bytes: no whole number of them fills the extended headers.
    const TraceFixtures::SegyFixture plainTraces = survey(3, 4, 5, 5);
    TraceFixtures::SegyFixture extended = plainTraces;
    extended.revision = 0x0100;
    extended.extendedTexts = QStringList { "((SEG: FIRST))", "((SEG: ENDTEXT))" };
    // Revision 0 defines none, yet some writers count and write them.
    TraceFixtures::SegyFixture counted = extended;
    counted.revision = 0;
    const QString plain = writeSegy(QStringLiteral("plain.sgy"), plainTraces);
    const QString withExtended = writeSegy(QStringLiteral("extended.sgy"), extended);
    const QString withCounted = writeSegy(QStringLiteral("counted.sgy"), counted);
    RecordingRequester requester;
    HubDatasetsImporter importer;
    ASSERT_TRUE(runImport({ plain, withExtended, withCounted },
                          { QStringLiteral("P"), QStringLiteral("E"), QStringLiteral("C") },
                          &requester, &importer));
    EXPECT_FALSE(importer.hasErrors()) << qPrintable(requester.texts().join("\n"));
    const int p = datasetId(QStringLiteral("P"));
    auto *reference = static_cast<DBDataset *>(manager->object(p)->dbObject());
    for (const QString &name : { QStringLiteral("E"), QStringLiteral("C") }) {
        const int e = datasetId(name);
        ASSERT_GE(e, 0) << qPrintable(name);
        auto *record = static_cast<DBDataset *>(manager->object(e)->dbObject());
        EXPECT_EQ(record->traceCount(), 12) << qPrintable(name);
        // The rows hold the offsets and names of the gathers, so equality shows that the trace
        // headers were read from the right place behind the extended ones.
        EXPECT_EQ(attributeRows(e), attributeRows(p)) << qPrintable(name);
        EXPECT_EQ(record->amplitude(), reference->amplitude()) << qPrintable(name);
        // Rules out two amplitudes that agree only because both are 0.
        EXPECT_GT(record->amplitude(), 0.0f) << qPrintable(name);
        EXPECT_EQ(record->header().at(0).maximum(), reference->header().at(0).maximum());
    }
}

// A truncated revision 0 file counting two extended headers: the import says why it is refused.
TEST_F(ImportFaultTest, RealFileCountingUndefinedHeadersSaysWhy)
{
    REQUIRE_SHARED_DATA(path, "segy/broken.sgy");
    openStore(shotKeys());
    RecordingRequester requester;
    HubDatasetsImporter importer;
    ASSERT_TRUE(runImport({ path }, { QStringLiteral("Broken") }, &requester, &importer));
    EXPECT_TRUE(importer.hasErrors());
    const QString failure =
        QStringLiteral("Failed: cannot parse header of SEG-Y file '%1'. Wrong file length: the "
                       "binary header counts 2 extended text headers, which revision 0 does not "
                       "define; the file's length fits neither")
            .arg(path);
    // contains() on a string list compares whole entries, so the message must also end with this
    // text, where the other refusal tests compare its start and look for the reason.
    EXPECT_TRUE(requester.texts().contains(failure)) << qPrintable(requester.texts().join("\n"));
    EXPECT_EQ(datasetId(QStringLiteral("Broken")), -1);
}

TEST_F(ImportFaultTest, FileWithoutTracesImportsWithAWarning)
{
    openStore(shotKeys());
    const QString path = writeSegy(QStringLiteral("empty.sgy"), survey(0, 0));
    RecordingRequester requester;
    HubDatasetsImporter importer;
    ASSERT_TRUE(runImport({ path }, { QStringLiteral("Empty") }, &requester, &importer));
    EXPECT_FALSE(importer.hasErrors());
    ASSERT_GE(datasetId(QStringLiteral("Empty")), 0);
    // A warning does not count as an error: the message has a type of its own, hasErrors() stays
    // false and the closing line still speaks of success.
    const QString warning = QStringLiteral("SEG-Y file '%1' holds no traces.").arg(path);
    bool warned = false;
    for (const Report &report : requester.messages())
        warned = warned || (report.text == warning && report.value == ExeMessage::Warning);
    EXPECT_TRUE(warned) << qPrintable(requester.texts().join("\n"));
    EXPECT_TRUE(requester.texts().last().contains(QStringLiteral("successfully")));
}
