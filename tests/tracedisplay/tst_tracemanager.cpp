/*
 * Checks how traces are sorted and how the trace manager loads, processes, caches and announces
 * them. The sort is tested alone on small hand-made traces; the other tests activate a dataset and
 * shot, then ask for traces by kind, where 1 is the raw set, 2 to 4 are built-in processing and 5
 * is the user's job. Activation finishes before the call returns, index build included, so results
 * are read on the next line and signal spies must be in place beforehand. The manager keeps the
 * active seismogram and one processed set, and many checks are about when these are replaced.
 */
#include "tdmanagerfixture.h"

#include "datasetnamespace.h"
#include "datasettrace.h"
#include "datasetyindexfile.h"
#include "hubdataset.h"
#include "jagcprocedure.h"
#include "tdtracemanager.h"
#include "tdtracesort.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <algorithm>
#include <QSignalSpy>
#include <cstring>
#include <limits>

namespace {
const QString Chan = DatasetNameSpace::toString(DatasetNameSpace::ChannelWord);
const QString Offset = DatasetNameSpace::toString(DatasetNameSpace::OffsetWord);

// A trace with two float header words, A and B.
DatasetTrace *floatTrace(float a, float b)
{
    DatasetHeader header;
    int position = 0;
    for (const char *name : { "A", "B" }) {
        DatasetHeaderWord word;
        word.setName(QString::fromLatin1(name));
        word.setPosition(position);
        word.setDataCoding(DatasetNameSpace::IeeeFloatCoding);
        header.append(word);
        // An IEEE float takes four bytes, so A lies at 0 and B at 4. These positions must match
        // the layout of the eight-byte record filled below.
        position += 4;
    }
    const float words[2] = { a, b };
    char record[8];
    std::memcpy(record, words, sizeof(record));
    // One zero sample is enough, as the sort test looks at the header words and the order only.
    const float sample = 0;
    return new DatasetTrace(record, int(sizeof(record)), header, &sample, 1);
}
} // namespace

TEST(TraceSort, OrderByTwoWordsNanLastTiesAsRead)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // (A, B) in read order.
    const QVector<QPair<float, float>> input = { { 2, 1 }, { nan, 0 }, { 1, 5 }, { 2, 0 },
                                                 { 1, 5 }, { nan, 1 }, { -3, 9 }, { 2, nan } };
    DatasetTraceList traces;
    for (const auto &p : input)
        traces.append(floatTrace(p.first, p.second));
    // The set holds the traces for the rest of the test, which is why nothing here deletes them.
    // The sorted lists below point to the same objects.
    const TDTraceSet owner(traces);
    struct Case
    {
        QString second;
        QList<int> order; // indexes as read
    };
    // By A alone: -3 is index 6, the ones are 2 and 4, the twos are 0, 3 and 7, and the NaNs 1 and
    // 5 come last. With B, the twos are reordered by their values 1, 0 and NaN to 3, 0, 7, while 2
    // and 4 are equal in both words and keep their read order.
    const Case cases[] = {
        { QString(), { 6, 2, 4, 0, 3, 7, 1, 5 } },
        { QStringLiteral("B"), { 6, 2, 4, 3, 0, 7, 1, 5 } },
    };
    for (const Case &c : cases) {
        const DatasetTraceList sorted = tdSortTraces(traces, QStringLiteral("A"), c.second);
        QList<int> order;
        for (DatasetTrace *trace : sorted)
            order.append(traces.indexOf(trace));
        EXPECT_EQ(order, c.order) << qPrintable(c.second);
    }
}

TEST_F(TraceManagerTest, ANegativeIdLeavesTheManagerEmpty)
{
    QSignalSpy changed(traceManager, &TDTraceManager::changed);
    traceManager->activateSeismogram(-1, shot(1));
    // Even an activation that loads nothing is announced once, so a listener learns that the
    // former content is gone.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(traceManager->datasetId(), -1);
    EXPECT_TRUE(traceManager->query().isEmpty());
    EXPECT_TRUE(traceManager->traces(1).isEmpty());
    EXPECT_TRUE(traceManager->traces(2).isEmpty());
    EXPECT_EQ(traceManager->sampleRate(), 0);
    EXPECT_EQ(traceManager->sampleCount(), 0);
    EXPECT_EQ(traceManager->amplitude(), 0);
    EXPECT_EQ(traceManager->minimumAmplitude(), 0);
    EXPECT_EQ(traceManager->maximumAmplitude(), 0);
    EXPECT_EQ(traceManager->header().count(), 0);
}

TEST_F(TraceManagerTest, LoadsAndSortsTheActivatedShot)
{
    QSignalSpy changed(traceManager, &TDTraceManager::changed);
    traceManager->activateSeismogram(survey, shot(1));
    // Asserted, not just expected, since the checks below mean little unless the load has
    // finished. No event loop runs in between: the signal comes from within the call.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(traceManager->datasetId(), survey);
    EXPECT_FALSE(traceManager->query().isEmpty());
    EXPECT_EQ(traceManager->sampleRate(), 2000);
    EXPECT_EQ(traceManager->sampleCount(), 20);
    EXPECT_GT(traceManager->header().count(), 0);
    const TDTraceSet raw = traceManager->traces(1);
    // By channel, ties in the order read.
    EXPECT_EQ(words(raw, Chan), QList<int>({ 1, 1, 2, 2, 3, 3 }));
    // The reader returns the offsets 30, 10, 20, 5, 50, 40 for channels 3, 1, 2, 3, 1, 2. A stable
    // sort by channel gives 10, 50, then 20, 40, then 30, 5. No sort word was set, so this is also
    // the manager's default order.
    EXPECT_EQ(offsets(raw), QList<int>({ 10, 50, 20, 40, 30, 5 }));
    // The same call again costs a copy of the same set.
    EXPECT_EQ(traceManager->traces(1), raw);

    traceManager->activateSeismogram(survey, shot(2));
    EXPECT_EQ(traceManager->traces(1).count(), 4);
}

TEST_F(TraceManagerTest, SortWordsAndTheApplySortSwitch)
{
    traceManager->activateSeismogram(survey, shot(1));
    struct Case
    {
        QString first, second;
        bool apply;
        QList<int> offsets;
    };
    // An empty second word and the none name mean the same: no second key. Adding the offset as
    // second key changes channel 3 alone, from 30, 5 to 5, 30, because the other pairs were
    // already ascending.
    const Case cases[] = {
        { Chan, QString(), true, { 10, 50, 20, 40, 30, 5 } },
        { Chan, TDTraceManager::noneWordName(), true, { 10, 50, 20, 40, 30, 5 } },
        { Chan, Offset, true, { 10, 50, 20, 40, 5, 30 } },
        { Offset, QString(), true, { 5, 10, 20, 30, 40, 50 } },
        { Offset, QString(), false, { 30, 10, 20, 5, 50, 40 } }, // as the reader returns them
    };
    for (const Case &c : cases) {
        QSignalSpy changed(traceManager, &TDTraceManager::changed);
        traceManager->setFirstSortHeaderWordName(c.first);
        traceManager->setSecondSortHeaderWordName(c.second);
        EXPECT_EQ(changed.count(), 0) << "the word setters do not reload";
        // This call is what puts the new words to use, without another activation. It reloads and
        // announces even when the switch keeps its value, as in the cases that pass true one after
        // another.
        traceManager->setApplySort(c.apply);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(offsets(traceManager->traces(1)), c.offsets)
            << qPrintable(c.first) << " " << qPrintable(c.second) << " " << c.apply;
    }
}

TEST_F(TraceManagerTest, IndexBuildIsAnnouncedInOrderOncePerBuild)
{
    QStringList events;
    QObject::connect(traceManager, &TDTraceManager::buildIndexesStarted,
                     [&] { events << QStringLiteral("started"); });
    QObject::connect(traceManager, &TDTraceManager::indexProgressChanged,
                     [&](int value) { events << QString::number(value); });
    QObject::connect(traceManager, &TDTraceManager::buildIndexesFinished,
                     [&] { events << QStringLiteral("finished"); });
    // The handler asks for the traces inside the signal, so the new set must be in place before
    // changed() is emitted.
    QObject::connect(traceManager, &TDTraceManager::changed, [&] {
        events << QStringLiteral("changed %1").arg(traceManager->traces(1).count());
    });
    QStringList builds[2];
    for (QStringList &build : builds) {
        // With the indexes gone, the next activation has to build them again. The same shot can
        // thus be used for both rounds.
        removeIndexes();
        events.clear();
        traceManager->activateSeismogram(survey, shot(1));
        build = events;
    }
    // Progress is reported by time (none for a build quicker than a millisecond), so the
    // values differ from build to build; they never go back. The writing pass of a part goes
    // on from where its sorting ended and reports that value again, so a value may come twice.
    for (const QStringList &build : builds) {
        // Three events are the least there can be: started, finished and changed. Progress values,
        // if there are any, lie between the first and the last two, which is the stretch the loop
        // below walks through.
        ASSERT_GE(build.size(), 3) << qPrintable(build.join(' '));
        EXPECT_EQ(build.first(), QStringLiteral("started"));
        EXPECT_EQ(build.at(build.size() - 2), QStringLiteral("finished"));
        EXPECT_EQ(build.last(), QStringLiteral("changed 6"));
        int previous = -1;
        for (int i = 1; i < build.size() - 2; ++i) {
            bool number = false;
            const int value = build.at(i).toInt(&number);
            EXPECT_TRUE(number) << qPrintable(build.at(i));
            EXPECT_GE(value, previous) << qPrintable(build.join(' '));
            previous = value;
        }
    }
    // The reader's progress is relayed once, however many builds connected it.
    DatasetYIndexFile *reader =
        static_cast<HubDataset *>(manager->object(survey))->yIndexFile();
    events.clear();
    // Sent by hand, after two builds with the same reader. A connection added for each build would
    // log 42 twice.
    emit reader->progressChanged(42);
    EXPECT_EQ(events, QStringList({ QStringLiteral("42") }));
}

TEST_F(TraceManagerTest, RemovalOfTheActiveDatasetEmptiesTheManager)
{
    traceManager->activateSeismogram(survey, shot(1));
    QSignalSpy changed(traceManager, &TDTraceManager::changed);
    // Notices about other objects must be ignored: no signal and no lost traces. The spy was
    // created after the activation, so its count starts at zero.
    traceManager->objectRemoved(survey + 1000);
    traceManager->objectUpdated(survey + 1000);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(traceManager->traces(1).count(), 6);

    // An update of the active dataset loads the seismogram again and announces it, with the same
    // six traces.
    traceManager->objectUpdated(survey);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(traceManager->traces(1).count(), 6);

    // Removal takes back the dataset id as well as the traces. The spy counts on from the update,
    // hence two.
    traceManager->objectRemoved(survey);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(traceManager->datasetId(), -1);
    EXPECT_TRUE(traceManager->traces(1).isEmpty());
    EXPECT_EQ(traceManager->sampleRate(), 0);
}

TEST_F(TraceManagerTest, OneProcessedKindIsCached)
{
    traceManager->activateSeismogram(survey, shot(1));
    const TDTraceSet raw = traceManager->traces(1);
    // Kept as a number, not a pointer, so that a later change to the raw samples would be seen.
    const float before = raw.at(0)->data()[3];

    // Repeated kind: one run.
    const TDTraceSet agc = traceManager->traces(2);
    // Equality here means the same set of traces, not equal samples: further down, a second run
    // with unchanged parameters has to compare unequal.
    EXPECT_EQ(traceManager->traces(2), agc);
    EXPECT_EQ(agc.count(), 6);
    EXPECT_NE(agc.at(0), raw.at(0));
    EXPECT_EQ(raw.at(0)->data()[3], before) << "processing works on a copy";

    // Raw in between forgets the cached kind: a second run.
    traceManager->traces(1);
    // The first result is still held by agc, so the traces of the second run are sure to be other
    // objects.
    EXPECT_NE(traceManager->traces(2), agc);

    // Parameters of another kind keep the cache; those of the cached kind drop it.
    const TDTraceSet dan = traceManager->traces(3);
    EXPECT_EQ(traceManager->processingKind(), 3);
    JAgcProcedureParameters agcParameters;
    agcParameters.setOperatorsLength(100);
    // Kind 3 is cached at this point and the AGC parameters belong to kind 2, so the next request
    // must return the same set. The Dan parameters set afterwards belong to kind 3 and force a new
    // run.
    traceManager->setAgcParameters(agcParameters);
    EXPECT_EQ(traceManager->traces(3), dan);
    JDanProcedureParameters danParameters;
    danParameters.setOperatorsLength(300);
    traceManager->setDanParameters(danParameters);
    EXPECT_NE(traceManager->traces(3), dan);
    EXPECT_EQ(traceManager->danParameters().operatorsLength(), 300);

    EXPECT_EQ(traceManager->traces(4).count(), 6);

    // The user's job; a new job drops its cache.
    JProcedures job;
    job.append(new JAgcProcedure);
    traceManager->setProcedures(job);
    const TDTraceSet user = traceManager->traces(5);
    EXPECT_EQ(user.count(), 6);
    EXPECT_EQ(traceManager->procedures(), job);
    // An empty job counts as a new job too, so the set made with the former one must not be
    // returned again.
    traceManager->setProcedures(JProcedures());
    EXPECT_NE(traceManager->traces(5), user);

    // The values just outside 1 to 5. They give an empty set but are still remembered as the
    // current kind, so the repeated request must be empty too and not return the set cached
    // before.
    for (int kind : { 0, 6 }) {
        EXPECT_TRUE(traceManager->traces(kind).isEmpty()) << kind;
        EXPECT_EQ(traceManager->processingKind(), kind);
        EXPECT_TRUE(traceManager->traces(kind).isEmpty()) << kind;
    }
    // Null means the stack of override cursors is empty: whatever cursor was set during the work
    // has been taken off again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TraceManagerTest, FailuresLeaveItEmptyAndStillAnnounce)
{
    // A record whose query selects nothing the reader can execute.
    ASSERT_TRUE(store->insert(survey, shot(99), AttributesData(), 1 << 20, QStringLiteral("FFID 99")))
        << qPrintable(store->lastError());
    struct Case
    {
        const char *name;
        int objectId;
        int ffid;
        bool datasetRecord;
    };
    // The cases fail at successive stages. In the first two there is no dataset to describe, so
    // the sample rate is 0; in the last two the dataset exists and its rate stays known, though no
    // trace could be read.
    const Case cases[] = {
        { "no object", survey + 1000, 1, false },
        { "not a dataset", projectId, 1, false },
        { "refused open (no record, no query)", survey, 7, true },
        { "failed execute", survey, 99, true },
    };
    for (const Case &c : cases) {
        // Starts from a loaded shot, so the emptiness checked below comes from the failed
        // activation and not from a manager that never held anything. The spy is made after it to
        // leave this load out of the count.
        traceManager->activateSeismogram(survey, shot(1));
        QSignalSpy changed(traceManager, &TDTraceManager::changed);
        traceManager->activateSeismogram(c.objectId, shot(c.ffid));
        EXPECT_EQ(changed.count(), 1) << c.name;
        EXPECT_TRUE(traceManager->traces(1).isEmpty()) << c.name;
        EXPECT_TRUE(traceManager->traces(2).isEmpty()) << c.name;
        EXPECT_EQ(traceManager->sampleRate() != 0, c.datasetRecord) << c.name;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.name;
    }
}

TEST_F(TraceManagerTest, AnActivationDuringTheBuildRunsAfterIt)
{
    removeIndexes();
    QList<int> shown;
    bool asked = false;
    const auto askAgain = [&] {
        // Both signals may come several times in one build; the flag limits the nested request to
        // one.
        if (!asked) {
            asked = true;
            // The nested call returns while the first load is still going on, and its shot waits
            // for its turn. Loading it at once would replace the shot while its build is running.
            traceManager->activateSeismogram(survey, shot(2));
            EXPECT_TRUE(traceManager->isLoading());
        }
    };
    QObject::connect(traceManager, &TDTraceManager::indexProgressChanged, askAgain);
    // Progress may not be reported at all in a quick build, so the start signal makes sure that
    // the request is made.
    QObject::connect(traceManager, &TDTraceManager::buildIndexesStarted, askAgain);
    QObject::connect(traceManager, &TDTraceManager::changed,
                     [&] { shown << traceManager->traces(1).count(); });
    traceManager->activateSeismogram(survey, shot(1));
    EXPECT_TRUE(asked);
    // The first shot is still completed and announced with its six traces, then the waiting one
    // with four. Both are done when the outer call returns.
    EXPECT_EQ(shown, QList<int>({ 6, 4 }));
    EXPECT_FALSE(traceManager->isLoading());
    EXPECT_EQ(traceManager->traces(1).count(), 4);
}

TEST_F(TraceManagerTest, ARealShotGatherLoadsAndSorts)
{
    REQUIRE_SHARED_DATA(path, "segy/shot-gather.sgy");
    ASSERT_TRUE(runImport({ path }, { QStringLiteral("Gather") }, nullptr));
    const int gather = datasetId(QStringLiteral("Gather"));
    ASSERT_GE(gather, 0);
    const QVector<QPair<int, QString>> rows = attributeRows(gather);
    ASSERT_FALSE(rows.isEmpty());
    // The first record's query names its field record: "FFID n".
    const int ffid = rows.first().second.section(QLatin1Char(' '), 1, 1).toInt();
    traceManager->activateSeismogram(gather, shot(ffid));
    const TDTraceSet traces = traceManager->traces(1);
    ASSERT_FALSE(traces.isEmpty());
    EXPECT_GT(traceManager->sampleRate(), 0);
    const QList<int> channels = words(traces, Chan);
    // The gather's contents are not spelled out here, so the test checks relations instead of
    // fixed numbers. Equal neighbouring channels count as sorted.
    EXPECT_TRUE(std::is_sorted(channels.begin(), channels.end()));
    for (const DatasetTrace *trace : traces.list())
        EXPECT_EQ(trace->dataCount(), traceManager->sampleCount());
    // Processing must neither drop nor add traces.
    EXPECT_EQ(traceManager->traces(2).count(), traces.count());
}
