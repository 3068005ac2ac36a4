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
        EXPECT_FALSE(texts.contains(toString(c.coding)));
        texts << toString(c.coding);
    }
    EXPECT_EQ(int(IbmFloatCoding), 1);
    EXPECT_EQ(int(Integer4Coding), 5);
}

TEST(DatasetNameSpace, UnknownValuesAndTexts)
{
    EXPECT_EQ(size(DataCoding(6)), 0);
    EXPECT_TRUE(toString(DataCoding(-1)).isEmpty());
    EXPECT_EQ(dataCoding(QString()), NoneCoding);
    EXPECT_EQ(dataCoding("no such coding"), NoneCoding);
    EXPECT_EQ(dataCoding(toString(IbmFloatCoding).toUpper()), NoneCoding);
}
