#include "datasetstorefixture.h"

#include <datasetyindexfile.h>
#include <indexprogressevent.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThread>
#include <memory>

namespace {

// The reader with its protected parts reachable.
class OpenReader : public DatasetYIndexFile
{
public:
    using DatasetYIndexFile::DatasetYIndexFile;
    using DatasetYIndexFile::parseKeys;
};

QList<int> progressValues(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &arguments : spy)
        values.append(arguments.at(0).toInt());
    return values;
}

} // namespace

class DatasetYIndexFileTest : public DatasetStoreFixture
{
protected:
    // The fixture trace with the channel of the shot.
    const FixtureTrace &traceOf(int ffid, int channel) const
    {
        for (const FixtureTrace &t : traces) {
            if (t.ffid == ffid && t.channel == channel)
                return t;
        }
        ADD_FAILURE() << "no trace " << ffid << "/" << channel;
        return traces.first();
    }

    // The trace matches the fixture's, header words by name, and samples unless header-only.
    void expectTrace(const DatasetTrace *trace, const FixtureTrace &expected, bool withSamples)
    {
        ASSERT_NE(trace, nullptr);
        EXPECT_EQ(trace->headerCount(), 4 * header.count());
        EXPECT_EQ(trace->headerValue(QStringLiteral("FFID")), expected.ffid);
        EXPECT_EQ(trace->headerValue(QStringLiteral("CHAN")), expected.channel);
        EXPECT_EQ(trace->headerValue(QStringLiteral("OFFSET")), expected.offset);
        EXPECT_EQ(trace->headerValue(QStringLiteral("SCALCO")), coordinateScalar);
        EXPECT_EQ(trace->headerValue(QStringLiteral("REC_X")), expected.receiverX);
        EXPECT_DOUBLE_EQ(trace->scaleHeaderValue(QStringLiteral("REC_X")),
                         expected.receiverX / 10.0);
        EXPECT_FLOAT_EQ(float(trace->headerValue(QStringLiteral("WEIGHT"))), expected.weight);
        if (!withSamples) {
            EXPECT_EQ(trace->data(), nullptr);
            EXPECT_EQ(trace->dataCount(), 0);
            return;
        }
        ASSERT_EQ(trace->dataCount(), sampleCount);
        for (int i = 0; i < sampleCount; ++i)
            EXPECT_EQ(trace->dataValue(i), expected.samples.at(i)) << "sample " << i;
    }

    // The traces one by one: the fixture's first READABLE ones, then a null with a reason for
    // each of the others, and the end.
    void expectReadableTraces(DatasetYIndexFile &reader, int readable)
    {
        for (int t = 0; t < readable; ++t) {
            std::unique_ptr<DatasetTrace> trace(reader.nextTrace());
            expectTrace(trace.get(), traces.at(t), true);
        }
        for (int t = readable; t < traces.size(); ++t) {
            EXPECT_EQ(reader.nextTrace(), nullptr) << t;
            EXPECT_FALSE(reader.lastError().isEmpty()) << t;
        }
        EXPECT_EQ(reader.nextTrace(), nullptr);
    }

    // Reads every remaining trace and frees them.
    QList<QPair<int, int>> shotsAndChannels(DatasetYIndexFile &reader)
    {
        DatasetTraceList list = reader.traces();
        QList<QPair<int, int>> result;
        for (const DatasetTrace *t : list) {
            result.append({ int(t->headerValue(QStringLiteral("FFID"))),
                            int(t->headerValue(QStringLiteral("CHAN"))) });
        }
        list.clear();
        return result;
    }
};

TEST_F(DatasetYIndexFileTest, OnlyDatasetsOpen)
{
    const QString queries[] = { QStringLiteral("FFID 101 : CHAN *"), QStringLiteral("# 0") };
    for (const QString &query : queries) {
        SCOPED_TRACE(qPrintable(query));
        DatasetYIndexFile unknown(9999);
        EXPECT_FALSE(unknown.open(query, nullptr));
        EXPECT_FALSE(unknown.isOpen());
        EXPECT_FALSE(unknown.lastError().isEmpty());

        DatasetYIndexFile project(projectId);
        EXPECT_FALSE(project.open(query, nullptr));
        EXPECT_FALSE(project.isOpen());
    }
}

TEST_F(DatasetYIndexFileTest, MissingIndexesNeedBuildAndDoNotExecute)
{
    DatasetYIndexFile reader(lineId);
    bool needBuild = false;
    ASSERT_TRUE(reader.open(QStringLiteral("FFID 101 : CHAN *"), &needBuild))
        << qPrintable(reader.lastError());
    EXPECT_TRUE(reader.isOpen());
    EXPECT_TRUE(needBuild);

    // Not built: executing fails with a reason instead of reading nothing.
    EXPECT_FALSE(reader.execute());
    EXPECT_FALSE(reader.lastError().isEmpty());
    EXPECT_EQ(reader.nextTrace(), nullptr);
}

TEST_F(DatasetYIndexFileTest, ExecuteQueryBuildsAndReadsSelectionInKeyOrder)
{
    DatasetYIndexFile reader(lineId);
    QSignalSpy progress(&reader, &DatasetYIndexFile::progressChanged);
    ASSERT_TRUE(reader.executeQuery(QStringLiteral("FFID 102 : CHAN 2-4")))
        << qPrintable(reader.lastError());
    QCoreApplication::sendPostedEvents();
    for (int value : progressValues(progress))
        EXPECT_LE(value, 99);
    EXPECT_FALSE(datasetFiles(QStringLiteral("*.idx")).isEmpty());

    DatasetTraceList list = reader.traces();
    ASSERT_EQ(list.size(), 3);
    for (int i = 0; i < list.size(); ++i)
        expectTrace(list.at(i), traceOf(102, 2 + i), true);
    list.clear();

    // Built: a fresh reader opens without building.
    DatasetYIndexFile again(lineId);
    bool needBuild = true;
    ASSERT_TRUE(again.open(QStringLiteral("FFID 103 : CHAN *"), &needBuild));
    EXPECT_FALSE(needBuild);
    ASSERT_TRUE(again.execute());
    EXPECT_EQ(shotsAndChannels(again),
              (QList<QPair<int, int>> {
                  { 103, 1 }, { 103, 2 }, { 103, 3 }, { 103, 4 }, { 103, 5 }, { 103, 6 } }));
}

TEST_F(DatasetYIndexFileTest, SameKeysReuseTheOpenIndex)
{
    DatasetYIndexFile reader(lineId);
    ASSERT_TRUE(reader.executeQuery(QStringLiteral("FFID 101 : CHAN 1-2")));
    EXPECT_EQ(shotsAndChannels(reader).size(), 2);

    // The open core keeps the dop table it loaded, and the idx and val files it reads; a
    // reopened reader would find the dop file missing and build the indexes anew.
    const QStringList dop = datasetFiles(QStringLiteral("*.dop"));
    ASSERT_FALSE(dop.isEmpty());
    for (const QString &name : dop)
        ASSERT_TRUE(QFile::remove(QDir(datasetFolder()).filePath(name)));

    ASSERT_TRUE(reader.executeQuery(QStringLiteral("FFID 103 : CHAN 5-6")))
        << qPrintable(reader.lastError());
    EXPECT_EQ(shotsAndChannels(reader), (QList<QPair<int, int>> { { 103, 5 }, { 103, 6 } }));
    EXPECT_TRUE(datasetFiles(QStringLiteral("*.dop")).isEmpty());

    // Other keys open anew and build what is missing.
    ASSERT_TRUE(reader.executeQuery(QStringLiteral("CHAN 2 : FFID *")))
        << qPrintable(reader.lastError());
    EXPECT_EQ(shotsAndChannels(reader),
              (QList<QPair<int, int>> { { 101, 2 }, { 102, 2 }, { 103, 2 } }));
}

// Every seismogram in turn, the last included, each a run broken by gaps (the channels lie in
// the file as 6, 1, 5, 2, 4, 3); then the last again after the file was cut short inside it, as a
// file still being written can be: the traces before the cut are read, and the seismogram ends at
// the first trace beyond it, with the reason.
TEST_F(DatasetYIndexFileTest, SeismogramsInTurnToTheEndOfTheFileAndOfAFileCutShort)
{
    DatasetYIndexFile reader(lineId);
    for (int ffid = 101; ffid <= 103; ++ffid) {
        ASSERT_TRUE(reader.executeQuery(QStringLiteral("FFID %1 : CHAN *").arg(ffid)))
            << qPrintable(reader.lastError());
        DatasetTraceList list = reader.traces();
        ASSERT_EQ(list.size(), 6) << ffid;
        for (int channel = 1; channel <= 6; ++channel)
            expectTrace(list.at(channel - 1), traceOf(ffid, channel), true);
        list.clear();
    }
    QFile segy(dir.filePath(QStringLiteral("L.sgy")));
    const qint64 traceBytes = (segy.size() - 3600) / traces.size();
    // Shot 103 starts at trace 12: its channels 6 and 1 stay whole, channel 5 is cut.
    ASSERT_TRUE(segy.resize(3600 + 14 * traceBytes + traceBytes / 2));
    ASSERT_TRUE(reader.executeQuery(QStringLiteral("FFID 103 : CHAN *")));
    DatasetTraceList list = reader.traces();
    ASSERT_EQ(list.size(), 1);
    expectTrace(list.at(0), traceOf(103, 1), true);
    list.clear();
    EXPECT_FALSE(reader.lastError().isEmpty());
}

// Traces are read a run at a time ahead of nextTrace(): each trace that cannot be read still
// comes as a null of its own, with the reason, after the traces before it, and the walk goes on
// past it as it did trace by trace.
TEST_F(DatasetYIndexFileTest, KeyQueryGoesOnPastTracesItCannotRead)
{
    DatasetYIndexFile reader(lineId);
    const QString query = QStringLiteral("FFID 101-103");
    ASSERT_TRUE(reader.executeQuery(query)) << qPrintable(reader.lastError());
    EXPECT_EQ(shotsAndChannels(reader).size(), traces.size());
    // The file cut short in trace 14 once the index is built and open.
    QFile segy(dir.filePath(QStringLiteral("L.sgy")));
    const qint64 traceBytes = (segy.size() - 3600) / traces.size();
    ASSERT_TRUE(segy.resize(3600 + 14 * traceBytes + traceBytes / 2));
    ASSERT_TRUE(reader.executeQuery(query)) << qPrintable(reader.lastError());
    expectReadableTraces(reader, 14);
    // Executed anew, the query reads from its first trace again.
    ASSERT_TRUE(reader.execute());
    std::unique_ptr<DatasetTrace> first(reader.nextTrace());
    expectTrace(first.get(), traces.at(0), true);
}

// The records of a run come straight from the trace-header file's reader; one that cannot be read
// there is read record by record as before: the traces before it come whole.
TEST_F(DatasetYIndexFileTest, KeyQueryGoesOnPastHeadersItCannotRead)
{
    DatasetYIndexFile reader(lineId);
    const QString query = QStringLiteral("FFID 101-103");
    ASSERT_TRUE(reader.executeQuery(query)) << qPrintable(reader.lastError());
    EXPECT_EQ(shotsAndChannels(reader).size(), traces.size());
    // The trace-header file cut short in the record of trace 14.
    QFile mhd(headerFileName());
    ASSERT_TRUE(mhd.resize(4 * header.count() * 14 + 6));
    ASSERT_TRUE(reader.executeQuery(query)) << qPrintable(reader.lastError());
    expectReadableTraces(reader, 14);
}

TEST_F(DatasetYIndexFileTest, UnknownKeyFailsOpen)
{
    DatasetYIndexFile reader(lineId);
    bool needBuild = false;
    EXPECT_FALSE(reader.open(QStringLiteral("NOPE 1 : CHAN *"), &needBuild));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.lastError().isEmpty());
    EXPECT_FALSE(reader.executeQuery(QStringLiteral("NOPE 1 : CHAN *")));
}

TEST_F(DatasetYIndexFileTest, HeaderOnlyGivesNoSamplesInBothModes)
{
    const QString queries[] = { QStringLiteral("FFID 101 : CHAN 3"), QStringLiteral("# 11") };
    for (const QString &query : queries) {
        SCOPED_TRACE(qPrintable(query));
        DatasetYIndexFile reader(lineId);
        reader.setExtractHeaderOnly(true);
        EXPECT_TRUE(reader.isExtractHeaderOnly());
        ASSERT_TRUE(reader.executeQuery(query)) << qPrintable(reader.lastError());
        std::unique_ptr<DatasetTrace> trace(reader.nextTrace());
        // Trace 11 is the sixth trace of shot 102: channel 3.
        expectTrace(trace.get(), traceOf(query.contains('#') ? 102 : 101, 3), false);
        EXPECT_EQ(reader.nextTrace(), nullptr);
    }
}

TEST_F(DatasetYIndexFileTest, TraceListsReadTheNumberedTraces)
{
    struct Case
    {
        QString query;
        QVector<int> numbers;
    };
    QVector<int> all;
    for (int i = 0; i < traces.size(); ++i)
        all.append(i);
    const Case cases[] = { { QStringLiteral("# 0, 5, 7"), { 0, 5, 7 } },
                           { QStringLiteral("# 7, 0"), { 7, 0 } },
                           { QStringLiteral("# *"), all },
                           // No blank after the comma: one number that reads as 0.
                           { QStringLiteral("# 3,4"), { 0 } } };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.query));
        DatasetYIndexFile reader(lineId);
        bool needBuild = true;
        ASSERT_TRUE(reader.open(c.query, &needBuild)) << qPrintable(reader.lastError());
        EXPECT_FALSE(needBuild);
        EXPECT_TRUE(reader.isOpen());
        ASSERT_TRUE(reader.execute());
        DatasetTraceList list = reader.traces();
        ASSERT_EQ(list.size(), c.numbers.size());
        for (int i = 0; i < list.size(); ++i)
            expectTrace(list.at(i), traces.at(c.numbers.at(i)), true);
        list.clear();
        EXPECT_TRUE(reader.lastError().isEmpty());
    }
}

TEST_F(DatasetYIndexFileTest, TraceListStopsAtTraceItCannotRead)
{
    DatasetYIndexFile reader(lineId);
    ASSERT_TRUE(reader.executeQuery(QStringLiteral("# 1, 99, 2")));
    std::unique_ptr<DatasetTrace> first(reader.nextTrace());
    expectTrace(first.get(), traces.at(1), true);
    EXPECT_EQ(reader.nextTrace(), nullptr);
    EXPECT_FALSE(reader.lastError().isEmpty());

    // The end stays the end.
    EXPECT_TRUE(reader.execute());
    EXPECT_EQ(reader.nextTrace(), nullptr);
}

TEST_F(DatasetYIndexFileTest, TraceListStopsAtUnreadableHeader)
{
    // A trace-header file that ends before the last trace.
    QFile mhd(headerFileName());
    ASSERT_TRUE(mhd.resize(4 * header.count() * (traces.size() - 1)));

    DatasetYIndexFile reader(lineId);
    ASSERT_TRUE(reader.executeQuery(QStringLiteral("# 16, 17, 0")));
    const int last = traces.size() - 1;
    DatasetTraceList list = reader.traces();
    ASSERT_EQ(list.size(), 1);
    expectTrace(list.first(), traces.at(last - 1), true);
    list.clear();
    EXPECT_FALSE(reader.lastError().isEmpty());
}

TEST_F(DatasetYIndexFileTest, ExhaustedListStaysAtEnd)
{
    DatasetYIndexFile reader(lineId);
    ASSERT_TRUE(reader.executeQuery(QStringLiteral("# 4")));
    EXPECT_EQ(shotsAndChannels(reader).size(), 1);
    EXPECT_TRUE(reader.execute());
    EXPECT_EQ(reader.nextTrace(), nullptr);
    reader.close();
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.nextTrace(), nullptr);
}

TEST_F(DatasetYIndexFileTest, ProgressEventsBecomeSignalsHoldingBack100)
{
    DatasetYIndexFile reader(lineId);
    QSignalSpy progress(&reader, &DatasetYIndexFile::progressChanged);
    QCoreApplication::postEvent(&reader, new IndexProgressEvent(100, QString()));
    QCoreApplication::postEvent(&reader, new IndexProgressEvent(40, QStringLiteral("sorting")));
    // Another custom event is not progress.
    QCoreApplication::postEvent(&reader, new QEvent(QEvent::Type(QEvent::User + 3)));
    QCoreApplication::sendPostedEvents(&reader);
    EXPECT_EQ(progressValues(progress), (QList<int> { 99, 40 }));
}

TEST_F(DatasetYIndexFileTest, KeysAreFirstWordsOfThePieces)
{
    OpenReader reader(lineId);
    struct Case
    {
        QString query;
        QStringList keys;
    };
    const Case cases[] = {
        { QStringLiteral("FFID 101 : CHAN 1-5"), { "FFID", "CHAN" } },
        { QStringLiteral("  FFID   * :CHAN *  "), { "FFID", "CHAN" } },
        { QStringLiteral("FFID *::CHAN_2 3"), { "FFID", "CHAN_2" } },
        // A word needs white space after it; "#" is no word.
        { QStringLiteral("FFID : # 3"), {} },
        // The first word in the piece that white space follows, from its first letter.
        { QStringLiteral("12 FFID 3 : CHAN-2 OFFSET 5"), { "FFID", "OFFSET" } },
        { QStringLiteral("1A B 2 : \tCHAN\u00a05 : FFID\u00e9 3"), { "A", "CHAN" } },
        // Any white space between a word and what follows it; none counts at a piece's end.
        { QStringLiteral("FFID\t\n3 : CHAN \t: OFFSET\u2029 *\r"), { "FFID", "OFFSET" } },
        { QStringLiteral("::FFID 1 ::"), { "FFID" } },
        { QString(), {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(reader.parseKeys(c.query), c.keys) << qPrintable(c.query);
}

TEST_F(DatasetYIndexFileTest, WorkerThreadBuildsAndReads)
{
    // As a job does: the reader lives and works in the job's thread.
    QList<QPair<int, int>> read;
    QList<int> progress;
    QString error;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        DatasetYIndexFile reader(lineId);
        QObject::connect(&reader, &DatasetYIndexFile::progressChanged,
                         [&progress](int percent) { progress.append(percent); });
        if (!reader.executeQuery(QStringLiteral("CHAN 4 : FFID 102-103"))) {
            error = reader.lastError();
            return;
        }
        read = shotsAndChannels(reader);
    }));
    worker->start();
    ASSERT_TRUE(worker->wait(60000));
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_EQ(read, (QList<QPair<int, int>> { { 102, 4 }, { 103, 4 } }));
    for (int percent : progress)
        EXPECT_LE(percent, 99);
}

TEST_F(DatasetYIndexFileTest, OpenReplacesWhatIsOpen)
{
    DatasetYIndexFile reader(lineId);
    ASSERT_TRUE(reader.executeQuery(QStringLiteral("FFID 101 : CHAN 1")));
    ASSERT_TRUE(reader.executeQuery(QStringLiteral("# 17")));
    EXPECT_EQ(shotsAndChannels(reader), (QList<QPair<int, int>> { { 103, 3 } }));

    bool needBuild = true;
    ASSERT_TRUE(reader.open(QStringLiteral("FFID 102 : CHAN 6"), &needBuild));
    EXPECT_FALSE(needBuild);
    ASSERT_TRUE(reader.execute());
    EXPECT_EQ(shotsAndChannels(reader), (QList<QPair<int, int>> { { 102, 6 } }));

    // A failed open leaves nothing open.
    EXPECT_FALSE(reader.open(QStringLiteral("NOPE 1 : CHAN *"), nullptr));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.execute());
    EXPECT_EQ(reader.nextTrace(), nullptr);
}

// A damaged index is rebuilt from the trace headers: at opening when its dop table is damaged,
// at the next opening when the walk finds the damage.
TEST_F(DatasetYIndexFileTest, DamagedIndexesAreRebuilt)
{
    const QString query = QStringLiteral("FFID 101 : CHAN *");
    const QList<QPair<int, int>> shot101 = { { 101, 1 }, { 101, 2 }, { 101, 3 },
                                             { 101, 4 }, { 101, 5 }, { 101, 6 } };
    const struct
    {
        const char *pattern;
        int offset;
        quint32 value;
        bool needBuild;
    } cases[] = {
        { "*.dop", 8 + 8 + 4, 0, true }, // the second distinct value below the first
        { "*.idx", 0, 0xFFFFFFFF, false }, // the first trace number beyond the dataset
    };
    for (const auto &c : cases) {
        {
            DatasetYIndexFile build(lineId);
            ASSERT_TRUE(build.executeQuery(query)) << qPrintable(build.lastError());
        }
        const QStringList files = datasetFiles(QString::fromLatin1(c.pattern));
        ASSERT_EQ(files.size(), 1);
        QFile file(QDir(datasetFolder()).filePath(files.first()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(c.offset);
        file.write(reinterpret_cast<const char *>(&c.value), 4);
        file.close();

        DatasetYIndexFile reader(lineId);
        bool needBuild = false;
        ASSERT_TRUE(reader.open(query, &needBuild));
        EXPECT_EQ(needBuild, c.needBuild) << c.pattern;
        if (!needBuild) {
            ASSERT_TRUE(reader.execute());
            EXPECT_TRUE(shotsAndChannels(reader).isEmpty()) << c.pattern;
            EXPECT_TRUE(reader.lastError().startsWith(QStringLiteral("Damaged index file")))
                << qPrintable(reader.lastError());
            EXPECT_TRUE(reader.lastError().contains(datasetFolder()));
        }
        // The same reader: what it has open is damaged.
        ASSERT_TRUE(reader.executeQuery(query)) << qPrintable(reader.lastError());
        EXPECT_EQ(shotsAndChannels(reader), shot101) << c.pattern;
    }
}
