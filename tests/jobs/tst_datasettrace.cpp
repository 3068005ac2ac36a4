#include "datasetheadervalues.h"
#include "datasetnamespace.h"
#include "datasettrace.h"
#include "datasettracelist.h"

#include <QSet>
#include <cmath>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

DatasetHeaderWord word(const QString &name, DatasetNameSpace::DataCoding coding,
                       const QString &scalar = QString())
{
    DatasetHeaderWord w;
    w.setName(name);
    w.setDataCoding(coding);
    w.setScalarName(scalar);
    return w;
}

// REC_X scaled by COORD_SCAL, a float word and a short word.
DatasetTrace makeTrace(qint32 x, qint32 scalar)
{
    DatasetHeader header;
    header.append(word(QStringLiteral("REC_X"), DatasetNameSpace::Integer4Coding,
                       QStringLiteral("COORD_SCAL")));
    header.append(word(QStringLiteral("COORD_SCAL"), DatasetNameSpace::Integer2Coding));
    header.append(word(QStringLiteral("WEIGHT"), DatasetNameSpace::IeeeFloatCoding));
    char record[12];
    const float weight = 0.25f;
    std::memcpy(record, &x, 4);
    std::memcpy(record + 4, &scalar, 4);
    std::memcpy(record + 8, &weight, 4);
    const float samples[] = { 1, -2, 3 };
    return DatasetTrace(record, 12, header, samples, 3);
}

// Words of every coding, scaled by positive, negative, zero, float and missing scalar words.
DatasetHeader scaledHeader()
{
    using namespace DatasetNameSpace;
    DatasetHeader header;
    header.append(word("UP", Integer2Coding));
    header.append(word("DOWN", Integer4Coding));
    header.append(word("NONE", Integer2Coding));
    header.append(word("FLOATSCALE", IeeeFloatCoding));
    header.append(word("SOU_X", Integer4Coding, "DOWN"));
    header.append(word("SOU_Y", IbmFloatCoding, "UP"));
    header.append(word("REC_X", Integer4Coding, "NONE"));
    header.append(word("REC_Y", IeeeFloatCoding, "FLOATSCALE"));
    header.append(word("ELEV", Integer4Coding, "ABSENT"));
    header.append(word("DEPTH", Integer1Coding));
    return header;
}

std::vector<char> record(const DatasetHeader &header, qint32 scaleUp, qint32 scaleDown,
                         float floatScale)
{
    std::vector<char> bytes(size_t(4 * header.count()));
    const auto putInt = [&](int i, qint32 v) { std::memcpy(bytes.data() + 4 * i, &v, 4); };
    const auto putFloat = [&](int i, float v) { std::memcpy(bytes.data() + 4 * i, &v, 4); };
    putInt(0, scaleUp);
    putInt(1, scaleDown);
    putInt(2, 0);
    putFloat(3, floatScale);
    putInt(4, -123457);
    putFloat(5, 2.75e6f);
    putInt(6, 99);
    putFloat(7, -0.125f);
    putInt(8, 2147483647);
    putInt(9, -7);
    return bytes;
}

} // namespace

TEST(DatasetNameSpace, HeaderWordNamesAreDistinct)
{
    QSet<QString> names;
    for (int w = 1; w <= 21; ++w) {
        const QString name = DatasetNameSpace::toString(DatasetNameSpace::HeaderWord(w));
        EXPECT_FALSE(name.isEmpty()) << w;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 21);
    EXPECT_TRUE(DatasetNameSpace::toString(DatasetNameSpace::HeaderWord(0)).isEmpty());
    EXPECT_TRUE(DatasetNameSpace::toString(DatasetNameSpace::HeaderWord(22)).isEmpty());
}

TEST(DatasetTrace, HeaderValuesByIndexAndNameWithScalars)
{
    struct Case
    {
        qint32 x, scalar;
        double scaled;
    };
    const Case cases[] = { { 12345, 0, 12345 }, { 12345, 10, 123450 }, { 12345, -100, 123.45 } };
    for (const Case &c : cases) {
        const DatasetTrace trace = makeTrace(c.x, c.scalar);
        EXPECT_EQ(trace.headerValue(0), c.x);
        EXPECT_EQ(trace.headerValue(QStringLiteral("REC_X")), c.x);
        EXPECT_DOUBLE_EQ(trace.scaleHeaderValue(QStringLiteral("REC_X")), c.scaled);
        EXPECT_EQ(trace.headerValue(QStringLiteral("WEIGHT")), 0.25);
    }
    const DatasetTrace trace = makeTrace(1, 1);
    EXPECT_EQ(trace.headerValue(QStringLiteral("NOPE")), 0.0);
    EXPECT_EQ(trace.headerValue(7), 0.0);
    EXPECT_EQ(trace.headerValue(-1), 0.0);
    EXPECT_EQ(trace.headerCount(), 12);
}

// Traces refer to a layout the process keeps instead of holding a copy each: every trace, and its
// clone, still reports the layout it was made with bit for bit, when the header it came from
// grows afterwards, when two headers compare equal but differ in the sign of a zero, and beyond
// the layouts kept.
TEST(DatasetTrace, EveryTraceReportsTheLayoutItWasMadeWith)
{
    DatasetHeader header;
    std::vector<std::unique_ptr<DatasetTrace>> traces;
    std::vector<DatasetHeader> layouts;
    for (int i = 0; i < DatasetTrace::maximumKeptLayouts + 8; ++i) {
        header.append(word(QStringLiteral("W%1").arg(i), DatasetNameSpace::Integer4Coding));
        for (double minimum : { 0.0, -0.0 }) {
            header[0].setMinimum(minimum);
            for (int twice = 0; twice < 2; ++twice) {
                traces.emplace_back(new DatasetTrace(nullptr, 0, header));
                layouts.push_back(header);
            }
        }
    }
    for (size_t i = 0; i < traces.size(); ++i) {
        const std::unique_ptr<DatasetTrace> clone(traces[i]->clone());
        for (const DatasetTrace *trace : { traces[i].get(), clone.get() }) {
            const DatasetHeader reported = trace->header();
            ASSERT_EQ(reported, layouts[i]) << i;
            EXPECT_EQ(std::signbit(reported.at(0).minimum()),
                      std::signbit(layouts[i].at(0).minimum()))
                << i;
        }
    }
}

TEST(DatasetTrace, SamplesSetAndCopiedIndependently)
{
    DatasetTrace trace = makeTrace(1, 0);
    EXPECT_EQ(trace.dataCount(), 3);
    EXPECT_EQ(trace.dataValue(1), -2.0f);
    EXPECT_EQ(trace.dataValue(3), 0.0f);
    std::unique_ptr<DatasetTrace> copy(trace.clone());
    copy->data()[0] = 9.0f;
    copy->setHeaderValue(QStringLiteral("REC_X"), 77.6);
    EXPECT_EQ(trace.data()[0], 1.0f);
    EXPECT_EQ(trace.headerValue(0), 1.0);
    EXPECT_EQ(copy->headerValue(0), 78.0);

    DatasetTrace empty;
    EXPECT_EQ(empty.data(), nullptr);
    EXPECT_EQ(empty.dataCount(), 0);
    trace.setData(nullptr, 0);
    EXPECT_EQ(trace.data(), nullptr);
}

namespace {

// A trace of WORDS integer words holding FIRST, FIRST + 1, ...
std::unique_ptr<DatasetTrace> numberedTrace(int words, qint32 first)
{
    DatasetHeader header;
    std::vector<qint32> values;
    for (int i = 0; i < words; ++i) {
        header.append(word(QStringLiteral("W%1").arg(i), DatasetNameSpace::Integer4Coding));
        values.push_back(first + i);
    }
    const float samples[] = { float(first) };
    return std::make_unique<DatasetTrace>(reinterpret_cast<const char *>(values.data()),
                                          4 * words, header, samples, 1);
}

bool holdsNumbers(const DatasetTrace &trace, int words, qint32 first)
{
    bool same = trace.headerCount() == 4 * words && trace.dataValue(0) == float(first);
    for (int i = 0; i < words; ++i)
        same = same && trace.headerValue(i) == first + i;
    return same;
}

} // namespace

// Records short enough to live in the trace, at its limit, just beyond and far beyond it stay
// whole through copies that change theirs.
TEST(DatasetTrace, RecordsOfEverySizeAreKeptThroughCopies)
{
    const int limit = DatasetTrace::inlineRecordBytes / 4;
    for (int words : { 0, 1, limit, limit + 1, 100 }) {
        SCOPED_TRACE(words);
        const std::unique_ptr<DatasetTrace> trace = numberedTrace(words, 1000);
        std::unique_ptr<DatasetTrace> copy(trace->clone());
        DatasetTrace assigned;
        assigned = *trace;
        if (words > 0) {
            copy->setHeaderValue(words - 1, -5);
            EXPECT_EQ(copy->headerValue(words - 1), -5.0);
        }
        EXPECT_TRUE(holdsNumbers(*trace, words, 1000));
        EXPECT_TRUE(holdsNumbers(assigned, words, 1000));
    }
}

// One trace carries record after record, of sizes inside and beyond the trace, keeping its
// layout and its samples; a copy keeps the record it was made with.
TEST(DatasetTrace, RecordsReplacedInPlace)
{
    const int limit = DatasetTrace::inlineRecordBytes / 4;
    const std::unique_ptr<DatasetTrace> trace = numberedTrace(limit + 1, 1000);
    const std::unique_ptr<DatasetTrace> first(trace->clone());
    for (int words : { limit + 1, 1, limit + 1, 0 }) {
        SCOPED_TRACE(words);
        const std::unique_ptr<DatasetTrace> source = numberedTrace(words, 7 * words);
        trace->setHeaderData(source->headerData(), source->headerCount());
        EXPECT_EQ(trace->headerCount(), 4 * words);
        EXPECT_EQ(trace->header(), numberedTrace(limit + 1, 0)->header());
        EXPECT_EQ(trace->dataValue(0), 1000.0f);
        for (int i = 0; i < words; ++i)
            EXPECT_EQ(trace->headerValue(i), 7 * words + i);
        EXPECT_EQ(trace->headerValue(words), 0.0); // no such slot now
    }
    EXPECT_TRUE(holdsNumbers(*first, limit + 1, 1000));
}

// Traces made on one thread and freed on another, more of them than a thread keeps, and freed
// by a thread that ends: the traces made afterwards on either side hold only their own values.
TEST(DatasetTrace, TracesFreedOnOtherThreadsServeNewTracesWhole)
{
    const int before = DatasetTrace::instanceCount();
    constexpr int count = 5000;
    std::vector<std::unique_ptr<DatasetTrace>> made(count);
    std::thread maker([&] {
        for (int i = 0; i < count; ++i)
            made[size_t(i)] = numberedTrace(2, i);
    });
    maker.join();
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(holdsNumbers(*made[size_t(i)], 2, i)) << i;
    std::thread freer([&] { made.erase(made.begin(), made.begin() + count / 2); });
    freer.join();
    made.clear();
    for (int i = 0; i < count; ++i)
        made.push_back(numberedTrace(3, -i));
    std::thread reader([&] {
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(holdsNumbers(*made[size_t(i)], 3, -i)) << i;
        made.clear();
    });
    reader.join();
    EXPECT_EQ(DatasetTrace::instanceCount(), before);
}

namespace {

// What is done with a trace made in a run, with its samples, before it is freed.
enum class Fate { Freed, CopyOutlivesIt, CopyFreedOnAnotherThread, Resized, Refilled, Assigned };
constexpr int fates = 6;

// Does FATE to TRACE, whose samples are those of MADE: a copy that outlives it goes to COPIES,
// one freed on another thread (after checking its last sample, once START is ready) to FREERS.
void meetFate(Fate fate, DatasetTrace *trace, const DatasetTrace &made,
              std::vector<std::unique_ptr<DatasetTrace>> *copies,
              std::vector<std::thread> *freers, const std::shared_future<void> &start)
{
    const int samples = made.dataCount();
    switch (fate) {
    case Fate::Freed:
        break;
    case Fate::CopyOutlivesIt:
        copies->emplace_back(trace->clone());
        break;
    case Fate::CopyFreedOnAnotherThread: {
        auto *copy = trace->clone();
        freers->emplace_back([copy, samples, expected = made.dataValue(samples - 1), start] {
            start.wait();
            EXPECT_EQ(copy->dataValue(samples - 1), expected);
            delete copy;
        });
        break;
    }
    case Fate::Resized:
        trace->resizeData(samples + 1)[samples] = 1.0f;
        break;
    case Fate::Refilled:
        trace->setData(made.data(), samples);
        break;
    case Fate::Assigned:
        *trace = made;
        break;
    }
}

} // namespace

// Traces made in a run are the traces the constructor makes of the same records, and their
// samples stay whole whatever holds them last: the trace, a copy of it freed after it (on its
// thread or another), or a block of another length; later runs reuse their memory afresh.
TEST(DatasetTrace, TracesMadeInARunMatchTheConstructorsAndKeepTheirSamples)
{
    const int before = DatasetTrace::instanceCount();
    const DatasetHeader header = scaledHeader();
    constexpr int count = fates;
    constexpr int samples = 5;
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        std::vector<char> records;
        for (int k = 0; k < count; ++k) {
            const std::vector<char> r = record(header, k + 1, -(k + 2), 0.5f * float(k + pass));
            records.insert(records.end(), r.begin(), r.end());
        }
        const int bytes = 4 * header.count();
        DatasetTrace *traces[count];
        float *out[count];
        DatasetTrace::makeRun(count, records.data(), bytes, header, samples, traces, out);
        std::vector<std::unique_ptr<DatasetTrace>> copies;
        std::vector<std::thread> freers;
        std::promise<void> start;
        const std::shared_future<void> now = start.get_future().share();
        start.set_value();
        for (int k = 0; k < count; ++k) {
            SCOPED_TRACE(k);
            for (int i = 0; i < samples; ++i)
                out[k][i] = float(100 * pass + 10 * k + i);
            const DatasetTrace made(records.data() + k * bytes, bytes, header, out[k], samples);
            ASSERT_EQ(traces[k]->header(), made.header());
            ASSERT_EQ(traces[k]->headerCount(), made.headerCount());
            for (int i = 0; i < header.count(); ++i)
                EXPECT_EQ(traces[k]->scaleHeaderValue(i), made.scaleHeaderValue(i)) << i;
            ASSERT_EQ(traces[k]->dataCount(), samples);
            EXPECT_EQ(traces[k]->data(), out[k]);
            meetFate(Fate(k), traces[k], made, &copies, &freers, now);
            delete traces[k];
            for (const auto &copy : copies)
                EXPECT_EQ(copy->dataValue(2), float(100 * pass + 10 + 2));
        }
        for (std::thread &freer : freers)
            freer.join();
    }
    std::vector<char> two = record(header, 1, 1, 1);
    two.insert(two.end(), two.begin(), two.end());
    DatasetTrace *headerOnly[2];
    DatasetTrace::makeRun(2, two.data(), 4 * header.count(), header, 0, headerOnly, nullptr);
    EXPECT_EQ(headerOnly[0]->dataCount(), 0);
    EXPECT_EQ(headerOnly[0]->headerValue(0), 1.0);
    delete headerOnly[0];
    delete headerOnly[1];
    EXPECT_EQ(DatasetTrace::instanceCount(), before);
}

// A list's clear() frees the traces of runs, whatever befell them, as deleting each one does:
// nulls are passed over, copies and traces made afterwards keep their own values and the live
// count comes back.
TEST(DatasetTraceList, ClearFreesTracesMadeInRunsAsDeletingEach)
{
    const int before = DatasetTrace::instanceCount();
    const DatasetHeader header = scaledHeader();
    const int bytes = 4 * header.count();
    constexpr int samples = 7;
    std::vector<std::unique_ptr<DatasetTrace>> copies;
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        std::vector<char> records;
        for (int k = 0; k < fates; ++k) {
            const std::vector<char> r = record(header, k + 1, pass - k, 0.25f * float(k));
            records.insert(records.end(), r.begin(), r.end());
        }
        DatasetTrace *traces[fates];
        float *out[fates];
        DatasetTrace::makeRun(fates, records.data(), bytes, header, samples, traces, out);
        DatasetTrace *headerOnly[2];
        DatasetTrace::makeRun(2, records.data(), bytes, header, 0, headerOnly, nullptr);
        DatasetTraceList list;
        std::vector<std::thread> freers;
        // The copies freed on other threads go once the live count is checked, while the list is
        // cleared: before, the count would depend on how far those threads got.
        std::promise<void> start;
        const std::shared_future<void> started = start.get_future().share();
        for (int k = 0; k < fates; ++k) {
            for (int i = 0; i < samples; ++i)
                out[k][i] = float(1000 * pass + 10 * k + i);
            const DatasetTrace made(records.data() + k * bytes, bytes, header, out[k], samples);
            meetFate(Fate(k), traces[k], made, &copies, &freers, started);
            list.append(traces[k]);
            list.append(nullptr);
        }
        // A record grown beyond what the trace holds within itself.
        const std::vector<char> grown(size_t(2 * DatasetTrace::inlineRecordBytes), '\1');
        headerOnly[1]->setHeaderData(grown.data(), int(grown.size()));
        list.append(headerOnly[0]);
        list.append(headerOnly[1]);
        // A trace that left its samples to a copy and holds none.
        DatasetTrace *emptied = traces[int(Fate::CopyOutlivesIt)];
        std::unique_ptr<DatasetTrace> heir(emptied->clone());
        emptied->resizeData(0);
        EXPECT_EQ(DatasetTrace::instanceCount(),
                  before + fates + 3 + int(copies.size()) + int(freers.size()));
        start.set_value();
        list.clear();
        for (std::thread &freer : freers)
            freer.join();
        EXPECT_TRUE(list.isEmpty());
        copies.push_back(std::move(heir));
        EXPECT_EQ(DatasetTrace::instanceCount(), before + int(copies.size()));
        // Two copies a pass: the fate's and the heir.
        for (int c = 0; c < int(copies.size()); ++c) {
            const int madeIn = c / 2;
            for (int i = 0; i < samples; ++i)
                ASSERT_EQ(copies[size_t(c)]->dataValue(i), float(1000 * madeIn + 10 + i)) << c;
            EXPECT_EQ(copies[size_t(c)]->headerValue(1), double(madeIn - 1));
        }
    }
    copies.clear();
    EXPECT_EQ(DatasetTrace::instanceCount(), before);
}

// A run copies each record whole, whatever its length: into the trace (the short ones, the last
// records of a run among them) or beside it (the longer ones).
TEST(DatasetTrace, RunsCopyEveryRecordWhole)
{
    const int before = DatasetTrace::instanceCount();
    const DatasetHeader header = scaledHeader();
    constexpr int inRecord = DatasetTrace::inlineRecordBytes;
    for (int bytes : { 4, 8, 76, inRecord - 4, inRecord, inRecord + 4 }) {
        for (int count : { 1, 2, 3, 25 }) {
            SCOPED_TRACE(std::to_string(count) + " records of " + std::to_string(bytes) + " bytes");
            std::vector<char> records(static_cast<size_t>(count * bytes));
            for (size_t i = 0; i < records.size(); ++i)
                records[i] = char(7 * i + 1);
            std::vector<DatasetTrace *> traces(static_cast<size_t>(count));
            std::vector<float *> out(static_cast<size_t>(count));
            DatasetTrace::makeRun(count, records.data(), bytes, header, 3, traces.data(),
                                  out.data());
            for (int k = 0; k < count; ++k) {
                const DatasetTrace *trace = traces[size_t(k)];
                ASSERT_EQ(trace->headerCount(), bytes) << k;
                const char *record = records.data() + k * bytes;
                EXPECT_EQ(std::memcmp(trace->headerData(), record, size_t(bytes)), 0) << k;
                EXPECT_EQ(trace->data(), out[size_t(k)]) << k;
            }
            DatasetTraceList(QList<DatasetTrace *>(traces.begin(), traces.end())).clear();
        }
    }
    EXPECT_EQ(DatasetTrace::instanceCount(), before);
}

// A list's clear() lets go, in one go, runs of several sample counts and more traces than a
// thread keeps: the traces made afterwards each take memory of their own and hold their own
// values, pass after pass, and the live count comes back.
TEST(DatasetTraceList, ClearFreesRunsOfSeveralLengthsBeyondWhatAThreadKeeps)
{
    // More short traces than the thread keeps the memory of (8 MiB).
    constexpr int beyondKept = 60000;
    struct Run
    {
        int samples;
        int count;
    };
    const struct
    {
        const char *name;
        std::vector<Run> runs;
    } cases[] = {
        { "one length, beyond what is kept", { { 3, beyondKept } } },
        { "lengths in turn", { { 3, 100 }, { 5, 100 }, { 3, 100 } } },
        { "another length after what is kept", { { 3, beyondKept }, { 7, 50 } } },
    };
    const DatasetHeader header = scaledHeader();
    const int bytes = 4 * header.count();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = DatasetTrace::instanceCount();
        for (int pass = 0; pass < 3; ++pass) {
            DatasetTraceList list;
            QSet<const DatasetTrace *> distinct;
            for (const Run &run : c.runs) {
                std::vector<char> records;
                for (int k = 0; k < run.count; ++k) {
                    const std::vector<char> r = record(header, k, pass, 0.5f);
                    records.insert(records.end(), r.begin(), r.end());
                }
                std::vector<DatasetTrace *> traces(size_t(run.count));
                std::vector<float *> out(size_t(run.count));
                DatasetTrace::makeRun(run.count, records.data(), bytes, header, run.samples,
                                      traces.data(), out.data());
                for (int k = 0; k < run.count; ++k) {
                    for (int i = 0; i < run.samples; ++i)
                        out[size_t(k)][i] = float(16 * (list.size() + k) + i + pass);
                    distinct.insert(traces[size_t(k)]);
                }
                list.append(QList<DatasetTrace *>(traces.begin(), traces.end()));
            }
            ASSERT_EQ(distinct.size(), list.size());
            for (int t = 0; t < list.size(); ++t) {
                const DatasetTrace *trace = list.at(t);
                ASSERT_EQ(trace->headerValue(1), double(pass)) << t;
                for (int i = 0; i < trace->dataCount(); ++i)
                    ASSERT_EQ(trace->dataValue(i), float(16 * t + i + pass)) << t;
            }
            list.clear();
            EXPECT_EQ(DatasetTrace::instanceCount(), before);
        }
    }
}

namespace {

// COUNT traces of SAMPLES samples made in one run: trace k's first word is TAG + k and its
// samples TAG + k + i.
DatasetTraceList madeRun(const DatasetHeader &header, int count, int samples, int tag)
{
    std::vector<char> records;
    for (int k = 0; k < count; ++k) {
        const std::vector<char> r = record(header, tag + k, 0, 0.5f);
        records.insert(records.end(), r.begin(), r.end());
    }
    std::vector<DatasetTrace *> traces(static_cast<size_t>(count));
    std::vector<float *> out(static_cast<size_t>(count));
    DatasetTrace::makeRun(count, records.data(), 4 * header.count(), header, samples,
                          traces.data(), out.data());
    for (int k = 0; k < count; ++k) {
        for (int i = 0; i < samples; ++i)
            out[size_t(k)][i] = float(tag + k + i);
    }
    return DatasetTraceList(QList<DatasetTrace *>(traces.begin(), traces.end()));
}

void expectMade(const DatasetTraceList &list, int samples, int tag)
{
    for (int k = 0; k < list.size(); ++k) {
        const DatasetTrace *trace = list.at(k);
        ASSERT_EQ(trace->headerValue(0), double(tag + k)) << k;
        ASSERT_EQ(trace->dataCount(), samples) << k;
        for (int i = 0; i < samples; ++i)
            ASSERT_EQ(trace->dataValue(i), float(tag + k + i)) << k << ", " << i;
    }
}

} // namespace

// A thread that lets a seismogram go whole keeps all its memory for the next one it reads, which
// then meets no memory fresh from the system, and keeps no more than one seismogram: of two let
// go in turn, or after traces of another length, the rest goes back to the heap.
TEST(DatasetTraceList, ASeismogramLetGoLeavesAllItsMemoryToTheNext)
{
    const DatasetHeader header = scaledHeader();
    constexpr int samples = 1000;
    // About three times the 8 MiB a thread keeps of shorter runs.
    constexpr int seismogram = 6000;
    const int before = DatasetTrace::instanceCount();
    // A thread of its own, whose store holds nothing yet.
    std::thread reader([&] {
        madeRun(header, 1, samples, 0).clear();
        const long long trace = DatasetTrace::keptBytes();
        ASSERT_GT(trace, 4LL * samples);
        DatasetTraceList first = madeRun(header, seismogram, samples, 1);
        EXPECT_EQ(DatasetTrace::keptBytes(), 0);
        first.clear();
        EXPECT_EQ(DatasetTrace::keptBytes(), seismogram * trace);

        DatasetTraceList second = madeRun(header, seismogram, samples, 7);
        EXPECT_EQ(DatasetTrace::keptBytes(), 0);
        DatasetTraceList third = madeRun(header, seismogram, samples, 9);
        expectMade(second, samples, 7);
        expectMade(third, samples, 9);
        second.clear();
        third.clear();
        EXPECT_EQ(DatasetTrace::keptBytes(), seismogram * trace);

        madeRun(header, 10, samples + 1, 3).clear();
        EXPECT_LT(DatasetTrace::keptBytes(), 11 * trace);
    });
    reader.join();
    EXPECT_EQ(DatasetTrace::instanceCount(), before);
}

namespace {

// A trace a thread still holds in its last destructors, after the thread's own count of traces
// was retired.
struct LastHeldTrace
{
    std::unique_ptr<DatasetTrace> trace;
};
thread_local LastHeldTrace lastHeldTrace;

} // namespace

// Traces count while the thread that made them runs, and once it ended; so do the traces a
// thread deletes in its last destructors.
TEST(DatasetTrace, LiveTracesCountAcrossThreadsAndThreadEnds)
{
    const int before = DatasetTrace::instanceCount();
    std::promise<void> made, release;
    std::vector<std::unique_ptr<DatasetTrace>> kept;
    std::thread maker([&] {
        for (int i = 0; i < 3; ++i)
            kept.push_back(numberedTrace(2, i));
        std::unique_ptr<DatasetTrace> own = numberedTrace(2, 9);
        made.set_value();
        release.get_future().wait();
    });
    made.get_future().wait();
    EXPECT_EQ(DatasetTrace::instanceCount(), before + 4);
    kept.pop_back();
    EXPECT_EQ(DatasetTrace::instanceCount(), before + 3);
    release.set_value();
    maker.join();
    EXPECT_EQ(DatasetTrace::instanceCount(), before + 2);
    kept.clear();
    EXPECT_EQ(DatasetTrace::instanceCount(), before);

    std::thread ender([] {
        // The holder is made before the thread's first trace, so it is destroyed after.
        lastHeldTrace.trace.reset();
        lastHeldTrace.trace = numberedTrace(2, 1);
    });
    ender.join();
    EXPECT_EQ(DatasetTrace::instanceCount(), before);
}

TEST(DatasetTraceList, CloneMakesNewTracesAndClearReleasesThem)
{
    const int before = DatasetTrace::instanceCount();
    DatasetTraceList list;
    list.append(new DatasetTrace(makeTrace(1, 0)));
    list.append(new DatasetTrace(makeTrace(2, 0)));
    DatasetTraceList shared = list; // shares the traces
    DatasetTraceList copy = list.clone();
    EXPECT_EQ(DatasetTrace::instanceCount(), before + 4);
    ASSERT_EQ(copy.size(), 2);
    EXPECT_NE(copy[0], list[0]);
    EXPECT_EQ(copy[1]->headerValue(0), 2.0);
    copy.clear();
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(DatasetTrace::instanceCount(), before + 2);
    EXPECT_EQ(shared[0], list[0]);
    list.clear();
    EXPECT_EQ(DatasetTrace::instanceCount(), before);
}

// The resolved reading gives what DatasetTrace gives, bit for bit, for every word, every
// scalar, a record cut short and indexes outside the layout.
TEST(DatasetHeaderValues, SameAsTheTrace)
{
    const DatasetHeader header = scaledHeader();
    const DatasetHeaderValues values(header);
    const struct
    {
        qint32 up, down;
        float floatScale;
    } scalars[] = { { 10, -100, 3.0f }, { 1, -1, -0.5f }, { -3, 7, 0.0f }, { 0, 0, 1e-30f } };
    for (const auto &s : scalars) {
        const std::vector<char> bytes = record(header, s.up, s.down, s.floatScale);
        for (int cut : { int(bytes.size()), 4 * 6, 0 }) {
            const DatasetTrace trace(bytes.data(), cut, header);
            for (int i = -1; i <= header.count(); ++i) {
                const double pairs[2][2] = {
                    { values.value(bytes.data(), cut, i), trace.headerValue(i) },
                    { values.scaledValue(bytes.data(), cut, i), trace.scaleHeaderValue(i) },
                };
                for (const auto &pair : pairs) {
                    EXPECT_EQ(std::memcmp(&pair[0], &pair[1], sizeof(double)), 0)
                        << i << " " << cut << ": " << pair[0] << " != " << pair[1];
                }
            }
        }
    }
}
