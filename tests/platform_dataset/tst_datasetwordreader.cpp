/*
 * Checks that one reader made for a word's name gives that word's value from traces that hold it
 * at different slots or not at all. layoutOf builds a header of integer words, and traceOf packs
 * one value per word into a raw record and makes a trace of it. The test then reads all the traces
 * in turn through the same reader.
 */
#include "datasettrace.h"
#include "datasetwordreader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

DatasetHeader layoutOf(const QStringList &names)
{
    DatasetHeader header;
    for (const QString &name : names) {
        DatasetHeaderWord word;
        word.setName(name);
        word.setDataCoding(DatasetNameSpace::Integer4Coding);
        header.append(word);
    }
    return header;
}

std::unique_ptr<DatasetTrace> traceOf(const DatasetHeader &layout, const std::vector<qint32> &slots)
{
    // Each slot takes four bytes, matching Integer4Coding, so the slots must follow the layout's
    // order.
    std::vector<char> record(4 * slots.size());
    std::memcpy(record.data(), slots.data(), record.size());
    return std::make_unique<DatasetTrace>(record.data(), int(record.size()), layout);
}

} // namespace

// One reader over traces of several layouts, the word at another slot in each or missing: each
// value is the one the trace gives by name.
TEST(DatasetWordReaderTest, ReadsTheWordByNameAcrossLayouts)
{
    const DatasetHeader first = layoutOf({ "FFID", "OFFSET" });
    const DatasetHeader second = layoutOf({ "OFFSET", "CHAN", "FFID" });
    const DatasetHeader without = layoutOf({ "FFID", "CHAN" });
    std::vector<std::unique_ptr<DatasetTrace>> traces;
    traces.push_back(traceOf(first, { 7, 100 }));
    traces.push_back(traceOf(first, { 7, -250 }));
    traces.push_back(traceOf(second, { 300, 2, 8 }));
    traces.push_back(traceOf(without, { 9, 3 }));
    // Returning to the first layout after a miss shows that the miss is not remembered.
    traces.push_back(traceOf(first, { 10, 400 }));
    const double expected[] = { 100, -250, 300, 0, 400 };
    DatasetWordReader offset(QStringLiteral("OFFSET"));
    for (size_t i = 0; i < traces.size(); ++i) {
        EXPECT_EQ(offset.value(*traces[i]), expected[i]) << "trace " << i;
        EXPECT_EQ(offset.value(*traces[i]), traces[i]->headerValue(QStringLiteral("OFFSET")))
            << "trace " << i;
    }
}
