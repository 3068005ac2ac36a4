/*
 * Runs HubDatasetsImporter on generated SEG-Y files and checks what it leaves behind: the messages
 * and progress it reports, the dataset folders and their files, the rows in the attributes store
 * and the offsets that tie them together. Each test first opens the store with shot or receiver
 * keys, then writes its files, runs the import and reads the results through the manager or
 * straight from disk. The last tests import the same traces in different ways, with little sort
 * memory or with one index built after the other, and compare the folders by hash.
 */
#include "importfixture.h"

#include <algorithm>
#include <attributesfile.h>
#include <datasetpoint.h>
#include <datasetyindexfile.h>
#include <dbdataset.h>
#include <geopointfile.h>
#include <hubdataset.h>
#include <hubobject.h>
#include <hubsegyfunctions.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <exeexecutablethread.h>

#include <algorithm>

using Report = RecordingRequester::Report;

namespace {

// The three parts of a report that the tests compare. It has an equality and a printer of its own
// so that whole lists can go into one EXPECT_EQ, which then prints them in readable form when they
// differ.
struct Expected
{
    int type;
    QString group;
    QString text;
};

QVector<Expected> expectedOf(const QVector<Report> &reports)
{
    QVector<Expected> found;
    for (const Report &r : reports)
        found.append({ r.value, r.group, r.text });
    return found;
}

bool operator==(const Expected &a, const Expected &b)
{
    return a.type == b.type && a.group == b.group && a.text == b.text;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Expected; otherwise a failure would print raw bytes.
void PrintTo(const Expected &e, std::ostream *os)
{
    *os << e.type << " [" << e.group.toStdString() << "] " << e.text.toStdString();
}

} // namespace

class ImporterTest : public ImportTest
{
protected:
    // Takes the type name from the manager, so the expected texts follow the manager's wording.
    // The default genitive is the case that the import, path and registration lines use.
    QString typeName(RussianNameSpace::Case c = RussianNameSpace::Genitive) const
    {
        return RussianNameSpace::inSentence(manager->typeName(DBNameSpace::Survey, c, 1));
    }

    // The hashes of the files of dataset NAME, with the name in their paths as "NAME".
    QMap<QString, QByteArray> datasetFiles(const QString &name) const
    {
        QMap<QString, QByteArray> files;
        const QMap<QString, QByteArray> tree = hashTree(datasetFolder(name));
        // Replaces the name wherever it occurs in the path, so First_sou.ptd and Second_sou.ptd
        // both become NAME_sou.ptd and meet under one key. A dataset name that also occurs in a
        // file suffix would be replaced there too, so such names do not suit this check.
        for (auto it = tree.cbegin(); it != tree.cend(); ++it)
            files.insert(QString(it.key()).replace(name, QStringLiteral("NAME")), it.value());
        return files;
    }

    // Dataset COPY has the files of dataset ORIGINAL byte for byte (FILE among them) and its
    // ROWS attribute rows.
    void expectSameDataset(const QString &original, const QString &copy, const QString &file,
                           int rows) const
    {
        const QMap<QString, QByteArray> files = datasetFiles(original);
        // Two folders that both lack the file would compare equal, so its presence is checked by
        // itself. The row count below does the same for the attribute rows.
        EXPECT_TRUE(files.contains(file));
        EXPECT_EQ(datasetFiles(copy), files);
        const QVector<QPair<int, QString>> originalRows = attributeRows(datasetId(original));
        EXPECT_EQ(originalRows.size(), rows);
        EXPECT_EQ(attributeRows(datasetId(copy)), originalRows);
    }
};

// A folder given as the SEG-Y file: the reader's reason goes into the log.
TEST_F(ImporterTest, AFolderSaysWhyItCannotBeOpened)
{
    openStore(shotKeys());
    const QString folder = dir.filePath(QStringLiteral("in"));
    ASSERT_TRUE(QDir().mkpath(folder));
    RecordingRequester requester;
    HubDatasetsImporter importer;
    // The result of runImport() says that the run reached its end, not that the files were
    // imported. A file that fails shows in hasErrors() and in the messages, so these are checked
    // separately.
    ASSERT_TRUE(runImport({ folder }, { QStringLiteral("Folder") }, &requester, &importer));
    EXPECT_TRUE(importer.hasErrors());
    QStringList errors;
    for (const Report &r : requester.messages())
        if (r.value == ExeMessage::Error)
            errors << r.text;
    EXPECT_EQ(errors,
              QStringList { QStringLiteral("Failed: cannot open SEG-Y file '%1': file to open is a "
                                           "directory.")
                                .arg(folder) });
}

TEST_F(ImporterTest, TwoFilesWhereTheFirstCannotBeOpened)
{
    openStore(shotKeys());
    const QString missing = dir.filePath(QStringLiteral("in/missing.sgy"));
    const QString good = writeSegy(QStringLiteral("good.sgy"), survey(2, 3));
    RecordingRequester requester;
    HubDatasetsImporter importer;
    ASSERT_TRUE(runImport({ missing, good }, { QStringLiteral("Missing"), QStringLiteral("S1") },
                          &requester, &importer));
    EXPECT_TRUE(importer.hasErrors());
    ASSERT_EQ(importer.createdObjects().size(), 1);
    EXPECT_EQ(importer.createdObjects().first()->name(), QStringLiteral("S1"));

    const QString t = typeName();
    const QString folder = datasetFolder(QStringLiteral("S1"));
    const QString keyQuery = QStringLiteral("FFID *");
    // The whole list is compared, so order, group and wording all count. A file's messages carry
    // the object name as their group, and lines about the run as a whole have none. The run goes
    // on to S1 after the failure, and the two index lines keep their order although the builds run
    // at once.
    const QVector<Expected> expected = {
        { 1,
          {},
          QStringLiteral("Import %1 to Velmora QC database...")
              .arg(RussianNameSpace::inSentence(manager->typeNames(DBNameSpace::Survey, RussianNameSpace::Genitive))) },
        { 32, {}, {} },
        { 1, "Missing",
          QStringLiteral("Import %1 'Missing' from SEG-Y file '%2'...").arg(t, missing) },
        { 4, "Missing",
          QStringLiteral("Failed: cannot open SEG-Y file '%1': No such file or directory.")
              .arg(missing) },
        { 32, {}, {} },
        { 1, "S1", QStringLiteral("Import %1 'S1' from SEG-Y file '%2'...").arg(t, good) },
        { 1, "S1", QStringLiteral("Database path of %1 'S1' is '%2'.").arg(t, folder) },
        { 1, "S1", QStringLiteral("Header file 'S1.mhd' building...") },
        { 1, "S1", QStringLiteral("Registration of %1 'S1' into database...").arg(t) },
        { 1, "S1", QStringLiteral("Index '%1' building...").arg(keyQuery) },
        { 1, "S1", QStringLiteral("Index '%1 : REC_X * : REC_Y *' building...").arg(keyQuery) },
        { 1, "S1", QStringLiteral("Point file 'S1_sou.ptd' building...") },
        { 1, "S1", QStringLiteral("Point file 'S1_rec.ptd' building...") },
        { 1, "S1", QStringLiteral("Point file 'S1_cdp.ptd' building...") },
        { 1, "S1", QStringLiteral("Attributes table building...") },
        { 1, "S1", QStringLiteral("Amplitudes calculation...") },
        { 1, "S1", QStringLiteral("Done.") },
        { 32, {}, {} },
        { 1,
          {},
          QStringLiteral("Import has been done (<font color='#FF0000'>with errors</font>).") },
    };
    EXPECT_EQ(expectedOf(requester.messages()), expected);
    // After the two zeros the values are 100 * k / 9 rounded down: 11 for k = 1, 88 for k = 8 and
    // 100 for k = 9. S1 has nine step messages, from the header file to the amplitudes.
    EXPECT_EQ(requester.values(Report::Progress),
              QVector<int>({ 0, 0, 11, 22, 33, 44, 55, 66, 77, 88, 100 }));
    const QVector<int> steps = requester.values(Report::StepProgress);
    ASSERT_GE(steps.size(), 3);
    EXPECT_EQ(steps.mid(steps.size() - 2), QVector<int>({ 99, 100 }));
    for (int value : steps) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 100);
    }
    EXPECT_TRUE(requester.finished());
    EXPECT_FALSE(QFileInfo::exists(datasetFolder(QStringLiteral("Missing"))));
}

TEST_F(ImporterTest, NoFilesEndsSuccessfully)
{
    openStore(shotKeys());
    RecordingRequester requester;
    HubDatasetsImporter importer;
    ASSERT_TRUE(runImport({}, {}, &requester, &importer));
    EXPECT_FALSE(importer.hasErrors());
    EXPECT_TRUE(importer.createdObjects().isEmpty());
    // Three entries fit the list of the two-file test with the block of each file, and the empty
    // entry after it, taken out.
    ASSERT_EQ(requester.messages().size(), 3);
    EXPECT_EQ(requester.messages().last().text,
              QStringLiteral("Import has been done successfully."));
}

TEST_F(ImporterTest, WithoutRequesterTheSameObjectsSilently)
{
    openStore(shotKeys());
    const QString a = writeSegy(QStringLiteral("a.sgy"), survey(3, 4, 1, 8, -100));
    const QString b = writeSegy(QStringLiteral("b.sgy"), survey(2, 2, 3, 5, 10));
    HubDatasetsImporter importer;
    ASSERT_TRUE(
        runImport({ a, b }, { QStringLiteral("A"), QStringLiteral("B") }, nullptr, &importer));
    EXPECT_FALSE(importer.hasErrors());
    ASSERT_EQ(importer.createdObjects().size(), 2);
    for (const QString &name : { QStringLiteral("A"), QStringLiteral("B") }) {
        const QString folder = datasetFolder(name);
        for (const QString &file : { name + ".mhd", name + "_sou.ptd", name + "_rec.ptd",
                                     name + "_cdp.ptd", name + ".baf" })
            EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(file))) << qPrintable(file);
    }
    const int a_id = datasetId(QStringLiteral("A"));
    auto *record = static_cast<DBDataset *>(manager->object(a_id)->dbObject());
    // survey(3, 4, 1, 8, -100) makes 3 shots of 4 channels, hence 12 traces, in format code 1 with
    // 8 samples each. The attributes table has a row per shot, so A has 3 rows and B has 2.
    EXPECT_EQ(record->traceCount(), 12);
    EXPECT_EQ(record->sampleCount(), 8);
    EXPECT_EQ(record->dataCoding(), DatasetNameSpace::IbmFloatCoding);
    EXPECT_EQ(attributeRows(a_id).size(), 3);
    EXPECT_EQ(attributeRows(datasetId(QStringLiteral("B"))).size(), 2);
    // The trace-header file: one record of the layout per trace.
    EXPECT_EQ(QFileInfo(QDir(datasetFolder("A")).filePath("A.mhd")).size(),
              12 * 4 * defaultDatasetHeader().count());
}

TEST_F(ImporterTest, ReceiverKeysSortByTheSourcePosition)
{
    openStore(receiverKeys());
    HubDatasetsImporter importer;
    // The second query repeats the keys and adds the coordinates of the other end, which order the
    // traces within a gather. Receiver keys add SOU_X and SOU_Y, where shot keys add REC_X and
    // REC_Y.
    EXPECT_EQ(importer.indexQueries(),
              QStringList({ QStringLiteral("R_LINE * : R_LOC *"),
                            QStringLiteral("R_LINE * : R_LOC * : SOU_X * : SOU_Y *") }));
    const QString file = writeSegy(QStringLiteral("r.sgy"), survey(2, 3));
    ASSERT_TRUE(runImport({ file }, { QStringLiteral("R") }, nullptr, &importer));
    EXPECT_FALSE(importer.hasErrors());
    // Receiver gathers: one record per receiver, the receivers carry the offsets.
    const int id = datasetId(QStringLiteral("R"));
    const QVector<QPair<int, QString>> rows = attributeRows(id);
    ASSERT_EQ(rows.size(), 3);
    // Offsets start at 0 and the records have one size, so the offset of the second row is the
    // record size. The assertion on three rows keeps at(1) in range.
    const int recordSize = rows.at(1).first;
    EXPECT_GT(recordSize, 0);
    GeoPointFile receivers(QDir(datasetFolder("R")).filePath("R_rec.ptd"));
    ASSERT_TRUE(receivers.open());
    QVector<int> offsets;
    for (const GeoPoint &point : receivers.points())
        offsets.append(DatasetPoint(point).fileOffset());
    // The order of points() is not part of the check, so the offsets are sorted first. Each of the
    // three receivers must lead to a record of its own.
    std::sort(offsets.begin(), offsets.end());
    EXPECT_EQ(offsets, QVector<int>({ 0, recordSize, 2 * recordSize }));
    EXPECT_EQ(rows.at(0).second, QStringLiteral("R_LINE 2 : R_LOC 1"));
}

// The importer writes the dataset's own point files and leaves them open: the opened dataset
// serves what a fresh opening of each file reads, and so it does after a close and reopening.
TEST_F(ImporterTest, TheOpenedDatasetServesThePointFilesAsWritten)
{
    openStore(shotKeys());
    const QString file = writeSegy(QStringLiteral("h.sgy"), survey(3, 4));
    ASSERT_TRUE(runImport({ file }, { QStringLiteral("H") }, nullptr));
    auto *dataset = static_cast<HubDataset *>(manager->object(datasetId(QStringLiteral("H"))));
    const QString suffixes[] = { "sou", "rec", "cdp" };
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(dataset->open());
        // The pointers are fetched again after each open(), so the second round looks at the files
        // as the dataset itself opens them after close().
        GeoPointFile *files[] = { dataset->sourcesFile(), dataset->receiversFile(),
                                  dataset->cdpsFile() };
        for (int i = 0; i < 3; ++i) {
            GeoPointFile fresh(
                QDir(datasetFolder("H")).filePath(QStringLiteral("H_%1.ptd").arg(suffixes[i])));
            ASSERT_TRUE(fresh.open());
            ASSERT_TRUE(files[i]->isOpen());
            EXPECT_EQ(files[i]->format(), fresh.format());
            // Without this, two empty files would pass the comparisons below.
            EXPECT_FALSE(fresh.points().isEmpty());
            EXPECT_EQ(files[i]->points(), fresh.points());
            // QRectF takes x, y, width and height, so the rectangle reaches from -1e9 to 1e9 on
            // both axes, far beyond the survey. This compares the lookup by area as well as the
            // plain list.
            EXPECT_EQ(files[i]->points(QRectF(-1e9, -1e9, 2e9, 2e9), 1, true),
                      fresh.points(QRectF(-1e9, -1e9, 2e9, 2e9), 1, true));
        }
        dataset->close();
    }
}

TEST_F(ImporterTest, OffsetsAgreeAcrossTableFileAndPoints)
{
    openStore(shotKeys());
    // Shots 1 and 2 share a source position: the point keeps the later record's offset.
    TraceFixtures::SegyFixture fixture = survey(3, 2);
    for (TraceFixtures::SegyTrace &trace : fixture.traces) {
        // Offset 72 holds the source X, which is 1000 for shot 1 and 3000 for shot 3. Moving shot
        // 2 to 1000 leaves two source positions for three records.
        if (trace.words4.value(8) == 2)
            trace.words4[72] = 1000;
    }
    const QString file = writeSegy(QStringLiteral("o.sgy"), fixture);
    HubDatasetsImporter importer;
    ASSERT_TRUE(runImport({ file }, { QStringLiteral("O") }, nullptr, &importer));
    const int id = datasetId(QStringLiteral("O"));
    const QVector<QPair<int, QString>> rows = attributeRows(id);
    ASSERT_EQ(rows.size(), 3);
    const int recordSize = rows.at(1).first;
    AttributesFile *baf = static_cast<HubDataset *>(manager->object(id))->attributesFile();
    for (int k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows.at(k).first, k * recordSize);
        EXPECT_EQ(rows.at(k).second, QStringLiteral("FFID %1").arg(k + 1));
        // The dataset may still hold the file open after the import, so it is opened only when
        // needed. data() is given the byte offset from the table, not a row number, which ties the
        // table to the file.
        ASSERT_TRUE(baf->isOpen() || baf->open());
        EXPECT_EQ(baf->data(rows.at(k).first).value(QStringLiteral("FFID")).toInt(), k + 1);
    }
    GeoPointFile sources(QDir(datasetFolder("O")).filePath("O_sou.ptd"));
    ASSERT_TRUE(sources.open());
    QMap<double, int> offsetByX;
    for (const GeoPoint &point : sources.points())
        offsetByX.insert(point.coordinate().x(), DatasetPoint(point).fileOffset());
    // The offset 0 of shot 1 must be gone: X 1000 leads to recordSize, the record of shot 2, and X
    // 3000 to 2 * recordSize.
    EXPECT_EQ(offsetByX.value(1000), recordSize);
    EXPECT_EQ(offsetByX.value(3000), 2 * recordSize);
    EXPECT_EQ(offsetByX.size(), 2);
}

TEST_F(ImporterTest, CancelDropsOnlyTheFileInWork)
{
    struct Case
    {
        const char *what;
        QString trigger; // cancel when a message starts with this text
    };
    // Each trigger is the start of a message that announces a step, so the cancel arrives as that
    // step begins. The third one runs on past the star and therefore matches only the longer
    // query.
    const Case cases[] = {
        { "scan", QStringLiteral("Header file 'C.mhd'") },
        { "first index", QStringLiteral("Index 'FFID *' building") },
        { "second index", QStringLiteral("Index 'FFID * : ") },
        { "source points", QStringLiteral("Point file 'C_sou.ptd'") },
        { "receiver points", QStringLiteral("Point file 'C_rec.ptd'") },
        { "cdp points", QStringLiteral("Point file 'C_cdp.ptd'") },
        { "attributes table", QStringLiteral("Attributes table building") },
        { "amplitudes", QStringLiteral("Amplitudes calculation") },
    };
    openStore(shotKeys());
    const QString first = writeSegy(QStringLiteral("first.sgy"), survey(2, 3));
    const QString second = writeSegy(QStringLiteral("second.sgy"), survey(3, 3));
    const QString third = writeSegy(QStringLiteral("third.sgy"), survey(1, 3));
    int run = 0;
    // Each index built in one run, and in several runs merged (a cap of 64 bytes).
    for (const Case &c : cases) {
        for (const bool capped : { false, true }) {
            SCOPED_TRACE(capped ? "index builds in several runs" : "index builds in one run");
            const QString keep = QStringLiteral("K%1").arg(run++);
            HubDatasetsImporter importer;
            if (capped)
                importer.setIndexBuildMemory(64);
            RecordingRequester requester;
            bool inCurrent = false;
            requester.onMessage = [&](const QString &text) {
                // The index and attributes messages read the same for each file, so they cannot
                // tell whose step it is. The flag goes up at the first message that names 'C' and
                // stays up; without it, those triggers would cancel the run while the first file
                // is still in work.
                inCurrent = inCurrent || text.contains(QStringLiteral("'C'"));
                if (inCurrent && text.startsWith(c.trigger))
                    importer.setCancelled(true);
            };
            // A cancelled run returns false, does not report finished and ends with the cancel
            // line. The file before C stays complete, and the one after it is not begun.
            EXPECT_FALSE(runImport({ first, second, third },
                                   { keep, QStringLiteral("C"), QStringLiteral("Never") },
                                   &requester, &importer))
                << c.what;
            EXPECT_FALSE(requester.finished()) << c.what;
            EXPECT_EQ(requester.messages().last().text, QStringLiteral("Cancel. Exit..."))
                << c.what;
            EXPECT_TRUE(requester.messages().last().group.isEmpty()) << c.what;
            EXPECT_FALSE(requester.texts().join('\n').contains("Import has been done")) << c.what;
            ASSERT_EQ(importer.createdObjects().size(), 1) << c.what;
            EXPECT_EQ(importer.createdObjects().first()->name(), keep) << c.what;
            EXPECT_GE(datasetId(keep), 0) << c.what;
            EXPECT_EQ(attributeRows(datasetId(keep)).size(), 2) << c.what;
            EXPECT_TRUE(QFileInfo::exists(datasetFolder(keep))) << c.what;
            EXPECT_EQ(datasetId(QStringLiteral("C")), -1) << c.what;
            EXPECT_FALSE(QFileInfo::exists(datasetFolder(QStringLiteral("C")))) << c.what;
            EXPECT_FALSE(QFileInfo::exists(datasetFolder(QStringLiteral("Never")))) << c.what;
            // The counter was raised when the name was made, so it already includes this pass.
            // Each pass adds the two rows of its kept dataset and none from C: 2 rows after the
            // first pass, 32 after the sixteenth.
            EXPECT_EQ(store->recordCount(false), 2 * run) << c.what;
        }
    }
}

TEST_F(ImporterTest, AttributesTableOfNoneAndOneSeismogram)
{
    openStore(shotKeys());
    struct Case
    {
        const char *name;
        int shots;
        int channels;
    };
    for (const Case &c : { Case { "Empty", 0, 0 }, Case { "One", 1, 4 } }) {
        const QString file = writeSegy(QString(c.name) + ".sgy", survey(c.shots, c.channels));
        HubDatasetsImporter importer;
        ASSERT_TRUE(runImport({ file }, { c.name }, nullptr, &importer)) << c.name;
        EXPECT_FALSE(importer.hasErrors()) << c.name;
        const int id = datasetId(c.name);
        ASSERT_GE(id, 0) << c.name;
        const QVector<QPair<int, QString>> rows = attributeRows(id);
        const QString baf = QDir(datasetFolder(c.name)).filePath(QString(c.name) + ".baf");
        ASSERT_TRUE(QFileInfo::exists(baf)) << c.name;
        const AttributesFile *attributes =
            static_cast<HubDataset *>(manager->object(id))->attributesFile();
        const qint64 recordSize = attributes->attributesFormat().dataSize(15);
        // A file without shots still gets its attributes file, with a length of 0. One shot gives
        // exactly one record.
        EXPECT_EQ(QFileInfo(baf).size(), c.shots * recordSize) << c.name;
        ASSERT_EQ(rows.size(), c.shots) << c.name;
        if (c.shots == 1) {
            EXPECT_EQ(rows.first(), qMakePair(0, QStringLiteral("FFID 1")));
            GeoPointFile sources(QDir(datasetFolder(c.name)).filePath("One_sou.ptd"));
            ASSERT_TRUE(sources.open());
            ASSERT_EQ(sources.points().size(), 1);
            EXPECT_EQ(DatasetPoint(sources.points().first()).fileOffset(), 0);
            EXPECT_EQ(DatasetPoint(sources.points().first()).originalCoordinate(),
                      QPointF(1000, 500));
        }
    }
}

// The import dialog's way: the job in its thread, the reports queued to this thread.
TEST_F(ImporterTest, RunsInAJobThread)
{
    openStore(shotKeys());
    const QString a = writeSegy(QStringLiteral("ta.sgy"), survey(3, 4));
    const QString b = writeSegy(QStringLiteral("tb.sgy"), survey(2, 5));
    HubDatasetsImporter importer;
    // Set by hand and not through runImport(), because here the thread executes the importer.
    importer.setObjectType(DBNameSpace::Survey);
    importer.setParentId(projectId);
    importer.setHeader(defaultDatasetHeader());
    importer.setFileNames({ a, b });
    importer.setObjectNames({ QStringLiteral("TA"), QStringLiteral("TB") });
    // Declared after the importer, so it is destroyed first and does not outlive the object it
    // runs.
    ExeExecutableThread thread;
    ASSERT_TRUE(thread.setExecutor(&importer));
    QStringList texts;
    QObject::connect(
        &thread,
        QOverload<const ExeMessage &, const QString &>::of(&ExeExecutableThread::emitMessage),
        [&](const ExeMessage &message, const QString &) { texts.append(message.message()); });
    QEventLoop loop;
    // Connected before start(), so the end of a short job cannot be missed.
    QObject::connect(&thread, &ExeExecutableThread::exited, &loop, &QEventLoop::quit);
    thread.start();
    loop.exec();
    // The exited signal may arrive before the thread has fully ended, so the thread is joined
    // here. processEvents() then delivers what is still queued for this thread, and only after
    // that are the texts and results read.
    thread.wait();
    QCoreApplication::processEvents();
    EXPECT_TRUE(thread.result());
    EXPECT_TRUE(thread.finishedByJob());
    EXPECT_FALSE(importer.hasErrors()) << qPrintable(texts.join('\n'));
    EXPECT_EQ(importer.createdObjects().size(), 2);
    EXPECT_EQ(attributeRows(datasetId(QStringLiteral("TA"))).size(), 3);
    EXPECT_EQ(attributeRows(datasetId(QStringLiteral("TB"))).size(), 2);
    EXPECT_TRUE(texts.contains(QStringLiteral("Done.")));
}

// The import reads ahead on a thread of its own: importing the same file again, across several
// read blocks, gives the same files byte for byte and the same attribute rows.
TEST_F(ImporterTest, ImportingTheSameFileTwiceGivesTheSameFiles)
{
    openStore(shotKeys());
    // 45,000 traces of 256 bytes: three read blocks.
    const QString file = writeSegy(QStringLiteral("big.sgy"), survey(150, 300, 1, 4, -100));
    // A trace is a 240-byte header and 4 samples of 4 bytes, so 150 * 300 of them make 11,520,000
    // bytes. Both imports belong to one run, so the same importer reads the file twice.
    ASSERT_TRUE(runImport({ file, file }, { QStringLiteral("First"), QStringLiteral("Second") },
                          nullptr));
    expectSameDataset(QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("NAME.mhd"),
                      150);
}

// Index builds held to a little memory sort the traces in many runs and merge them: the files and
// attribute rows are those of an import sorting each index in one run.
TEST_F(ImporterTest, IndexesSortedInManyRunsGiveTheSameFiles)
{
    openStore(shotKeys());
    // 45,000 traces: each index sorted in many runs under a cap of 64 KiB for both builds.
    const QString file = writeSegy(QStringLiteral("runs.sgy"), survey(150, 300, 1, 4, -100));
    ASSERT_TRUE(runImport({ file }, { QStringLiteral("Whole") }, nullptr));
    HubDatasetsImporter capped;
    // 65,536 bytes for 45,000 traces is less than 2 bytes a trace, so neither index can be sorted
    // in memory as a whole. The import named Whole keeps the default limit.
    capped.setIndexBuildMemory(64 << 10);
    ASSERT_TRUE(runImport({ file }, { QStringLiteral("Runs") }, nullptr, &capped));
    EXPECT_FALSE(capped.hasErrors());
    expectSameDataset(QStringLiteral("Whole"), QStringLiteral("Runs"),
                      QStringLiteral("NAME_FFID_REC_X_REC_Y.idx"), 150);
    const DBDataset *a =
        dynamic_cast<DBDataset *>(manager->object(datasetId(QStringLiteral("Whole")))->dbObject());
    const DBDataset *b =
        dynamic_cast<DBDataset *>(manager->object(datasetId(QStringLiteral("Runs")))->dbObject());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->amplitude(), a->amplitude());
    EXPECT_EQ(b->traceCount(), a->traceCount());
}

// The import builds its two indexes at once, beside the point files, from the records its scan
// hands over block by block: building them again one after the other over the same dataset gives
// the same files, when each is sorted in one run and when both sort in many runs whose parts lie
// side by side in the folder, for a file in shot order and for one whose shots come last first.
TEST_F(ImporterTest, IndexesBuiltAtOnceGiveTheFilesOfBuildsInTurn)
{
    openStore(shotKeys());
    // 45,000 traces in three read blocks: many runs under a cap of 64 KiB.
    TraceFixtures::SegyFixture reversed = survey(150, 300, 1, 4, -100);
    // Reverses the whole list of traces and not just the order of the shots, so the channels
    // within a shot come backwards too.
    std::reverse(reversed.traces.begin(), reversed.traces.end());
    const QString inOrder = writeSegy(QStringLiteral("turn.sgy"), survey(150, 300, 1, 4, -100));
    const QString backwards = writeSegy(QStringLiteral("back.sgy"), reversed);
    const struct
    {
        QString file;
        qint64 memory;
    } cases[] = { { inOrder, qint64(32) << 20 },
                   { inOrder, qint64(64) << 10 },
                   { backwards, qint64(32) << 20 },
                   { backwards, qint64(64) << 10 } };
    for (const auto &k : cases) {
        const QString &file = k.file;
        const qint64 memory = k.memory;
        SCOPED_TRACE(qPrintable(QStringLiteral("%1, %2 bytes").arg(file).arg(memory)));
        // The distance from the start of the array numbers the names At0 to At3. This works
        // because k is a reference to the element and not a copy of it.
        const QString name = QStringLiteral("At%1").arg(&k - cases);
        HubDatasetsImporter importer;
        importer.setIndexBuildMemory(memory);
        ASSERT_TRUE(runImport({ file }, { name }, nullptr, &importer));
        ASSERT_FALSE(importer.hasErrors());
        // Taken before the index files are removed, since the builds below write into the same
        // folder.
        const QMap<QString, QByteArray> atOnce = hashTree(datasetFolder(name));
        const QDir folder(datasetFolder(name));
        const QStringList indexFiles = folder.entryList(
            { QStringLiteral("*.idx"), QStringLiteral("*.val"), QStringLiteral("*.dop") },
            QDir::Files);
        EXPECT_EQ(indexFiles.size(), 6); // three files of each index
        // With its files removed, each index must report on open() that it needs a build; files
        // left in place could hide a build that did nothing.
        for (const QString &indexFile : indexFiles)
            ASSERT_TRUE(QFile::remove(folder.filePath(indexFile)));
        DatasetYIndexFile index(datasetId(name));
        index.limitBuildMemory(memory);
        for (const QString &query : importer.indexQueries()) {
            bool needBuild = false;
            ASSERT_TRUE(index.open(query, &needBuild)) << qPrintable(index.lastError());
            EXPECT_TRUE(needBuild);
            EXPECT_TRUE(index.buildIndexes()) << qPrintable(index.lastError());
            index.close();
        }
        // Compares the whole folder, so a part left over from sorting would show as an extra
        // entry, and so would a change to the files that were not rebuilt.
        EXPECT_EQ(hashTree(datasetFolder(name)), atOnce);
    }
}
