/*
 * Checks that DatasetHeaderValues, set up once from a header, reads raw and scaled word values
 * exactly as DatasetTrace does. The header and the record are built in step, then both readers are
 * compared over several scalar sets, record lengths and indexes.
 */
#include "datasetheadervalues.h"
#include "datasettrace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

DatasetHeaderWord makeWord(const QString &name, DatasetNameSpace::DataCoding coding,
                           const QString &scalar = QString())
{
    DatasetHeaderWord word;
    word.setName(name);
    word.setDataCoding(coding);
    word.setScalarName(scalar);
    return word;
}

// Words of every coding, scaled by positive, negative, zero, float and missing scalar words.
DatasetHeader scaledHeader()
{
    using namespace DatasetNameSpace;
    // The order of these words fixes the slots that record fills by number. DOWN, at index 1,
    // scales SOU_X, at index 4, and ABSENT names a word that is not in the header.
    DatasetHeader header;
    header.append(makeWord("UP", Integer2Coding));
    header.append(makeWord("DOWN", Integer4Coding));
    header.append(makeWord("NONE", Integer2Coding));
    header.append(makeWord("FLOATSCALE", IeeeFloatCoding));
    header.append(makeWord("SOU_X", Integer4Coding, "DOWN"));
    header.append(makeWord("SOU_Y", IbmFloatCoding, "UP"));
    header.append(makeWord("REC_X", Integer4Coding, "NONE"));
    header.append(makeWord("REC_Y", IeeeFloatCoding, "FLOATSCALE"));
    header.append(makeWord("ELEV", Integer4Coding, "ABSENT"));
    header.append(makeWord("DEPTH", Integer1Coding));
    return header;
}

std::vector<char> record(const DatasetHeader &header, qint32 scaleUp, qint32 scaleDown,
                         float floatScale)
{
    // Each word takes four bytes whatever its coding, so the one-byte and two-byte codings are
    // stored in full slots as well. Word i starts at byte 4 * i.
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
    // The largest 32-bit integer, which a float could not hold exactly.
    putInt(8, 2147483647);
    putInt(9, -7);
    return bytes;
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
        // The record is read whole at 40 bytes, then at 24 bytes, where the words from index 6 on
        // lie past the end, and then with no bytes at all.
        for (int cut : { int(bytes.size()), 4 * 6, 0 }) {
            const DatasetTrace trace(bytes.data(), cut, header);
            // Runs from one below the first word to one past the last, so both readers also meet
            // an index that has no word.
            for (int i = -1; i <= header.count(); ++i) {
                const double pairs[2][2] = {
                    { values.value(bytes.data(), cut, i), trace.headerValue(i) },
                    { values.scaledValue(bytes.data(), cut, i), trace.scaleHeaderValue(i) },
                };
                for (const auto &pair : pairs) {
                    // Comparing bytes tells 0.0 from -0.0 and lets identical NaN values match,
                    // neither of which == would do.
                    EXPECT_EQ(std::memcmp(&pair[0], &pair[1], sizeof(double)), 0)
                        << i << " " << cut << ": " << pair[0] << " != " << pair[1];
                }
            }
        }
    }
}

} // namespace
