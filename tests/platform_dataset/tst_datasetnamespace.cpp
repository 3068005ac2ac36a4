/*
 * Checks the lookup functions for sample codings and header words: size, text, units and the way
 * back from text to value. Tables pair known values with their expected results, and out-of-range
 * values or unknown texts must give zero, an empty string or the none value, not an error.
 */
#include "datasetnamespace.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace DatasetNameSpace;

TEST(DatasetNameSpace, CodingSizesAndTextsRoundTrip)
{
    const struct
    {
        DataCoding coding;
        int size;
    } cases[] = { { NoneCoding, 0 },     { IbmFloatCoding, 4 }, { IeeeFloatCoding, 4 },
                  { Integer1Coding, 1 }, { Integer2Coding, 2 }, { Integer4Coding, 4 } };
    QStringList texts;
    for (const auto &c : cases) {
        EXPECT_EQ(size(c.coding), c.size) << int(c.coding);
        EXPECT_EQ(dataCoding(toString(c.coding)), c.coding) << int(c.coding);
        // The texts have to differ from one another, since the way back from text could not
        // otherwise pick the right coding.
        EXPECT_FALSE(texts.contains(toString(c.coding)));
        texts << toString(c.coding);
    }
    // The numbers themselves are pinned, so inserting or reordering codings fails here.
    EXPECT_EQ(int(IbmFloatCoding), 1);
    EXPECT_EQ(int(Integer4Coding), 5);
}

TEST(DatasetNameSpace, UnknownValuesAndTexts)
{
    // Codings end at 5, so 6 is the first value past them, and -1 tries the other side.
    EXPECT_EQ(size(DataCoding(6)), 0);
    EXPECT_TRUE(toString(DataCoding(-1)).isEmpty());
    EXPECT_EQ(dataCoding(QString()), NoneCoding);
    EXPECT_EQ(dataCoding("no such coding"), NoneCoding);
    // Matching is case-sensitive: the right text in capitals is unknown.
    EXPECT_EQ(dataCoding(toString(IbmFloatCoding).toUpper()), NoneCoding);
}

TEST(DatasetNameSpace, HeaderWordTable)
{
    // A sample of the words, with name, storage coding and units. An empty units string marks
    // words that are plain numbers, such as channels and lines.
    const struct
    {
        HeaderWord word;
        const char *name;
        DataCoding coding;
        const char *units;
    } cases[] = {
        { ChannelWord, "CHAN", Integer4Coding, "" },
        { SampleIntervalWord, "DT", Integer2Coding, "us" },
        { FieldRecordWord, "FFID", Integer4Coding, "" },
        { OffsetWord, "OFFSET", Integer4Coding, "m" },
        { ReceiverLineWord, "R_LINE", Integer4Coding, "" },
        { ReceiverPointWord, "R_LOC", Integer4Coding, "" },
        { ReceiverXWord, "REC_X", Integer4Coding, "m" },
        { SourceLineWord, "S_LINE", Integer4Coding, "" },
        { CoordinateScalarWord, "SCALCO", Integer2Coding, "" },
        { SourceElevationWord, "SOU_ELEV", Integer4Coding, "m" },
        { UpholeTimeWord, "UPHOLE", Integer2Coding, "ms" },
        { SourceYWord, "SOU_Y", Integer4Coding, "m" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toString(c.word), QLatin1String(c.name));
        EXPECT_EQ(headerWord(QLatin1String(c.name)), c.word);
        EXPECT_EQ(dataCoding(c.word), c.coding) << c.name;
        EXPECT_EQ(units(c.word), QLatin1String(c.units)) << c.name;
    }
}

TEST(DatasetNameSpace, HeaderWordNamesAreDistinctAndUnknownsEmpty)
{
    QStringList names;
    // Covers the whole range of words by number, including those the table above leaves out. A new
    // word means raising this limit and the 22 below, which stands for the first unknown value.
    for (int w = 1; w <= 21; ++w) {
        const QString name = toString(HeaderWord(w));
        EXPECT_FALSE(name.isEmpty()) << w;
        EXPECT_FALSE(names.contains(name)) << w;
        names << name;
    }
    EXPECT_TRUE(toString(HeaderWord(22)).isEmpty());
    EXPECT_EQ(headerWord(QStringLiteral("chan")), NoneWord);
    EXPECT_EQ(dataCoding(HeaderWord(0)), NoneCoding);
}
