/*
 * Runs SSAttributesCalculator over small synthetic lines and checks what it leaves behind: stored
 * values, progress reports, the next start row and the transaction state. The fixture opens a
 * store and creates one amplitude window; addLine() then writes a line's traces, headers and blank
 * records, configure() hands the job the format and parameters, and value() reads results back by
 * shot number. Expected amplitudes come from the same formula that generated the traces. The
 * parameterised tests at the end blank the values, run the job with and without reading ahead, and
 * require both outcomes to be identical, including the bytes of the attribute files.
 */
#include "amplitudeparameters.h"
#include "computefixtures.h"
#include "dbdataset.h"
#include "datasetyindexfile.h"
#include "dbmanager.h"
#include "exeexecutablethread.h"
#include "hubdataset.h"
#include "hubobject.h"
#include "jagcprocedure.h"
#include "jobrecords.h"
#include "ssattributescalculator.h"
#include "ssattributesquery.h"
#include "tracefixtures.h"

#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QTest>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <tuple>

using namespace AttributesNameSpace;

namespace {

// Every shot has this many traces, so its amplitude is taken over 4 x 100 = 400 samples.
constexpr int Channels = 4;
constexpr int Samples = 100;
constexpr int Interval = 2000; // microseconds

// A project with lines written as SEG-Y files with their trace-header files, one attribute
// record per shot, and an amplitude attribute over a window that covers every trace.
class CalculatorTest : public AttributesStoreTest
{
protected:
    void SetUp() override
    {
        AttributesStoreTest::SetUp();
        // The keys are chosen before the store is opened, and the format and words are read from
        // the manager only once it is open.
        useKeys(fieldRecordKeys());
        ASSERT_TRUE(openStore()) << qPrintable(manager->lastError());
        format = manager->tableFormat(GeophysicalFormat);
        words = manager->attributeWords(format);
        TDObjectManager::createInstance();
        // Window 1 spans times 0 to 99 * 2000 = 198000 microseconds, the time of the last sample,
        // and offsets up to 1e6, while the traces lie at 100 to 400. All samples therefore count,
        // which is what rms() assumes.
        ComputeFixtures::rectangle(1, 0, 1e6, 0, (Samples - 1) * Interval);
        for (AttributeWordParameters *p : manager->parameters(GeophysicalFormat)) {
            if (auto *amplitude = dynamic_cast<AmplitudeParameters *>(p))
                amplitude->setWindowIds({ 1 });
        }
    }
    void TearDown() override
    {
        // Undoes SetUp() in reverse: the windows go first, then the store.
        TDObjectManager::deleteInstance();
        AttributesStoreTest::TearDown();
    }

    // The factor 1 + ffid % 17 makes neighbouring shots differ in loudness, and the term 0.01 *
    // ffid separates shots that share a remainder: shots 1 and 18 both get factor 2 but are
    // shifted by 0.01 and 0.18. The channel shifts the phase, so the traces of a shot differ too.
    static double sample(int ffid, int channel, int i)
    {
        return (1.0 + ffid % 17) * std::sin(0.3 * i + channel) + 0.01 * ffid;
    }

    // A line of SHOTS shots from FIRST on, with its records.
    int addLine(const QString &name, int first, int shots)
    {
        const int id = addDataset(DBNameSpace::Line, name);
        auto *line = static_cast<DBDataset *>(hub->dbManager()->object(id));
        TraceFixtures::SegyFixture segy;
        // SEG-Y format code 5 is 4-byte IEEE floating point; it has to agree with the
        // IeeeFloatCoding set on the dataset further down, or the samples would be decoded
        // wrongly.
        segy.formatCode = 5;
        segy.sampleCount = Samples;
        segy.sampleInterval = Interval;
        QVector<QVector<qint32>> headers;
        for (int ffid = first; ffid < first + shots; ++ffid) {
            for (int channel = 1; channel <= Channels; ++channel) {
                TraceFixtures::SegyTrace trace;
                // Byte positions counted from 0 in the trace header. The same three positions are
                // declared as FFID, CHAN and OFFSET in the dataset's header below, so both places
                // must change together.
                trace.words4 = { { 8, ffid }, { 12, channel }, { 36, 100 * channel } };
                for (int i = 0; i < Samples; ++i)
                    trace.samples.append(sample(ffid, channel, i));
                segy.traces.append(trace);
                // One row per trace, in the order the traces are written, with its values in the
                // order in which the header words are appended below.
                headers.append({ ffid, channel, 100 * channel });
            }
        }
        const QString segyName = dir.filePath(name + QStringLiteral(".sgy"));
        EXPECT_TRUE(segy.write(segyName));
        DatasetHeader header;
        int slot = 0;
        for (auto [word, position] :
             { std::pair<const char *, int> { "FFID", 8 }, { "CHAN", 12 }, { "OFFSET", 36 } }) {
            DatasetHeaderWord w;
            w.setName(word);
            w.setPosition(position);
            w.setDataCoding(DatasetNameSpace::Integer4Coding);
            header.append(w);
            ++slot;
        }
        line->setFileName(segyName);
        // The trace count must match what was written above: 200 shots give 800 traces.
        line->setTraceCount(shots * Channels);
        line->setSampleCount(Samples);
        line->setSampleRate(Interval);
        line->setDataCoding(DatasetNameSpace::IeeeFloatCoding);
        line->setHeader(header);
        EXPECT_TRUE(hub->dbManager()->updateObject(id));
        EXPECT_TRUE(TraceFixtures::writeFile(
            QDir(line->internalPath()).filePath(name + QStringLiteral(".mhd")),
            TraceFixtures::mhdBytes(headers)));
        // Records lie one after another in the line's attribute file, each holding its keys and
        // its words, so record k starts at k * recordSize. An error here would make records
        // overlap.
        const int recordSize = (manager->keysFormat() + words).dataSize(15);
        for (int k = 0; k < shots; ++k) {
            const int ffid = first + k;
            // The record goes in with blank values, which lets the tests tell computed rows from
            // untouched ones. Its text, such as 'FFID 10', is how the job's error message names
            // the seismogram.
            EXPECT_TRUE(manager->insert(id, keys({ ffid }), AttributesData(words), k * recordSize,
                                        QStringLiteral("FFID %1").arg(ffid)))
                << qPrintable(manager->lastError());
        }
        return id;
    }

    // A run that failed: one error, no end reported, no transaction left open.
    void expectFailedRun(bool executed, const RecordingRequester &requester)
    {
        EXPECT_FALSE(executed);
        // A fatal assertion returns from this helper alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well. It must come before first(), which needs a
        // non-empty list.
        ASSERT_EQ(requester.messages.size(), 1);
        EXPECT_EQ(requester.messages.first().type(), ExeMessage::Error);
        EXPECT_FALSE(requester.progress.contains(100));
        EXPECT_FALSE(manager->inTransaction());
    }

    // Leaves the start row and row count at the job's defaults; a test that wants part of the
    // table sets them itself.
    void configure(SSAttributesCalculator &job)
    {
        job.setObjectId(projectId);
        job.setFormat(format);
        job.setParameters(manager->parameters(GeophysicalFormat), GeophysicalFormat);
        job.setParameters(manager->parameters(TechnicalFormat), TechnicalFormat);
    }

    // Looks a record up by line and shot number, not by row. In a single line starting at shot 1,
    // shot n is row n - 1.
    QVariant value(int id, int ffid, AttributeType type = AmplitudeAttribute)
    {
        return manager->value(id, keys({ ffid }), toString(type));
    }

    // The expected amplitude of a shot: the RMS of its samples.
    static double rms(int ffid)
    {
        // Each sample is rounded to float before squaring because the trace file holds 32-bit
        // values.
        double sum = 0;
        for (int channel = 1; channel <= Channels; ++channel) {
            for (int i = 0; i < Samples; ++i)
                sum += std::pow(float(sample(ffid, channel, i)), 2);
        }
        return std::sqrt(sum / (Channels * Samples));
    }

    AttributesFormat format;
    AttributesFormat words;
};

} // namespace

TEST_F(CalculatorTest, EveryRowWithProgress)
{
    const int line = addLine(QStringLiteral("L1"), 1, 200);
    SSAttributesCalculator job;
    configure(job);
    RecordingRequester requester;
    ASSERT_TRUE(job.execute(&requester));
    QList<int> expected;
    // With 200 rows each percent stands for two rows, yet every value from 0 to 100 must arrive
    // once and in order: an unchanged percentage is not reported again.
    for (int p = 0; p <= 100; ++p)
        expected << p;
    EXPECT_EQ(requester.progress, expected);
    // After a complete run the start row is one past the last row, so a further run has to be
    // rewound with setStartRow(0).
    EXPECT_EQ(job.startRow(), 200);
    for (int ffid : { 1, 57, 200 }) {
        EXPECT_NEAR(value(line, ffid).toDouble(), rms(ffid), 1e-4 * rms(ffid)) << ffid;
        EXPECT_EQ(value(line, ffid, ZeroTracesAttribute).toInt(), 0) << ffid;
    }
}

TEST_F(CalculatorTest, PauseAndResume)
{
    const int line = addLine(QStringLiteral("L1"), 1, 200);
    SSAttributesCalculator job;
    configure(job);
    RecordingRequester requester;
    // 29 is first reported when row 57 (from 0) is done.
    requester.onProgress = [&job](int percent) {
        // 58 finished rows of 200 make 29 percent. The flag is set from inside the progress
        // report, so row 57 is already done and row 58 must not be stored.
        if (percent == 29)
            job.setCancelled(true);
    };
    // A cancelled run still counts as successful: it keeps the finished rows, closes its
    // transaction and leaves the start row at the first row not done.
    ASSERT_TRUE(job.execute(&requester));
    EXPECT_EQ(job.startRow(), 58);
    EXPECT_EQ(requester.progress.last(), 29);
    EXPECT_FALSE(manager->inTransaction());
    EXPECT_FALSE(AttributesData::isBlank(value(line, 58))); // row 57
    EXPECT_TRUE(AttributesData::isBlank(value(line, 59))); // row 58

    // The same job carries on from its own start row, but the cancel flag stays set until it is
    // cleared here.
    job.setCancelled(false);
    RecordingRequester resumed;
    ASSERT_TRUE(job.execute(&resumed));
    // Progress is measured against the whole table, so the resumed run begins at 29 and not at 0.
    EXPECT_EQ(resumed.progress.first(), 29);
    EXPECT_EQ(resumed.progress.last(), 100);
    EXPECT_EQ(job.startRow(), 200);
    EXPECT_NEAR(value(line, 200).toDouble(), rms(200), 1e-4 * rms(200));
}

TEST_F(CalculatorTest, OneRowRunProcessesTheActivatedRow)
{
    const int line = addLine(QStringLiteral("L1"), 1, 10);
    // Calls the method by name through Qt's meta-object system; the result is false if no method
    // of that name and signature exists, hence the assertion.
    ASSERT_TRUE(QMetaObject::invokeMethod(manager, "seismogramActivated", Q_ARG(int, line),
                                          Q_ARG(SSKeysData, keys({ 7 }))));
    const int row = manager->activatedRow(format);
    ASSERT_GE(row, 0);
    SSAttributesCalculator job;
    configure(job);
    job.setStartRow(row);
    job.setRowCount(1);
    // A null requester is allowed: the job then runs without reporting to anyone.
    ASSERT_TRUE(job.execute(nullptr));
    EXPECT_EQ(job.startRow(), row + 1);
    for (int ffid = 1; ffid <= 10; ++ffid)
        EXPECT_EQ(AttributesData::isBlank(value(line, ffid)), ffid != 7) << ffid;
}

TEST_F(CalculatorTest, MissingIndexesAreBuiltAndGiveTheSameValues)
{
    const int line = addLine(QStringLiteral("L1"), 1, 5);
    SSAttributesCalculator job;
    configure(job);
    ASSERT_TRUE(job.execute(nullptr));
    QList<double> first;
    for (int ffid = 1; ffid <= 5; ++ffid)
        first << value(line, ffid).toDouble();
    // Every file the reader made beside the import's files goes.
    const QDir folder(hub->object(line)->internalPath());
    int removed = 0;
    for (const QString &file : folder.entryList(QDir::Files)) {
        if (!file.endsWith(QLatin1String(".mhd")) && !file.endsWith(QLatin1String(".baf"))
            && !file.endsWith(QLatin1String(".ptd")))
            removed += QFile::remove(folder.filePath(file)) ? 1 : 0;
    }
    // Guards the test itself: if nothing had been deleted, the second run would not have to
    // rebuild anything.
    EXPECT_GT(removed, 0);
    // Without clearing, values left from the first run would satisfy the comparison even if the
    // second run stored nothing. The start row, 5 by now, is rewound for the same reason.
    ASSERT_TRUE(manager->clearValues({ toString(AmplitudeAttribute) }));
    job.setStartRow(0);
    ASSERT_TRUE(job.execute(nullptr));
    for (int ffid = 1; ffid <= 5; ++ffid)
        EXPECT_DOUBLE_EQ(value(line, ffid).toDouble(), first.at(ffid - 1)) << ffid;
}

TEST_F(CalculatorTest, UnreadableSeismogramEndsTheRun)
{
    const int good = addLine(QStringLiteral("L1"), 1, 3);
    const int bad = addLine(QStringLiteral("L2"), 10, 3);
    const auto *record = static_cast<const DBDataset *>(hub->dbManager()->object(bad));
    // Removes the SEG-Y file only; the records of L2 stay in the store, so the job reaches row 3
    // and fails on reading shot 10.
    ASSERT_TRUE(QFile::remove(record->fileName()));
    SSAttributesCalculator job;
    configure(job);
    RecordingRequester requester;
    ASSERT_NO_FATAL_FAILURE(expectFailedRun(job.execute(&requester), requester));
    EXPECT_EQ(requester.messages.first().message(),
              QStringLiteral("Failed: cannot read seismogram 'FFID 10' of %1 'L2'.")
                  .arg(hub->object(bad)->typeName(RussianNameSpace::Genitive, 1)));
    // The three rows of L1 finished before the failure are kept, and the start row points at the
    // row that failed.
    EXPECT_EQ(job.startRow(), 3);
    for (int ffid = 1; ffid <= 3; ++ffid)
        EXPECT_FALSE(AttributesData::isBlank(value(good, ffid))) << ffid;
}

// The store's failures end the run as an unreadable seismogram does, with the store's error:
// a record it refuses, and records it cannot read at all.
TEST_F(CalculatorTest, RecordsTheStoreRefusesOrCannotReadEndTheRun)
{
    // The cases share one store and must run in this order, since the second begins by dropping
    // the trigger of the first. The trigger aborts the update of shot 3, so rows 0 and 1 are
    // stored and the start row is 2. The view evaluates abs() of the smallest 64-bit integer, for
    // which SQLite raises an integer overflow as rows are read, so the second run gets no row at
    // all.
    const struct
    {
        const char *name;
        QStringList statements;
        const char *error;
        int startRow;
    } cases[] = {
        { "refused",
          { QStringLiteral("CREATE TRIGGER Refuse BEFORE UPDATE ON Attributes WHEN new.FFID=3 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END") },
          "refused",
          2 },
        { "unreadable",
          { QStringLiteral("DROP TRIGGER Refuse"),
            QStringLiteral("ALTER TABLE Attributes RENAME TO AttributesKept"),
            QStringLiteral("CREATE VIEW Attributes AS SELECT * FROM AttributesKept WHERE "
                           "abs(-9223372036854775807 - 1) > 0") },
          "integer overflow",
          0 },
    };
    const int line = addLine(QStringLiteral("L1"), 1, 5);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(execBehind(c.statements), QString());
        SSAttributesCalculator job;
        configure(job);
        RecordingRequester requester;
        ASSERT_NO_FATAL_FAILURE(expectFailedRun(job.execute(&requester), requester));
        EXPECT_TRUE(requester.messages.first().message().contains(QLatin1String(c.error)))
            << qPrintable(requester.messages.first().message());
        EXPECT_EQ(job.startRow(), c.startRow);
    }
    // Puts the real table back so that value() can read it. Shots 1 and 2 still hold what the
    // first case stored.
    ASSERT_EQ(execBehind({ QStringLiteral("DROP VIEW Attributes"),
                           QStringLiteral("ALTER TABLE AttributesKept RENAME TO Attributes") }),
              QString());
    for (int ffid = 1; ffid <= 5; ++ffid)
        EXPECT_EQ(AttributesData::isBlank(value(line, ffid)), ffid >= 3) << ffid;
}

// A commit that fails keeps none of the run's rows: the run starts from its first row again.
TEST_F(CalculatorTest, FailedCommitLeavesTheStartRowWhereTheRunBegan)
{
    const int line = addLine(QStringLiteral("L1"), 1, 5);
    const QVariant handle = manager->database().driver()->handle();
    // The driver returns its handle inside a QVariant; the type name is checked before the raw
    // pointer is taken out with a cast.
    ASSERT_STREQ(handle.typeName(), "sqlite3*");
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.data());
    // A commit hook that returns non-zero makes SQLite turn the COMMIT into a ROLLBACK.
    sqlite3_commit_hook(
        connection, [](void *) { return 1; }, nullptr);
    SSAttributesCalculator job;
    configure(job);
    // Starting at 1 distinguishes a start row put back to where the run began from one simply
    // reset to 0.
    job.setStartRow(1);
    RecordingRequester requester;
    const bool executed = job.execute(&requester);
    // The hook is removed before any assertion can leave the test, so later commits on this
    // connection work again.
    sqlite3_commit_hook(connection, nullptr, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectFailedRun(executed, requester));
    EXPECT_FALSE(requester.messages.first().message().isEmpty());
    EXPECT_EQ(job.startRow(), 1);
    for (int ffid = 1; ffid <= 5; ++ffid)
        EXPECT_TRUE(AttributesData::isBlank(value(line, ffid))) << ffid;
}

TEST_F(CalculatorTest, RemovedDatasetIsSkippedAndCounted)
{
    const int line = addLine(QStringLiteral("L1"), 1, 3);
    const int gone = addLine(QStringLiteral("L2"), 10, 3);
    ASSERT_TRUE(hub->dbManager()->removeObject(gone, true))
        << qPrintable(hub->dbManager()->lastError());
    SSAttributesCalculator job;
    configure(job);
    RecordingRequester requester;
    ASSERT_TRUE(job.execute(&requester));
    // Rows of the removed line are passed over but still advance the start row, which is why
    // progress can reach 100.
    EXPECT_EQ(job.startRow(), manager->recordCount(false));
    EXPECT_EQ(requester.progress.last(), 100);
    EXPECT_FALSE(AttributesData::isBlank(value(line, 2)));
}

TEST_F(CalculatorTest, EmptyTableReportsZeroThenHundred)
{
    SSAttributesCalculator job;
    configure(job);
    RecordingRequester requester;
    ASSERT_TRUE(job.execute(&requester));
    EXPECT_EQ(requester.progress, QList<int>({ 0, 100 }));
    EXPECT_EQ(job.startRow(), 0);
}

TEST_F(CalculatorTest, ProcessingOnAndOff)
{
    const int line = addLine(QStringLiteral("L1"), 1, 3);
    auto *dataset = static_cast<DBDataset *>(hub->dbManager()->object(line));
    dataset->setAmplitude(2.5f);
    // The list holds a pointer to this object, so it is declared before the job and therefore
    // destroyed after it.
    JAgcProcedure agc;
    JProcedures procedures;
    procedures.append(&agc);
    SSAttributesCalculator job;
    configure(job);
    job.setProcedures(procedures);

    ASSERT_TRUE(job.execute(nullptr));
    const double raw = value(line, 2).toDouble();
    EXPECT_NEAR(raw, rms(2), 1e-4 * rms(2));
    EXPECT_EQ(agc.sampleInterval(), 0) << "processing off leaves the procedures alone";

    job.setApplyProcessing(true);
    job.setStartRow(0);
    ASSERT_TRUE(job.execute(nullptr));
    // With processing on, the run passes the dataset's sample interval and amplitude to the
    // procedure before using it.
    EXPECT_EQ(agc.sampleInterval(), Interval);
    EXPECT_FLOAT_EQ(agc.amplitude(), 2.5f);
    EXPECT_GT(std::fabs(value(line, 2).toDouble() - raw), 1e-3 * raw);
}

TEST_F(CalculatorTest, ValuesOutsideTheirLimitsFlagTheRecord)
{
    const int line = addLine(QStringLiteral("L1"), 1, 3);
    for (AttributeWordParameters *p : manager->parameters(GeophysicalFormat)) {
        if (dynamic_cast<AmplitudeParameters *>(p)) {
            p->setApplyLimitations(true);
            p->setMinimum(0);
            // Shot 2 has an RMS of about 2.1 and shot 3 of about 2.8, so a maximum just above the
            // former flags the latter alone. The margin of 1e-3 absorbs float rounding in the
            // computed value.
            p->setMaximum(rms(2) + 1e-3); // shot 3 is louder than shot 2
        }
    }
    SSAttributesCalculator job;
    configure(job);
    ASSERT_TRUE(job.execute(nullptr));
    EXPECT_FALSE(value(line, 2, UnqualifiedAttribute).toBool());
    EXPECT_TRUE(value(line, 3, UnqualifiedAttribute).toBool());
}

// The dataset's reader belongs to the GUI thread's views (the trace display reads through it
// while a job computes); a run that used it too would close it under them, or, from its own
// thread, corrupt it.
TEST_F(CalculatorTest, RunLeavesTheDatasetsOwnReaderAlone)
{
    const int line = addLine(QStringLiteral("L1"), 1, 3);
    DatasetYIndexFile *viewReader = static_cast<HubDataset *>(hub->object(line))->yIndexFile();
    ASSERT_TRUE(viewReader->executeQuery(QStringLiteral("FFID 2")))
        << qPrintable(viewReader->lastError());
    // One of the four traces of shot 2 is taken before the job starts, leaving the reader in the
    // middle of its query.
    const std::unique_ptr<DatasetTrace> first(viewReader->nextTrace());
    ASSERT_TRUE(first);

    SSAttributesCalculator job;
    configure(job);
    ExeExecutableThread thread;
    thread.setExecutor(&job);
    thread.start();
    // Waits while still processing this thread's events, unlike a plain join.
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.isFinished(); }));
    EXPECT_NEAR(value(line, 3).toDouble(), rms(3), 1e-4 * rms(3));

    ASSERT_TRUE(viewReader->isOpen());
    DatasetTraceList rest = viewReader->traces();
    EXPECT_EQ(rest.size(), Channels - 1) << "the view reads on where it stopped";
    if (!rest.isEmpty()) {
        EXPECT_EQ(rest.first()->headerValue(QStringLiteral("FFID")), 2);
    }
    rest.clear();
    viewReader->close();
}

namespace {

// What a run leaves: every record's values in row order, the bytes of the lines' attribute
// files, and the progress it reported on the way.
struct RunResult
{
    QList<QVector<QVariant>> rows;
    QList<QByteArray> files;
    int startRow = 0;
    QList<int> progress;

    // Exact comparison on purpose: reading ahead may change neither a bit of a value nor the order
    // of the progress reports.
    bool operator==(const RunResult &other) const
    {
        return rows == other.rows && files == other.files && startRow == other.startRow
            && progress == other.progress;
    }
};

} // namespace

// Parameters: whether the job runs the processing flow over the traces, and how many records it
// computes at once.
class ReadAheadTest : public CalculatorTest,
                      public ::testing::WithParamInterface<std::tuple<bool, int>>
{
protected:
    void SetUp() override
    {
        CalculatorTest::SetUp();
        // 5 + 4 + 3 = 12 rows over three lines, so reading ahead also has to cross from one line
        // to the next.
        lines = { addLine(QStringLiteral("L1"), 1, 5), addLine(QStringLiteral("L2"), 20, 4),
                  addLine(QStringLiteral("L3"), 60, 3) };
        procedures.append(&agc);
    }

    // Blanks every value, then runs the job over ROWS rows from row 0 (0: all) with reading
    // ahead on or off, cancelled once it has stored CANCELAFTER rows (never when negative), its
    // records given MEMORY bytes (0: the default share).
    RunResult run(bool readAhead, int cancelAfter = -1, qint64 memory = 0, int rows = 0)
    {
        // Each run starts from blanks, so a row it failed to store cannot be hidden by the value
        // of the run before.
        EXPECT_TRUE(manager->clearValues(words.names()));
        SSAttributesCalculator job;
        configure(job);
        job.setProcedures(procedures);
        job.setApplyProcessing(std::get<0>(GetParam()));
        job.setReadAhead(readAhead);
        job.setRecordsAtOnce(std::get<1>(GetParam()));
        job.setSpreadsRecords(spreadsRecords);
        job.setRecordMemory(memory);
        job.setRowCount(rows);
        RecordingRequester requester;
        requester.onProgress = [&job, &requester, cancelAfter](int) {
            // The first report is 0, and with 12 rows each stored row adds one more, so
            // cancelAfter + 1 reports mean cancelAfter rows: for 5 these are 0, 8, 16, 25, 33 and
            // 41. With -1 the sum is 0, which no report matches.
            if (requester.progress.size() == cancelAfter + 1)
                job.setCancelled(true);
        };
        EXPECT_TRUE(job.execute(&requester));
        RunResult result;
        result.startRow = job.startRow();
        result.progress = requester.progress;
        std::unique_ptr<SSAttributesQuery> query(manager->select(format, 0, 0, false, false));
        while (query->next())
            result.rows << query->current().values();
        query.reset();
        for (int id : lines) {
            QFile file(static_cast<DBDataset *>(hub->dbManager()->object(id))->attributesFileName());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
            result.files << file.readAll();
        }
        return result;
    }

    QList<int> lines;
    JAgcProcedure agc;
    JProcedures procedures;
    // Read by run() each time. A test that turns it off must turn it on again before making its
    // next sequential reference.
    bool spreadsRecords = true;
};

TEST_P(ReadAheadTest, GivesTheRowsAndFilesOfASequentialRun)
{
    const RunResult ahead = run(true);
    EXPECT_EQ(ahead.startRow, 12);
    // Shot 62 is the last row. Checking it rules out two runs that agree merely because both left
    // blanks.
    EXPECT_FALSE(AttributesData::isBlank(value(lines.last(), 62)));
    EXPECT_EQ(run(true), ahead) << "a second run";
    EXPECT_EQ(run(false), ahead);
}

TEST_P(ReadAheadTest, RecordsBiggerThanTheirMemoryAreReadOneAhead)
{
    // One byte: every record is too big, yet one is always read ahead.
    const RunResult sequential = run(false);
    EXPECT_EQ(run(true, -1, 1), sequential);
    // The small memory limit is combined with a cancel after five rows, where a record already
    // read ahead must leave no trace.
    EXPECT_EQ(run(true, 5, 1), run(false, 5));
}

TEST_P(ReadAheadTest, FewerRowsThanProcessorsGiveTheRowsOfASequentialRun)
{
    // Each record of so short a run is spread over the pools of its threads, on a machine of
    // two processors or more; a longer run computes each record on one thread.
    for (int rows : { 1, 2 }) {
        const RunResult ahead = run(true, -1, 0, rows);
        EXPECT_EQ(ahead.startRow, rows);
        EXPECT_FALSE(AttributesData::isBlank(value(lines.first(), rows)));
        EXPECT_TRUE(AttributesData::isBlank(value(lines.first(), rows + 1)));
        EXPECT_EQ(ahead, run(false, -1, 0, rows)) << rows;
    }
}

TEST_P(ReadAheadTest, FewRowsNotSpreadGiveTheRowsOfASequentialRun)
{
    // Each record of the run on one computing thread, read ahead or not (then on the calling
    // thread, as the real-time monitor computes a shot).
    for (int rows : { 1, 2 }) {
        // The reference is computed while spreadsRecords is still true, so the unspread runs are
        // compared with the default setting.
        const RunResult sequential = run(false, -1, 0, rows);
        spreadsRecords = false;
        for (bool readAhead : { true, false }) {
            const RunResult unspread = run(readAhead, -1, 0, rows);
            EXPECT_EQ(unspread.startRow, rows);
            EXPECT_EQ(unspread, sequential) << rows << " read ahead " << readAhead;
        }
        spreadsRecords = true;
    }
}

TEST_P(ReadAheadTest, CancelAtEveryRowLeavesWhatASequentialRunLeaves)
{
    // Progress moves on every row here, so each row can be the last one stored.
    for (int stored = 0; stored < 12; ++stored) {
        const RunResult ahead = run(true, stored);
        // Records read or computed beyond the cancelled row must be dropped, not stored; the start
        // row shows how many were kept.
        EXPECT_EQ(ahead.startRow, stored) << stored;
        EXPECT_EQ(ahead, run(false, stored)) << stored;
    }
}

// Two processing settings times two record counts run every ReadAheadTest case four times.
INSTANTIATE_TEST_SUITE_P(ProcessingOffAndOn, ReadAheadTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(2, 4)));
