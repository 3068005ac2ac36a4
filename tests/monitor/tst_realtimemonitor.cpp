/*
 * Drives the real-time monitor through whole runs: a file appears in the watched folder, is stored
 * as SEG-Y, imported as a dataset and calculated, while the journal notes each finished stage. The
 * tests drop files, let the monitor run until idle, then compare the storage folder, the datasets,
 * the journal entries and the collected errors and notices. Time moves by advance() and polling by
 * tick(), so waiting periods need no real delay. Restarts are played by creating a second monitor
 * over the same folders and journal. Two plain tests at the start cover storage names and the
 * field-file header layout.
 */
#include "monitorfixture.h"
#include "russiantranslation.h"

#include <hubobject.h>
#include <hubsegyfunctions.h>
#include <ssattributesmanager.h>
#include <ssattributesquery.h>
#include <ssrealtimemonitorjob.h>
#include <tracefixtures.h>
#include <segdwriter.h>
#include <geopointfile.h>
#include <hubdatasetsimporter.h>
#include <hubobjectoperations.h>

#include <QTest>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>

namespace {

using Journal = SSRealTimeMonitorJournal;
using Job = SSRealTimeMonitorJob;

// An unreadable file gives an empty result, which differs from the 20 bytes of a real SHA-1. Two
// unreadable files would compare equal, so callers check the file's presence by other means where
// that matters.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return hash.result();
}

// Hidden files are included so that a leftover temporary with a leading dot shows up as a
// difference. Subfolders are not entered.
QMap<QString, QByteArray> folderHashes(const QString &folder)
{
    QMap<QString, QByteArray> hashes;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        hashes.insert(name, fileHash(QDir(folder).filePath(name)));
    return hashes;
}

// SEG-D field files the reader refuses: of a revision no input layout reads, and of integer
// samples.
QByteArray unknownRevisionFieldFile()
{
    // Major 1 and minor 6 come back as "revision 1.6" in the notice the skipping tests expect.
    SegDWriter::Options revision16;
    revision16.major = 1;
    revision16.minor = 6;
    revision16.generalBlocks = 2;
    return SegDWriter::build(revision16);
}

QByteArray integerFieldFile()
{
    SegDWriter::Options integers;
    // This code is repeated in the expected reason, "format code 8036 is not supported".
    integers.format = 8036;
    return SegDWriter::build(integers);
}

} // namespace

// A converted file keeps its full name and gains ".sgy", so rec.001 and rec.002 cannot collide.
// Attempt 1 adds no number; from attempt 2 the number goes before the last suffix: "a.b.sgy"
// becomes "a.b_2.sgy", "rec.001" at attempt 3 becomes "rec.001_3.sgy", and "shot", having no
// suffix, becomes "shot_2".
TEST(MonitorStorageName, KeepsSegyNamesAndNumbersTakenOnes)
{
    struct Case
    {
        const char *file;
        bool converted;
        int attempt;
        const char *expected;
    };
    const Case cases[] = {
        { "line5.sgy", false, 1, "line5.sgy" },  { "line5.sgy", false, 2, "line5_2.sgy" },
        { "rec.001", true, 1, "rec.001.sgy" },   { "rec.001", true, 3, "rec.001_3.sgy" },
        { "shot", false, 2, "shot_2" },          { "a.b.sgy", false, 2, "a.b_2.sgy" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Job::storageName(QString::fromUtf8(c.file), c.converted, c.attempt),
                  QString::fromUtf8(c.expected))
            << c.file << " " << c.attempt;
}

TEST(MonitorFieldHeader, FollowsTheConverterLayout)
{
    // Byte positions by header word; -1 stands for a word that the field layout gives no position.
    const QMap<QString, int> expected = {
        { "CHAN", 12 },    { "DT", 116 },        { "FFID", 8 },     { "NSAMP", 114 },
        { "OFFSET", -1 },  { "R_LINE", 58 },     { "R_LOC", 62 },   { "REC_ELEV", 76 },
        { "REC_X", 68 },   { "REC_Y", 72 },      { "S_LINE", 32 },  { "S_LOC", 36 },
        { "SCALCO", 138 }, { "SCALEL", 136 },    { "SOU_DEPTH", -1 }, { "SOU_ELEV", 50 },
        { "UPHOLE", -1 },  { "SOU_X", 42 },      { "SOU_Y", 46 },
    };
    const DatasetHeader field = fieldFileDatasetHeader();
    const DatasetHeader standard = defaultDatasetHeader();
    // Must hold before the loop, which uses one index for both headers. The layouts may differ in
    // position alone; names, their order, coding, scalars and comments have to match.
    ASSERT_EQ(field.count(), standard.count());
    QMap<QString, int> positions;
    for (int i = 0; i < field.count(); ++i) {
        positions.insert(field.at(i).name(), field.at(i).position());
        EXPECT_EQ(field.at(i).name(), standard.at(i).name());
        EXPECT_EQ(field.at(i).dataCoding(), standard.at(i).dataCoding());
        EXPECT_EQ(field.at(i).scalarName(), standard.at(i).scalarName());
        EXPECT_EQ(field.at(i).comment(), standard.at(i).comment());
    }
    EXPECT_EQ(positions, expected);
}

TEST_F(MonitorTest, FilesPresentAtFirstStartAreNeverTakenAndANewShotIs)
{
    // Dropped before the first start, so it belongs to what the folder already held. It is
    // journalled as Skipped rather than offered or imported.
    drop(QStringLiteral("old.sgy"), segyShot(1, 10));
    monitor->start();
    EXPECT_TRUE(monitor->pendingFiles().isEmpty());
    monitor->tick();
    EXPECT_FALSE(monitor->isBusy());

    const QByteArray shot = segyShot(2, 10);
    // 3600 bytes of SEG-Y file headers, then ten traces of a 240-byte header and 4000 bytes of
    // samples: 46000 bytes. Later tests cut and join shots by these sizes.
    ASSERT_EQ(shot.size(), 3600 + 10 * (240 + 4000));
    const QString path = drop(QStringLiteral("line5.sgy"), shot);
    ASSERT_TRUE(monitor->isBusy()) << "a closed file is taken at once, without a tick";
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken.first().first, path);
    EXPECT_EQ(storageFiles(), QStringList { "line5.sgy" });
    // A SEG-Y file is stored byte for byte, unlike a SEG-D file, which is converted.
    EXPECT_EQ(fileHash(QDir(storage).filePath("line5.sgy")), fileHash(path));
    HubObject *dataset = manager()->object(taken.first().second);
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->name(), QStringLiteral("line5"));
    EXPECT_EQ(dataset->typeId(), DBNameSpace::Survey);
    EXPECT_EQ(journalEntry(path).state, Journal::Done);
    EXPECT_EQ(journalEntry(watchedFile("old.sgy")).state, Journal::Skipped);

    monitor->tick();
    EXPECT_FALSE(monitor->isBusy()) << "a taken file is not taken again";
}

TEST_F(MonitorTest, ObjectTypeFourMakesLines)
{
    // This is a copy, so the changed object type takes effect through setParameters(), called here
    // before the start.
    SSRealTimeMonitoringParameters parameters = monitor->parameters();
    parameters.setObjectType(DBNameSpace::Line);
    monitor->setParameters(parameters);
    monitor->start();
    drop(QStringLiteral("l1.sgy"), segyShot(1, 4));
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(datasetNames(DBNameSpace::Line), QStringList { "l1" });
    EXPECT_TRUE(datasetNames(DBNameSpace::Survey).isEmpty());
}

TEST_F(MonitorTest, FieldFilesStoreUnderTheirFullNamesAndNothingIsReplaced)
{
    // Lies in the watched folder before the start, so it must be neither taken nor altered.
    const QString userSegy = drop(QStringLiteral("rec.sgy"), segyShot(9, 3));
    ASSERT_TRUE(TraceFixtures::writeFile(QDir(storage).filePath("x.sgy"), segyShot(8, 2)));
    // Occupies the name that rec.002 would get at its first attempt, which forces the second one,
    // rec.002_2.sgy, and leaves these bytes to be checked afterwards.
    ASSERT_TRUE(TraceFixtures::writeFile(QDir(storage).filePath("rec.002.sgy"), "keep me"));
    const auto watchedBefore = folderHashes(watched);
    const auto storageBefore = folderHashes(storage);
    monitor->start();

    drop(QStringLiteral("rec.001"), fieldFile(1));
    ASSERT_TRUE(runUntilIdle());
    drop(QStringLiteral("rec.002"), fieldFile(2));
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(storageFiles(),
              (QStringList { "rec.001.sgy", "rec.002.sgy", "rec.002_2.sgy", "x.sgy" }));
    // Both files lose their number suffix and ask for the dataset name "rec". The second finds it
    // taken and becomes "_rec".
    EXPECT_EQ(datasetNames(), (QStringList { "_rec", "rec" }));
    for (auto it = storageBefore.constBegin(); it != storageBefore.constEnd(); ++it)
        EXPECT_EQ(fileHash(QDir(storage).filePath(it.key())), it.value()) << qPrintable(it.key());
    auto watchedAfter = folderHashes(watched);
    // With the two dropped files removed, whatever else the monitor had written here, hidden files
    // included, would make the maps differ.
    watchedAfter.remove("rec.001");
    watchedAfter.remove("rec.002");
    EXPECT_EQ(watchedAfter, watchedBefore) << "nothing new in the monitoring folder";
    EXPECT_EQ(fileHash(userSegy), watchedBefore.value("rec.sgy"));
}

TEST_F(MonitorTest, UnrecognisedFileIsNoticedOnceAndLookedAtAgainAfterAChange)
{
    monitor->start();
    const QString path = drop(QStringLiteral("notes.txt"), "field notes\n");
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains("notes.txt"));
    EXPECT_EQ(journalEntry(path).state, Journal::Unrecognised);
    // Time passes but the file stays as it was, so its Unrecognised entry still holds and no
    // second notice may come.
    advance(5000);
    monitor->tick();
    EXPECT_FALSE(monitor->isBusy());
    EXPECT_EQ(notices.size(), 1);

    // The text grows from 12 to 24 bytes, so the change shows in the size and does not hang on the
    // resolution of file times.
    drop(QStringLiteral("notes.txt"), "field notes, longer now\n");
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(notices.size(), 2);
    EXPECT_TRUE(taken.isEmpty());
    EXPECT_TRUE(errors.isEmpty() && warnings.isEmpty());
}

// A file that is not taken in says first what it is, then the reader's technical reason; a
// SEG-Y file that ends within a trace, or a SEG-D file whose traces run past its end, waits for
// the rest, which then comes in.
TEST_F(MonitorTest, SkippedFilesSayWhatTheyAreAndCutFilesWait)
{
    const QByteArray shot = segyShot(3, 4);
    const QByteArray field = fieldFile(7);
    // Half of the record keeps the headers readable while the traces they announce run past the
    // end.
    const QByteArray fieldStart = field.left(field.size() / 2);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString says;
    };
    // The expected texts are beginnings, since a reason may go on after them. In in.txt the bytes
    // at offsets 42 and 43, where a SEG-D file keeps its revision, are the letters "in" of "in
    // order"; their codes 105 and 110 give the "revision 105.110" of the message. The 12 bytes of
    // notes.txt do not reach that far.
    const Case cases[] = {
        { "notes.txt", "field notes\n",
          "File 'notes.txt' is neither a SEG-Y nor a SEG-D file; skipped. Technical reason: The "
          "file is too short for the SEG-D general headers." },
        { "in.txt", "Observer log: line 5, shots 1 to 140 were in order; nothing to report.\n",
          "File 'in.txt' is neither a SEG-Y nor a SEG-D file; skipped. Technical reason: Unknown "
          "SEG-D revision 105.110: no input layout reads it." },
        { "rec.016", unknownRevisionFieldFile(),
          "File 'rec.016' is neither a SEG-Y nor a SEG-D file; skipped. Technical reason: Unknown "
          "SEG-D revision 1.6" },
        { "rec.036", integerFieldFile(),
          "File 'rec.036' is a SEG-D file that cannot be read; skipped. Technical reason: SEG-D "
          "format code 8036 is not supported" },
        { "cut.sgy", shot.chopped(100),
          "File 'cut.sgy' is a SEG-Y file whose last trace is cut short; incomplete, waiting." },
        { "cut.007", fieldStart,
          "File 'cut.007' is a SEG-D file whose traces run past its end; incomplete, waiting." },
    };
    monitor->start();
    for (const Case &c : cases) {
        // Cleared for each file, so that the count of one below belongs to this file alone.
        notices.clear();
        const QString path = drop(QString::fromUtf8(c.name), c.bytes);
        ASSERT_TRUE(runUntilIdle());
        ASSERT_EQ(notices.size(), 1) << c.name;
        EXPECT_TRUE(notices.first().startsWith(c.says)) << qPrintable(notices.first());
        // Incomplete files get the same state as foreign ones; the wording of the notice is what
        // sets them apart. The state does not bar a file from being looked at again once it
        // changes, which the second half relies on.
        EXPECT_EQ(journalEntry(path).state, Journal::Unrecognised) << c.name;
    }
    EXPECT_TRUE(taken.isEmpty());

    const struct
    {
        const char *name;
        QByteArray rest;
    } rests[] = { { "cut.sgy", shot.right(100) }, { "cut.007", field.mid(fieldStart.size()) } };
    for (const auto &r : rests) {
        // Appending to the same path completes the file in place: the 100 bytes cut from the shot,
        // or the second half of the field record.
        QFile writer(watchedFile(QString::fromUtf8(r.name)));
        ASSERT_TRUE(writer.open(QIODevice::Append));
        ASSERT_EQ(writer.write(r.rest), r.rest.size());
        writer.close();
        pump();
        ASSERT_TRUE(runUntilIdle());
    }
    ASSERT_EQ(taken.size(), 2);
    // The completed SEG-Y file can be compared with its copy by hash. The SEG-D file was
    // converted, so just the presence of its result is checked.
    EXPECT_EQ(fileHash(QDir(storage).filePath("cut.sgy")), fileHash(watchedFile("cut.sgy")));
    EXPECT_TRUE(QFileInfo::exists(QDir(storage).filePath("cut.007.sgy")));
    EXPECT_TRUE(errors.isEmpty() && warnings.isEmpty()) << qPrintable(errors.join('\n'));
}

// Under Russian the note and the field-file reader's reason are Russian both.
TEST_F(MonitorTest, SkippedFilesSayWhyInRussian)
{
    RussianTranslation russian;
    // Comes first so that an untranslated text is reported by name and not as a puzzling mismatch
    // further down.
    ASSERT_TRUE(russian.missing().isEmpty()) << qPrintable(russian.missing().join(", "));
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *says;
    };
    const Case cases[] = {
        { "notes.txt", "field notes\n",
          "Файл «notes.txt» не является ни файлом SEG-Y, ни файлом SEG-D; пропущен. Техническая "
          "причина: Файл слишком короткий для общих заголовков SEG-D." },
        { "rec.016", unknownRevisionFieldFile(),
          "Файл «rec.016» не является ни файлом SEG-Y, ни файлом SEG-D; пропущен. Техническая "
          "причина: Неизвестная ревизия SEG-D 1.6: её не читает ни одна входная схема "
          "заголовков." },
        { "rec.036", integerFieldFile(),
          "Файл «rec.036» — файл SEG-D, который не удаётся прочитать; пропущен. Техническая "
          "причина: Код формата SEG-D 8036 не поддерживается (поддерживаются только 8048 и "
          "8058)." },
        { "cut.007", fieldFile(7).left(1000),
          "Файл «cut.007» — файл SEG-D, трассы которого выходят за его конец; не завершён, "
          "ожидание." },
    };
    monitor->start();
    for (const Case &c : cases) {
        notices.clear();
        drop(QString::fromUtf8(c.name), c.bytes);
        ASSERT_TRUE(runUntilIdle());
        ASSERT_EQ(notices.size(), 1) << c.name;
        // Compares the whole notice, not its beginning as the English test does, so the tail of
        // each reason counts too. Both sides are UTF-8.
        EXPECT_EQ(notices.first().toStdString(), c.says);
    }
}

TEST_F(MonitorTest, FileHeldOpenThroughAPauseWaitsForItsWriter)
{
    monitor->start();
    // The test needs a monitor that is told of a closed file; polling goes by elapsed time and
    // would take this one.
    ASSERT_TRUE(monitor->isWatching());
    const QByteArray shot = segyShot(3, 6);
    QFile writer(watchedFile("growing.sgy"));
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    // Headers and two whole traces, 12080 bytes. The length alone gives no hint that more will
    // follow, so the open writer is the sole reason to wait.
    writer.write(shot.left(3600 + 2 * (240 + 4000)));
    writer.flush();
    pump();
    // Three times the period after which polling takes an unchanged file, to show that elapsed
    // time does not count here.
    advance(3 * SSRealTimeMonitor::stableMilliseconds);
    monitor->tick();
    pump();
    EXPECT_FALSE(monitor->isBusy()) << "a whole-trace SEG-Y still open is not taken";
    // Goes on where the flushed part ended: from byte 12080 to the full 29040 of six traces.
    writer.write(shot.mid(writer.size()));
    writer.close();
    pump();
    ASSERT_TRUE(monitor->isBusy());
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(fileHash(QDir(storage).filePath("growing.sgy")), fileHash(watchedFile("growing.sgy")));
}

TEST_F(MonitorTest, FileRenamedIntoTheFolderIsTakenAtOnce)
{
    monitor->start();
    const QString outside = QDir(folder("recorder")).filePath("r.sgy");
    ASSERT_TRUE(TraceFixtures::writeFile(outside, segyShot(4, 3)));
    // A rename brings in a finished file without a write or a close inside the watched folder, so
    // the appearance of the name must be enough to start work.
    ASSERT_TRUE(QFile::rename(outside, watchedFile("r.sgy")));
    pump();
    ASSERT_TRUE(monitor->isBusy());
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(taken.size(), 1);
}

TEST_F(MonitorTest, PollingTakesASegyOnlyAfterItStayedUnchanged)
{
    // Without watching, the monitor learns of files through tick() alone.
    createMonitor(false);
    monitor->start();
    EXPECT_FALSE(monitor->isWatching());
    const QByteArray shot = segyShot(5, 3);
    const int trace = 240 + 4000;
    QFile writer(watchedFile("poll.sgy"));
    // Unbuffered, so the first part is on disk for the next tick() while the file is still open.
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Headers and one trace, 7840 bytes, again a valid length for a SEG-Y file. A size that merely
    // looks complete must not get it taken.
    writer.write(shot.left(3600 + trace));
    monitor->tick();
    advance(1500);
    monitor->tick();
    EXPECT_FALSE(monitor->isBusy());
    writer.write(shot.mid(3600 + trace));
    writer.close();
    // Sees the file grown to 16320 bytes, which starts the waiting period anew. The 1500 ms spent
    // before do not count: one millisecond short of the full period it is still left alone, and
    // the next millisecond releases it.
    monitor->tick();
    advance(SSRealTimeMonitor::stableMilliseconds - 1);
    monitor->tick();
    EXPECT_FALSE(monitor->isBusy());
    advance(1);
    monitor->tick();
    ASSERT_TRUE(monitor->isBusy());
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(QFileInfo(QDir(storage).filePath("poll.sgy")).size(), shot.size());
}

TEST_F(MonitorTest, PollingTakesAGrowingFieldFileWholeWithoutANotice)
{
    createMonitor(false);
    monitor->start();
    const QByteArray tape = fieldFile(7);
    QFile writer(watchedFile("rec.007"));
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Read at this moment, the half record would bring the "incomplete, waiting" notice. Polling
    // has to hold off until the file has settled, so that no notice appears at all.
    writer.write(tape.left(tape.size() / 2));
    monitor->tick();
    advance(1000);
    monitor->tick();
    writer.write(tape.mid(tape.size() / 2));
    writer.close();
    monitor->tick();
    advance(SSRealTimeMonitor::stableMilliseconds);
    monitor->tick();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(notices.isEmpty()) << qPrintable(notices.join('\n'));
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(storageFiles(), QStringList { "rec.007.sgy" });
}

TEST_F(MonitorTest, StagesRunOnTheMonitorsThreadAndProcessFileReturnsAtOnce)
{
    monitor->start();
    const QString path = watchedFile("t.sgy");
    // Written without giving the monitor a chance to see it, so that the direct call below is what
    // starts the work.
    ASSERT_TRUE(TraceFixtures::writeFile(path, segyShot(6, 4)));
    monitor->processFile(path);
    EXPECT_TRUE(monitor->isBusy());
    // Nothing has been taken in yet when processFile() returns; the stages go on while the test
    // waits for idle.
    EXPECT_TRUE(taken.isEmpty());
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 1);
    const Qt::HANDLE gui = QThread::currentThreadId();
    const Qt::HANDLE worker = monitor->job()->stageThread(Job::Store);
    EXPECT_NE(worker, nullptr);
    EXPECT_NE(worker, gui);
    // The next file's stages run on the same thread: it lives as long as the monitor.
    drop(QStringLiteral("u.sgy"), segyShot(8, 4));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 2);
    // Asked after the second file, so all three of its stages are compared with the thread that
    // stored the first one.
    for (Job::Stage stage : { Job::Store, Job::Import, Job::Calculate })
        EXPECT_EQ(monitor->job()->stageThread(stage), worker);
}

TEST_F(MonitorTest, DestructionWhileBusyIsClean)
{
    monitor->start();
    const QString path = watchedFile("d.sgy");
    ASSERT_TRUE(TraceFixtures::writeFile(path, segyShot(7, 50)));
    monitor->processFile(path);
    // The file has just been started on. Destroying the monitor must leave the entry short of
    // Done, and an interruption must not be written down as a failure.
    ownMonitor.reset();
    const Journal::State state = journalEntry(path).state;
    EXPECT_NE(state, Journal::Done);
    EXPECT_NE(state, Journal::Failed);
    // The temporaries start with a dot, so the listing has to ask for hidden files.
    EXPECT_TRUE(QDir(storage).entryList({ ".velmoraqc-monitor-*" }, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

// The monitor destroyed while each stage is in work (the store 1, the import 2, the calculation
// 3): the stage ends or is interrupted, nothing outlives the monitor (run under AddressSanitizer
// too), the file is left at a finished stage and no half dataset stays behind.
TEST_F(MonitorTest, DestructionDuringEachStageIsClean)
{
    for (int stage : { 1, 2, 3 }) {
        // A new monitor for each round, since the previous one is destroyed at its end.
        createMonitor();
        int launched = 0;
        // Each stage announces itself with a text; an empty text is not counted. The count thus
        // tells which stage has been launched.
        QObject::connect(monitor, &SSRealTimeMonitor::stageChanged, [&](const QString &text) {
            if (!text.isEmpty())
                ++launched;
        });
        monitor->start();
        const QString name = QStringLiteral("gone%1.sgy").arg(stage);
        // 200 traces make the stages long enough to be met at work. The shot number and name
        // differ in each round, so a dataset found later belongs to this round.
        drop(name, segyShot(10 + stage, 200));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return launched >= stage || !monitor->isBusy(); }, 60000));
        ownMonitor.reset();
        // ownMonitor owned the object, so the plain pointer would dangle.
        monitor = nullptr;
        const Journal::State state = journalEntry(watchedFile(name)).state;
        const bool hasDataset = datasetNames().contains(QStringLiteral("gone%1").arg(stage));
        EXPECT_NE(state, Journal::Failed) << stage;
        // Journal and database must agree in both directions: a dataset exists exactly when the
        // entry says Imported or Done. If the import was interrupted, neither may show it.
        EXPECT_EQ(hasDataset, state == Journal::Imported || state == Journal::Done) << stage;
        EXPECT_TRUE(QDir(storage).entryList({ ".velmoraqc-monitor-*" }, QDir::Files | QDir::Hidden)
                        .isEmpty())
            << stage;
    }
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
}

TEST_F(MonitorTest, FailedConversionLeavesNoTemporaryAnywhere)
{
    monitor->start();
    SegDWriter::Options longer;
    longer.recordLengthMs = 30;
    longer.samples = 31;
    // Loads as a field file, but its second record does not convert.
    const QString path = drop(QStringLiteral("rec.010"), fieldFile(10) + SegDWriter::build(longer));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith("Cannot convert SEG-D file '" + QDir::toNativeSeparators(path)
                                          + "' to temp SEG-Y file '"))
        << qPrintable(errors.first());
    EXPECT_TRUE(errors.first().contains("differs from the first")) << qPrintable(errors.first());
    // A failed file stops the monitor as a whole, unlike an unrecognised one, after which it goes
    // on.
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_TRUE(storageFiles().isEmpty());
    EXPECT_EQ(QDir(watched).entryList(QDir::Files | QDir::Hidden), QStringList { "rec.010" });
    EXPECT_EQ(journalEntry(path).state, Journal::Failed);
}

TEST_F(MonitorTest, RefusedImportIsRetriedFromItsStorageCopy)
{
    monitor->start();
    TraceFixtures::SegyFixture empty;
    empty.formatCode = 5;
    // Traces without samples can be copied to the storage but not imported, so the failure falls
    // between the two stages and leaves a copy behind.
    empty.sampleCount = 0;
    empty.traces.resize(3);
    const QString path = drop(QStringLiteral("empty.sgy"), empty.bytes());
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(errors.size(), 1);
    const QString copy = QDir(storage).filePath("empty.sgy");
    EXPECT_TRUE(errors.first().startsWith("Cannot import SEG-Y file '"
                                          + QDir::toNativeSeparators(copy) + "' into database\n"));
    // Everything after the first line break, that is, the text below the fixed first line.
    EXPECT_GT(errors.first().section('\n', 1).size(), 0) << "the import's own reason follows";
    EXPECT_EQ(journalEntry(path).state, Journal::Failed);
    EXPECT_EQ(journalEntry(path).storage, copy);

    // A failed file is offered again by the next monitor. Its entry names the storage copy, so
    // start(true) repeats the import from there; storing anew would leave an empty_2.sgy. The
    // error list runs on across monitors, hence two errors.
    createMonitor();
    EXPECT_EQ(monitor->pendingFiles(), QStringList { path });
    monitor->start(true);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(storageFiles(), QStringList { "empty.sgy" }) << "no second copy";
    EXPECT_TRUE(datasetNames().isEmpty());
}

TEST_F(MonitorTest, RestartGoesOnAfterTheLastFinishedStage)
{
    // One start and stop makes the folder known to the journal, before any file lies in it.
    monitor->start();
    monitor->stop();
    const QByteArray shot = segyShot(3, 5);
    const QString source = watchedFile("shot.sgy");
    const QString copy = QDir(storage).filePath("shot.sgy");
    ASSERT_TRUE(TraceFixtures::writeFile(source, shot));
    ASSERT_TRUE(TraceFixtures::writeFile(copy, shot));
    SSRealTimeMonitorJournal journal;
    journal.setFileName(journalFileName());
    Journal::Entry stored;
    // Builds by hand what a monitor leaves when it ends after storing: source and copy on disk and
    // an entry that names both.
    stored.state = Journal::Stored;
    stored.size = shot.size();
    stored.source = source;
    stored.storage = copy;
    ASSERT_TRUE(journal.record(stored));

    createMonitor();
    EXPECT_EQ(monitor->pendingFiles(), QStringList { source });
    monitor->start(true);
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(storageFiles(), QStringList { "shot.sgy" }) << "imported from its storage copy";
    EXPECT_EQ(datasetNames(), QStringList { "shot" });

    // Takes over the finished entry with its dataset id and sets it back one stage. The last line
    // for a source wins, so the next monitor believes that just the calculation is left.
    Journal::Entry imported = journalEntry(source);
    imported.state = Journal::Imported;
    ASSERT_TRUE(journal.record(imported));
    createMonitor();
    EXPECT_EQ(monitor->pendingFiles(), QStringList { source });
    monitor->start(true);
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 2);
    // The same id twice shows that no second import took place.
    EXPECT_EQ(taken.last().second, taken.first().second) << "only calculated again";
    EXPECT_EQ(datasetNames(), QStringList { "shot" });
    EXPECT_EQ(journalEntry(source).state, Journal::Done);
}

// The attributes computed within the import, in the rows' own transaction, are those the
// calculation gives in a stage of its own, which a restart after the import runs.
TEST_F(MonitorTest, AttributesComputedWithinTheImportAreThoseOfTheirOwnStage)
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    const AttributesFormat format = attributes->tableFormat(AttributesNameSpace::GeophysicalFormat);
    // Reads all records of a dataset into plain value lists, so that two calculations can be
    // compared as a whole, order included.
    auto rows = [&](int datasetId) {
        QList<QVariantList> values;
        const std::unique_ptr<SSAttributesQuery> query(
            attributes->records(format, datasetId, 0, -1));
        while (query->next()) {
            QVariantList row;
            for (int i = 0; i < query->current().count(); ++i)
                row << query->current().value(i);
            values << row;
        }
        return values;
    };
    // One file with three records: the first shot whole, the others without their 3600 bytes of
    // file headers, so that just their traces follow. That makes 90 traces, and one row of
    // attributes per record.
    QByteArray shots = segyShot(1, 30);
    for (int record = 2; record <= 3; ++record)
        shots += segyShot(record, 30).mid(3600);
    monitor->start();
    const QString source = drop(QStringLiteral("own.sgy"), shots);
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 1);
    const int datasetId = taken.first().second;
    const QList<QVariantList> withinImport = rows(datasetId);
    ASSERT_EQ(withinImport.size(), 3);

    monitor->stop();
    SSRealTimeMonitorJournal journal;
    journal.setFileName(journalFileName());
    Journal::Entry imported = journalEntry(source);
    // Set back to Imported, the file skips the import on restart and passes through the
    // calculation alone, which has to give the same rows.
    imported.state = Journal::Imported;
    ASSERT_TRUE(journal.record(imported));
    createMonitor();
    ASSERT_EQ(monitor->pendingFiles(), QStringList { source });
    monitor->start(true);
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 2) << "calculated again in a stage of its own";
    EXPECT_EQ(rows(datasetId), withinImport);
}

TEST_F(MonitorTest, FilesArrivedWhileOffArePendingOnlyInAKnownFolder)
{
    // The folder has not been started on yet, so its contents count as old and are not offered.
    drop(QStringLiteral("before.sgy"), segyShot(1, 2));
    EXPECT_TRUE(monitor->pendingFiles().isEmpty()) << "a folder new to the journal";
    monitor->start();
    monitor->stop();
    // Arrives between two runs, in a folder the journal knows by now, which makes it pending.
    // Declined with start(false), it is journalled as Skipped.
    const QString late = drop(QStringLiteral("late.sgy"), segyShot(2, 2));
    createMonitor();
    EXPECT_EQ(monitor->pendingFiles(), QStringList { late });
    monitor->start(false);
    EXPECT_EQ(journalEntry(late).state, Journal::Skipped);
    EXPECT_FALSE(monitor->isBusy());
}

TEST_F(MonitorTest, StopAndWaitLeavesTheFileAtAFinishedStage)
{
    monitor->start();
    int launched = 0;
    QObject::connect(monitor, &SSRealTimeMonitor::stageChanged, [&](const QString &text) {
        if (!text.isEmpty())
            ++launched;
    });
    // Stopped once the import (2) or the calculation (3) was launched.
    for (int stopAt : { 2, 3 }) {
        // One monitor and one connection serve both rounds, so the count has to begin again.
        launched = 0;
        monitor->start();
        const QString name = QStringLiteral("halt%1.sgy").arg(stopAt);
        drop(name, segyShot(stopAt, 200));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return launched >= stopAt || !monitor->isBusy(); }, 60000));
        monitor->stopAndWait();
        EXPECT_FALSE(monitor->isBusy());
        const Journal::State state = journalEntry(watchedFile(name)).state;
        const bool hasDataset = datasetNames().contains(QStringLiteral("halt%1").arg(stopAt));
        // Stopped in the import, the file may end on either side of it, but dataset and entry must
        // agree. Once the calculation was launched the import is complete, so the dataset must be
        // there whichever way the calculation ended.
        if (stopAt == 2)
            EXPECT_EQ(hasDataset, state != Journal::Stored) << "no half dataset";
        else
            EXPECT_TRUE(hasDataset && (state == Journal::Imported || state == Journal::Done));
        EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    }
}

// The GUI thread reads the attribute store while the monitor's calculation writes it: every
// read succeeds and sees at most the file's records.
TEST_F(MonitorTest, GuiThreadReadsTheStoreWhileTheMonitorCalculates)
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    const AttributesFormat format = attributes->tableFormat(AttributesNameSpace::GeophysicalFormat);
    const int records = 20;
    // Twenty records in one file, the later ones without file headers, to keep the calculation
    // going long enough for reads to fall into it.
    QByteArray shots = segyShot(1, 50);
    for (int record = 2; record <= records; ++record)
        shots += segyShot(record, 50).mid(3600);
    bool calculating = false;
    // Declared after the flag and so destroyed before it, which cuts the connection while the
    // captured variable still exists.
    QObject context;
    QObject::connect(monitor, &SSRealTimeMonitor::stageChanged, &context,
                     [&](const QString &text) { calculating = text.startsWith("Calculating"); });
    monitor->start();
    drop(QStringLiteral("read.sgy"), shots);
    int reads = 0;
    QElapsedTimer waited;
    waited.start();
    // Turns the event loop by hand instead of calling runUntilIdle(), so that reads can take place
    // between events. The limit of two minutes keeps a stuck monitor from hanging the test.
    while (monitor->isBusy() && waited.elapsed() < 120000) {
        if (calculating) {
            const std::unique_ptr<SSAttributesQuery> query(
                attributes->select(format, 0, 0, true, false));
            int rows = 0;
            while (query->next())
                ++rows;
            EXPECT_TRUE(query->lastError().isEmpty()) << qPrintable(query->lastError());
            // A read may meet a calculation that is partly stored, so fewer rows are accepted, but
            // not more than the file has records.
            EXPECT_LE(rows, records);
            ++reads;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Without at least one read during the calculation the checks in the loop would have proved
    // nothing.
    EXPECT_GT(reads, 0);
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(attributes->objectRecordCount(taken.first().second), records);
}

// The journal is named after the project and renamed with it: what was taken in stays known,
// and so does the folder, whose files that arrived meanwhile are offered.
TEST_F(MonitorTest, RenamedProjectKeepsItsJournal)
{
    monitor->start();
    const QString done = drop(QStringLiteral("before.sgy"), segyShot(1, 3));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 1);
    monitor->stop();
    const QString arrived = drop(QStringLiteral("meanwhile.sgy"), segyShot(2, 3));
    // Taken before the renaming, because journalFileName() follows the project's name.
    const QString oldJournal = journalFileName();

    ASSERT_TRUE(renameObject(manager()->object(projectId), QStringLiteral("Renamed"), nullptr));
    EXPECT_EQ(QFileInfo(journalFileName()).fileName(), QStringLiteral("Renamed.rtm"));
    EXPECT_FALSE(QFileInfo::exists(oldJournal));
    EXPECT_EQ(journalEntry(done).state, Journal::Done);
    // The same monitor goes on here without being created anew, so it has to find the journal
    // under its new name.
    EXPECT_EQ(monitor->pendingFiles(), QStringList { arrived });
}

TEST_F(MonitorTest, LongNamesAreNumberedInsteadOfGrowingPastTheLimit)
{
    const QString base(199, QLatin1Char('a'));
    monitor->start();
    // The three files differ in their suffix alone and so ask for one dataset name of 199 letters.
    // The first gets it, the second an underscore in front, and the third a number at the end
    // instead of another underscore.
    for (int i = 1; i <= 3; ++i) {
        drop(base + QStringLiteral(".%1").arg(i), segyShot(i, 2));
        ASSERT_TRUE(runUntilIdle());
    }
    EXPECT_EQ(datasetNames(), (QStringList { "_" + base, base, base + "_2" }));
}

TEST_F(MonitorTest, RecorderFileGivesPointsAtTheScaledCoordinates)
{
    SegDWriter::Options o;
    o.major = 1;
    o.minor = 5;
    o.generalBlocks = 2;
    o.extendedBlocks = 2;
    // Puts positions into the trace extensions of the four channels below; they are the source of
    // the coordinates checked here.
    o.traceExtensions = SegDWriter::FairFieldPositions::Blocks;
    o.channelSets = { SegDWriter::ChannelSet { 1, 1, 4, 0.0 } };
    monitor->start();
    drop(QStringLiteral("ff.001"), SegDWriter::build(o));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 1) << qPrintable(errors.join('\n'));
    HubObject *dataset = manager()->object(taken.first().second);
    ASSERT_TRUE(dataset);
    // Sorted, because the order of points in the file is not what is tested. A file that does not
    // open gives an empty list, which fails the checks that follow.
    auto coordinates = [](const QString &file) {
        GeoPointFile points(file);
        QList<double> xs;
        if (points.open())
            for (const GeoPoint &point : points.points())
                xs.append(point.coordinate().x());
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    const QList<double> receivers =
        coordinates(QDir(dataset->internalPath()).filePath("ff_rec.ptd"));
    QList<double> expected;
    // Stored coordinates carry a scale of ten, so each receiver must come out at a tenth of the
    // raw value. This list is not sorted, so receiverX() has to rise with the channel.
    for (int t = 0; t < 4; ++t)
        expected.append(SegDWriter::receiverX(t) / 10.0);
    EXPECT_EQ(receivers, expected);
    const QList<double> sources = coordinates(QDir(dataset->internalPath()).filePath("ff_sou.ptd"));
    ASSERT_FALSE(sources.isEmpty());
    EXPECT_DOUBLE_EQ(sources.first(), SegDWriter::sourceX(0) / 10.0);

    // The standard layout reads other words at those places.
    HubDatasetsImporter importer;
    importer.setObjectType(DBNameSpace::Survey);
    importer.setParentId(projectId);
    importer.setHeader(defaultDatasetHeader());
    importer.setFileNames({ QDir(storage).filePath("ff.001.sgy") });
    importer.setObjectNames({ QStringLiteral("standard") });
    ASSERT_TRUE(importer.execute(nullptr));
    HubObject *standard = manager()->object(DBNameSpace::Survey, "standard", projectId);
    ASSERT_TRUE(standard);
    EXPECT_NE(coordinates(QDir(standard->internalPath()).filePath("standard_rec.ptd")), expected);
}

TEST_F(MonitorTest, EarlierDatasetsAreNotRewrittenWhenAFileArrives)
{
    monitor->start();
    for (int i = 1; i <= 3; ++i) {
        drop(QStringLiteral("e%1.sgy").arg(i), segyShot(i, 6));
        ASSERT_TRUE(runUntilIdle());
    }
    ASSERT_EQ(taken.size(), 3);
    // Hashes the files in the folder of each dataset in taken. The folder is part of the key, so
    // equal file names in two datasets do not replace each other.
    auto datasetFiles = [this] {
        QMap<QString, QByteArray> hashes;
        for (const auto &file : qAsConst(taken)) {
            const QString folder = manager()->object(file.second)->internalPath();
            const auto inFolder = folderHashes(folder);
            for (auto it = inFolder.constBegin(); it != inFolder.constEnd(); ++it)
                hashes.insert(folder + '/' + it.key(), it.value());
        }
        return hashes;
    };
    // Marks a full recalculation would overwrite.
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    SSKeysData keys(attributes->keysFormat());
    keys.setValue(0, 1);
    for (const AttributeWord &word :
         attributes->attributeWords(attributes->tableFormat(AttributesNameSpace::GeophysicalFormat)))
        attributes->setValue(taken.first().second, keys, word.name(), 7.0, false);
    // Taken after the marks are set, so that setting them cannot count as a change made by the
    // fourth file.
    const auto before = datasetFiles();
    ASSERT_FALSE(before.isEmpty());
    drop(QStringLiteral("e4.sgy"), segyShot(4, 6));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 4);
    // Leaves the three earlier datasets in the list; the fourth one's files would otherwise make
    // the maps differ.
    taken.removeLast();
    EXPECT_EQ(datasetFiles(), before);
}

TEST_F(MonitorTest, RestartWhileAFileIsInWorkDoesNotTakeItTwice)
{
    monitor->start();
    const QString path = drop(QStringLiteral("twice.sgy"), segyShot(1, 40));
    ASSERT_TRUE(monitor->isBusy());
    // Stopping does not drop the file in work, so it must not be offered as pending, and
    // start(true) must not queue it a second time. The later tick() gives a duplicate one more
    // chance to show.
    monitor->stop();
    EXPECT_TRUE(monitor->pendingFiles().isEmpty());
    monitor->start(true);
    ASSERT_TRUE(runUntilIdle());
    monitor->tick();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(taken.size(), 1) << qPrintable((errors + warnings).join('\n'));
    EXPECT_EQ(datasetNames(), QStringList { "twice" });
    EXPECT_EQ(journalEntry(path).state, Journal::Done);
}

// While a file's import runs, the new dataset's record is updated before the store holds any of
// its records: those updates refresh nothing. Once it has records, an update refreshes the table.
TEST_F(MonitorTest, DatasetUpdatesRefreshTheTableOnlyOnceTheStoreHoldsItsRecords)
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    int refreshes = 0;
    QObject context;
    QObject::connect(attributes, qOverload<bool>(&SSAttributesManager::updateContents), &context,
                     [&](bool) { ++refreshes; });
    // A dataset made without an import has no records in the store, which stands for the state of
    // a new dataset while its import runs.
    HubObject *empty = manager()->createObject(DBNameSpace::Survey, "empty", projectId);
    ASSERT_TRUE(empty);
    monitor->start();
    drop(QStringLiteral("held.sgy"), segyShot(5, 6));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 1);

    struct Case
    {
        int id;
        int refreshes;
    };
    for (const Case &c : { Case { empty->objectId(), 0 }, Case { taken.first().second, 1 } }) {
        // Taking in the file has already raised the count, so each case begins at zero.
        refreshes = 0;
        ASSERT_TRUE(manager()->updateObject(c.id));
        // Lets a refresh that is delivered through the event loop arrive before it is counted.
        pump();
        EXPECT_EQ(refreshes, c.refreshes) << c.id;
    }
}

// A file refreshes the table once, after its calculation: storing its records and the import's
// updates of its dataset refresh nothing.
TEST_F(MonitorTest, EachFileRefreshesTheTableOnce)
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    QList<int> refreshes;
    QObject context;
    // Counts into the newest element, so the list must not be empty when a refresh comes; an
    // element is added before each file is dropped.
    QObject::connect(attributes, qOverload<bool>(&SSAttributesManager::updateContents), &context,
                     [&](bool) { ++refreshes.last(); });
    monitor->start();
    for (int record = 1; record <= 2; ++record) {
        refreshes.append(0);
        drop(QStringLiteral("once%1.sgy").arg(record), segyShot(record, 10));
        ASSERT_TRUE(runUntilIdle());
        // Collects late refreshes while this file's counter is still the last one; otherwise they
        // would be put down to the next file.
        pump();
    }
    EXPECT_EQ(refreshes, (QList<int> { 1, 1 }));
    EXPECT_EQ(taken.size(), 2);
}

// The import opens the new dataset on the monitor's thread; the GUI thread announces it once.
TEST_F(MonitorTest, NewDatasetIsAnnouncedOpenOnce)
{
    QList<int> opened;
    QObject context;
    // Connected before the start, so an announcement made early in the import is caught as well.
    // The list of ids shows both a repeated announcement and one for another object.
    QObject::connect(manager(), &HubObjectManager::objectOpened, &context,
                     [&](int id) { opened.append(id); });
    monitor->start();
    drop(QStringLiteral("open.sgy"), segyShot(9, 6));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(opened, QList<int> { taken.first().second });
    HubObject *dataset = manager()->object(taken.first().second);
    ASSERT_TRUE(dataset);
    EXPECT_TRUE(dataset->isOpen());
}
